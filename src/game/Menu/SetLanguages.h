#pragma once
// Chooses the menu's language at start from the device's language, or from the
// stored choice, or asks with the language panel; its eighteen flags call
// SetLanguage with their index.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/UI.h"
#include "game/Menu/MenuRecords.h"
#include "platform/Application.h"

namespace game {

class SetLanguages : public engine::Component {
public:
    static constexpr const char* kIdioma = "idioma";
    static constexpr std::int32_t kIdiomas = 18;

    engine::Ref<engine::Button> bntLanguage;
    ObjetoMenu painelEscolherIdioma;
    SpritePtr spriteEnglish, spritePortugues, spriteEspanhol, spriteFrances, spriteItaliano, spriteRusso,
        spriteJapones, spriteAlemanha, spriteThailandia, spriteIndonesia, spriteTurquia, spriteIndia, spriteMalasia,
        spriteArabe, spriteAfricanes, spriteRomenio, spritePolonia, spriteUcrania;

    struct Idioma {
        const char* codigo;
        SpritePtr SetLanguages::*bandeira;
        // The system language that selects it at start; none for Hindi and Malay.
        std::optional<platform::SystemLanguage> sistema;
    };
    // By index; the codes are the language columns of the localisation table.
    static const Idioma& Tabela(std::int32_t index);

    void SetLanguage(std::int32_t index);

    void awake() override;

private:
    void Aplicar(const Idioma& idioma);
};

}  // namespace game
