#pragma once
// Keeps a networked object's pose in step on the copies of other phones: the
// owner's copy streams where it is, the others show it a render delay late. While
// the object hangs under another (a character riding on a car) the owner streams
// its pose in what it hangs under, which each copy takes as it is; a copy that
// joined later keeps it until the call that hangs it arrives. Game code switches it
// off while a character sits in a car and on again when it gets out.

#include <optional>
#include <string>
#include <vector>

#include "net/Snapshots.h"
#include "net/StreamedComponent.h"

namespace net {

class TransformSync : public StreamedComponent {
public:
    // Faster than this between two states, the object was put somewhere, not moved there.
    static constexpr float kTeleportSpeed = 20;

    TransformSync() : states_(kTeleportSpeed) {}

    void writeState(std::vector<NetValue>& values) override;
    std::string readState(const std::vector<NetValue>& values, double ownerTime, double localTime) override;
    void present(double localTime) override;

protected:
    void restart() override {
        states_.clear();
        hung_.reset();
    }

private:
    struct Nothing {};
    Snapshots<Nothing> states_;
    // The owner's latest pose in what the object hangs under, while it hangs.
    std::optional<StreamPose> hung_;
};

}  // namespace net
