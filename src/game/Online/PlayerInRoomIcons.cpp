#include "game/Online/PlayerInRoomIcons.h"

#include <algorithm>

namespace game {

void PlayerInRoomIcons::InitIcon(std::int32_t CountPlayer) {
    // The count comes from the room list of the service: more members than icons fill them all.
    const auto ocupados = std::min(IconPlayer.size(), static_cast<std::size_t>(std::max(CountPlayer, 0)));
    for (std::size_t i = 0; i < ocupados; ++i)
        if (IconPlayer[i]) IconPlayer[i]->sprite = imgMember2;
}

}  // namespace game
