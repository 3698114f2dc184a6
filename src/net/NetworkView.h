#pragma once
// A networked object's identity: view id, owner, and its remote calls by wire name.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "net/NetValue.h"

namespace net {

class NetworkView : public engine::Component {
public:
    // Views that never joined a room have id 0 and belong to this device.
    static constexpr std::int32_t kLocalView = 0;

    std::int32_t viewId() const { return viewId_; }
    std::int32_t ownerActor() const { return ownerActor_; }
    bool networked() const { return viewId_ != kLocalView; }
    bool isMine() const;

    void assign(std::int32_t viewId, std::int32_t ownerActor) {
        viewId_ = viewId;
        ownerActor_ = ownerActor;
    }

    template <class... Args>
    void rpc(std::string method, RpcTarget target, Args&&... args) {
        send(std::move(method), target, std::vector<NetValue>{NetValue(std::forward<Args>(args))...});
    }

private:
    void send(std::string method, RpcTarget target, std::vector<NetValue> args);

    std::int32_t viewId_ = kLocalView;
    std::int32_t ownerActor_ = 0;
};

}  // namespace net
