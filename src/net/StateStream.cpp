/*
 * Runs once a frame through a hook on the world and sorts the registered components by who owns
 * their view: owned ones are written out and sent when the rate says a send is due, the others are
 * told to present themselves. Arriving states come in separately, are matched to a component by
 * view and slot, and are handed to it to read. Components must be added before either path reaches
 * them.
 */
#include "net/StateStream.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <variant>

#include "net/NetworkClient.h"
#include "net/NetworkView.h"
#include "net/StreamSettings.h"
#include "net/StreamedComponent.h"

namespace net {

namespace {

bool finite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool finite(const NetValue& value) {
    if (const float* f = std::get_if<float>(&value)) return std::isfinite(*f);
    if (const auto* v = std::get_if<engine::Vector3>(&value)) return finite(*v);
    if (const auto* q = std::get_if<engine::Quaternion>(&value))
        return finite(engine::Vector3{q->x, q->y, q->z}) && std::isfinite(q->w);
    return true;
}

// The owner's clock as the wire carries it: milliseconds, wrapping.
std::int32_t stamp(double seconds) {
    // Going through the unsigned type makes the count wrap at 32 bits: 2147483.648 seconds is
    // 2147483648 ms and goes out as -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::llround(seconds * 1000)));
}

// The view's own rule for whose it is, without looking the client up for every view.
bool Mine(const NetworkView& view, const NetworkClient& client) {
    // A view that isn't networked counts as this phone's own; outside a room no networked view
    // does.
    if (!view.networked()) return true;
    if (!client.inRoom()) return false;
    return view.sceneView() ? client.isMasterClient() : client.localActor() == view.ownerActor();
}

std::string viewName(const NetworkView& view, std::uint8_t slot) {
    return "view " + std::to_string(view.viewId()) + (slot ? " slot " + std::to_string(slot) : std::string());
}

}  // namespace

StateStream::StateStream(engine::World& world) : world_(world), rate_(kDefaultStatesPerSecond) {
    hook_ = world_.addFrameHook([this] { frame(); });
}

// The hook holds a bare pointer to this stream, so it must go before the stream does.
StateStream::~StateStream() { world_.removeFrameHook(hook_); }

StateStream& StateStream::of(engine::World& world) {
    if (auto* stream = world.service<StateStream>()) return *stream;
    return world.provide(std::make_unique<StateStream>(world));
}

void StateStream::setRate(float perSecond) {
    // NaN would pass through the clamp, so a rate that is not finite leaves the old one standing.
    if (!std::isfinite(perSecond)) return;
    rate_ = std::clamp(perSecond, 0.0f, kMaxStatesPerSecond);
}

double StateStream::renderDelay() const {
    // A rate of 0 stops sending but would divide by zero here, so the default stands in.
    const float rate = rate_ > 0 ? rate_ : kDefaultStatesPerSecond;
    return kRenderDelayIntervals / rate;
}

void StateStream::add(StreamedComponent& component) {
    components_.push_back({&component, false});
    bySlot_[{component.view(), component.slot()}] = &component;
}

void StateStream::remove(StreamedComponent& component) {
    // Also sweeps out entries whose component is already gone.
    std::erase_if(components_, [&](const Entry& e) { return !e.component || e.component.get() == &component; });
    // The slot is freed only if it is dead or still this component's: one added later under the
    // same view and slot keeps its place. View and slot must read as they did when it was added.
    auto it = bySlot_.find({component.view(), component.slot()});
    if (it != bySlot_.end() && (!it->second || it->second.get() == &component)) bySlot_.erase(it);
}

void StateStream::frame() {
    const auto* client = world_.service<NetworkClient>();
    if (!client) return;
    const double time = now();
    bool due = false;
    // At 10 a second with a send planned for 1.0, a frame at 1.02 plans the next for 1.1, keeping
    // the beat; a frame at 1.5 plans 1.55, so one send goes out instead of a burst.
    if (client->inRoom() && rate_ > 0 && time + engine::Clock::kSameInstant >= nextSend_) {
        const double interval = 1.0 / rate_;
        // Frames come at their own pace; a late one does not make up for sends it missed.
        nextSend_ = std::max(nextSend_ + interval, time + interval / 2);
        due = true;
    }
    // Copies are shown every frame, whether or not a send is due. Adding or removing components
    // from inside this loop would invalidate it.
    for (Entry& entry : components_) {
        StreamedComponent* c = entry.component.get();
        if (!c || !c->isActiveAndEnabled() || !c->view()->networked()) continue;
        if (!Mine(*c->view(), *client))
            c->present(time);
        else if (due && c->started())
            send(entry, time);
    }
}

void StateStream::send(Entry& entry, double time) {
    StreamedComponent& component = *entry.component;
    values_.clear();
    component.writeState(values_);
    const NetworkView& view = *component.view();
    // One bad number holds back the whole state. The flag clears at the next good state, so a
    // later bad spell is logged again.
    if (!std::all_of(values_.begin(), values_.end(), [](const NetValue& v) { return finite(v); })) {
        if (!entry.refused)
            world_.log().warning("state of " + viewName(view, component.slot()) +
                                 " not sent: a number that is not finite");
        entry.refused = true;
        return;
    }
    entry.refused = false;
    world_.service<NetworkClient>()->sendState(msg::State{view.viewId(), component.slot(), stamp(time), values_});
}

void StateStream::receive(const msg::StateArrived& state) {
    auto* client = world_.service<NetworkClient>();
    NetworkView* view = client ? client->findView(state.viewId) : nullptr;
    if (!view) {
        world_.log().info("state for view " + std::to_string(state.viewId) + " dropped: no such view");
        return;
    }
    auto it = bySlot_.find({view, state.slot});
    // A slot never filled and one whose component has died both end as null.
    StreamedComponent* component = it == bySlot_.end() ? nullptr : it->second.get();
    if (!component) {
        world_.log().warning("state for " + viewName(*view, state.slot) + " dropped: nothing streams there");
        return;
    }
    // The owner's own state is the authority, so an arriving one must not overwrite it.
    if (Mine(*view, *client)) {
        world_.log().warning("state for " + viewName(*view, state.slot) + " dropped: this phone owns it");
        return;
    }
    // Switched off, the copy stays where it is.
    if (!component->isActiveAndEnabled()) return;
    const double ownerTime = component->ownerTime(state.time);
    if (std::string problem = component->readState(state.values, ownerTime, now()); !problem.empty())
        world_.log().warning("state for " + viewName(*view, state.slot) + " dropped: " + problem);
}

}  // namespace net
