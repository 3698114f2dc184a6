#pragma once
// What a sound-system box carries: which of its parts can be painted, its
// renderers and LED light, and a collider that comes on a while after it appears.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"

namespace game {

class ComponenteSom : public engine::Component {
public:
    // The collider waits this long, so a box that appears does not push the car about.
    static constexpr double kEsperaColisor = 5.0;

    bool semSom = false;
    bool corCaixa = false;
    bool corCorneta = false;
    bool corTwister = false;
    bool TexturaFundoAltoFalante = false;
    engine::Ref<engine::Renderer> skinnedMesh;
    engine::Ref<engine::Renderer> meshRenderer;
    engine::Ref<engine::Light> pointLight;
    engine::Ref<engine::GameObject> colisorSom;

    // The first one in the loaded scenes, cached; found again once the cached one is gone.
    static ComponenteSom* Instance();

    void onEnable() override;
};

}  // namespace game
