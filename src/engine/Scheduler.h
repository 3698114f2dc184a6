#pragma once
// One-shot timers by name and running sequences, each owned by a component.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "engine/Sequence.h"

namespace engine {

class Component;
class World;

class Scheduler {
public:
    explicit Scheduler(World& world) : world_(world) {}

    void invoke(Component& owner, std::string name, double seconds, std::function<void()> action);
    void cancelInvoke(const Component& owner, std::string_view name);
    bool isInvoking(const Component& owner, std::string_view name) const;

    void start(Component& owner, Sequence sequence);
    std::size_t runningSequences() const { return sequences_.size() + starting_.size(); }
    // Ends the owner's sequences at their next turn; called when its object goes inactive.
    void stopSequences(const Component& owner);

    // Engine internals: called once per frame after the updates.
    void runTimers();
    void runSequences();

private:
    struct Timer {
        Ref<Component> owner;
        std::string name;
        double due;
        std::uint64_t order;
        std::function<void()> action;
    };
    struct Running {
        Ref<Component> owner;
        Sequence sequence;
        std::int64_t lastFrame;  // the frame it last ran in; it runs at most once a frame
    };
    bool ownerCanRun(const Running& r) const;

    World& world_;
    std::vector<Timer> timers_;
    std::uint64_t nextOrder_ = 0;
    std::vector<Running> sequences_;
    std::vector<Running> starting_;
    bool runningSequences_ = false;
};

}  // namespace engine
