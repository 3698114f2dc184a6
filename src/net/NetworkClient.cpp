/*
 * Runs one phone's end of the multiplayer protocol from inside the world's frame. Requests become
 * messages on the current link, and room state changes only when the service answers. A frame hook
 * drains the link, decodes each arrival and passes it to handle(), which updates the local state
 * first and then tells the listeners. Views are found by id through a map that the views fill by
 * registering themselves. Leaving, losing the link and joining another room go through
 * clearRoom(), so spawned objects go with their room.
 */
#include "net/NetworkClient.h"

#include <algorithm>
#include <limits>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "net/NetworkView.h"
#include "net/StateStream.h"

namespace net {

// The first entry with the key wins if there are duplicates. The pointer reaches into this room's
// own list, so it must not be kept across a leave or a new join.
const NetValue* CurrentRoom::property(const std::string& key) const {
    for (const auto& [k, v] : properties)
        if (k == key) return &v;
    return nullptr;
}

NetworkClient::NetworkClient(engine::World& world) : world_(world) {
    // The hook captures this object's address, so the destructor has to remove it, and the world
    // must outlive the client.
    hook_ = world_.addFrameHook([this] { service(); });
}

NetworkClient::~NetworkClient() { world_.removeFrameHook(hook_); }

template <class F>
void NetworkClient::notify(F f) {
    // Callbacks may add or remove listeners, so the walk is over a copy. Each one is looked up
    // again before its call: a listener removed by an earlier callback is skipped, and one added
    // meanwhile waits for the next event.
    std::vector<NetworkListener*> listeners = listeners_;
    for (NetworkListener* l : listeners)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) f(*l);
}

// A listener is held once however often it is added, so one removal is enough. It is held by bare
// pointer and must be removed before it dies.
void NetworkClient::addListener(NetworkListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) listeners_.push_back(&listener);
}

void NetworkClient::removeListener(NetworkListener& listener) { std::erase(listeners_, &listener); }

// Every outgoing message passes here. Nothing is queued for later: without an open link, or past
// the wire limits, the message is logged and dropped, and the caller is not told.
void NetworkClient::sendMessage(const Message& message) {
    if (!link_ || !link_->open()) {
        world_.log().info("network: not connected, message not sent");
        return;
    }
    auto bytes = encode(message);
    if (!bytes) {
        world_.log().error("network: a message over the wire limits was not sent");
        return;
    }
    link_->send(std::move(*bytes));
}

// Connection ---------------------------------------------------------------------

void NetworkClient::connect(std::shared_ptr<Link> link, std::string nickname, std::string gameVersion) {
    if (link_ && link_->open()) link_->close();
    link_ = std::move(link);
    nickname_ = std::move(nickname);
    gameVersion_ = std::move(gameVersion);
    // connected() stays false until the new link brings a Welcome. The Hello below can still go
    // out, because sendMessage() asks only for an open link.
    welcomed_ = false;
    chatToken_.clear();
    chatUserId_.clear();
    sendMessage(msg::Hello{nickname_, gameVersion_});
}

void NetworkClient::askPlayersOnline() {
    if (connected()) sendMessage(msg::AskPlayersOnline{});
}

void NetworkClient::disconnect() {
    if (!link_) return;
    // The Goodbye has to go before close(), since sendMessage() drops everything once the link is
    // shut.
    sendMessage(msg::Goodbye{});
    link_->close();
    link_.reset();
    welcomed_ = false;
    lobby_.clear();
    clearRoom();
    // Listeners are told last, when link, lobby and room are already gone, so a callback may
    // connect again. If this runs inside a handler, service() sees the empty link and stops its
    // batch.
    notify([](NetworkListener& l) { l.onDisconnected("client disconnected"); });
}

// Lobby and room -----------------------------------------------------------------

void NetworkClient::joinLobby(const std::string& lobby) { sendMessage(msg::JoinLobby{lobby}); }

// Unlike leaveRoom(), this does not wait for an answer: the lobby and its list are forgotten at
// once.
void NetworkClient::leaveLobby() {
    if (!inLobby()) return;
    sendMessage(msg::LeaveLobby{});
    lobby_.clear();
    roomList_.clear();
    notify([](NetworkListener& l) { l.onLeftLobby(); });
}

void NetworkClient::createRoom(const std::string& name, const RoomOptions& o) {
    sendMessage(msg::CreateRoom{name, o.maxPlayers, o.isOpen, o.isVisible, o.customProperties, o.lobbyProperties});
}

void NetworkClient::joinRoom(const std::string& name) { sendMessage(msg::JoinRoom{name}); }

// Only asks. The room and its objects stay, and inRoom() stays true, until LeftRoom arrives.
void NetworkClient::leaveRoom(bool becomeInactive) {
    if (inRoom()) sendMessage(msg::LeaveRoom{becomeInactive});
}

