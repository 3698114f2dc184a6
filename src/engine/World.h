#pragma once
// One device: its scenes, clock, scheduler, log, services and singleton slots.
// Several worlds live in one process; the one being ticked is World::current().

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "engine/SceneManager.h"
#include "engine/TriggerSystem.h"

namespace engine {

class World {
public:
    explicit World(std::string name = "world");
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world whose frame is running, or the one a Scope made current.
    static World& current();
    static World* currentOrNull();

    class Scope {
    public:
        explicit Scope(World& world);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        World* previous_;
    };

    const std::string& name() const { return name_; }
    Log& log() { return log_; }
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return scenes_; }
    TriggerSystem& triggers() { return triggers_; }
    // Counts the changes of local poses, so that what was worked out from a pose can tell
    // whether it still holds.
    std::uint64_t poseClock() const { return poseClock_; }
    std::uint64_t tickPoseClock() { return ++poseClock_; }

    // Device services (store, asset loader, network client...), one per type.
    template <class T>
    T& provide(std::unique_ptr<T> service) {
        T& ref = *service;
        services_[std::type_index(typeid(T))] = std::shared_ptr<void>(std::move(service));
        serviceOrder_.push_back(std::type_index(typeid(T)));
        return ref;
    }
    template <class T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // The game's static singletons live here, one set per device.
    template <class T>
    Ref<T>& singleton() {
        std::any& slot = singletons_[std::type_index(typeid(T))];
        if (!slot.has_value()) slot = Ref<T>();
        return *std::any_cast<Ref<T>>(&slot);
    }

    // Services that deliver work on the main thread (completions, messages) hook in here;
    // hooks run each frame after the physics steps and before the updates.
    using HookId = std::uint64_t;
    HookId addFrameHook(std::function<void()> hook);
    void removeFrameHook(HookId id);

    void tick();
    void runFrames(int frames);
    // Ticks until the unscaled clock has moved on by `seconds`; a fresh world's
    // first frame runs at time 0, so one second from the start is 61 frames.
    void runSeconds(double seconds);

    void applicationPause(bool paused);
    void applicationQuit();

    void destroy(GameObject& object) { scenes_.destroy(object); }
    void destroy(Component& component) { scenes_.destroy(component); }

private:
    std::string name_;
    Log log_;
    Clock clock_;
    std::uint64_t poseClock_ = 0;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::type_index> serviceOrder_;
    std::unordered_map<std::type_index, std::any> singletons_;
    struct FrameHook {
        HookId id;
        // On the heap, so that a hook that adds hooks keeps running where it is.
        std::unique_ptr<std::function<void()>> run;
        bool removed = false;
    };
    std::vector<FrameHook> hooks_;
    HookId nextHook_ = 1;
    bool runningHooks_ = false;
    Scheduler scheduler_{*this};
    TriggerSystem triggers_{*this};
    SceneManager scenes_{*this};
};

}  // namespace engine
