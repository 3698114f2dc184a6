#include "engine/World.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
thread_local World* currentWorld = nullptr;
}

World::World(std::string name) : name_(std::move(name)) {}

World::~World() {
    Scope scope(*this);
    hooks_.clear();
    scenes_.destroyAll();
    singletons_.clear();
    // Services go in reverse order of arrival: later ones may use earlier ones.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
}

World& World::current() {
    if (!currentWorld) {
        std::fputs("engine: no current world\n", stderr);
        std::abort();
    }
    return *currentWorld;
}

World* World::currentOrNull() { return currentWorld; }

World::Scope::Scope(World& world) : previous_(currentWorld) { currentWorld = &world; }
World::Scope::~Scope() { currentWorld = previous_; }

World::HookId World::addFrameHook(std::function<void()> hook) {
    hooks_.push_back({nextHook_, std::make_unique<std::function<void()>>(std::move(hook))});
    return nextHook_++;
}

void World::removeFrameHook(HookId id) {
    for (FrameHook& h : hooks_)
        if (h.id == id) h.removed = true;
    // While hooks run, the removed ones go once the last has run.
    if (!runningHooks_) std::erase_if(hooks_, [](const FrameHook& h) { return h.removed; });
}

void World::tick() {
    Scope scope(*this);
    clock_.beginFrame();
    scenes_.runStarts();
    while (clock_.physicsStepDue()) {
        scenes_.runFrameHook(Component::kFixedUpdate);
        triggers_.step();
        clock_.advancePhysics();
    }
    // A hook may add or remove hooks: run those there were, unless removed meanwhile.
    runningHooks_ = true;
    const std::size_t hooks = hooks_.size();
    for (std::size_t i = 0; i < hooks; ++i)
        if (!hooks_[i].removed) (*hooks_[i].run)();
    runningHooks_ = false;
    std::erase_if(hooks_, [](const FrameHook& h) { return h.removed; });
    scenes_.runStarts();
    scenes_.runFrameHook(Component::kUpdate);
    scheduler_.runTimers();
    scheduler_.runSequences();
    scenes_.runFrameHook(Component::kLateUpdate);
    scenes_.flushDestroyed();
    scenes_.advanceSceneLoad();
}

void World::runFrames(int frames) {
    for (int i = 0; i < frames; ++i) tick();
}

void World::runSeconds(double seconds) {
    // Frames are counted in unscaled time, so a paused or slowed clock still moves on.
    double end = clock_.unscaledTime() + seconds;
    while (clock_.unscaledTime() + Clock::kSameInstant < end) tick();
}

void World::applicationPause(bool paused) {
    Scope scope(*this);
    scenes_.forEachLive([paused](Component& c) { c.onApplicationPause(paused); });
}

void World::applicationQuit() {
    Scope scope(*this);
    scenes_.forEachLive([](Component& c) { c.onApplicationQuit(); });
}

}  // namespace engine
