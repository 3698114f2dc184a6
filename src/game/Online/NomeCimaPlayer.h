#pragma once
// The name tag above a networked character or car: its owner's room nickname,
// turned toward the viewer's camera every few frames. Nobody sees a tag above
// their own character.

#include <cstdint>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/UI.h"
#include "net/NetworkView.h"

namespace game {

class NomeCimaPlayer : public engine::Component {
public:
    // The tag of the camera the phone shows the world through.
    static constexpr const char* kTagCameraPrincipal = "MainCamera";

    engine::Ref<net::NetworkView> netView;
    engine::Ref<engine::Text> namePlayer;
    engine::Ref<engine::GameObject> canvasNome;
    // The tag belongs to a character (set in the template).
    bool player = false;
    std::int32_t interval = 3;

    // The phone's camera: an active, enabled one tagged kTagCameraPrincipal, or null.
    static engine::Camera* CameraPrincipal(engine::World& world);

    void start() override;
    void update() override;

private:
    engine::Ref<engine::Camera> camera_;
};

}  // namespace game
