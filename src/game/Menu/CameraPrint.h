#pragma once
// Photo mode, which hides the interface for a screenshot, and the driving
// interface shown or hidden as the player gets into a car.

#include "engine/Component.h"
#include "game/Menu/MenuRecords.h"

namespace game {

class CameraPrint : public engine::Component {
public:
    struct InterfaceCarro {
        ObjetoMenu dashboard, controllerButtons, bntPrint, bntLogo, canvasGeral, canvasLocaisMapa, abrir_OpVeiculo;
    };
    struct InterfacePlayer {
        ObjetoMenu canvasGeral, canvasLocaisMapa, bntPrint, bntLogo, cams, jumpButtom, joystickRegion;
    };

    bool esconderUI = false;
    InterfaceCarro carro;
    InterfacePlayer player;

    // The photo-mode controller of the loaded scenes, found on first use.
    static CameraPrint* Instance();

    void EsconderMostrarUI();
    void EsconderMostrarUIPlayer();
    void DesativarBotoesAoEntrarNoCarro();
    void AtivarBotoesAoEntrar();
    void AtivarBotoesAoEntrarCarona();

private:
    // The banner belongs to the ad controllers; no scene has them yet.
    void MostrarBanner(bool show);
};

}  // namespace game
