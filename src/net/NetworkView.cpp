#include "net/NetworkView.h"

#include "engine/World.h"
#include "net/NetworkClient.h"

namespace net {

bool NetworkView::isMine() const {
    if (!networked()) return true;
    const NetworkClient* client = world().service<NetworkClient>();
    return client && client->localActor() == ownerActor_;
}

void NetworkView::send(std::string method, RpcTarget target, std::vector<NetValue> args) {
    NetworkClient* client = world().service<NetworkClient>();
    if (!networked() || !client) {
        world().log().info("remote call " + method + " not sent: the view is not in a room");
        return;
    }
    client->send({viewId_, std::move(method), target, std::move(args)});
}

}  // namespace net
