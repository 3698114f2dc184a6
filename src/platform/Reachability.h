#pragma once
// What the device reports about its network: reachable by any means or not.

namespace platform {

class Reachability {
public:
    bool reachable() const { return reachable_; }
    void setReachable(bool on) { reachable_ = on; }

private:
    bool reachable_ = true;
};

}  // namespace platform
