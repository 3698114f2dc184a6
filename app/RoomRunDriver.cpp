#include "RoomRunDriver.h"

#include "game/Car/Carro.h"
#include "game/Game/GameController.h"
#include "vehicle/VehicleController.h"

namespace app {

namespace {

constexpr std::int64_t kFramesPerChoice = 60;

}  // namespace

void Driver::park(game::Carro& car) {
    vehicle::VehicleController* drive = car.carro.controladorVeiculo.get();
    if (!drive) return;
    drive->throttle = 0;
    drive->steer = 0;
    drive->brake = 1;
}

void Driver::frame(game::Carro& car, game::GameController& hud, std::int64_t frame) {
    vehicle::VehicleController* drive = car.carro.controladorVeiculo.get();
    // Only a player at the wheel drives: a passenger or a rider leaves its car parked.
    if (frame % kFramesPerChoice == 0 && drive && hud.dentroCarro) {
        drive->canControl = true;
        drive->startEngine();
        drive->throttle = unit() * 1.3f - 0.3f;
        drive->brake = pick(4) == 0 ? unit() : 0.0f;
        drive->steer = unit() * 2 - 1;
    }
    if (frame % kFramesPerChoice != kFramesPerChoice / 2) return;
    switch (pick(5)) {
    // The driver's own door stays shut: open, it keeps the driver from getting out.
    case 0: hud.AbrirPortasCarro(2 + pick(car.portas.qtdPortas - 1)); break;
    case 1: hud.AbrirCapoCarro(); break;
    case 2: hud.LigarDesligarNeonCarro(); break;
    case 3: hud.GiroFlex(); break;
    default: hud.MudarRodaCarro(pick(car.rodas.qtdRodasCarro)); break;
    }
}

}  // namespace app
