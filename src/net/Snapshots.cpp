#include "net/Snapshots.h"

namespace net {

namespace {
// Seconds of offset given up per second between arrivals: far above any real
// clock's drift, far below a frame.
constexpr double kDriftPerSecond = 0.001;
}  // namespace

void OwnerClock::arrived(double ownerTime, double localTime) {
    const double offset = ownerTime - localTime;
    if (!known_) {
        offset_ = offset;
        known_ = true;
    } else {
        offset_ = std::max(offset, offset_ - kDriftPerSecond * (localTime - lastArrival_));
    }
    lastArrival_ = localTime;
}

}  // namespace net
