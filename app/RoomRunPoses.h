#pragma once
// Where each phone shows every other phone's car and character, against where
// their owners have them, once play has stopped and the copies have caught up.

#include <ostream>
#include <vector>

namespace engine {
class World;
}

namespace app {

struct PoseTolerance {
    static constexpr float kMetres = 0.05f;
    static constexpr float kDegrees = 1;
};

// The number of copies further from their owner's pose than the tolerance; each is
// reported on `err`, and one summary line goes to `out`. Missing copies are not
// counted here.
int ComparePoses(const std::vector<engine::World*>& phones, std::ostream& out, std::ostream& err);

}  // namespace app
