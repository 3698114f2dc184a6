#pragma once
// The attach and detach buttons of the trailer, and the chase camera that moves
// back while a trailer is towed.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "vehicle/VehicleCamera.h"

namespace game {

class EngatarCarretaSom : public engine::Component {
public:
    static constexpr float kDistanciaRebocando = 11;

    engine::Ref<engine::GameObject> btnEngatar;
    engine::Ref<engine::GameObject> bntDesengatar;
    engine::Ref<vehicle::VehicleCamera> cameraVeiculo;
    // The camera's usual third-person distance.
    float tpsDistance = 6;

    // Set when it wakes up.
    static EngatarCarretaSom* Instance();

    void EngatarCarretinha();
    void DesengatarCarretinha();
    void VerificarCarretinha();

    void awake() override;
    void onDestroy() override;

private:
    void Distancia(float distancia);
};

}  // namespace game