// The local flags are not touched here; they change when the service sends RoomFlagsChanged back
// to the whole room.
void NetworkClient::setRoomFlags(bool isOpen, bool isVisible) {
    if (inRoom()) sendMessage(msg::SetRoomFlags{isOpen, isVisible});
}

// True means only that the request was passed on for sending. The service can still refuse it, for
// instance when this phone is not the master client.
bool NetworkClient::closeConnection(std::int32_t actor) {
    if (!closeConnectionAllowed_) {
        world_.log().warning("network: closing a connection is not allowed on this phone");
        return false;
    }
    if (!inRoom()) return false;
    sendMessage(msg::CloseConnection{actor});
    return true;
}

// Objects ------------------------------------------------------------------------

engine::GameObject* NetworkClient::instantiate(const std::string& path, engine::Vector3 position,
                                               engine::Quaternion rotation, std::uint8_t group) {
    if (!inRoom()) {
        world_.log().error("network: instantiate \"" + path + "\" outside a room");
        return nullptr;
    }
    // An empty block has its end before its start. The fields begin that way (0 and -1), so
    // nothing can be created before RoomJoined brings a block.
    if (nextViewId_ > lastViewId_) {
        world_.log().error("network: no view ids left for \"" + path + "\"");
        return nullptr;
    }
    // The cast cannot lose anything: setViewIdBlock() caps the last id at the 32-bit maximum.
    const auto viewId = static_cast<std::int32_t>(nextViewId_);
    bool hasView = false;
    engine::GameObject* object =
        world_.scenes().instantiate(path, position, rotation, [&](engine::GameObject& root) {
            // The identity is given from inside the instantiate callback. assign() copes with
            // either state of the view: one that has awoken registers at once, any other does so
            // in awake(). Only the root object is searched for a view.
            if (auto* view = root.getComponent<NetworkView>()) {
                view->assign(viewId, localActor_);
                hasView = true;
            }
        });
    if (!object) return nullptr;
    if (!hasView) {
        world_.log().error("network: template \"" + path + "\" has no network view");
        world_.destroy(*object);
        return nullptr;
    }
    // The id is used up only once the object stands. If a template fails at id 5000, the next call
    // gets 5000 again.
    ++nextViewId_;
    // The service sends the creation to the other members only, so no second copy comes back to
    // this phone.
    sendMessage(msg::Instantiate{viewId, path, position, rotation, group});
    return object;
}

void NetworkClient::destroy(engine::GameObject& object) {
    auto* view = object.getComponent<NetworkView>();
    // Views without a network id are turned away too, although isMine() is true for them: no other
    // phone knows them.
    if (!view || !view->networked() || !view->isMine()) {
        world_.log().warning("network: destroy of an object this phone does not own");
        return;
    }
    sendMessage(msg::Destroy{view->viewId()});
    // Whatever holds another player's object lets it go here too, as on the other phones.
    notify([&](NetworkListener& l) { l.onViewDestroying(*view); });
    forgetAndDestroy(*view);
}

void NetworkClient::forgetAndDestroy(NetworkView& view) {
    // The object goes at the end of the frame: a call later in this frame that names it
    // must not hang anything under it.
    views_.erase(view.viewId());
    // When the view later unregisters itself in onDestroy(), its entry is already gone and
    // unregisterView() does nothing.
    world_.destroy(view.gameObject());
}

// Null for an unknown id, and also for an entry whose reference has gone empty, so callers need
// just one check.
NetworkView* NetworkClient::findView(std::int32_t viewId) const {
    auto it = views_.find(viewId);
    return it == views_.end() ? nullptr : it->second.get();
}

void NetworkClient::registerView(NetworkView& view) { views_[view.viewId()] = &view; }

// Erases the entry only if it holds this view or nothing. An old view destroyed late therefore
// cannot unregister a newer one that took over its id.
void NetworkClient::unregisterView(NetworkView& view) {
    auto it = views_.find(view.viewId());
    if (it != views_.end() && (it->second.get() == &view || !it->second)) views_.erase(it);
}

void NetworkClient::send(RpcCall call) {
    sendMessage(msg::Rpc{call.viewId, call.target, std::move(call.method), std::move(call.args), call.keep,
                         std::move(call.key)});
}

// Arrivals -----------------------------------------------------------------------

