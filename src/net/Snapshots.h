#pragma once
// A copy's recent states of its owner, on the owner's clock, and the pose to show
// at a moment of the copy's own clock: between the two states around that moment
// less the render delay, or carried on a little from the last one when states
// stop, then held. A state that jumps further than its owner could have moved is a
// teleport: the copy drops what it had and snaps to it.

#include <algorithm>
#include <cstddef>
#include <deque>
#include <optional>

#include "net/StreamPose.h"

namespace net {

// How the owner's clock reads against this phone's, learnt from arrivals: the
// quickest arrival tells the most, and a slow drift down lets clocks that run apart
// be followed.
class OwnerClock {
public:
    void arrived(double ownerTime, double localTime);
    bool known() const { return known_; }
    double ownerTimeAt(double localTime) const { return localTime + offset_; }

private:
    bool known_ = false;
    double offset_ = 0;
    double lastArrival_ = 0;
};

enum class SnapshotPush { First, Added, Stale, Teleport };

// How far past its last state a copy goes on before it holds still.
inline constexpr float kMaxExtrapolation = 0.25f;

template <class Extra>
class Snapshots {
public:
    struct Snapshot {
        double time = 0;
        StreamPose pose;
        Extra extra{};
    };
    struct Shown {
        StreamPose pose;
        // The state at or before the moment shown, and the one after it (the same
        // when there is none), with how far the moment lies between them.
        const Snapshot* from = nullptr;
        const Snapshot* to = nullptr;
        float blend = 0;
        bool extrapolated = false;
    };

    // `maxSpeed`: faster than this between two states is a teleport.
    explicit Snapshots(float maxSpeed) : maxSpeed_(maxSpeed) {}

    SnapshotPush push(double ownerTime, double localTime, const StreamPose& pose, const Extra& extra) {
        clock_.arrived(ownerTime, localTime);
        SnapshotPush result = SnapshotPush::First;
        if (!states_.empty()) {
            const Snapshot& last = states_.back();
            if (ownerTime <= last.time) return SnapshotPush::Stale;
            const double reach = maxSpeed_ * (ownerTime - last.time) + kSlack;
            result = engine::Vector3::distance(pose.position, last.pose.position) > reach ? SnapshotPush::Teleport
                                                                                           : SnapshotPush::Added;
            if (result == SnapshotPush::Teleport) states_.clear();
        }
        states_.push_back({ownerTime, pose, extra});
        while (states_.size() > kKept) states_.pop_front();
        return result;
    }

    void clear() { states_.clear(); }
    bool empty() const { return states_.empty(); }
    const Snapshot* latest() const { return states_.empty() ? nullptr : &states_.back(); }

    // The owner's moment a copy shows at `localTime`.
    double shownTime(double localTime, double delay) const { return clock_.ownerTimeAt(localTime) - delay; }

    std::optional<Shown> at(double localTime, double delay) const {
        if (states_.empty()) return std::nullopt;
        const double t = shownTime(localTime, delay);
        const Snapshot& first = states_.front();
        const Snapshot& last = states_.back();
        if (t <= first.time) return Shown{first.pose, &first, &first, 0, false};
        if (t >= last.time) {
            const auto past = static_cast<float>(std::min(t - last.time, static_cast<double>(kMaxExtrapolation)));
            return Shown{ahead(last.pose, past), &last, &last, 0, past > 0};
        }
        auto after = std::upper_bound(states_.begin(), states_.end(), t,
                                      [](double time, const Snapshot& s) { return time < s.time; });
        const Snapshot& b = *after;
        const Snapshot& a = *(after - 1);
        const auto blend = static_cast<float>((t - a.time) / (b.time - a.time));
        return Shown{between(a.pose, a.time, b.pose, b.time, t), &a, &b, blend, false};
    }

private:
    // A second of states at the default rate: more than any delay needs.
    static constexpr std::size_t kKept = 16;
    // Rounding of the owner's clock and of positions never counts as a jump.
    static constexpr double kSlack = 0.5;

    float maxSpeed_;
    OwnerClock clock_;
    std::deque<Snapshot> states_;
};

}  // namespace net
