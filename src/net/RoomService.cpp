/*
 * Serves the connected phones from pump(), which drains each due link, routes remote calls
 * straight from their bytes and decodes the rest for handle(). Connections and rooms point at each
 * other, so enter(), leave() and drop() must keep both sides in step. Room traffic is checked
 * against the sender's actor and view ids, buffered where later joiners need it, and then
 * broadcast. Refusals are counted per connection, and too many of them end it. Ended connections
 * are swept after the loop, not inside it.
 */
#include "net/RoomService.h"
#include "engine/Overloaded.h"

#include <algorithm>
#include <limits>

#include "net/SecureRandom.h"

namespace net {

std::shared_ptr<Link> RoomService::connect() {
    // The phone in this process gets no shortcut: its other end is accepted like any link, and it
    // still has to say hello.
    auto [phone, service] = makeInProcessLinks();
    accept(std::move(service));
    return phone;
}

void RoomService::accept(std::shared_ptr<Link> link) { connections_.add(std::move(link)); }

void RoomService::closeAll(const std::string& cause) {
    for (auto& c : connections_)
        if (c->link) drop(*c, cause);
    connections_.sweep();
}

const RoomService::Room* RoomService::room(const std::string& name) const {
    auto it = rooms_.find(name);
    return it == rooms_.end() ? nullptr : &it->second;
}

std::size_t RoomService::connectionCount() const { return connections_.size(); }

// Counts connections that have said hello, so it can be lower than connectionCount().
std::int32_t RoomService::playersOnline() const { return greeted_; }

namespace {

constexpr std::size_t kChatTokenBytes = 16;

// Takes as long whatever the first difference, so the answer tells nothing about the ticket.
bool sameSecret(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    unsigned char differ = 0;
    // Each differing byte leaves at least one bit set, and nothing clears it again: 'a' against
    // 'b' gives 0x61 ^ 0x62 = 0x03. The loop runs to the end whatever it finds.
    for (std::size_t i = 0; i < a.size(); ++i) differ |= static_cast<unsigned char>(a[i] ^ b[i]);
    return differ == 0;
}

}  // namespace

// Counts for blocks handed out from now on; players already in a room keep theirs.
void RoomService::setViewIdsPerActor(std::int32_t ids) {
    // Past the scene views, and small enough that the first actor still has a block.
    viewIdsPerActor_ = std::clamp(ids, kLastSceneView + 1, std::numeric_limits<std::int32_t>::max() / 2);
}

// Callers ask this after their cheaper checks, so a wrong name or a full room does not use up the
// allowance.
bool RoomService::mayJoin(Connection& c, const std::string& room) {
    const auto now = settings_.clock ? settings_.clock() : std::chrono::steady_clock::now();
    if (now - c.joinsSince >= std::chrono::seconds(1)) {
        c.joinsSince = now;
        c.joinsCounted = 0;
    }
    // The window opens with the first try after the last one ran out. With a limit of 5, the sixth
    // try inside it is refused. Refused tries are counted as well, but the count starts afresh
    // with the next window.
    if (++c.joinsCounted <= settings_.joinsPerSecond) return true;
    refuse(c, "room " + room + " entered more than " + std::to_string(settings_.joinsPerSecond) + " times a second");
    sendTo(c, msg::JoinFailed{JoinFailure::TooOften, room});
    return false;
}

RoomService::Room* RoomService::roomOf(const Connection& c) { return c.room; }

// Null when no member has that actor number, as after the player has left.
RoomService::Connection* RoomService::memberWithActor(Room& room, std::int32_t actor) {
    for (Connection* m : room.members)
        if (m->actor == actor) return m;
    return nullptr;
}

// Sends the phone nothing. The count it raises is what pump() compares to decide whether a message
// was accepted.
void RoomService::refuse(const Connection& c, const std::string& what) {
    c.refusals.refused(log_, "refused from connection " + std::to_string(c.id) + " (actor " + std::to_string(c.actor) +
                                 "): " + what);
}

bool RoomService::buffer(const Connection& c, Room& r, RoomBuffer::Entry entry) {
    // The text is put together first because add() below takes the entry by move.
    const std::string what = entry.method.empty() ? "creation of view " + std::to_string(entry.viewId)
                                                   : "buffered call " + entry.method;
    if (r.buffer.add(std::move(entry), bufferLimit(r, c.actor)) !=
        RoomBuffer::Added::OverLimit)
        return true;
    // Nobody hears of it, so every phone, late ones included, stays alike.
    refuse(c, what + ": its share of the room's buffer is full");
    return false;
}

// A closed link takes nothing: no need to ask it first.
void RoomService::sendBytes(Connection& c, const SharedBytes& bytes) {
    if (c.link) c.link->sendShared(bytes);
}

// For one receiver; a message for the whole room goes through broadcast(), which encodes it once
// and shares the bytes.
void RoomService::sendTo(Connection& c, const Message& message) {
    auto bytes = encode(message);
    if (!bytes) log_.error("a reply over the wire limits was not sent");
    else if (c.link) c.link->send(std::move(*bytes));
}

// The exception is a connection id, not an actor number. An actor number passed here would leave
// out the wrong player.
void RoomService::broadcast(Room& room, const Message& message, int except) {
    auto bytes = encode(message);
    if (!bytes) {
        log_.error("a message over the wire limits was not sent");
        return;
    }
    broadcastBytes(room, blocks_.make(std::move(*bytes)), except);
}

void RoomService::broadcastBytes(Room& room, const SharedBytes& bytes, int except) {
    for (Connection* m : room.members)
        if (m->id != except) sendBytes(*m, bytes);
}

void RoomService::pump() {
    connections_.forEachDue([&](Connection& c) {
        c.link->receiveInto(incoming_);
        // Each message lies in its own block, most often not in cache: all are asked for at once.
        for (const Bytes& bytes : incoming_) __builtin_prefetch(bytes.data());
        for (Bytes& bytes : incoming_) {
            // Handlers return nothing, so a refusal shows only as a higher count afterwards.
            const std::uint64_t refusedBefore = c.refusals.count();
            // Calls are most of the traffic: they are routed as they lie, never built.
            if (auto call = c.greeted ? viewRpc(bytes) : std::nullopt) {
                // The bytes go along because onRpc() turns them into the arrival and may move them
                // away; nothing may read them after this call.
                onRpc(c, *call, bytes);
            } else if (Decoded decoded = decode(bytes); decoded.message) {
                handle(c, *decoded.message, bytes);
                // A goodbye drops the connection from inside its own handler, and the rest of its
                // batch has nobody to act for.
                if (!c.link) break;
            } else {
                c.refusals.refused(log_, "dropped a malformed message from connection " + std::to_string(c.id) + ": " +
                                             decoded.error);
            }
            if (c.refusals.count() == refusedBefore) c.refusals.taken();
            // Takes both a large count and more refusals than accepted messages. With 1200
            // accepted, 1000 refusals are still let pass, and the 1201st ends the connection.
            if (c.refusals.tooMany()) {
                drop(c, "too many refused requests");
                break;
            }
        }
        // Checked after the batch, so what the phone sent before its link closed is still carried
        // out. The link is empty if the connection was dropped above.
        if (c.link && !c.link->open()) drop(c, "connection lost");
    });
    connections_.sweep();
}

void RoomService::handle(Connection& c, const Message& message, Bytes& raw) {
    // Covers remote calls as well: pump() does not take its short way for a connection that has
    // not said hello, so they are decoded and end up here.
    if (!c.greeted && !std::holds_alternative<msg::Hello>(message)) {
        refuse(c, "request before hello");
        return;
    }
    std::visit(engine::Overloaded{
                   [&](const msg::Hello& m) { onHello(c, m); },
                   [&](const msg::JoinLobby& m) { onJoinLobby(c, m); },
                   [&](const msg::LeaveLobby&) { leaveLobby(c); },
                   [&](const msg::CreateRoom& m) { onCreateRoom(c, m); },
                   [&](const msg::JoinRoom& m) { onJoinRoom(c, m); },
                   [&](const msg::LeaveRoom&) {
                       // Leaving without a room is let pass: there is no answer, and it does not
                       // count as a refusal.
                       if (!roomOf(c)) return;
                       leave(c);
                       sendTo(c, msg::LeftRoom{});
                   },
                   [&](const msg::SetRoomFlags& m) { onSetRoomFlags(c, m); },
                   [&](const msg::Instantiate& m) { onInstantiate(c, m); },
                   [&](const msg::Destroy& m) { onDestroy(c, m); },
                   [&](const msg::Rpc& m) { onRpc(c, {m.viewId, m.target, m.method, m.keep, m.keepKey}, raw); },
                   [&](const msg::CloseConnection& m) { onCloseConnection(c, m); },
                   [&](const msg::State& m) { onState(c, m); },
                   [&](const msg::Goodbye&) { drop(c, "goodbye"); },
                   [&](const msg::AskPlayersOnline&) { sendTo(c, msg::PlayersOnline{playersOnline()}); },
                   [&](const auto&) { refuse(c, "a service-to-phone message"); },
               },
               message);
}

void RoomService::onHello(Connection& c, const msg::Hello& m) {
    // A second hello would count the player twice in greeted_, while drop() takes only one off.
    if (c.greeted) {
        refuse(c, "a second hello");
        return;
    }
    c.greeted = true;
    ++greeted_;
    c.nickname = m.nickname;
    c.gameVersion = m.gameVersion;
    // The chat knows a player by this connection's own id; the nickname is only shown.
    c.chatUserId = std::to_string(c.id);
    // A bare pointer, so drop() has to erase the entry before the connection goes away.
    chatUsers_[c.chatUserId] = &c;
    // Without a token the player can still play but not chat, as vouches() turns an empty token
    // down.
    if (auto token = secureRandomHex(kChatTokenBytes)) c.chatToken = std::move(*token);
    else log_.error("no secure random source: connection " + c.chatUserId + " gets no chat ticket");
    // The count already includes this player.
    sendTo(c, msg::Welcome{playersOnline(), settings_.keepAliveMs, settings_.deadAfterMs});
    sendTo(c, msg::ChatTicket{c.chatToken, c.chatUserId});
}

// Answers the chat with the nickname this service recorded, so the asking side need not be
// believed about it. An unknown user, a closed connection and a wrong ticket all get the same
// empty answer.
std::optional<std::string> RoomService::vouches(const std::string& userId, const std::string& token) const {
    auto it = chatUsers_.find(userId);
    if (it == chatUsers_.end()) return std::nullopt;
    const Connection& c = *it->second;
    if (!c.link || !c.greeted || c.chatToken.empty() || !sameSecret(c.chatToken, token)) return std::nullopt;
    return c.nickname;
}

// The right lasts only while the player is inside the room that has this channel: leave() clears
// the room pointer, and the answer turns to false.
bool RoomService::admits(const std::string& userId, const std::string& channel) const {
    auto user = chatUsers_.find(userId);
    if (user == chatUsers_.end() || !user->second->link) return false;
    const Room* r = user->second->room;
    return r && !r->chatChannel.empty() && r->chatChannel == channel;
}

namespace {

// The creator's wish (or else the room's name) when no open room's channel has it;
// otherwise that with a number no open room's channel has, cut to fit one text.
std::string ChatChannelFor(const Properties& asked, const std::string& roomName,
                           const std::map<std::string, std::string>& taken, std::uint64_t& named) {
    std::string base = roomName;
    // The first property with the right key and a text that is not empty decides; later duplicates
    // are not looked at.
    for (const auto& [key, value] : asked)
        if (const auto* wish = std::get_if<std::string>(&value); key == kChatChannelProperty && wish && !wish->empty()) {
            base = *wish;
            break;
        }
    std::string name = base;
    // The counter belongs to the service and keeps growing, so each round tries a new name. With
    // "arena" taken and the counter at 4, the next try is "arena#5", and if that is taken too,
    // "arena#6".
    while (taken.count(name)) {
        const std::string number = "#" + std::to_string(++named);
        // Leaves space for the number. In UTF-8 the later bytes of a character have 10 as their
        // top bits: a cut in front of byte 0xA9 gives 0xA9 & 0xC0 = 0x80 and moves back one, so
        // the whole character is left out.
        std::size_t keep = std::min(base.size(), WireLimits::kMaxTextBytes - number.size());
        // Never through the middle of a character.
        while (keep > 0 && keep < base.size() && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80) --keep;
        name = base.substr(0, keep) + number;
    }
    return name;
}

// One "chatName" property, saying the channel; false when the creator left no room for it.
bool SayChatChannel(Properties& properties, const std::string& channel) {
    auto isChat = [](const auto& p) { return p.first == kChatChannelProperty; };
    auto first = std::find_if(properties.begin(), properties.end(), isChat);
    if (first == properties.end()) {
        if (properties.size() >= WireLimits::kMaxProperties) return false;
        properties.emplace_back(kChatChannelProperty, NetValue(channel));
        return true;
    }
    // Overwriting does not lengthen the list, so the property limit matters only when one has to
    // be added.
    first->second = NetValue(channel);
    // Later duplicates go, so a reader that takes another match than the first cannot find a
    // different channel.
    properties.erase(std::remove_if(first + 1, properties.end(), isChat), properties.end());
    return true;
}

}  // namespace

void RoomService::onJoinLobby(Connection& c, const msg::JoinLobby& m) {
    if (roomOf(c)) {
        refuse(c, "join lobby from inside a room");
        return;
    }
    enterLobby(c, m.lobby);
    sendTo(c, msg::LobbyJoined{m.lobby});
    // Reaches everybody in the lobby. For the newcomer it is the first list, and it comes after
    // LobbyJoined.
    publishRoomList(m.lobby);
}

void RoomService::enterLobby(Connection& c, const std::string& lobby) {
    // A connection listens in one lobby at a time, and joining the same one again is harmless.
    leaveLobby(c);
    c.lobby = lobby;
    c.inLobby = true;
    // The lobby comes into being here if nobody has asked for it before.
    lobbies_[lobby].listeners[c.id] = &c;
}

void RoomService::leaveLobby(Connection& c) {
    if (!c.inLobby) return;
    c.inLobby = false;
    if (auto it = lobbies_.find(c.lobby); it != lobbies_.end()) it->second.listeners.erase(c.id);
    // Also needed when the connection only passed through: otherwise each made-up lobby name would
    // leave an empty entry behind.
    forgetLobbyIfUnused(c.lobby);
}

// A lobby with no room and nobody in it keeps nothing, whatever name it was asked by.
void RoomService::forgetLobbyIfUnused(const std::string& lobby) {
    auto it = lobbies_.find(lobby);
    if (it != lobbies_.end() && it->second.rooms.empty() && it->second.listeners.empty()) lobbies_.erase(it);
}

// Has to be called after any change that a listing shows: members, flags or properties.
void RoomService::listingChanged(Room& r) {
    Lobby& lobby = lobbies_[r.lobby];
    if (!r.isVisible) {
        lobby.rooms.erase(r.name);
    } else {
        RoomListing entry{r.name, static_cast<std::uint8_t>(r.members.size()), r.maxPlayers, r.isOpen, r.isVisible,
                          false, {}};
        // Only the properties the creator named for the lobby are shown outside; the others stay
        // among the members.
        for (const auto& [key, value] : r.properties)
            if (std::find(r.lobbyProperties.begin(), r.lobbyProperties.end(), key) != r.lobbyProperties.end())
                entry.lobbyProperties.emplace_back(key, value);
        lobby.rooms.insert_or_assign(r.name, std::move(entry));
    }
    const std::string name = r.lobby;
    publishRoomList(name);
    // A hidden room may have caused its lobby to be created just above. If nothing else uses the
    // lobby it goes again, so the reference taken at the top must not be used past this point.
    forgetLobbyIfUnused(name);
}

// The list goes to everybody in the lobby whenever one of its rooms changes.
void RoomService::publishRoomList(const std::string& lobby) {
    auto it = lobbies_.find(lobby);
    // With nobody listening, nothing is encoded.
    if (it == lobbies_.end() || it->second.listeners.empty()) return;
    msg::RoomList list;
    list.rooms.reserve(it->second.rooms.size());
    for (const auto& [name, entry] : it->second.rooms) list.rooms.push_back(entry);
    // Encoded once; all listeners share the same bytes.
    const auto bytes = std::make_shared<const Bytes>(encodeFitting(list));
    for (const auto& [id, c] : it->second.listeners) sendBytes(*c, bytes);
}

Bytes RoomService::encodeFitting(const msg::RoomList& list) {
    if (auto bytes = encode(list)) return std::move(*bytes);
    // Past the cap the lobby still gets the rooms that fit, not nothing at all.
    auto first = [&](std::size_t n) {
        return encode(msg::RoomList{{list.rooms.begin(), list.rooms.begin() + static_cast<std::ptrdiff_t>(n)}});
    };
    std::size_t fits = 0, tooMany = list.rooms.size();
    // Halves the gap between a count that fits and one that does not. With 8 rooms of which 5 fit,
    // it tries 4 (fits), 6 (too many) and 5 (fits), then stops at 5. This relies on a longer list
    // never being smaller on the wire.
    while (tooMany - fits > 1) {
        const std::size_t middle = fits + (tooMany - fits) / 2;
        (first(middle) ? fits : tooMany) = middle;
    }
    log_.warning("the room list holds " + std::to_string(fits) + " of " + std::to_string(list.rooms.size()) +
                 " rooms: the others do not fit one message");
    return *first(fits);
}

void RoomService::onCreateRoom(Connection& c, const msg::CreateRoom& m) {
    if (roomOf(c)) {
        refuse(c, "create a room from inside a room");
        return;
    }
    // An empty name gets the same answer as one in use.
    if (m.name.empty() || rooms_.count(m.name)) {
        sendTo(c, msg::JoinFailed{JoinFailure::NameTaken, m.name});
        return;
    }
    // Asked before the room is made, so a refused try leaves no empty room behind.
    if (!mayJoin(c, m.name)) return;
    Room& r = rooms_[m.name];
    r.name = m.name;
    // Blocks start past the scene views, the first one where a lone player's always began.
    r.freeViewIds = ViewIdRanges(viewIdsPerActor_, kLeastViewIds);
    // The room is listed in the lobby its creator came from. It is noted now because enter() takes
    // the creator out of that lobby.
    r.lobby = c.inLobby ? c.lobby : std::string();
    // Only an honest client keeps to the limit: the service holds it for everybody.
    r.maxPlayers = std::clamp<std::uint8_t>(m.maxPlayers, 1, kMaxPlayers);
    r.isOpen = m.isOpen;
    r.isVisible = m.isVisible;
    r.properties = m.properties;
    // The room's channel is the service's to name: no property points one room at another's.
    r.chatChannel = ChatChannelFor(r.properties, r.name, chatChannels_, chatChannelsNamed_);
    // Reserved until the room closes, when leave() frees it. The creator's wish has been read by
    // now, so SayChatChannel() may overwrite it with the name actually given.
    chatChannels_[r.chatChannel] = r.name;
    if (!SayChatChannel(r.properties, r.chatChannel))
        log_.warning("room " + r.name + " has no property left to name its chat channel in");
    r.lobbyProperties = m.lobbyProperties;
    log_.info("room " + r.name + " created by connection " + std::to_string(c.id));
    // A new room has handed out no block yet, and the upper bound on the block size leaves space
    // for the first one, so the result is used without a check.
    enter(c, r, *r.freeViewIds.take(viewIdsPerActor_));
}

void RoomService::onJoinRoom(Connection& c, const msg::JoinRoom& m) {
    if (roomOf(c)) {
        refuse(c, "join a room from inside a room");
        return;
    }
    auto it = rooms_.find(m.name);
    if (it == rooms_.end()) return sendTo(c, msg::JoinFailed{JoinFailure::NoSuchRoom, m.name});
    Room& r = it->second;
    if (!r.isOpen) return sendTo(c, msg::JoinFailed{JoinFailure::RoomClosed, m.name});
    if (r.members.size() >= r.maxPlayers) return sendTo(c, msg::JoinFailed{JoinFailure::RoomFull, m.name});
    // Taking the last number would overflow the counter in enter(). The room counts as closed to
    // newcomers instead, and its members play on.
    if (r.nextActor == std::numeric_limits<std::int32_t>::max()) {
        log_.warning("room " + r.name + " has handed out every actor number");
        return sendTo(c, msg::JoinFailed{JoinFailure::RoomClosed, m.name});
    }
    if (!mayJoin(c, m.name)) return;
    // Taken last, so a join refused for any other reason costs the room no ids.
    const auto viewIds = r.freeViewIds.take(viewIdsPerActor_);
    if (!viewIds) {
        log_.warning("room " + r.name + " has used every view id");
        return sendTo(c, msg::JoinFailed{JoinFailure::RoomClosed, m.name});
    }
    enter(c, r, *viewIds);
}

void RoomService::enter(Connection& c, Room& r, ViewIdRanges::Block viewIds) {
    // Copied because leaveLobby() ends the membership, and the name is needed at the end.
    const std::string lobby = c.inLobby ? c.lobby : std::string();
    leaveLobby(c);
    c.room = &r;
    // Numbers only go up, so within a room an actor number never passes from one player to
    // another.
    c.actor = r.nextActor++;
    c.viewIds = viewIds;
    c.nextViewId = viewIds.first;
    r.members.push_back(&c);
    // Actor 0 stands for nobody, so the first to enter becomes master client.
    if (r.masterActor == 0) r.masterActor = c.actor;

    msg::RoomJoined joined{r.name,       c.actor,       r.masterActor, r.maxPlayers, r.isOpen,
                           r.isVisible,  r.properties,  {},            viewIds.first, viewIds.count};
    // The newcomer is already a member and finds itself in the list.
    for (const Connection* m : r.members) joined.players.push_back({m->actor, m->nickname});
    sendTo(c, joined);
    // The room's state comes before any live traffic.
    sendRoomState(c, r);
    // The newcomer is left out: it knew the full player list from RoomJoined.
    broadcast(r, msg::PlayerEntered{{c.actor, c.nickname}}, c.id);
    listingChanged(r);
    // If the player came from another lobby than the room's, that one gets a list as well; the
    // room's own has just had it from listingChanged().
    if (!lobby.empty() && lobby != r.lobby) publishRoomList(lobby);
}

// Ownership, streams and buffer are cleared together. A creation left in the buffer would bring
// the object back for the next player who joins.
void RoomService::removeView(Room& r, std::int32_t viewId, int except) {
    r.viewOwners.erase(viewId);
    dropStreams(r, viewId);
    r.buffer.eraseView(viewId);
    broadcast(r, msg::Destroyed{viewId}, except);
}

void RoomService::leave(Connection& c) {
    Room* r = roomOf(c);
    if (!r) return;
    const std::int32_t actor = c.actor;
    // Taken out first, so the broadcasts below no longer reach the leaving phone.
    std::erase(r->members, &c);
    c.room = nullptr;
    c.actor = 0;
    // What it never created a view with is as good as new; the rest stays used for good.
    const std::int64_t viewIdsEnd = std::int64_t{c.viewIds.first} + c.viewIds.count;
    // With a block of 1000 from 5000 and ids up to 5002 used, nextViewId is 5003 and the 997 ids
    // from 5003 to 5999 go back.
    r->freeViewIds.giveBack(
        {static_cast<std::int32_t>(c.nextViewId), static_cast<std::int32_t>(viewIdsEnd - c.nextViewId)});

    // A player who leaves is gone: objects and buffered calls, for everybody.
    std::vector<std::int32_t> owned;
    // Collected first because removeView() erases from viewOwners, which would break a loop over
    // it.
    for (const auto& [view, owner] : r->viewOwners)
        if (owner == actor) owned.push_back(view);
    for (std::int32_t view : owned) removeView(*r, view, c.id);
    // Still needed after the views are gone: the player's buffered calls on scene views are tied
    // to no view of its own.
    r->buffer.eraseSender(actor);
    broadcast(*r, msg::PlayerLeft{actor});
    // Its chat access ends with its place in the room; a closed room's channel is free again.
    if (r->members.empty()) chatChannels_.erase(r->chatChannel);
    // Called while the room still exists, because its channel name is read from it.
    if (leftRoom_) leftRoom_(c.chatUserId, r->chatChannel, r->members.empty());

    if (r->members.empty()) {
        // Copied because the room is erased below, and the pointer to it must not be used after
        // that.
        const std::string lobby = r->lobby;
        log_.info("room " + r->name + " closed: its last player left");
        if (auto it = lobbies_.find(lobby); it != lobbies_.end()) it->second.rooms.erase(r->name);
        rooms_.erase(r->name);
        publishRoomList(lobby);
        forgetLobbyIfUnused(lobby);
        return;
    }
    if (r->masterActor == actor) {
        // Members stand in order of entry, so the one who has been there longest takes over.
        r->masterActor = r->members.front()->actor;
        broadcast(*r, msg::MasterChanged{r->masterActor});
    }
    listingChanged(*r);
}

void RoomService::drop(Connection& c, const std::string& cause) {
    // Leaving comes first, while the connection still has its actor, its ids and its chat user id
    // for the others to be told with.
    leave(c);
    leaveLobby(c);
    // The flag guards the count: a connection that never said hello was never added to it.
    if (c.greeted) --greeted_;
    c.greeted = false;
    chatUsers_.erase(c.chatUserId);
    if (c.link) {
        // A phone that said goodbye or whose link is gone has no use for the cause; any other
        // learns it before the link closes.
        if (cause != "goodbye" && cause != "connection lost") sendTo(c, msg::Disconnected{cause});
        c.link->close();
        connections_.letGo(c);
    }
    log_.info("connection " + std::to_string(c.id) + " closed: " + cause);
}

void RoomService::onSetRoomFlags(Connection& c, const msg::SetRoomFlags& m) {
    Room* r = roomOf(c);
    if (!r || r->masterActor != c.actor) return refuse(c, "room flags from a player who is not the master client");
    r->isOpen = m.isOpen;
    r->isVisible = m.isVisible;
    // Goes to the master client as well, whose own phone changes its flags only on this message.
    broadcast(*r, msg::RoomFlagsChanged{m.isOpen, m.isVisible});
    listingChanged(*r);
}

void RoomService::onInstantiate(Connection& c, const msg::Instantiate& m) {
    Room* r = roomOf(c);
    if (!r) return refuse(c, "instantiate outside a room");
    // Ids go up: one a view had, even a destroyed one, never names another.
    if (m.viewId < c.nextViewId || m.viewId >= std::int64_t{c.viewIds.first} + c.viewIds.count)
        return refuse(c, "instantiate with view id " + std::to_string(m.viewId) + " outside its block");
    // Ids skipped over are spent too: if 5000 was next and the phone asks for 5004, then 5005 is
    // next and 5000 to 5003 cannot be used any more.
    c.nextViewId = std::int64_t{m.viewId} + 1;
    auto bytes = encode(msg::Instantiated{m.viewId, c.actor, m.path, m.position, m.rotation});
    if (!bytes) return;
    // Creations are buffered so that a later joiner creates the object too.
    if (!buffer(c, *r, {m.viewId, c.actor, {}, RpcKeep::Every, {}, *bytes})) return;
    // Recorded only once the buffer has taken the creation. Until a view is in this map, destroys
    // and calls on it are refused.
    r->viewOwners[m.viewId] = c.actor;
    broadcastBytes(*r, std::make_shared<const Bytes>(std::move(*bytes)), c.id);
}

void RoomService::onDestroy(Connection& c, const msg::Destroy& m) {
    Room* r = roomOf(c);
    if (!r) return refuse(c, "destroy outside a room");
    auto it = r->viewOwners.find(m.viewId);
    if (it == r->viewOwners.end() || it->second != c.actor)
        return refuse(c, "destroy of view " + std::to_string(m.viewId) + " it does not own");
    // The sender is left out because its phone has already removed the object itself.
    removeView(*r, m.viewId, c.id);
}

void RoomService::onRpc(Connection& c, const RpcView& m, Bytes& raw) {
    Room* r = roomOf(c);
    if (!r) return refuse(c, "remote call " + std::string(m.method) + " outside a room");
    // Scene views belong to the room; any member may call them. A player's view
    // takes calls only from its owner.
    const bool sceneView = m.viewId >= kFirstSceneView && m.viewId <= kLastSceneView;
    // An id nobody created has no owner entry and is refused just like another player's view.
    if (!sceneView) {
        auto it = r->viewOwners.find(m.viewId);
        if (it == r->viewOwners.end() || it->second != c.actor)
            return refuse(c, "remote call " + std::string(m.method) + " on view " + std::to_string(m.viewId) +
                                 " that it does not own");
    }
    // The call's own bytes become the arrival: nothing to encode or copy anew. The
    // texts of `m` may lie in them, so what is kept of them is taken first.
    const RpcTarget target = m.target;
    std::optional<RoomBuffer::Entry> kept;
    if (target == RpcTarget::AllBuffered)
        kept = RoomBuffer::Entry{m.viewId, c.actor, std::string(m.method), m.keep, std::string(m.keepKey), {}};
    if (!becomeRpcArrived(raw, c.actor))
        return refuse(c, "remote call " + std::string(m.method) + " over the wire limits once the sender is added");
    if (kept) {
        // A copy, because the same bytes are moved into the shared block below. When the buffer is
        // full the call is not sent live either.
        kept->message = raw;
        if (!buffer(c, *r, std::move(*kept))) return;
    }
    const auto shared = blocks_.make(std::move(raw));
    switch (target) {
    // Both go to the sender as well, so its own phone runs the call when it arrives, in the same
    // order as the others.
    case RpcTarget::AllBuffered:
    case RpcTarget::All: broadcastBytes(*r, shared, 0); break;
    case RpcTarget::Others: broadcastBytes(*r, shared, c.id); break;
    case RpcTarget::MasterClient:
        // The master client may be the sender, who then gets its own call back.
        if (Connection* master = memberWithActor(*r, r->masterActor)) sendBytes(*master, shared);
        break;
    }
}

void RoomService::onCloseConnection(Connection& c, const msg::CloseConnection& m) {
    Room* r = roomOf(c);
    if (!r || r->masterActor != c.actor) return refuse(c, "close a connection without being the master client");
    Connection* target = memberWithActor(*r, m.actor);
    // The master client cannot close itself this way; it has to leave or disconnect.
    if (!target || target == &c) return refuse(c, "close connection of actor " + std::to_string(m.actor));
    // The drop includes leaving the room, so the others hear of the player's objects and departure
    // in the usual way.
    drop(*target, kCauseClosedByMaster);
}

}  // namespace net
