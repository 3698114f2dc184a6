#pragma once
// The trailer workshop: a panel of the game scene in which the player customises
// the trailer singleton while the own car stands by with its engine off. The
// trailer's operations store their own values; nothing goes over the network.

#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/UI.h"
#include "vehicle/VehicleCamera.h"

namespace game {

class ComponenteSom;

class OficinaCarretinha : public engine::Component {
public:
    static constexpr float kFovOficina = 45;

    engine::Ref<engine::GameObject> bntLedSom;
    engine::Ref<engine::GameObject> bntCorCaixa, bntCorCorneta, bntCorTwister, bntCorAltoFalante;
    float minFovDoPlayer = 60;
    engine::Ref<ComponenteSom> comp;
    engine::Ref<engine::Slider> aroTamanhoCarro;
    engine::Ref<vehicle::VehicleCamera> cameraVeiculo;

    // Set when it wakes up.
    static OficinaCarretinha* Instance();

    void EntrarOficina();
    void SairOficina();
    void TamanhoAroCarretinha();
    void MudarRoda(std::int32_t roda);
    void MudarMetalicRoda(float value);
    void MudarSmoothnes(float value);
    void MudarSom(std::int32_t numSom);
    void InstalarLedSom(bool value);
    void VerificarLed();
    void AtivarModificadoresSom();

    void awake() override;
    void onDestroy() override;
};

}  // namespace game
