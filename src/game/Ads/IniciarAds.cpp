/*
 * Finds or creates the primary ad controller when the scene starts.
 */
#include "game/Ads/IniciarAds.h"

#include "game/Ads/PrimaryAds.h"

namespace game {

void IniciarAds::start() { PrimaryAds::instance(); }

}  // namespace game
