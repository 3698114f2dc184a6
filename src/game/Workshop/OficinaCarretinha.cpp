/*
 * Applies the trailer panel's choices to the trailer singleton, which each control looks up afresh
 * and does without when there is none. Entering and leaving form a pair around the panel: the own
 * car's engine, the banner, the camera's field of view and the trailer's wheel animator are
 * switched on the way in and back on the way out. The sound controls depend on the box currently
 * active under the trailer: changing it carries the LED state over, and the paint buttons are
 * worked out from its component.
 */
#include "game/Workshop/OficinaCarretinha.h"

#include "engine/World.h"
#include "game/Ads/Mediacao.h"
#include "game/Car/Carro.h"
#include "game/Car/ComponenteSom.h"
#include "game/Persistence/SaveController.h"
#include "game/Trailer/Carrocinha.h"

namespace game {

namespace {

// Null both without a car and for a car without a controller, so callers need a single test.
vehicle::VehicleController* Veiculo() {
    Carro* c = Carro::Instance();
    return c ? c->carro.controladorVeiculo.get() : nullptr;
}

}  // namespace

OficinaCarretinha* OficinaCarretinha::Instance() {
    return engine::World::current().singleton<OficinaCarretinha>().get();
}

void OficinaCarretinha::awake() { world().singleton<OficinaCarretinha>() = this; }

// Clears the slot only while it still points here; a panel that woke later and took the slot must
// not lose it.
void OficinaCarretinha::onDestroy() {
    if (world().singleton<OficinaCarretinha>().get() == this) world().singleton<OficinaCarretinha>() = nullptr;
}

// Every piece has its own null test, so a missing banner service or trailer does not keep the rest
// from being set.
void OficinaCarretinha::EntrarOficina() {
    if (vehicle::VehicleController* v = Veiculo()) v->killEngine();
    if (Mediacao* m = Mediacao::instance()) m->EsconderBanner();
    if (cameraVeiculo) {
        cameraVeiculo->minimumFieldOfView = kFovOficina;
        cameraVeiculo->mode = vehicle::VehicleCamera::Mode::ThirdPerson;
    }
    if (Carro* c = Carro::Instance()) c->MostrarCabeca();
    if (Carrocinha* t = Carrocinha::Instance()) t->AtivarAnimatorRodas();
}

void OficinaCarretinha::SairOficina() {
    if (vehicle::VehicleController* v = Veiculo()) v->startEngine();
    if (Mediacao* m = Mediacao::instance()) m->MostrarBanner();
    // Restores minFovDoPlayer, not the value found on entry, so that field has to hold the limit
    // wanted during play.
    if (cameraVeiculo) cameraVeiculo->minimumFieldOfView = minFovDoPlayer;
    if (Carrocinha* t = Carrocinha::Instance()) t->DesativarAnimatorRodas();
}

void OficinaCarretinha::TamanhoAroCarretinha() {
    Carrocinha* t = Carrocinha::Instance();
    if (!t || !aroTamanhoCarro) return;
    const float tamanho = aroTamanhoCarro->value();
    t->TamanhoAro(tamanho);
    // Without a save controller the size still takes effect and only the storing is skipped.
    if (SaveController* s = t->saveController.get())
        s->SetPecaCarretinhaFloat(t->idCarretinha, s->PecaCarretinha.tamanhoAro, tamanho);
}

void OficinaCarretinha::MudarRoda(std::int32_t roda) {
    Carrocinha* t = Carrocinha::Instance();
    if (!t) return;
    t->MudarRodaCarretinha(roda);
    // Runs after the swap so that the wheel finish is applied with the new model in place.
    t->MudarCorRoda();
}

void OficinaCarretinha::MudarMetalicRoda(float value) {
    Carrocinha* t = Carrocinha::Instance();
    if (!t) return;
    // The repaint takes no argument and the value reaches it through this field, so the field is
    // set first.
    t->corRoda_Metallic = value;
    t->MudarCorRoda();
    if (SaveController* s = t->saveController.get())
        s->SetMetalicCarretinha(t->idCarretinha, s->CoresPecaCarretinha.roda, value);
}

void OficinaCarretinha::MudarSmoothnes(float value) {
    Carrocinha* t = Carrocinha::Instance();
    if (!t) return;
    t->corRoda_Glossiness = value;
    t->MudarCorRoda();
    if (SaveController* s = t->saveController.get())
        s->SetSmoothnesCarretinha(t->idCarretinha, s->CoresPecaCarretinha.roda, value);
}

// A new box keeps the LED kit of the one before.
void OficinaCarretinha::MudarSom(std::int32_t numSom) {
    Carrocinha* t = Carrocinha::Instance();
    if (!t) return;
    t->MudarSomCarretinha(numSom);
    // Passing the current flag back in leaves the state as it was, but runs the mesh and light
    // calls again for the new box.
    InstalarLedSom(t->ledSomCarretinhaInstalado);
}

void OficinaCarretinha::InstalarLedSom(bool value) {
    Carrocinha* t = Carrocinha::Instance();
    if (!t) return;
    if (SaveController* s = t->saveController.get())
        s->SetPecaCarretinhaBoll(t->idCarretinha, s->PecaCarretinha.ledSom, value);
    t->ledSomCarretinhaInstalado = value;
    if (value) {
        t->AtivarMeshRenderLedSom();
        t->LedSomCarretinha(true);
    } else {
        t->DesativarMeshRenderLedSom();
        t->LedSomCarretinha(false);
    }
}

void OficinaCarretinha::VerificarLed() {
    const Carrocinha* t = Carrocinha::Instance();
    SaveController* s = t ? t->saveController.get() : nullptr;
    // Reads the stored value, not the trailer's flag; with no trailer or no save controller the
    // button is hidden.
    engine::setActiveIfAny(bntLedSom, s && s->GetPecaCarretinhaBoll(t->idCarretinha, s->PecaCarretinha.ledSom));
}

// The installed box says which of its parts can be painted; the cone's flag comes after
// the horn's, so a box with both shows both.
void OficinaCarretinha::AtivarModificadoresSom() {
    // Hidden before the checks below, so an early return leaves no paint button showing.
    for (const auto* b : {&bntCorCaixa, &bntCorCorneta, &bntCorTwister, &bntCorAltoFalante})
        engine::setActiveIfAny(*b, false);
    const Carrocinha* t = Carrocinha::Instance();
    if (!t || !t->sons) return;
    const engine::Transform& holder = t->sons->transform();
    // qtdSons is used as a last index, hence <=; the child count also limits the loop. With
    // qtdSons 5 and 4 children it stops after index 3.
    for (std::int32_t i = 0; i <= t->qtdSons && static_cast<std::size_t>(i) < holder.childCount(); ++i) {
        const engine::GameObject& som = holder.child(static_cast<std::size_t>(i)).gameObject();
        if (!som.activeSelf()) continue;
        comp = som.getComponent<ComponenteSom>();
        if (!comp) continue;
        // Takes back whatever an earlier active child had shown; this box's own flags are still
        // read below.
        if (comp->semSom)
            for (const auto* b : {&bntCorCaixa, &bntCorCorneta, &bntCorTwister, &bntCorAltoFalante})
                engine::setActiveIfAny(*b, false);
        if (comp->corCaixa) engine::setActiveIfAny(bntCorCaixa, true);
        if (comp->corCorneta) {
            engine::setActiveIfAny(bntCorAltoFalante, false);
            engine::setActiveIfAny(bntCorCorneta, true);
        }
        if (comp->corTwister) engine::setActiveIfAny(bntCorTwister, true);
        if (comp->TexturaFundoAltoFalante) engine::setActiveIfAny(bntCorAltoFalante, true);
    }
}

}  // namespace game
