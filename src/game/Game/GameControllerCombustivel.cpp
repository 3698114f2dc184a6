#include <algorithm>

#include "engine/World.h"
#include "game/Ads/Mediacao.h"
#include "game/Car/Carro.h"
#include "game/Game/GameController.h"
#include "game/World/MedidorGasolina.h"
#include "platform/KeyValueStore.h"
#include "vehicle/VehicleController.h"

namespace game {

namespace {

vehicle::VehicleController* TanqueProprio() {
    Carro* proprio = Carro::Instance();
    return proprio && proprio->isMine ? proprio->carro.controladorVeiculo.get() : nullptr;
}

}  // namespace

void GameController::AtualizarGasolinaCarroUI() {
    const vehicle::VehicleController* tanque = TanqueProprio();
    if (!tanque) return;
    totalGasolina = tanque->fuelTankCapacity;
    gasolinaAtual = tanque->fuelInput;
    resultado = PreencherMedidor(gasolinaUI.get(), gasolinaAtual, totalGasolina);
    // The panel offers fuel to an empty tank: a refill that did not go through the
    // video (the rewarded interstitial, the pump) takes it away too.
    if (painelGasolinaADS) painelGasolinaADS->setActive(resultado == 0);
    count = 0;
}

void GameController::AbastecerPorAds() {
    // Stored before the video starts, so the kind of reward is on record by the time it ends.
    if (auto* store = world().service<platform::KeyValueStore>()) store->setText(kTipoAds, kTipoAdsGasolina);
    if (Mediacao* m = Mediacao::instance()) m->MostrarRewarded();
}

void GameController::AbastecerPorAdsDpsDoAds() {
    // Sets the level instead of adding to it: a 50 litre tank ends at 20, a 15 litre tank at 15.
    if (vehicle::VehicleController* tanque = TanqueProprio())
        tanque->fuelInput = std::min(kLitrosPorVideo, tanque->fuelTankCapacity);
    AtualizarGasolinaCarroUI();
    // Closed last, because the gauge refresh above can open this panel itself.
    if (painelGasolinaADS) painelGasolinaADS->setActive(false);
}

// The rewarded interstitial's reward fills the tank and refreshes the gauge.
void GameController::AbastecerAdsIntersticialAD() {
    if (Mediacao* m = Mediacao::instance()) m->MostrarInstersticialPremiado();
}

}  // namespace game