void NetworkClient::service() {
    if (!link_) return;
    for (Bytes& bytes : link_->receive()) {
        Decoded decoded = decode(bytes);
        // A malformed message costs only itself: it is counted and logged, and the rest of the
        // batch is still handled.
        if (!decoded.message) {
            ++dropped_;
            world_.log().warning("network: dropped a malformed message: " + decoded.error);
            continue;
        }
        handle(*decoded.message);
        // The handler, or a listener it called, may have ended the connection. What is left of the
        // batch then belongs to a session that no longer exists.
        if (!link_) return;
    }
    // Looked at after the batch, so messages that came in before the link closed still count.
    // Letting go of the link also makes this a single report: the next frame returns at the top.
    if (!link_->open() && (welcomed_ || inRoom())) {
        link_.reset();
        welcomed_ = false;
        lobby_.clear();
        clearRoom();
        notify([](NetworkListener& l) { l.onDisconnected("connection lost"); });
    }
}

void NetworkClient::clearRoom() {
    // Does nothing outside a room, so every path that may end one can call it without asking
    // first.
    if (!room_) return;
    room_.reset();
    replaying_ = false;
    // The room's objects go with it; scene views stay with their scene.
    for (auto& [id, ref] : views_)
        if (NetworkView* v = ref.get(); v && !v->sceneView()) world_.destroy(v->gameObject());
    // The entries go in a second pass, so the map does not change under the loop above. Of a scene
    // view, a spawned view and an empty reference, only the scene view is left.
    std::erase_if(views_, [](const auto& entry) {
        const NetworkView* v = entry.second.get();
        return !v || !v->sceneView();
    });
    localActor_ = 0;
}

void NetworkClient::handle(const Message& message) {
    std::visit(
        [&](const auto& m) {
            using M = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<M, msg::Welcome>) {
                // Set before the listeners run, so that onConnectedToMaster() finds connected()
                // true and can go straight on to a lobby or room.
                welcomed_ = true;
                playersOnline_ = m.playersOnline;
                adoptTiming(m);
                notify([](NetworkListener& l) { l.onConnectedToMaster(); });
            } else if constexpr (std::is_same_v<M, msg::ChatTicket>) {
                // The service sends the ticket right after its Welcome, as a message of its own.
                // During onConnectedToMaster() the chat token is therefore still empty.
                chatToken_ = m.token;
                chatUserId_ = m.userId;
            } else if constexpr (std::is_same_v<M, msg::PlayersOnline>) {
                playersOnline_ = m.count;
                notify([&](NetworkListener& l) { l.onPlayersOnlineUpdate(m.count); });
            } else if constexpr (std::is_same_v<M, msg::LobbyJoined>) {
                lobby_ = m.lobby;
                notify([](NetworkListener& l) { l.onJoinedLobby(); });
            } else if constexpr (std::is_same_v<M, msg::RoomList>) {
                // Each update is the full list, not a change to the last one.
                roomList_ = m.rooms;
                notify([&](NetworkListener& l) { l.onRoomListUpdate(roomList_); });
            } else if constexpr (std::is_same_v<M, msg::RoomJoined>) {
                // Must come before the fields below are filled, because it resets the room, the
                // local actor and the replay flag. It also removes the objects of a room that was
                // never left explicitly.
                clearRoom();
                lobby_.clear();
                roomList_.clear();
                room_ = CurrentRoom{m.name, m.maxPlayers, m.isOpen, m.isVisible, m.properties, m.players,
                                    m.masterActor};
                localActor_ = m.localActor;
                // From here until RoomStateSent, remote calls are passed on as replayed, so their
                // entries can tell old calls from live ones.
                replaying_ = true;
                // The ids are ready before onJoinedRoom(), so a listener may instantiate its
                // player from that callback.
                setViewIdBlock(m.firstViewId, m.viewIdCount);
                notify([](NetworkListener& l) { l.onJoinedRoom(); });
            } else if constexpr (std::is_same_v<M, msg::JoinFailed>) {
                notify([&](NetworkListener& l) { l.onJoinRoomFailed(m.reason, m.room); });
            } else if constexpr (std::is_same_v<M, msg::PlayerEntered>) {
                if (!room_) return;
                room_->players.push_back(m.player);
                notify([&](NetworkListener& l) { l.onPlayerEnteredRoom(m.player); });
            } else if constexpr (std::is_same_v<M, msg::PlayerLeft>) {
                if (!room_) return;
                auto it = std::find_if(room_->players.begin(), room_->players.end(),
                                       [&](const PlayerInfo& p) { return p.actor == m.actor; });
                if (it == room_->players.end()) return;
                // Copied because erase() ends the iterator. Listeners get the player's data while
                // room() no longer lists them.
                PlayerInfo gone = *it;
                room_->players.erase(it);
                notify([&](NetworkListener& l) { l.onPlayerLeftRoom(gone); });
            } else if constexpr (std::is_same_v<M, msg::MasterChanged>) {
                if (!room_) return;
                room_->masterActor = m.actor;
                notify([&](NetworkListener& l) { l.onMasterClientSwitched(m.actor); });
            } else if constexpr (std::is_same_v<M, msg::RoomFlagsChanged>) {
                if (!room_) return;
                // No callback goes with this one; whoever needs the flags reads them from room().
                room_->isOpen = m.isOpen;
                room_->isVisible = m.isVisible;
            } else if constexpr (std::is_same_v<M, msg::Instantiated>) {
                handleInstantiated(m);
            } else if constexpr (std::is_same_v<M, msg::Destroyed>) {
                if (NetworkView* v = findView(m.viewId)) {
                    notify([&](NetworkListener& l) { l.onViewDestroying(*v); });
                    // Looked up again because a listener may have destroyed the view in its
                    // callback, which would leave the first pointer stale.
                    if ((v = findView(m.viewId))) forgetAndDestroy(*v);
                }
            } else if constexpr (std::is_same_v<M, msg::RpcArrived>) {
                handleRpc(m);
            } else if constexpr (std::is_same_v<M, msg::StateArrived>) {
                StateStream::of(world_).receive(m);
            } else if constexpr (std::is_same_v<M, msg::RoomStateSent>) {
                replaying_ = false;
            } else if constexpr (std::is_same_v<M, msg::StreamRate>) {
                StateStream::of(world_).setRate(m.perSecond);
            } else if constexpr (std::is_same_v<M, msg::LeftRoom>) {
                // Cleared first, so a listener in onLeftRoom() already finds inRoom() false.
                clearRoom();
                notify([](NetworkListener& l) { l.onLeftRoom(); });
            } else if constexpr (std::is_same_v<M, msg::Disconnected>) {
                if (link_) link_->close();
                link_.reset();
                welcomed_ = false;
                lobby_.clear();
                clearRoom();
                notify([&](NetworkListener& l) { l.onDisconnected(m.cause); });
            } else {
                ++dropped_;
                world_.log().warning("network: a phone-to-service message arrived at a phone");
            }
        },
        message);
}

