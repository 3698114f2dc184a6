#pragma once
// The multiplayer service's authority: connections, lobbies, rooms, the room's
// buffer of creations and buffered calls, and who may send what. The sender of
// every request is the connection it came on, never a field of the message.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "net/Connections.h"
#include "net/Link.h"
#include "net/Messages.h"
#include "net/Refusals.h"
#include "net/RoomBuffer.h"
#include "net/SharedBlocks.h"
#include "net/StreamSettings.h"
#include "net/ViewIdRanges.h"

namespace net {

struct RoomServiceSettings {
    // One player's share of a room's buffer (creations and calls): what would take
    // it past either bound is refused, so a late joiner never receives more than
    // ten players' worth of it.
    std::size_t maxBufferedPerPlayer = 4096;
    std::size_t maxBufferedBytesPerPlayer = 1024 * 1024;
    // Told to every phone in the greeting, so that it keeps to the same timing as the
    // links it comes in on; 0 says nothing.
    std::int32_t keepAliveMs = 0;
    std::int32_t deadAfterMs = 0;
    // Rooms one connection may create or join in a second: more is refused, so that no
    // peer churns a room's players faster than phones can follow.
    int joinsPerSecond = 4;
    // The service's time; the steady clock unless a test sets its own.
    std::function<std::chrono::steady_clock::time_point()> clock;
};

class RoomService {
    struct Connection;

public:
    // Each phone creates views from its own block of ids, never fewer than the least
    // (far more than a phone makes in an evening).
    static constexpr std::int32_t kViewIdsPerActor = 100000;
    static constexpr std::int32_t kLeastViewIds = 1000;
    // A room holds at most this many players, whatever its creator asks.
    static constexpr std::uint8_t kMaxPlayers = 10;
    // A streamed state is small (a car's is about 110 bytes): larger ones are refused.
    static constexpr std::size_t kMaxStateBytes = 1024;
    explicit RoomService(RoomServiceSettings settings = {}) : settings_(settings) {}
    RoomService(const RoomService&) = delete;
    RoomService& operator=(const RoomService&) = delete;

    // A new in-process connection; the phone keeps the returned end.
    std::shared_ptr<Link> connect();
    // A new connection over a link made elsewhere (a socket, say).
    void accept(std::shared_ptr<Link> link);
    // Tells every connection why and closes it: the service is going away.
    void closeAll(const std::string& cause);
    // Handles everything that arrived, connection by connection, in order.
    void pump();

    engine::Log& log() { return log_; }

    struct Room {
        std::string name;
        std::string lobby;
        std::uint8_t maxPlayers = 0;
        bool isOpen = true;
        bool isVisible = true;
        Properties properties;
        std::vector<std::string> lobbyProperties;
        // Named by the service, unique among the rooms; its "chatName" property says it.
        std::string chatChannel;
        std::vector<Connection*> members;  // in joining order
        std::int32_t masterActor = 0;
        std::int32_t nextActor = 1;
        // The ids no view of the room has had yet.
        ViewIdRanges freeViewIds;
        std::map<std::int32_t, std::int32_t> viewOwners;
        RoomBuffer buffer;
        // The latest state of each view's streamed component, as sent to late joiners,
        // and who sent it: kept states count against that player's share.
        struct KeptState {
            SharedBytes bytes;
            std::int32_t sender = 0;
        };
        std::map<std::pair<std::int32_t, std::uint8_t>, KeptState> streams;
        std::map<std::int32_t, RoomBuffer::Share> streamShares;
    };

    // What the chat service asks before it takes a user id: the nickname to show for
    // it, when a live connection of this service holds that chat user id and ticket.
    std::optional<std::string> vouches(const std::string& userId, const std::string& token) const;
    // True when that chat user is in the room whose chat channel is `channel`.
    bool admits(const std::string& userId, const std::string& channel) const;
    // Told when a player is no longer in a room (left, removed, or its connection
    // lost), with its chat user id and the room's channel; `roomClosed` when it was
    // the last one there.
    using LeftRoom = std::function<void(const std::string& chatUserId, const std::string& channel, bool roomClosed)>;
    void onLeftRoom(LeftRoom hook) { leftRoom_ = std::move(hook); }

    // Block size of each phone's view ids in the rooms created from now on (at least
    // past the scene views).
    void setViewIdsPerActor(std::int32_t ids);

    // States a second that owners stream in the rooms entered from now on.
    void setStateRate(float perSecond);
    float stateRate() const { return stateRate_; }

