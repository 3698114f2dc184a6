/*
 * Checks what entered an easter-egg zone against the zone's flags, using the collider's tag and
 * the own car's model, and raises CarEnterEvent for a match. Some zones add an effect on the car
 * itself. The checks are independent, so a zone with eggDoisCarros and a matching model flag
 * raises the event twice.
 */
#include "game/World/EventoTurboTemporario.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "game/Car/Carro.h"
#include "game/Tags.h"
#include "vehicle/VehicleController.h"

namespace game {

void EventoTurboTemporario::onTriggerEnter(engine::Collider& other) {
    const bool carroProprio = other.gameObject().compareTag(tags::kColisorCarro);
    const bool aPe = other.gameObject().compareTag(tags::kPlayer);
    Carro* proprio = Carro::Instance();
    const bool temCarro = proprio != nullptr;
    const std::int32_t id = temCarro ? proprio->carro.idCarro : -1;
    // Without an own car id is -1, which equals none of the model constants; temCarro also guards
    // the later uses of proprio.
    auto carroDe = [&](std::int32_t modelo) { return carroProprio && temCarro && id == modelo; };

    if (SaveiroCros && numEasterEgg == 1 && carroDe(kIdSaveiroCros)) {
        CarEnterEvent.invoke();
        if (proprio->carro.adesivoEasterEgg) proprio->carro.adesivoEasterEgg->setActive(true);
    }
    if (SaveiroCros && numEasterEgg == 2 && carroDe(kIdSaveiroCros)) CarEnterEvent.invoke();
    if (GolQuadrado && carroDe(kIdGolQuadrado)) {
        CarEnterEvent.invoke();
        LigarTurboGolQuadrado(*proprio);
    }
    if (SaveiroG4 && carroDe(kIdSaveiroG4)) CarEnterEvent.invoke();
    if (Amarok && carroDe(kIdAmarok)) CarEnterEvent.invoke();
    // Accepts a car of whatever model and works once, as the zone then switches itself off.
    if (eggDoisCarros && carroProprio) {
        CarEnterEvent.invoke();
        gameObject().setActive(false);
    }
    if (Golf && carroDe(kIdGolf)) CarEnterEvent.invoke();
    if (L200 && carroDe(kIdL200)) CarEnterEvent.invoke();
    // The player comes on foot here, yet the own car's model still decides.
    if (SaveiroQuadrada && aPe && temCarro && id == kIdSaveiroQuadrada) {
        CarEnterEvent.invoke();
        MostrarSkinSaveiroQuadrada(*proprio);
    }
}

void EventoTurboTemporario::LigarTurboGolQuadrado(Carro& proprio) {
    // The note object holds one note, whose first child is its turbo.
    if (engine::GameObject* nota = proprio.ronco.roncoObj.get(); nota && nota->transform().childCount() > 0)
        nota->transform().child(0).gameObject().setActive(true);
    // Independent of the note above: a car without a note object still gets all-wheel drive.
    if (vehicle::VehicleController* controle = proprio.carro.controladorVeiculo.get())
        controle->driveType = vehicle::DriveType::AllWheel;
}

void EventoTurboTemporario::MostrarSkinSaveiroQuadrada(Carro& proprio) {
    if (proprio.sonsCarro.sons) proprio.sonsCarro.sons->setActive(false);
    // The skin is shown, not chosen: the store keys stay those of the car's own skin.
    const std::int32_t skinDoCarro = proprio.carroSkin.numSkin;
    // MudarCorCarroAplicar takes no skin argument, so the number goes through the field: a car
    // with skin 5 reads 2 during the call and 5 again after it. Keep the restore on every path.
    proprio.carroSkin.numSkin = kSkinSaveiroQuadrada;
    proprio.MudarCorCarroAplicar();
    proprio.carroSkin.numSkin = skinDoCarro;
}

}  // namespace game
