#pragma once
// Behaviour attached to a game object; the engine calls its hooks in a fixed order:
// awake (when created or first activated), onEnable, start (before its first frame),
// fixedUpdate (each physics step), trigger hooks, update, lateUpdate, onDisable, onDestroy.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Ref.h"

namespace engine {

class Collider;
class GameObject;
class Sequence;
class Transform;
class World;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const { return live_; }
    bool started() const { return started_; }
    // Destroyed, on its own or with its object; gone at the end of the frame.
    bool destroying() const;
    bool awoken() const { return awoken_; }

    // Named one-shot timers; two invokes of one name both run.
    void invoke(std::string name, double seconds, std::function<void()> action);
    void cancelInvoke(std::string_view name);
    bool isInvoking(std::string_view name) const;
    // Runs at once up to its first wait; stops when this object is deactivated or destroyed,
    // even if it is active again before the sequence's next turn.
    void startSequence(Sequence sequence);

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool) {}
    virtual void onApplicationQuit() {}

    // The frame and trigger hooks a component type overrides, worked out when it is added:
    // the engine calls those hooks only on the components that hear them. A hook it cannot
    // see (a private override) counts as heard.
    enum Hook : std::uint8_t {
        kFixedUpdate = 1,
        kUpdate = 2,
        kLateUpdate = 4,
        kTriggerEnter = 8,
        kTriggerStay = 16,
        kTriggerExit = 32,
    };
    template <class T>
    static constexpr std::uint8_t hooksOf() {
        using Frame = void (Component::*)();
        using Contact = void (Component::*)(Collider&);
        std::uint8_t hooks = 0;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::fixedUpdate), Frame>; }) hooks |= kFixedUpdate;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::update), Frame>; }) hooks |= kUpdate;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::lateUpdate), Frame>; }) hooks |= kLateUpdate;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::onTriggerEnter), Contact>; })
            hooks |= kTriggerEnter;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::onTriggerStay), Contact>; })
            hooks |= kTriggerStay;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::onTriggerExit), Contact>; })
            hooks |= kTriggerExit;
        return hooks;
    }
    bool hears(Hook hook) const { return (hooks_ & hook) != 0; }

private:
    friend class GameObject;
    friend class SceneManager;

    // Brings awake/onEnable/onDisable in line with the object's state.
    void refresh();
    void runStart();

    GameObject* owner_ = nullptr;
    std::uint8_t hooks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
};

}  // namespace engine
