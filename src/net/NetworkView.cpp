/*
 * Ties an object to the client: the view stays registered under its id while it is awake, tells
 * who owns it, and passes remote calls out to the client and in to its entries by name.
 */
#include "net/NetworkView.h"

#include "engine/World.h"
#include "net/NetworkClient.h"

namespace net {

bool NetworkView::isMine() const {
    if (!networked()) return true;
    const NetworkClient* client = world().service<NetworkClient>();
    // Outside a room nobody owns a networked view, not even the phone that created it.
    if (!client || !client->inRoom()) return false;
    return sceneView() ? client->isMasterClient() : client->localActor() == ownerActor_;
}

std::int32_t NetworkView::ownerOrMaster() const {
    if (!sceneView()) return ownerActor_;
    const NetworkClient* client = world().service<NetworkClient>();
    return client && client->room() ? client->room()->masterActor : 0;
}

void NetworkView::assign(std::int32_t viewId, std::int32_t ownerActor) {
    NetworkClient* client = world().service<NetworkClient>();
    // The client's map is keyed by id, so the view has to unregister while it still has the old
    // one. Before awake() neither step runs, and awake() registers the final id.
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

bool NetworkView::dispatch(const std::string& method, const std::vector<NetValue>& args, std::int32_t sender,
                           RpcKeep keep, const std::string& key, bool replayed) {
    auto it = entries_.find(method);
    if (it == entries_.end()) {
        world().log().warning("remote call " + method + " on view " + std::to_string(viewId_) +
                              " dropped: no such entry");
        return false;
    }
    // An entry may cause another dispatch on this view. With sender 3 outside and 5 inside,
    // currentSender() reads 3, 5, then 3 again.
    std::int32_t previous = std::exchange(currentSender_, sender);
    const bool ran = it->second(ArrivingCall{method, args, sender, keep, key, replayed});
    currentSender_ = previous;
    return ran;
}

void NetworkView::send(RpcCall call) {
    NetworkClient* client = world().service<NetworkClient>();
    if (!networked() || !client || !client->inRoom()) {
        world().log().info("remote call " + call.method + " not sent: the view is not in a room");
        return;
    }
    call.viewId = viewId_;
    client->send(std::move(call));
}

}  // namespace net
