#pragma once
// The driving HUD's panel of car functions. Which of its controls it offers follows
// the own car's model and what the player fitted in the workshop, worked out afresh
// each time the character walks up to the driver's seat or the tow truck's ramp.
// The buttons themselves call the game controller's operations.

#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/UI.h"
#include "game/Workshop/AtualizarSlidesCarro.h"

namespace game {

class FuncaoCarroUI : public engine::Component {
public:
    // The car counts that offer the third and fourth door buttons and the rear windows.
    static constexpr std::int32_t kTresPortas = 3;
    static constexpr std::int32_t kQuatroPortas = 4;
    static constexpr std::int32_t kQuatroVidros = 4;

    // Scene furniture the panel keeps but never changes.
    engine::Ref<engine::GameObject> bntPainelCarro;
    engine::Ref<engine::GameObject> bntMusic;

    engine::Ref<engine::Button> bntAbrirPortaMala;
    engine::Ref<engine::GameObject> bntTetoSolar, bntLona, bntCapota, bntAerofolio;
    engine::Ref<engine::GameObject> bntSirene;
    engine::Ref<engine::Button> bntLigarLed, bntLigarRGB, bntLigarNeon;
    engine::Ref<engine::GameObject> porta3, porta4;
    engine::Ref<engine::GameObject> vidro3, vidro4;
    SlidesSuspensao suspencao;

    // The panel of the loaded scenes, found on first use and found again once it is gone.
    static FuncaoCarroUI* instance();

    // Refreshes the panel for the own car; without one the panel stays as it was.
    void AtivarOpDisponiveis();
    // Puts the suspension sliders at the own car's stored distances without the hiss.
    void AtualizarSlideSuspensao();
};

}  // namespace game
