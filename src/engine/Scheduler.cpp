#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

void Scheduler::invoke(Component& owner, std::string name, double seconds, std::function<void()> action) {
    timers_.push_back({Ref<Component>(owner), std::move(name), world_.clock().time() + seconds, nextOrder_++,
                       std::move(action)});
}

void Scheduler::cancelInvoke(const Component& owner, std::string_view name) {
    std::erase_if(timers_, [&](const Timer& t) { return t.owner.get() == &owner && t.name == name; });
}

bool Scheduler::isInvoking(const Component& owner, std::string_view name) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return t.owner.get() == &owner && t.name == name; });
}

void Scheduler::runTimers() {
    double now = world_.clock().time() + 1e-9;
    std::vector<Timer> due;
    std::erase_if(timers_, [&](Timer& t) {
        if (!t.owner) return true;
        if (t.due > now) return false;
        due.push_back(std::move(t));
        return true;
    });
    std::sort(due.begin(), due.end(),
              [](const Timer& a, const Timer& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (Timer& t : due)
        if (t.owner) t.action();
}

bool Scheduler::ownerCanRun(const Running& r) const {
    Component* owner = r.owner.get();
    return owner && !owner->gameObject().destroying() && owner->gameObject().activeInHierarchy();
}

void Scheduler::start(Component& owner, Sequence sequence) {
    Running running{Ref<Component>(owner), std::move(sequence)};
    if (!ownerCanRun(running)) return;
    running.sequence.resume(world_);
    if (running.sequence.done()) return;
    (runningSequences_ ? starting_ : sequences_).push_back(std::move(running));
}

void Scheduler::runSequences() {
    runningSequences_ = true;
    std::erase_if(sequences_, [&](Running& r) {
        if (!ownerCanRun(r)) return true;
        if (r.sequence.readyToResume()) r.sequence.resume(world_);
        return r.sequence.done();
    });
    runningSequences_ = false;
    for (Running& r : starting_) sequences_.push_back(std::move(r));
    starting_.clear();
}

}  // namespace engine