void NetworkClient::adoptTiming(const msg::Welcome& m) {
    // The service's word, kept within what a phone can live with: a keep-alive it can
    // afford and a silence longer than it.
    constexpr std::int32_t kFastest = 100, kSlowest = 60000, kLongestSilence = 600000;
    // Both values are taken or neither is. 5000 and 15000 ms pass; 5000 and 5000 do not, since the
    // silence must be the longer; 50 is below the fastest keep-alive. A refused pair leaves the
    // link's timing as it was.
    if (!link_ || m.keepAliveMs < kFastest || m.keepAliveMs > kSlowest || m.deadAfterMs <= m.keepAliveMs ||
        m.deadAfterMs > kLongestSilence)
        return;
    link_->adoptTiming(std::chrono::milliseconds(m.keepAliveMs), std::chrono::milliseconds(m.deadAfterMs));
}

void NetworkClient::setViewIdBlock(std::int32_t first, std::int32_t count) {
    // A block that overlaps the scene views or runs past the id range is cut to what is safe.
    nextViewId_ = std::max<std::int64_t>(first, kLastSceneView + 1);
    // Summed in 64 bits, as the block may end past the 32-bit range: first 2147483000 with count
    // 1000 would end at 2147483999 and is cut to 2147483647. A count of 0 puts the end before the
    // start, which reads as no ids.
    lastViewId_ = std::min<std::int64_t>(std::int64_t{first} + count - 1, std::numeric_limits<std::int32_t>::max());
    if (nextViewId_ > lastViewId_) world_.log().warning("network: the room gave this phone no view ids");
}

void NetworkClient::handleInstantiated(const msg::Instantiated& m) {
    if (!room_) return;
    // The first holder of an id keeps it. A second object would replace it in the map and leave
    // the first unreachable by remote calls.
    if (findView(m.viewId)) {
        world_.log().warning("network: view " + std::to_string(m.viewId) + " exists already");
        return;
    }
    engine::GameObject* object = world_.scenes().instantiate(m.path, m.position, m.rotation, [&](engine::GameObject& root) {
        if (auto* view = root.getComponent<NetworkView>()) view->assign(m.viewId, m.owner);
    });
    if (!object) return;
    // Without a view the copy could not be named by any later call or destroy, so it is not kept.
    if (!object->getComponent<NetworkView>()) {
        world_.destroy(*object);
        return;
    }
    // The copy starts (and reads this phone's store) before the owner's buffered
    // calls that follow reach it, so those calls have the last word.
    world_.scenes().startNow(*object);
}

void NetworkClient::handleRpc(const msg::RpcArrived& m) {
    NetworkView* view = findView(m.viewId);
    // Can happen in normal play, for instance when a call was under way while its object was
    // destroyed, hence only an info line.
    if (!view) {
        world_.log().info("remote call " + m.method + " dropped: no view " + std::to_string(m.viewId));
        return;
    }
    view->dispatch(m.method, m.args, m.sender, m.keep, m.keepKey, replaying_);
}

}  // namespace net
