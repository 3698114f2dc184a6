#pragma once
// One row of the lobby's room list: the room's name, its occupancy, day or night,
// and the button that joins it.

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/UI.h"

namespace game {

class InitializeRoomStats : public engine::Component {
public:
    engine::Ref<engine::Text> TitleRoom;
    engine::Ref<engine::Text> Slogan;
    // The name as the service knows it; TitleRoom shows it neutralized.
    std::string TitleRoom2;
    engine::Ref<engine::GameObject> dia;
    engine::Ref<engine::GameObject> noite;
    engine::Ref<engine::Button> bntSala;

    void Init(const std::string& NameRoom, std::int32_t CountPlayer, std::int32_t MaxPlayer, bool diaSelected);
    void ClickedJoinRoom();
};

}  // namespace game
