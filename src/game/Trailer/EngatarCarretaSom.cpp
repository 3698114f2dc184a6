/*
 * Carries out the trailer's attach and detach buttons: it finds the current trailer and the own
 * car through their instances, has the trailer do the hitching, then swaps the buttons and moves
 * the camera. Attaching stops before any change if a piece is missing, while detaching resets the
 * button and camera even without a trailer.
 */
#include "game/Trailer/EngatarCarretaSom.h"

#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Trailer/Carrocinha.h"

namespace game {

EngatarCarretaSom* EngatarCarretaSom::Instance() {
    return engine::World::current().singleton<EngatarCarretaSom>().get();
}

void EngatarCarretaSom::awake() { world().singleton<EngatarCarretaSom>() = this; }

void EngatarCarretaSom::onDestroy() {
    // Cleared only if it still points here, so destroying an older object does not drop a newer
    // one that has registered since.
    if (world().singleton<EngatarCarretaSom>().get() == this) world().singleton<EngatarCarretaSom>() = nullptr;
}

// Hooks the trailer to the own car only while that car's fitted hitch is at the trailer.
void EngatarCarretaSom::EngatarCarretinha() {
    Carrocinha* carretinha = Carrocinha::Instance();
    Carro* carro = Carro::Instance();
    vehicle::VehicleController* veiculo = carro ? carro->carro.controladorVeiculo.get() : nullptr;
    if (!carretinha || !carro || !veiculo || !carro->carro.engateTransform || !carretinha->EngateDentro()) {
        world().log().info("EngatarCarretaSom: the own car's hitch is not at a trailer; nothing to attach");
        return;
    }
    carretinha->AttachTrailer(*veiculo);
    if (bntDesengatar) bntDesengatar->setActive(true);
    if (btnEngatar) btnEngatar->setActive(false);
    Distancia(kDistanciaRebocando);
}

void EngatarCarretaSom::DesengatarCarretinha() {
    if (Carrocinha* carretinha = Carrocinha::Instance()) carretinha->DetachTrailer();
    if (bntDesengatar) bntDesengatar->setActive(false);
    Distancia(tpsDistance);
}

// Sets the camera from the trailer's actual state: 11 while attached, otherwise `tpsDistance`, 6
// by default.
void EngatarCarretaSom::VerificarCarretinha() {
    const Carrocinha* carretinha = Carrocinha::Instance();
    Distancia(carretinha && carretinha->attached ? kDistanciaRebocando : tpsDistance);
}

void EngatarCarretaSom::Distancia(float distancia) {
    if (cameraVeiculo) cameraVeiculo->distance = distancia;
}

}  // namespace game
