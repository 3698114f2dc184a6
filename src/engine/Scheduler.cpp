/*
 * Keeps two kinds of delayed work tied to components, one-shot timers and coroutine sequences,
 * both paced by the world's clock. Work whose owner is gone is dropped instead of run. Callbacks
 * may call back in: runTimers takes a timer out before calling it, and runSequences leaves new
 * sequences in a side list until its pass ends.
 */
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
    double now = world_.clock().time() + Clock::kSameInstant;
    // Timers set while these run wait for the next frame, even with no delay.
    std::uint64_t setBefore = nextOrder_;
    std::erase_if(timers_, [](const Timer& t) { return !t.owner; });
    // One at a time, so that a timer cancelled or orphaned by an earlier one does not run.
    for (;;) {
        auto next = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            if (it->order >= setBefore || it->due > now || !it->owner || it->owner->destroying()) continue;
            // The strict comparison keeps timers due at the same time in the order they were set:
            // with due times 2.0, 1.5 and 1.5, the second runs first, then the third.
            if (next == timers_.end() || it->due < next->due) next = it;
        }
        if (next == timers_.end()) return;
        // The action leaves the list before it runs, since it may set or cancel timers and so move
        // the vector's elements.
        std::function<void()> action = std::move(next->action);
        timers_.erase(next);
        action();
    }
}

bool Scheduler::ownerCanRun(const Running& r) const {
    Component* owner = r.owner.get();
    return owner && !owner->destroying() && owner->gameObject().activeInHierarchy();
}

void Scheduler::start(Component& owner, Sequence sequence) {
    // Stamped with this frame, because the first part runs right here and runSequences must not
    // run the next part in the same frame.
    Running running{Ref<Component>(owner), std::move(sequence), world_.clock().frameCount()};
    if (!ownerCanRun(running)) return;
    World::Scope scope(world_);
    running.sequence.resume(world_);
    if (running.sequence.done()) return;
    (runningSequences_ ? starting_ : sequences_).push_back(std::move(running));
}

void Scheduler::stopSequences(const Component& owner) {
    // Only the owner is cleared: a sequence may be stopping itself, and its coroutine must not be
    // destroyed while it runs. runSequences erases the entry after its pass.
    for (auto* list : {&sequences_, &starting_})
        for (Running& r : *list)
            if (r.owner.get() == &owner) r.owner = {};
}

void Scheduler::runSequences() {
    const std::int64_t frame = world_.clock().frameCount();
    runningSequences_ = true;
    // Sequences started meanwhile wait in starting_, so this list keeps its place.
    for (std::size_t i = 0; i < sequences_.size(); ++i) {
        Running& r = sequences_[i];
        if (r.lastFrame == frame || !ownerCanRun(r) || !r.sequence.readyToResume()) continue;
        r.lastFrame = frame;
        r.sequence.resume(world_);
    }
    runningSequences_ = false;
    std::erase_if(sequences_, [&](const Running& r) { return !ownerCanRun(r) || r.sequence.done(); });
    for (Running& r : starting_) sequences_.push_back(std::move(r));
    starting_.clear();
}

}  // namespace engine
