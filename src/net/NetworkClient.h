#pragma once
// One device's side of the room: who it is, its views, what it sends.

#include <cstdint>
#include <vector>

#include "net/NetValue.h"

namespace net {

class NetworkView;

class NetworkClient {
public:
    std::int32_t localActor() const { return localActor_; }
    void setLocalActor(std::int32_t actor) { localActor_ = actor; }

    // Hands a call to the room; the service decides who receives it.
    void send(RpcCall call) { sent_.push_back(std::move(call)); }
    const std::vector<RpcCall>& sent() const { return sent_; }
    void clearSent() { sent_.clear(); }

private:
    std::int32_t localActor_ = 1;
    std::vector<RpcCall> sent_;
};

}  // namespace net
