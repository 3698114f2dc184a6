#pragma once
// The room run's ads, options and music, once every phone is in the map: every
// phone's scripted ad SDKs show what was requested and shown at its scene changes;
// the first phone refuels by a rewarded video and a rewarded interstitial; the
// second changes its options on the game screen and sees them applied at once;
// the third (or the next whose car has a sound box; none may have one) switches
// realistic speakers on, picks the shipped music file, plays it through its car's
// sound system and watches its speaker cone move.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace app {

// `frames` runs the whole room for n frames. An error text when something that
// should have happened did not.
std::string AdsOptionsAndMusic(const std::vector<engine::World*>& phones, const std::function<void(int)>& frames,
                               std::ostream& out);

}  // namespace app
