#pragma once
// The loading screen between the menu and the game scene, with its progress bar,
// and the routine that clears the game's caches and stored data.

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "engine/UI.h"
#include "game/Menu/MenuRecords.h"

namespace game {

class LoadingBarScript : public engine::Component {
public:
    // Scene loaders report at most this much before the new scene takes over.
    static constexpr float kProgressoPronto = 0.9f;
    static constexpr double kPassoLimpeza = 3;
    static constexpr const char* kTextosLimpeza[] = {"Aguarde um momento.", "Ainda estamos limpando o cache",
                                                      "Quase finalizando", "Ultimos ajustes.", "LIMPOU O CACHE."};

    ObjetoMenu panelLoading;
    engine::Ref<engine::Image> loadingBar;
    engine::Ref<engine::Text> loadingText;
    std::string LoadingSceneName;
    float progress = 0;
    bool editorMode = false;
    engine::Ref<engine::Text> texto1;
    std::string menu;

    // Releases what the car and the character loaded, then loads LoadingSceneName.
    void MudarCena();
    void LimparCacheJogo();
    // Shows a loader's progress (0 to 0.9 while loading) on the bar and as a percentage.
    void MostrarProgresso(float progressoCarregamento);

private:
    engine::Sequence AcompanharCarregamento();
    engine::Sequence LimparCache();
    void MostrarTextoLimpeza(int passo);
};

}  // namespace game
