#pragma once
// One phone's side of the multiplayer service: connection, lobby and room
// operations, networked creation and destruction, remote calls, and the
// callbacks that arrive on the main thread inside the frame.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "net/Link.h"
#include "net/Messages.h"
#include "net/NetValue.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace net {

class NetworkView;

struct RoomOptions {
    std::uint8_t maxPlayers = 10;
    bool isOpen = true;
    bool isVisible = true;
    Properties customProperties;
    std::vector<std::string> lobbyProperties;
};

struct CurrentRoom {
    std::string name;
    std::uint8_t maxPlayers = 0;
    bool isOpen = true;
    bool isVisible = true;
    Properties properties;
    std::vector<PlayerInfo> players;
    std::int32_t masterActor = 0;

    const NetValue* property(const std::string& key) const;
};

// Receives the client's callbacks; override what you need.
class NetworkListener {
public:
    virtual ~NetworkListener() = default;
    virtual void onConnectedToMaster() {}
    virtual void onJoinedLobby() {}
    virtual void onLeftLobby() {}
    virtual void onRoomListUpdate(const std::vector<RoomListing>&) {}
    virtual void onJoinedRoom() {}
    virtual void onJoinRoomFailed(JoinFailure, const std::string& /*room*/) {}
    virtual void onLeftRoom() {}
    virtual void onPlayerEnteredRoom(const PlayerInfo&) {}
    virtual void onPlayerLeftRoom(const PlayerInfo&) {}
    virtual void onMasterClientSwitched(std::int32_t /*actor*/) {}
    virtual void onDisconnected(const std::string& /*cause*/) {}
    // The service answered askPlayersOnline.
    virtual void onPlayersOnlineUpdate(std::int32_t /*count*/) {}
    // A view the room destroyed, just before its object goes with its children.
    virtual void onViewDestroying(NetworkView&) {}
};

class NetworkClient {
public:
    explicit NetworkClient(engine::World& world);
    ~NetworkClient();
    NetworkClient(const NetworkClient&) = delete;
    NetworkClient& operator=(const NetworkClient&) = delete;

    // Connection.
    void connect(std::shared_ptr<Link> link, std::string nickname, std::string gameVersion);
    void disconnect();
    bool connected() const { return link_ && link_->open() && welcomed_; }
    const std::string& nickname() const { return nickname_; }
    const std::string& gameVersion() const { return gameVersion_; }
    // As the service last said: at connection, then at each answer to askPlayersOnline.
    std::int32_t playersOnline() const { return playersOnline_; }
    void askPlayersOnline();
    // This connection's chat user id and the ticket that proves it; the chat
    // service asks the room service whether they belong together.
    const std::string& chatUserId() const { return chatUserId_; }
    const std::string& chatToken() const { return chatToken_; }

    // Lobby.
    void joinLobby(const std::string& lobby);
    void leaveLobby();
    bool inLobby() const { return !lobby_.empty(); }
    const std::string& lobby() const { return lobby_; }
    const std::vector<RoomListing>& roomList() const { return roomList_; }

    // Room.
    void createRoom(const std::string& name, const RoomOptions& options);
    void joinRoom(const std::string& name);
    void leaveRoom(bool becomeInactive);
    bool inRoom() const { return room_.has_value(); }
    const CurrentRoom* room() const { return room_ ? &*room_ : nullptr; }
    std::int32_t localActor() const { return localActor_; }
    bool isMasterClient() const { return room_ && room_->masterActor == localActor_; }
    void setRoomFlags(bool isOpen, bool isVisible);
    // Off until the game allows it; even then the service carries out only the
    // master client's request.
    void setCloseConnectionAllowed(bool allowed) { closeConnectionAllowed_ = allowed; }
    bool closeConnection(std::int32_t actor);

    // Networked objects: created here at once, and on every other phone of the room.
    engine::GameObject* instantiate(const std::string& path, engine::Vector3 position, engine::Quaternion rotation,
                                    std::uint8_t group = 0);
    void destroy(engine::GameObject& object);
    NetworkView* findView(std::int32_t viewId) const;
    void registerView(NetworkView& view);
    void unregisterView(NetworkView& view);

    // Remote calls: NetworkView::rpc hands them here.
    void send(RpcCall call);
    // A state of a view this phone owns: the StateStream hands them here.
    void sendState(msg::State state) { sendMessage(state); }

    void addListener(NetworkListener& listener);
    void removeListener(NetworkListener& listener);

    std::size_t droppedMessages() const { return dropped_; }

private:
    void sendMessage(const Message& message);
    void service();
    void handle(const Message& message);
    void handleInstantiated(const msg::Instantiated& m);
    void handleRpc(const msg::RpcArrived& m);
    void setViewIdBlock(std::int32_t first, std::int32_t count);
    // Keeps the link to the keep-alive and silence timeout the service greeted it with.
    void adoptTiming(const msg::Welcome& m);
    void clearRoom();
    void forgetAndDestroy(NetworkView& view);
    template <class F>
    void notify(F f);

    engine::World& world_;
    std::uint64_t hook_ = 0;
    std::shared_ptr<Link> link_;
    std::string nickname_, gameVersion_, chatToken_, chatUserId_;
    bool welcomed_ = false;
    std::int32_t playersOnline_ = 0;
    std::string lobby_;
    std::vector<RoomListing> roomList_;
    std::optional<CurrentRoom> room_;
    std::int32_t localActor_ = 0;
    // Between entering a room and the end of its buffered state.
    bool replaying_ = false;
    // Wide enough that the block's end and the step past it cannot overflow.
    std::int64_t nextViewId_ = 0, lastViewId_ = -1;
    std::map<std::int32_t, engine::Ref<NetworkView>> views_;
    std::vector<NetworkListener*> listeners_;
    std::size_t dropped_ = 0;
    bool closeConnectionAllowed_ = false;
};

}  // namespace net
