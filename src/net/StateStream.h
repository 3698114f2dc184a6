#pragma once
// One phone's side of the state streams. At the room's rate it sends the state of
// every streamed component of the views this phone owns; states that arrive go to
// the copies they belong to, and every frame each copy shows its owner as of the
// render delay ago. Nothing waits to be sent: each send takes the state as it is
// then, so a newer state always supersedes one that never went out.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "engine/World.h"
#include "net/Messages.h"

namespace net {

class NetworkView;
class StreamedComponent;

class StateStream {
public:
    explicit StateStream(engine::World& world);
    ~StateStream();
    StateStream(const StateStream&) = delete;
    StateStream& operator=(const StateStream&) = delete;

    // The world's stream, made on first use.
    static StateStream& of(engine::World& world);

    // States a second each owner sends, as the room says; 0 sends none.
    float rate() const { return rate_; }
    void setRate(float perSecond);
    // How far behind its owner a copy shows.
    double renderDelay() const;
    // The clock streams run on: unscaled, so one phone's slow motion does not
    // skew another's copies.
    double now() const { return world_.clock().unscaledTime(); }

    void add(StreamedComponent& component);
    void remove(StreamedComponent& component);
    // A state the service forwarded; dropped with a log line when no copy here takes it.
    void receive(const msg::StateArrived& state);

private:
    void frame();

    struct Entry {
        engine::Ref<StreamedComponent> component;
        // The last state was refused: a bad state is logged once, not at every send.
        bool refused = false;
    };
    void send(Entry& entry, double time);

    engine::World& world_;
    engine::World::HookId hook_ = 0;
    float rate_;
    double nextSend_ = 0;
    std::vector<Entry> components_;
    std::map<std::pair<const NetworkView*, std::uint8_t>, engine::Ref<StreamedComponent>> bySlot_;
    std::vector<NetValue> values_;
};

}  // namespace net
