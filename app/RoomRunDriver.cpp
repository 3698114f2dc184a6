#include "RoomRunDriver.h"

#include "game/Car/Carro.h"
#include "game/Game/GameController.h"
#include "vehicle/VehicleController.h"

namespace app {

namespace {

constexpr std::int64_t kFramesPerChoice = 60;
constexpr std::int32_t kTyreSizes = 13;

}  // namespace

void Driver::customise(game::Carro& car, bool repaint) {
    if (repaint) {
        car.carro.corCarro = {unit(), unit(), unit(), 1};
        car.carro.vectorCorCarro = car.carro.corCarro.rgb();
        car.carro.corCarro_Glossiness = unit();
        car.carro.corCarro_Metallic = unit();
        car.carroSkin.numSkin = pick(static_cast<std::int32_t>(car.carroSkin.skinsTextura.size()));
        car.MudarCorCarro();
    }
    car.MudarRodaCarro(pick(car.rodas.qtdRodasCarro));
    if (repaint) {
        car.rodas.corRoda = {unit(), unit(), unit(), 1};
        car.rodas.vectorCorRoda = car.rodas.corRoda.rgb();
        car.MudarCorRoda();
    }
    car.MudarTamanhoRoda(pick(kTyreSizes));
    car.MudarSomPortaMala(pick(static_cast<std::int32_t>(car.sonsCarro.sonsReference.size())));
    car.ChangerColorNeonCarro({unit(), unit(), unit(), 1});
    car.NeonCarro(pick(2) == 1);
    car.InstalarBandeiraFl(pick(2));
    car.InstalarBandeiraFr(pick(2));
    car.MudarTracao(1 + pick(3));
}

void Driver::park(game::Carro& car) {
    vehicle::VehicleController* drive = car.carro.controladorVeiculo.get();
    if (!drive) return;
    drive->throttle = 0;
    drive->steer = 0;
    drive->brake = 1;
}

void Driver::frame(game::Carro& car, game::GameController& hud, std::int64_t frame) {
    vehicle::VehicleController* drive = car.carro.controladorVeiculo.get();
    if (frame % kFramesPerChoice == 0 && drive) {
        // The driver is at the wheel: the run skips getting in.
        drive->canControl = true;
        drive->startEngine();
        drive->throttle = unit() * 1.3f - 0.3f;
        drive->brake = pick(4) == 0 ? unit() : 0.0f;
        drive->steer = unit() * 2 - 1;
    }
    if (frame % kFramesPerChoice != kFramesPerChoice / 2) return;
    switch (pick(5)) {
    case 0: hud.AbrirPortasCarro(1 + pick(car.portas.qtdPortas)); break;
    case 1: hud.AbrirCapoCarro(); break;
    case 2: hud.LigarDesligarNeonCarro(); break;
    case 3: hud.GiroFlex(); break;
    default: hud.MudarRodaCarro(pick(car.rodas.qtdRodasCarro)); break;
    }
}

}  // namespace app
