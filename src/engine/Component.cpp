/*
 * Turns an object's activity and a component's own flag into hook calls. Changes to either end in
 * refresh, which compares the wanted state with live_ and calls onEnable or onDisable only when
 * they differ. The first start is queued with the scene manager and comes back through runStart.
 * Timers and sequences go to the world's scheduler, registered under this component.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Scheduler.h"
#include "engine/Sequence.h"
#include "engine/World.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

bool Component::destroying() const { return destroying_ || owner_->destroying(); }

void Component::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    refresh();
}

void Component::refresh() {
    SceneManager& scenes = world().scenes();
    if (scenes.building()) {
        scenes.deferRefresh(*this);
        return;
    }
    // Hooks may run outside a tick (creation, setActive); they still belong to this world.
    World::Scope scope(world());
    bool active = owner_->activeInHierarchy() && !owner_->destroying();
    // Depends on the object's activity, not on enabled_: disabling just the component does not
    // stop its sequences here.
    if (!active) world().scheduler().stopSequences(*this);
    if (active && !awoken_) {
        // Set before the call, so that a refresh reached from inside awake() does not run it
        // again.
        awoken_ = true;
        awake();
    }
    // enabled_ is read after awake(), so a component that disables itself there gets no onEnable.
    bool shouldBeLive = active && enabled_ && awoken_;
    if (shouldBeLive == live_) return;
    live_ = shouldBeLive;
    if (live_) {
        onEnable();
        if (!started_ && !startQueued_) {
            startQueued_ = true;
            scenes.queueStart(*this);
        }
    } else {
        onDisable();
    }
}

void Component::runStart() {
    startQueued_ = false;
    // The component may have been disabled while it waited. startQueued_ is already cleared, so
    // the next enable queues it again.
    if (started_ || !live_ || owner_->destroying()) return;
    started_ = true;
    start();
}

void Component::invoke(std::string name, double seconds, std::function<void()> action) {
    world().scheduler().invoke(*this, std::move(name), seconds, std::move(action));
}

void Component::cancelInvoke(std::string_view name) { world().scheduler().cancelInvoke(*this, name); }

bool Component::isInvoking(std::string_view name) const { return world().scheduler().isInvoking(*this, name); }

void Component::startSequence(Sequence sequence) { world().scheduler().start(*this, std::move(sequence)); }

}  // namespace engine
