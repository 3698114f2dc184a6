#pragma once
// A component whose state streams from its owner's copy to every other copy: the
// owner's writes it when the phone's stream asks, the others read what arrives and
// show it, a little late, each frame. Switched off, a copy takes no state and stays
// where it is; switched on again, it starts afresh from the next state.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "net/NetValue.h"

namespace net {

class NetworkView;
class StateStream;

class StreamedComponent : public engine::Component {
public:
    // The view on this object or above; null when there is none.
    NetworkView* view() const { return view_.get(); }
    // Which of the view's streamed components this is, the same on every phone.
    std::uint8_t slot() const { return slot_; }
    // In a room, every copy but the owner's follows the owner's state.
    bool following() const;

    // Owner: appends this component's state.
    virtual void writeState(std::vector<NetValue>& values) = 0;
    // Copy: one state, sampled at `ownerTime` on the owner's clock and arrived at
    // `localTime` on this phone's; empty when taken, else why not.
    virtual std::string readState(const std::vector<NetValue>& values, double ownerTime, double localTime) = 0;
    // Copy, each frame: shows the owner's state as of `localTime`.
    virtual void present(double localTime) = 0;

    // The phone's stream this component is part of; only once awake on a view.
    const StateStream& stream() const { return *stream_; }

    // The owner's clock in seconds, from its wrapping milliseconds.
    double ownerTime(std::int32_t stamp);

    void awake() final;
    void onEnable() final;
    void onDestroy() final;

protected:
    // Switched on again: what came before no longer counts.
    virtual void restart() = 0;

private:
    engine::Ref<NetworkView> view_;
    // The world's stream outlives every component of its world.
    StateStream* stream_ = nullptr;
    std::uint8_t slot_ = 0;
    bool stamped_ = false;
    std::uint32_t lastStamp_ = 0;
    std::int64_t ownerMilliseconds_ = 0;
};

}  // namespace net
