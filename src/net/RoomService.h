#pragma once
// The multiplayer service's authority: connections, lobbies, rooms, the room's
// buffer of creations and buffered calls, and who may send what. The sender of
// every request is the connection it came on, never a field of the message.

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "net/Link.h"
#include "net/Messages.h"
#include "net/RoomBuffer.h"

namespace net {

struct RoomServiceSettings {
    // One player's share of a room's buffer (creations and calls): what would take
    // it past either bound is refused, so a late joiner never receives more than
    // ten players' worth of it.
    std::size_t maxBufferedPerPlayer = 4096;
    std::size_t maxBufferedBytesPerPlayer = 1024 * 1024;
};

class RoomService {
public:
    // Each phone creates views from its own block of ids.
    static constexpr std::int32_t kViewIdsPerActor = 100000;

    explicit RoomService(RoomServiceSettings settings = {}) : settings_(settings) {}
    RoomService(const RoomService&) = delete;
    RoomService& operator=(const RoomService&) = delete;

    // A new connection; the phone keeps the returned end.
    std::shared_ptr<Link> connect();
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
        std::vector<int> members;  // connection ids, in joining order
        std::int32_t masterActor = 0;
        std::int32_t nextActor = 1;
        std::map<std::int32_t, std::int32_t> viewOwners;
        RoomBuffer buffer;
    };

    // True when a connection of this service goes by that nickname and holds that
    // chat ticket: what the chat service asks before it takes a user id.
    bool vouches(const std::string& nickname, const std::string& token) const;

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
        std::string lobby;
        bool inLobby = false;
        std::string room;
        std::int32_t actor = 0;
    };

    void handle(Connection& c, const Message& message);
    void onHello(Connection& c, const msg::Hello& m);
    void onJoinLobby(Connection& c, const msg::JoinLobby& m);
    void onCreateRoom(Connection& c, const msg::CreateRoom& m);
    void onJoinRoom(Connection& c, const msg::JoinRoom& m);
    void onSetRoomFlags(Connection& c, const msg::SetRoomFlags& m);
    void onInstantiate(Connection& c, const msg::Instantiate& m);
    void onDestroy(Connection& c, const msg::Destroy& m);
    void onRpc(Connection& c, const msg::Rpc& m);
    void onCloseConnection(Connection& c, const msg::CloseConnection& m);

    void enter(Connection& c, Room& room);
    void leave(Connection& c);
    void drop(Connection& c, const std::string& cause);
    void removeView(Room& room, std::int32_t viewId, int except);
    void sendTo(Connection& c, const Message& message);
    void sendBytes(Connection& c, const Bytes& bytes);
    void broadcast(Room& room, const Message& message, int except = 0);
    void publishRoomList(const std::string& lobby);
    void refuse(const Connection& c, const std::string& what);
    // Into the room's buffer under the sender's share; false (logged) past it.
    bool buffer(const Connection& c, Room& room, RoomBuffer::Entry entry);
    Room* roomOf(const Connection& c);
    Connection* connection(int id);
    Connection* memberWithActor(Room& room, std::int32_t actor);

    engine::Log log_;
    RoomServiceSettings settings_;
    std::vector<std::unique_ptr<Connection>> connections_;
    std::map<std::string, Room> rooms_;
    int nextConnection_ = 1;
    std::mt19937_64 tokens_{std::random_device{}()};
};

}  // namespace net
