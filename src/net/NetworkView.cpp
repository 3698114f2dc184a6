#include "net/NetworkView.h"

#include "engine/World.h"
#include "net/NetworkClient.h"

namespace net {

bool NetworkView::isMine() const {
    if (!networked()) return true;
    const NetworkClient* client = world().service<NetworkClient>();
    if (!client || !client->inRoom()) return false;
    return sceneView() ? client->isMasterClient() : client->localActor() == ownerActor_;
}

void NetworkView::assign(std::int32_t viewId, std::int32_t ownerActor) {
    NetworkClient* client = world().service<NetworkClient>();
    if (client && awoken() && networked()) client->unregisterView(*this);
    viewId_ = viewId;
    ownerActor_ = ownerActor;
    if (client && awoken() && networked()) client->registerView(*this);
}

void NetworkView::awake() {
    if (auto* client = world().service<NetworkClient>(); client && networked()) client->registerView(*this);
}

void NetworkView::onDestroy() {
    if (auto* client = world().service<NetworkClient>(); client && networked()) client->unregisterView(*this);
}

bool NetworkView::dispatch(const std::string& method, const std::vector<NetValue>& args, std::int32_t sender) {
    auto it = entries_.find(method);
    if (it == entries_.end()) {
        world().log().warning("remote call " + method + " on view " + std::to_string(viewId_) +
                              " dropped: no such entry");
        return false;
    }
    std::int32_t previous = std::exchange(currentSender_, sender);
    bool ran = it->second(args);
    currentSender_ = previous;
    if (!ran)
        world().log().warning("remote call " + method + " on view " + std::to_string(viewId_) +
                              " dropped: its arguments do not match");
    return ran;
}

void NetworkView::send(std::string method, RpcTarget target, std::vector<NetValue> args) {
    NetworkClient* client = world().service<NetworkClient>();
    if (!networked() || !client || !client->inRoom()) {
        world().log().info("remote call " + method + " not sent: the view is not in a room");
        return;
    }
    client->send({viewId_, std::move(method), target, std::move(args)});
}

}  // namespace net
