#pragma once
// The protocol's table of contents: every message between a phone and the room
// service, one plain struct a kind. WireCodec writes and reads them.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Math.h"
#include "net/NetValue.h"

namespace net {

using Properties = std::vector<std::pair<std::string, NetValue>>;

// The room property that names the room's chat channel; the chat service admits
// only the room's members to it.
inline constexpr const char* kChatChannelProperty = "chatName";
// Why the service drops a player whom the master client removed from the room.
inline constexpr const char* kCauseClosedByMaster = "closed by the master client";

struct PlayerInfo {
    std::int32_t actor = 0;
    std::string nickname;
    friend bool operator==(const PlayerInfo&, const PlayerInfo&) = default;
};

struct RoomListing {
    std::string name;
    std::uint8_t playerCount = 0;
    std::uint8_t maxPlayers = 0;
    bool isOpen = true;
    bool isVisible = true;
    bool removed = false;
    Properties lobbyProperties;  // only the keys the creator listed for the lobby
    friend bool operator==(const RoomListing&, const RoomListing&) = default;
};

enum class JoinFailure : std::uint8_t { NoSuchRoom = 1, RoomFull = 2, RoomClosed = 3, NameTaken = 4, NotConnected = 5, TooOften = 6 };

namespace msg {

// Phone to service.
struct Hello {
    std::string nickname;
    std::string gameVersion;
    friend bool operator==(const Hello&, const Hello&) = default;
};
struct JoinLobby {
    std::string lobby;
    friend bool operator==(const JoinLobby&, const JoinLobby&) = default;
};
struct LeaveLobby {
    friend bool operator==(const LeaveLobby&, const LeaveLobby&) = default;
};
struct CreateRoom {
    std::string name;
    std::uint8_t maxPlayers = 0;
    bool isOpen = true;
    bool isVisible = true;
    Properties properties;
    std::vector<std::string> lobbyProperties;
    friend bool operator==(const CreateRoom&, const CreateRoom&) = default;
};
struct JoinRoom {
    std::string name;
    friend bool operator==(const JoinRoom&, const JoinRoom&) = default;
};
struct LeaveRoom {
    bool becomeInactive = false;
    friend bool operator==(const LeaveRoom&, const LeaveRoom&) = default;
};
struct SetRoomFlags {
    bool isOpen = true;
    bool isVisible = true;
    friend bool operator==(const SetRoomFlags&, const SetRoomFlags&) = default;
};
struct Instantiate {
    std::int32_t viewId = 0;
    std::string path;
    engine::Vector3 position;
    engine::Quaternion rotation;
    std::uint8_t group = 0;
    friend bool operator==(const Instantiate&, const Instantiate&) = default;
};
struct Destroy {
    std::int32_t viewId = 0;
    friend bool operator==(const Destroy&, const Destroy&) = default;
};
struct Rpc {
    std::int32_t viewId = 0;
    RpcTarget target = RpcTarget::All;
    std::string method;
    std::vector<NetValue> args;
    RpcKeep keep = RpcKeep::Every;
    std::string keepKey;
    friend bool operator==(const Rpc&, const Rpc&) = default;
};
struct CloseConnection {
    std::int32_t actor = 0;
    friend bool operator==(const CloseConnection&, const CloseConnection&) = default;
};
struct Goodbye {
    friend bool operator==(const Goodbye&, const Goodbye&) = default;
};

// Service to phone.
struct Welcome {
    std::int32_t playersOnline = 0;
    // The service's keep-alive and silence timeout, in milliseconds; 0 when it says none.
    std::int32_t keepAliveMs = 0;
    std::int32_t deadAfterMs = 0;
    friend bool operator==(const Welcome&, const Welcome&) = default;
};
struct LobbyJoined {
    std::string lobby;
    friend bool operator==(const LobbyJoined&, const LobbyJoined&) = default;
};
struct RoomList {
    std::vector<RoomListing> rooms;
    friend bool operator==(const RoomList&, const RoomList&) = default;
};
struct RoomJoined {
    std::string name;
    std::int32_t localActor = 0;
    std::int32_t masterActor = 0;
    std::uint8_t maxPlayers = 0;
    bool isOpen = true;
    bool isVisible = true;
    Properties properties;
    std::vector<PlayerInfo> players;
    std::int32_t firstViewId = 0;  // this phone creates views from here on, unique in the room
    std::int32_t viewIdCount = 0;
    friend bool operator==(const RoomJoined&, const RoomJoined&) = default;
};
struct JoinFailed {
    JoinFailure reason = JoinFailure::NoSuchRoom;
    std::string room;
    friend bool operator==(const JoinFailed&, const JoinFailed&) = default;
};
struct PlayerEntered {
    PlayerInfo player;
    friend bool operator==(const PlayerEntered&, const PlayerEntered&) = default;
};
struct PlayerLeft {
    std::int32_t actor = 0;
    friend bool operator==(const PlayerLeft&, const PlayerLeft&) = default;
};
struct MasterChanged {
    std::int32_t actor = 0;
    friend bool operator==(const MasterChanged&, const MasterChanged&) = default;
};
struct RoomFlagsChanged {
    bool isOpen = true;
    bool isVisible = true;
    friend bool operator==(const RoomFlagsChanged&, const RoomFlagsChanged&) = default;
};
struct Instantiated {
    std::int32_t viewId = 0;
    std::int32_t owner = 0;
    std::string path;
    engine::Vector3 position;
    engine::Quaternion rotation;
    friend bool operator==(const Instantiated&, const Instantiated&) = default;
};
struct Destroyed {
    std::int32_t viewId = 0;
    friend bool operator==(const Destroyed&, const Destroyed&) = default;
};
struct RpcArrived {
    std::int32_t viewId = 0;
    std::int32_t sender = 0;
    std::string method;
    std::vector<NetValue> args;
    // As the sender marked it, so the receiver can check the mark against the call.
    RpcKeep keep = RpcKeep::Every;
    std::string keepKey;
    friend bool operator==(const RpcArrived&, const RpcArrived&) = default;
};
struct LeftRoom {
    friend bool operator==(const LeftRoom&, const LeftRoom&) = default;
};
struct Disconnected {
    std::string cause;
    friend bool operator==(const Disconnected&, const Disconnected&) = default;
};
// The chat user id the service gave this connection, and the secret that proves it
// to the chat service; both are this connection's alone.
struct ChatTicket {
    std::string token;
    std::string userId;
    friend bool operator==(const ChatTicket&, const ChatTicket&) = default;
};
// The phone asks how many players are online; the service answers with PlayersOnline.
struct AskPlayersOnline {
    friend bool operator==(const AskPlayersOnline&, const AskPlayersOnline&) = default;
};
struct PlayersOnline {
    std::int32_t count = 0;
    friend bool operator==(const PlayersOnline&, const PlayersOnline&) = default;
};

// State streams. Phone to service: the state of one observed component (`slot`)
// of a view the phone owns, as its owner's clock read in milliseconds (wrapping).
struct State {
    std::int32_t viewId = 0;
    std::uint8_t slot = 0;
    std::int32_t time = 0;
    std::vector<NetValue> values;
    friend bool operator==(const State&, const State&) = default;
};
// Service to phone: a state of another player's view, as its owner sent it.
struct StateArrived {
    std::int32_t viewId = 0;
    std::uint8_t slot = 0;
    std::int32_t time = 0;
    std::vector<NetValue> values;
    friend bool operator==(const StateArrived&, const StateArrived&) = default;
};
// Service to phone, on entering a room: how many states a second each owner sends.
struct StreamRate {
    float perSecond = 0;
    friend bool operator==(const StreamRate&, const StreamRate&) = default;
};
// Service to phone, on entering a room: the room's buffered state has all been sent;
// what follows happens live.
struct RoomStateSent {
    friend bool operator==(const RoomStateSent&, const RoomStateSent&) = default;
};

}  // namespace msg

// The kind byte of each message on the wire is its index in this list; append only.
using Message = std::variant<msg::Hello, msg::JoinLobby, msg::LeaveLobby, msg::CreateRoom, msg::JoinRoom, msg::LeaveRoom,
                             msg::SetRoomFlags, msg::Instantiate, msg::Destroy, msg::Rpc, msg::CloseConnection,
                             msg::Goodbye, msg::Welcome, msg::LobbyJoined, msg::RoomList, msg::RoomJoined,
                             msg::JoinFailed, msg::PlayerEntered, msg::PlayerLeft, msg::MasterChanged,
                             msg::RoomFlagsChanged, msg::Instantiated, msg::Destroyed, msg::RpcArrived, msg::LeftRoom,
                             msg::Disconnected, msg::ChatTicket, msg::AskPlayersOnline, msg::PlayersOnline,
                             msg::State, msg::StateArrived, msg::StreamRate, msg::RoomStateSent>;

}  // namespace net
