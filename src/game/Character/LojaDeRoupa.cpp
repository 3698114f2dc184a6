/*
 * Runs the clothing store on three shared values: the character read from the save on entry, the
 * open style and the picked garment. A table of member pointers maps the character id to its
 * panel, style buttons and clothes lists, so the selection code is the same for every character
 * with styles. Control goes from entering, to a style, to a garment, to using it; each step clears
 * the marks of the one before and shows or hides the use button, so saving becomes possible only
 * after a garment is picked.
 */
#include "game/Character/LojaDeRoupa.h"

#include <string>

#include "engine/Transform.h"
#include "engine/World.h"
#include "game/Ads/Mediacao.h"
#include "game/Character/PersonagemController.h"
#include "game/Persistence/SaveController.h"

namespace game {

namespace {

// A null button or one without children is skipped, so the mark is optional on each button.
void Marcar(const ObjetoLoja& botao, bool marcado) {
    if (botao && botao->transform().childCount() > 0) botao->transform().child(0).gameObject().setActive(marcado);
}

// A value out of the list changes nothing; buttons pass only their own index.
const ObjetoLoja* Em(const ObjetosLoja& objetos, std::int32_t i) {
    // The sign is tested before the cast, since -1 as an unsigned size would become a huge index.
    return i >= 0 && static_cast<std::size_t>(i) < objetos.size() ? &objetos[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace

// The entries hold pointers to members, not objects, so one static table serves any instance
// through this->*. Ids 100 and 101 have null list pointers, which must not be applied; ComEstilos
// filters them out for the style and clothes code.
const std::array<LojaDeRoupa::Entrada, 9>& LojaDeRoupa::Entradas() {
    using L = LojaDeRoupa;
    static const std::array<Entrada, 9> entradas = {{
        {0, &L::painelLeo, &L::skinsLeo, &L::painelSkinsLeo,
         {&L::painelSkinsLeo0_conteudo, &L::painelSkinsLeo1_conteudo, &L::painelSkinsLeo2_conteudo,
          &L::painelSkinsLeo3_conteudo, &L::painelSkinsLeo4_conteudo}},
        {1, &L::painelLetica, &L::skinsLeticia, &L::painelSkinsLeticia,
         {&L::painelSkinsLeticia0_conteudo, &L::painelSkinsLeticia1_conteudo, &L::painelSkinsLeticia2_conteudo,
          &L::painelSkinsLeticia3_conteudo, &L::painelSkinsLeticia4_conteudo}},
        {2, &L::painelEnzo, &L::skinsEnzo, &L::painelSkinsEnzo,
         {&L::painelSkinsEnzo0_conteudo, &L::painelSkinsEnzo1_conteudo, &L::painelSkinsEnzo2_conteudo,
          &L::painelSkinsEnzo3_conteudo, &L::painelSkinsEnzo4_conteudo}},
        {3, &L::painelPatricia, &L::skinsPatricia, &L::painelSkinsPatricia,
         {&L::painelSkinsPatricia0_conteudo, &L::painelSkinsPatricia1_conteudo, &L::painelSkinsPatricia2_conteudo,
          &L::painelSkinsPatricia3_conteudo, &L::painelSkinsPatricia4_conteudo}},
        {4, &L::painelWilson, &L::skinsWilson, &L::painelSkinsWilson,
         {&L::painelSkinsWilson0_conteudo, &L::painelSkinsWilson1_conteudo, &L::painelSkinsWilson2_conteudo,
          &L::painelSkinsWilson3_conteudo, &L::painelSkinsWilson4_conteudo}},
        {5, &L::painelSarah, &L::skinsSarah, &L::painelSkinsSarah,
         {&L::painelSkinsSarah0_conteudo, &L::painelSkinsSarah1_conteudo, &L::painelSkinsSarah2_conteudo,
          &L::painelSkinsSarah3_conteudo, &L::painelSkinsSarah4_conteudo}},
        {6, &L::painelCleiton, &L::skinsCleiton, &L::painelSkinsCleiton,
         {&L::painelSkinsCleiton0_conteudo, &L::painelSkinsCleiton1_conteudo, &L::painelSkinsCleiton2_conteudo,
          &L::painelSkinsCleiton3_conteudo, &L::painelSkinsCleiton4_conteudo}},
        {100, &L::painelEdilsom, nullptr, nullptr, {}},
        {101, &L::painelZe, nullptr, nullptr, {}},
    }};
    return entradas;
}

LojaDeRoupa* LojaDeRoupa::instance() {
    engine::World& world = engine::World::current();
    auto& slot = world.singleton<LojaDeRoupa>();
    // A search that finds nothing leaves the slot empty, so the next call searches again.
    if (!slot) slot = world.scenes().findObjectOfType<LojaDeRoupa>();
    return slot.get();
}

const LojaDeRoupa::Entrada* LojaDeRoupa::ComEstilos() const {
    for (const Entrada& e : Entradas())
        if (e.idPlayer == playerEscolhido) return e.skins ? &e : nullptr;
    return nullptr;
}

// The range check guards the fixed array of five lists. For character 2 and style 3 the result
// points at painelSkinsEnzo3_conteudo, a list inside this object, so it must not outlive the
// store.
const ObjetosLoja* LojaDeRoupa::Roupas(std::int32_t estilo) const {
    const Entrada* e = ComEstilos();
    if (!e || estilo < 0 || estilo >= kEstilos) return nullptr;
    return &(this->*e->conteudo[static_cast<std::size_t>(estilo)]);
}

// Opening and closing ------------------------------------------------------------

void LojaDeRoupa::EntrarLojaRoupa() {
    if (Mediacao* ads = Mediacao::instance()) ads->EsconderBanner();
    SaveController* save = SaveController::Instance();
    // Without a save controller the store opens for character 0.
    playerEscolhido = save ? save->GetPlayerEscolhido() : 0;
    bool conhecido = false;
    for (const Entrada& e : Entradas()) conhecido = conhecido || e.idPlayer == playerEscolhido;
    // An unknown id leaves before any panel is switched, though the banner has already been
    // hidden.
    if (!conhecido) {
        world().log().info("LojaDeRoupa: no store panel for character " + std::to_string(playerEscolhido));
        return;
    }
    // The ids in the table are distinct, so one panel is switched on and the other eight off.
    for (const Entrada& e : Entradas()) engine::setActiveIfAny(this->*e.painel, e.idPlayer == playerEscolhido);
    // A pick left from an earlier visit, maybe for another character, must not be
    // saved for this one: the store opens with no style open and nothing to use.
    DstvBntEscolhaSkin();
    engine::setActiveIfAny(bntUsar, false);
}

void LojaDeRoupa::SairLojaRoupa() {
    // Only the banner comes back here; panels, marks and picks stay as they are.
    if (Mediacao* ads = Mediacao::instance()) ads->MostrarBanner();
}

// Styles and clothes -------------------------------------------------------------

void LojaDeRoupa::SelecionarEstiloSkin(std::int32_t estilo) {
    // Switches the style panel first, then drops the garment marks of the new style and hides the
    // use button, because a garment index has meaning only within its style. numRoupa keeps its
    // old value until the next garment pick.
    SelecionarBntCategoriaSkin(estilo);
    EstiloEscolhido = estilo;
    DstBntEscolhaRoupa(estilo);
    engine::setActiveIfAny(bntUsar, false);
}

void LojaDeRoupa::SelecionarBntCategoriaSkin(std::int32_t value) {
    // Everything is closed before one style is opened, so at most one stays marked. With five
    // buttons, value 5 finds none and all marks stay off.
    DstvBntEscolhaSkin();
    const Entrada* e = ComEstilos();
    if (!e) return;
    if (const ObjetoLoja* botao = Em(this->*e->skins, value)) Marcar(*botao, true);
    if (const ObjetoLoja* painel = Em(this->*e->painelSkins, value)) engine::setActiveIfAny(*painel, true);
}

void LojaDeRoupa::DstvBntEscolhaSkin() {
    // A character without styles gives null here, so for ids 100 and 101 nothing is touched.
    const Entrada* e = ComEstilos();
    if (!e) return;
    for (const ObjetoLoja& botao : this->*e->skins) Marcar(botao, false);
    for (const ObjetoLoja& painel : this->*e->painelSkins) engine::setActiveIfAny(painel, false);
}

void LojaDeRoupa::DstBntEscolhaRoupa(std::int32_t value) {
    if (const ObjetosLoja* roupas = Roupas(value))
        for (const ObjetoLoja& botao : *roupas) Marcar(botao, false);
}

void LojaDeRoupa::SelecionarRoupaPersonagem(std::int32_t roupa) {
    if (PersonagemController* preview = PersonagemController::instance()) {
        // The style goes to the preview before the garment, whose index counts within that style.
        preview->TrocarSkinPersonagem(EstiloEscolhido);
        preview->TrocarRoupaPersonagem(roupa);
    }
    // Must be stored before the marking call below, which reads numRoupa to find the button.
    numRoupa = roupa;
    SelecionarBntSkin(EstiloEscolhido);
    engine::setActiveIfAny(bntUsar, true);
}

void LojaDeRoupa::SelecionarBntSkin(std::int32_t value) {
    DstBntEscolhaRoupa(value);
    if (const ObjetosLoja* roupas = Roupas(value))
        if (const ObjetoLoja* botao = Em(*roupas, numRoupa)) Marcar(*botao, true);
}

void LojaDeRoupa::UsarSkin() {
    if (SaveController* save = SaveController::Instance()) {
        save->SetSkinPersonagem(playerEscolhido, EstiloEscolhido);
        // The garment is saved under both character and style: character 1, style 2, garment 4 is
        // stored as (1, 2, 4).
        save->SetRoupaPersonagem(playerEscolhido, EstiloEscolhido, numRoupa);
    }
    // The banner returns and the styles close even when there was no save controller to write to.
    SairLojaRoupa();
    DstvBntEscolhaSkin();
}

}  // namespace game
