/*
 * Gives each record one function that hands its members to `io` in wire order; with a writer they
 * are appended, with a reader they are filled in. The order of the calls is the layout, so moving,
 * adding or removing one changes the format for both ends at once. A record inside another goes
 * through io.value() or io.list(), which come back to the overload for that record. The kind byte
 * is not listed here: encode() and decode() handle it before they call fields().
 */
#pragma once
// What each message kind carries, in wire order. The writer and the reader both
// walk these lists, so the two ends cannot disagree about a layout.

#include <concepts>
#include <type_traits>

#include "net/Messages.h"
#include "net/WireCodec.h"

namespace net::wire {

// `fields` takes the record const when writing and mutable when reading.
template <class T, class Record>
concept Of = std::same_as<std::remove_const_t<T>, Record>;

// The three checks compare against the first and last enumerator, so a value added after the last
// counts as unknown until its bound is moved here.
constexpr bool isKnown(RpcTarget target) { return target >= RpcTarget::All && target <= RpcTarget::MasterClient; }
constexpr bool isKnown(RpcKeep keep) { return keep >= RpcKeep::Every && keep <= RpcKeep::Toggle; }
constexpr bool isKnown(JoinFailure reason) {
    return reason >= JoinFailure::NoSuchRoom && reason <= JoinFailure::TooOften;
}

void fields(auto& io, Of<PlayerInfo> auto& player) {
    io.value(player.actor);
    io.value(player.nickname);
}

// When such a record stands in a list, the reader encodes a default one through this function to
// learn the fewest bytes an entry can take, and checks the list's count with that before reserving
// memory.
void fields(auto& io, Of<RoomListing> auto& room) {
    io.value(room.name);
    io.value(room.playerCount);
    io.value(room.maxPlayers);
    io.value(room.isOpen);
    io.value(room.isVisible);
    io.value(room.removed);
    io.list(room.lobbyProperties, WireLimits::kMaxProperties);
}

void fields(auto& io, Of<msg::Hello> auto& m) {
    io.value(m.nickname);
    io.value(m.gameVersion);
}
void fields(auto& io, Of<msg::JoinLobby> auto& m) { io.value(m.lobby); }
// With no fields the whole message is its kind byte, and decode() drops it if anything follows.
// The overload must still exist, since the visit in encode() and decode() needs one for every
// kind.
void fields(auto&, Of<msg::LeaveLobby> auto&) {}
void fields(auto& io, Of<msg::CreateRoom> auto& m) {
    io.value(m.name);
    io.value(m.maxPlayers);
    io.value(m.isOpen);
    io.value(m.isVisible);
    io.list(m.properties, WireLimits::kMaxProperties);
    // Keys of the properties above, so the same cap.
    io.list(m.lobbyProperties, WireLimits::kMaxProperties);
}
void fields(auto& io, Of<msg::JoinRoom> auto& m) { io.value(m.name); }
void fields(auto& io, Of<msg::LeaveRoom> auto& m) { io.value(m.becomeInactive); }
void fields(auto& io, Of<msg::SetRoomFlags> auto& m) {
    io.value(m.isOpen);
    io.value(m.isVisible);
}
void fields(auto& io, Of<msg::Instantiate> auto& m) {
    io.value(m.viewId);
    io.value(m.path);
    io.value(m.position);
    io.value(m.rotation);
    io.value(m.group);
}
void fields(auto& io, Of<msg::Destroy> auto& m) { io.value(m.viewId); }
// viewRpc() repeats this order by hand and becomeRpcArrived() counts on the target being byte 5,
// after the kind and the four-byte view id. A change here has to be made in both.
void fields(auto& io, Of<msg::Rpc> auto& m) {
    io.value(m.viewId);
    io.value(m.target);
    io.value(m.method);
    io.list(m.args, WireLimits::kMaxArgs);
    io.value(m.keep);
    io.value(m.keepKey);
}
void fields(auto& io, Of<msg::CloseConnection> auto& m) { io.value(m.actor); }
void fields(auto&, Of<msg::Goodbye> auto&) {}

void fields(auto& io, Of<msg::Welcome> auto& m) {
    io.value(m.playersOnline);
    io.value(m.keepAliveMs);
    io.value(m.deadAfterMs);
}
void fields(auto& io, Of<msg::LobbyJoined> auto& m) { io.value(m.lobby); }
// A full list of 1024 rooms leaves each under 64 bytes of a 64 KiB message, so long names or many
// properties can reach the byte cap before the entry cap.
void fields(auto& io, Of<msg::RoomList> auto& m) { io.list(m.rooms, WireLimits::kMaxListEntries); }
void fields(auto& io, Of<msg::RoomJoined> auto& m) {
    io.value(m.name);
    io.value(m.localActor);
    io.value(m.masterActor);
    io.value(m.maxPlayers);
    io.value(m.isOpen);
    io.value(m.isVisible);
    io.list(m.properties, WireLimits::kMaxProperties);
    io.list(m.players, WireLimits::kMaxListEntries);
    io.value(m.firstViewId);
    io.value(m.viewIdCount);
}
void fields(auto& io, Of<msg::JoinFailed> auto& m) {
    io.value(m.reason);
    io.value(m.room);
}
void fields(auto& io, Of<msg::PlayerEntered> auto& m) { io.value(m.player); }
void fields(auto& io, Of<msg::PlayerLeft> auto& m) { io.value(m.actor); }
void fields(auto& io, Of<msg::MasterChanged> auto& m) { io.value(m.actor); }
void fields(auto& io, Of<msg::RoomFlagsChanged> auto& m) {
    io.value(m.isOpen);
    io.value(m.isVisible);
}
// Unlike a call, this cannot be made from the bytes of Instantiate by changing one spot: the owner
// comes in after the view id, and the group at the end is gone.
void fields(auto& io, Of<msg::Instantiated> auto& m) {
    io.value(m.viewId);
    io.value(m.owner);
    io.value(m.path);
    io.value(m.position);
    io.value(m.rotation);
}
void fields(auto& io, Of<msg::Destroyed> auto& m) { io.value(m.viewId); }
// From the method on, this must match Rpc field for field, because becomeRpcArrived() leaves those
// bytes as they were sent.
void fields(auto& io, Of<msg::RpcArrived> auto& m) {
    io.value(m.viewId);
    io.value(m.sender);
    io.value(m.method);
    io.list(m.args, WireLimits::kMaxArgs);
    io.value(m.keep);
    io.value(m.keepKey);
}
void fields(auto&, Of<msg::LeftRoom> auto&) {}
void fields(auto& io, Of<msg::Disconnected> auto& m) { io.value(m.cause); }
void fields(auto& io, Of<msg::ChatTicket> auto& m) {
    io.value(m.token);
    io.value(m.userId);
}
void fields(auto&, Of<msg::AskPlayersOnline> auto&) {}
void fields(auto& io, Of<msg::PlayersOnline> auto& m) { io.value(m.count); }
void fields(auto& io, Of<msg::State> auto& m) {
    io.value(m.viewId);
    io.value(m.slot);
    io.value(m.time);
    io.list(m.values, WireLimits::kMaxArgs);
}
void fields(auto& io, Of<msg::StateArrived> auto& m) {
    io.value(m.viewId);
    io.value(m.slot);
    io.value(m.time);
    io.list(m.values, WireLimits::kMaxArgs);
}
void fields(auto& io, Of<msg::StreamRate> auto& m) { io.value(m.perSecond); }
void fields(auto&, Of<msg::RoomStateSent> auto&) {}

}  // namespace net::wire
