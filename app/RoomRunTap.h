#pragma once
// A finger on a phone of the run.

#include <string>

#include "engine/World.h"

namespace app {

// Clicks the first button named `name` on an active object of `phone`, as a tap
// would; false when there is none.
bool Tap(engine::World& phone, const std::string& name);

}  // namespace app
