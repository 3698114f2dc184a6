#pragma once
// The game thread's side of the bridge: each frame it hands the tabs' input to
// their phones, and at most 30 times a second it sends each phone's view to its
// tab. A tab that comes gets a whole snapshot; one that goes leaves its phone idle.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/InputForwarder.h"
#include "bridge/ObjectIds.h"
#include "bridge/ViewEncoder.h"
#include "bridge/WebServer.h"
#include "engine/World.h"

namespace bridge {

class Bridge {
public:
    using Clock = std::chrono::steady_clock;
    // What /state says of a phone (JSON).
    using Describe = std::function<std::string(engine::World&)>;
    static constexpr auto kViewInterval = std::chrono::microseconds(1000000 / 30);

    Bridge(std::vector<engine::World*> phones, WebServer& server, WebServer::LogLine log, Describe describe = {});

    // Before the phones tick.
    void takeInput();
    // After they ticked; sends only when a view is due.
    void publish(Clock::time_point now);

private:
    struct Phone {
        engine::World* world;
        ObjectIds ids;
        ViewEncoder encoder{ids};
        InputForwarder forwarder;
        std::uint64_t tab = 0;
        std::size_t refusals = 0;
        explicit Phone(engine::World& w) : world(&w), forwarder(w, ids) {}
    };
    std::vector<std::unique_ptr<Phone>> phones_;
    WebServer& server_;
    WebServer::LogLine log_;
    Describe describe_;
    Clock::time_point nextView_{};
};

}  // namespace bridge
