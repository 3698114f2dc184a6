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
    hooks_.emplace_back(nextHook_, std::move(hook));
    return nextHook_++;
}

void World::removeFrameHook(HookId id) {
    std::erase_if(hooks_, [id](const auto& h) { return h.first == id; });
}

void World::tick() {
    Scope scope(*this);
    clock_.beginFrame();
    scenes_.runStarts();
    while (clock_.physicsStepDue()) {
        scenes_.forEachLive([](Component& c) { c.fixedUpdate(); });
        triggers_.step(scenes_);
        clock_.advancePhysics();
    }
    // A hook may add or remove hooks: run those there were, unless removed meanwhile.
    auto hooks = hooks_;
    for (auto& [id, hook] : hooks) {
        auto registered = [id = id](const auto& h) { return h.first == id; };
        if (std::any_of(hooks_.begin(), hooks_.end(), registered)) hook();
    }
    scenes_.runStarts();
    scenes_.forEachLive([](Component& c) { c.update(); });
    scheduler_.runTimers();
    scheduler_.runSequences();
    scenes_.forEachLive([](Component& c) { c.lateUpdate(); });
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
