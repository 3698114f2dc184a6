#pragma once
// The member icons of a room row: one image per member slot, the occupied ones
// drawn with the member sprite.

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/UI.h"

namespace game {

class PlayerInRoomIcons : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> IconPlayer;
    // The free slot's sprite: the scene draws the icons with it.
    engine::SpritePtr imgMember1;
    engine::SpritePtr imgMember2;

    // The first `CountPlayer` icons show an occupied slot.
    void InitIcon(std::int32_t CountPlayer);
};

}  // namespace game
