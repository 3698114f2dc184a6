#pragma once
// The lobby's panels and fields in the menu scene, for the lobby's components to show and hide.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/UI.h"

namespace game {

class Template : public engine::Component {
public:
    engine::Ref<engine::InputField> PlayerNameInput;
    engine::Ref<engine::GameObject> LoginPanel;
    engine::Ref<engine::GameObject> ListRoomPanel;
    engine::Ref<engine::GameObject> ListRoomEmpty;
    engine::Ref<engine::Text> NbrPlayers;
    engine::Ref<engine::GameObject> Panel_Serves;
    engine::Ref<engine::GameObject> Panel_Principal;
    engine::Ref<engine::GameObject> LoadingPanel;
    engine::Ref<engine::GameObject> RoomPanel;
    engine::Ref<engine::Text> TitleRoom;
    engine::Ref<engine::Text> ChatText;

    // Set when it wakes; null in a scene without one.
    static Template* instance();
    static Template* instance(engine::World& world);

    void awake() override;

    // Shows or hides a panel that the scene may lack.
    static void Mostrar(const engine::Ref<engine::GameObject>& painel, bool mostrar) {
        if (painel) painel->setActive(mostrar);
    }
};

}  // namespace game