    const Room* room(const std::string& name) const;
    std::size_t connectionCount() const;
    std::int32_t playersOnline() const;

private:
    struct Connection {
        int id = 0;
        std::shared_ptr<Link> link;
        bool greeted = false;
        std::string nickname;
        std::string gameVersion;
        std::string chatToken;
        std::string chatUserId;
        std::string lobby;
        bool inLobby = false;
        Room* room = nullptr;
        std::int32_t actor = 0;
        // Its block of view ids in the room, and the first it has not created a view with.
        ViewIdRanges::Block viewIds;
        std::int64_t nextViewId = 0;
        // The rooms it entered in the second that began at `joinsSince`.
        std::chrono::steady_clock::time_point joinsSince;
        int joinsCounted = 0;
        mutable Refusals refusals;
    };
    // The visible rooms of a lobby as it lists them, and the connections in it.
    struct Lobby {
        std::map<std::string, RoomListing> rooms;
        std::map<int, Connection*> listeners;
    };

    // `raw` is what `message` was decoded from; a call takes it over.
    void handle(Connection& c, const Message& message, Bytes& raw);
    void onHello(Connection& c, const msg::Hello& m);
    void onJoinLobby(Connection& c, const msg::JoinLobby& m);
    void onCreateRoom(Connection& c, const msg::CreateRoom& m);
    void onJoinRoom(Connection& c, const msg::JoinRoom& m);
    void onSetRoomFlags(Connection& c, const msg::SetRoomFlags& m);
    void onInstantiate(Connection& c, const msg::Instantiate& m);
    void onDestroy(Connection& c, const msg::Destroy& m);
    void onRpc(Connection& c, const RpcView& m, Bytes& raw);
    void onCloseConnection(Connection& c, const msg::CloseConnection& m);
    // Counts a room entry; false (refused, told) when it is one too many this second.
    bool mayJoin(Connection& c, const std::string& room);
    void onState(Connection& c, const msg::State& m);
    // The room's buffer with each view's latest states after its creation, then the
    // scene views' states, then the word that live traffic follows.
    void sendRoomState(Connection& c, const Room& room);
    void sendStreamsOf(Connection& c, const Room& room, std::int32_t viewId);
    void dropStreams(Room& room, std::int32_t viewId);
    void forgetKeptState(Room& room, std::map<std::pair<std::int32_t, std::uint8_t>, Room::KeptState>::iterator it);
    // A player's share less what its kept states hold of it: what its creations and calls may take.
    RoomBuffer::Share bufferLimit(const Room& room, std::int32_t actor) const;

    void enter(Connection& c, Room& room, ViewIdRanges::Block viewIds);
    void leave(Connection& c);
    void drop(Connection& c, const std::string& cause);
    void removeView(Room& room, std::int32_t viewId, int except);
    void sendTo(Connection& c, const Message& message);
    void sendBytes(Connection& c, const SharedBytes& bytes);
    void broadcast(Room& room, const Message& message, int except = 0);
    void broadcastBytes(Room& room, const SharedBytes& bytes, int except);
    void publishRoomList(const std::string& lobby);
    // Brings the room's line in its lobby's list up to date and shows the lobby.
    void listingChanged(Room& room);
    void enterLobby(Connection& c, const std::string& lobby);
    void leaveLobby(Connection& c);
    void forgetLobbyIfUnused(const std::string& lobby);
    // The list's first rooms, as many as one message holds.
    Bytes encodeFitting(const msg::RoomList& list);
    void refuse(const Connection& c, const std::string& what);
    // Into the room's buffer under the sender's share; false (logged) past it.
    bool buffer(const Connection& c, Room& room, RoomBuffer::Entry entry);
    Room* roomOf(const Connection& c);
    Connection* memberWithActor(Room& room, std::int32_t actor);

    engine::Log log_;
    RoomServiceSettings settings_;
    Connections<Connection> connections_;
    // What pump() is reading from one connection; its room serves the next.
    std::vector<Bytes> incoming_;
    SharedBlocks blocks_;
    std::map<std::string, Room> rooms_;
    std::map<std::string, Lobby> lobbies_;
    std::int32_t viewIdsPerActor_ = kViewIdsPerActor;
    std::int32_t greeted_ = 0;
    std::map<std::string, const Connection*> chatUsers_;
    // Each open room's chat channel, to the room's name.
    std::map<std::string, std::string> chatChannels_;
    std::uint64_t chatChannelsNamed_ = 0;
    LeftRoom leftRoom_;
    float stateRate_ = kDefaultStatesPerSecond;
};

}  // namespace net
