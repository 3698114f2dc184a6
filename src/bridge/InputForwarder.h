#pragma once
// A tab's input applied to its phone as the screen would: a tap goes to a button
// that is shown and usable, a slide to a slider within its range, a toggle, text
// typed into a field (focus, text, end of editing), and the on-screen controls'
// axes and buttons. Anything else is refused with its reason. What the tab holds
// down is remembered so that a tab that goes away leaves its phone idle.

#include <optional>
#include <set>
#include <string>

#include "bridge/InputMessage.h"
#include "bridge/ObjectIds.h"
#include "engine/World.h"

namespace bridge {

class InputForwarder {
public:
    InputForwarder(engine::World& phone, ObjectIds& ids) : phone_(phone), ids_(ids) {}

    // Empty when applied, otherwise why not.
    std::optional<std::string> apply(const InputMessage& input);
    // Takes every finger away (a held button is no tap) and centres every stick: the phone idles.
    void idle();

private:
    engine::World& phone_;
    ObjectIds& ids_;
    std::set<ObjectId> pressed_;
    std::set<std::string> held_;
    std::set<std::string> axes_;
};

}  // namespace bridge
