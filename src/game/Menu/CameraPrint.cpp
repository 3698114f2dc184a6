/*
 * Switches groups of interface objects for photo mode and for getting into a car. The two photo
 * toggles flip the shared esconderUI flag and derive every object's visibility from it, while the
 * car methods set visibility directly and leave the flag alone.
 */
#include "game/Menu/CameraPrint.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace game {

namespace {

// Takes pointers so that the list does not copy the references; an empty reference is skipped.
void Mostrar(std::initializer_list<const ObjetoMenu*> objetos, bool show) {
    for (const ObjetoMenu* o : objetos)
        if (*o) (*o)->setActive(show);
}

}  // namespace

CameraPrint* CameraPrint::Instance() {
    engine::World& world = engine::World::current();
    auto& slot = world.singleton<CameraPrint>();
    // Searched only while the slot is empty, and the result is kept for later calls. It stays null
    // when no loaded scene has the component.
    if (!slot) slot = world.scenes().findObjectOfType<CameraPrint>();
    return slot.get();
}

void CameraPrint::EsconderMostrarUI() {
    esconderUI = !esconderUI;
    MostrarBanner(!esconderUI);
    Mostrar({&carro.dashboard, &carro.controllerButtons, &carro.bntPrint, &carro.canvasGeral, &carro.canvasLocaisMapa},
            !esconderUI);
    // The logo goes the opposite way: it appears only while the rest is hidden, so that it shows
    // in the picture.
    Mostrar({&carro.bntLogo}, esconderUI);
}

void CameraPrint::EsconderMostrarUIPlayer() {
    // The same flag as in the car version. A toggle on foot therefore continues from the state the
    // last toggle in the car left.
    esconderUI = !esconderUI;
    MostrarBanner(!esconderUI);
    Mostrar({&player.canvasGeral, &player.canvasLocaisMapa, &player.bntPrint, &player.cams, &player.jumpButtom,
             &player.joystickRegion},
            !esconderUI);
    Mostrar({&player.bntLogo}, esconderUI);
}

void CameraPrint::DesativarBotoesAoEntrarNoCarro() {
    Mostrar({&carro.dashboard, &carro.controllerButtons, &carro.bntPrint, &carro.canvasGeral, &carro.canvasLocaisMapa},
            false);
}

void CameraPrint::AtivarBotoesAoEntrar() {
    Mostrar({&carro.dashboard, &carro.controllerButtons, &carro.bntPrint, &carro.canvasGeral, &carro.canvasLocaisMapa,
             &carro.abrir_OpVeiculo},
            true);
}

void CameraPrint::AtivarBotoesAoEntrarCarona() {
    Mostrar({&carro.dashboard, &carro.bntPrint, &carro.canvasGeral, &carro.canvasLocaisMapa}, true);
    // A passenger does not drive, so the controls and the vehicle options are hidden even if they
    // were on before.
    Mostrar({&carro.controllerButtons, &carro.abrir_OpVeiculo}, false);
}

void CameraPrint::MostrarBanner(bool) {}

}  // namespace game
