/*
 * A fixed table ties each index to a language code, a flag sprite and, for most rows, a system
 * language. A device match goes straight to Aplicar and stores nothing, and it wins over a saved
 * choice, which is read only when no row matches. Saved indices and flag presses go through
 * SetLanguage, which checks the range first.
 */
#include "game/Menu/SetLanguages.h"

#include <array>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "platform/KeyValueStore.h"
#include "platform/Localisation.h"

namespace game {

namespace {

using L = platform::SystemLanguage;
using S = SetLanguages;

// Row order matters: the flags pass these positions, the saved index is one of them, and Lembrado
// names rows 11 (hi) and 12 (ms), so a row inserted above those would shift their meaning.
const std::array<SetLanguages::Idioma, SetLanguages::kIdiomas> kTabela = {{
    {"eng", &S::spriteEnglish, L::English},
    {"pt-br", &S::spritePortugues, L::Portuguese},
    {"es", &S::spriteEspanhol, L::Spanish},
    {"fr", &S::spriteFrances, L::French},
    {"it", &S::spriteItaliano, L::Italian},
    {"rus", &S::spriteRusso, L::Russian},
    {"jp", &S::spriteJapones, L::Japanese},
    {"gr", &S::spriteAlemanha, L::German},
    {"thai", &S::spriteThailandia, L::Thai},
    {"ido", &S::spriteIndonesia, L::Indonesian},
    {"tr", &S::spriteTurquia, L::Turkish},
    {"hi", &S::spriteIndia, std::nullopt},
    {"ms", &S::spriteMalasia, std::nullopt},
    {"ar", &S::spriteArabe, L::Arabic},
    {"af", &S::spriteAfricanes, L::Afrikaans},
    {"ro", &S::spriteRomenio, L::Romanian},
    {"pl", &S::spritePolonia, L::Polish},
    {"uk", &S::spriteUcrania, L::Ukrainian},
}};

// The two languages no system language selects are the only ones remembered.
bool Lembrado(std::int32_t index) { return index == 11 || index == 12; }

}  // namespace

// An index outside the table throws here, a negative one too since it becomes a huge unsigned
// value, whereas SetLanguage ignores it.
const SetLanguages::Idioma& SetLanguages::Tabela(std::int32_t index) { return kTabela.at(static_cast<std::size_t>(index)); }

void SetLanguages::awake() {
    auto* localizacao = world().service<platform::Localisation>();
    if (localizacao) localizacao->load();
    if (auto* app = world().service<platform::Application>()) {
        for (const Idioma& idioma : kTabela) {
            // An empty optional is unequal to any language value, so the hi and ms rows are passed
            // over.
            if (idioma.sistema != app->systemLanguage()) continue;
            Aplicar(idioma);
            return;
        }
    }
    auto* store = world().service<platform::KeyValueStore>();
    // Zero stands for nothing saved. It is also the index of English, but SetLanguage stores only
    // 11 and 12, so the two meanings do not clash.
    const std::int32_t salvo = store ? store->getInt(kIdioma, 0) : 0;
    // A stored index that is not a language is as good as none.
    if (salvo > 0 && salvo < kIdiomas) {
        SetLanguage(salvo);
        return;
    }
    if (painelEscolherIdioma) painelEscolherIdioma->setActive(true);
}

void SetLanguages::SetLanguage(std::int32_t index) {
    if (index < 0 || index >= kIdiomas) return;
    Aplicar(kTabela[static_cast<std::size_t>(index)]);
    if (!Lembrado(index)) return;
    if (auto* store = world().service<platform::KeyValueStore>()) store->setInt(kIdioma, index);
}

void SetLanguages::Aplicar(const Idioma& idioma) {
    if (auto* localizacao = world().service<platform::Localisation>()) localizacao->setLanguage(idioma.codigo);
    if (!bntLanguage) return;
    // The row holds a pointer to member, so the same shared table picks the sprite out of this
    // component's own fields.
    if (engine::Image* imagem = bntLanguage->image()) imagem->sprite = this->*idioma.bandeira;
}

}  // namespace game
