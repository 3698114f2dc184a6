/*
 * Drives the coroutines behind sequences: each wait leaves a condition in the promise as the
 * coroutine suspends, readyToResume polls it, and resume runs on to the next wait or the end.
 */
#include "engine/Sequence.h"

#include <exception>
#include <string>

#include "engine/World.h"

namespace engine {

void Sequence::promise_type::unhandled_exception() {
    std::string what = "unknown error";
    try {
        // Rethrown only to learn its type; the handler then returns, so the coroutine counts as
        // done and the exception does not reach the caller of resume.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    if (world) world->log().error("sequence stopped: " + what);
}

bool Sequence::readyToResume() const {
    if (done()) return false;
    const auto& ready = handle_.promise().ready;
    return !ready || ready();
}

void Sequence::resume(World& world) {
    if (done()) return;
    // Set before resuming, because the next wait builds its condition from this pointer.
    handle_.promise().world = &world;
    handle_.promise().ready = {};
    handle_.resume();
}

SequenceWait wait(double seconds) {
    return {[seconds](World& w) {
        // Counted from the moment of suspension: wait(0.2) reached at time 1.0 is due at 1.2.
        double due = w.clock().time() + seconds;
        World* world = &w;
        return std::function<bool()>([world, due] { return world->clock().time() + Clock::kSameInstant >= due; });
    }};
}

SequenceWait nextFrame() { return {}; }

SequenceWait waitFrames(int frames) {
    return {[frames](World& w) {
        auto due = w.clock().frameCount() + frames;
        World* world = &w;
        return std::function<bool()>([world, due] { return world->clock().frameCount() >= due; });
    }};
}

SequenceWait waitUntil(std::function<bool()> condition) {
    return {[condition = std::move(condition)](World&) { return condition; }};
}

}  // namespace engine
