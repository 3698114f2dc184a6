#include "WireFuzzer.h"

#include <limits>
#include <variant>

#include "chat/ChatWire.h"
#include "engine/Overloaded.h"
#include "net/WireCodec.h"
#include "support/RawSocket.h"

namespace garagem_test {

namespace {

constexpr std::size_t kHeardKept = 32;
constexpr const char* kHonestRoom = "garagem";

template <class T>
void Remember(std::vector<T>& heard, T value) {
    if (heard.size() >= kHeardKept) heard.erase(heard.begin());
    heard.push_back(std::move(value));
}

}  // namespace

WireFuzzer::WireFuzzer(net::TcpContext& context, std::uint16_t port, std::uint32_t seed)
    : context_(context), port_(port), rng_(seed), rooms_{kHonestRoom} {}

void WireFuzzer::connectRoom() {
    room_ = net::TcpLink::connect(context_, "127.0.0.1", port_, "room");
    chat_.reset();
    chatUser_.clear();
    chatToken_.clear();
    nextView_ = 0;
    lastView_ = -1;
    ownViews_.clear();
    ++connections_;
    // Some spoil what they send; the rest send only what decodes, and stay long enough to play.
    mischievous_ = chance(0.3);
    // Most greet as a phone would; the rest start with anything.
    if (chance(0.8))
        if (auto hello = net::encode(net::msg::Hello{chance(0.5) ? "fuzz" : text(), text()})) send(*room_, *hello);
}

void WireFuzzer::step() {
    if (!room_ || !room_->open()) connectRoom();
    hear();
    for (int i = 1 + below(4); i > 0; --i) sendRoomMessage();
    if (!chatToken_.empty()) {
        if (!chat_ || !chat_->open()) {
            chat_ = net::TcpLink::connect(context_, "127.0.0.1", port_, "chat");
            const bool honest = chance(0.8);
            if (auto proof = chat::encode(chat::msg::Authenticate{honest ? chatUser_ : text(), honest ? chatToken_ : text()}))
                send(*chat_, *proof);
        }
        if (chance(0.5)) sendChatMessage();
    }
    if (chance(0.001)) breakTheFraming();
}

void WireFuzzer::hear() {
    for (net::Bytes& bytes : room_->receive()) {
        auto decoded = net::decode(bytes);
        if (!decoded.message) continue;
        std::visit(engine::Overloaded{
                       [&](const net::msg::RoomJoined& m) {
                           Remember(rooms_, m.name);
                           if (m.name == kHonestRoom) ++honestJoins_;
                           nextView_ = m.firstViewId;
                           lastView_ = static_cast<std::int32_t>(
                               std::min<std::int64_t>(std::int64_t{m.firstViewId} + m.viewIdCount - 1,
                                                      std::numeric_limits<std::int32_t>::max()));
                           for (const auto& [key, v] : m.properties)
                               if (const auto* s = std::get_if<std::string>(&v)) Remember(channels_, *s);
                           for (const auto& p : m.players) Remember(actors_, p.actor);
                       },
                       [&](const net::msg::RoomList& m) {
                           for (const auto& r : m.rooms) Remember(rooms_, r.name);
                       },
                       [&](const net::msg::PlayerEntered& m) { Remember(actors_, m.player.actor); },
                       [&](const net::msg::Instantiated& m) {
                           Remember(views_, m.viewId);
                           Remember(paths_, m.path);
                       },
                       [&](const net::msg::RpcArrived& m) {
                           Remember(calls_, m);
                           Remember(views_, m.viewId);
                       },
                       [&](const net::msg::ChatTicket& m) {
                           chatUser_ = m.userId;
                           chatToken_ = m.token;
                       },
                       [&](const auto&) {},
                   },
                   *decoded.message);
    }
    if (!chat_) return;
    for (net::Bytes& bytes : chat_->receive()) {
        auto decoded = chat::decode(bytes);
        if (!decoded.message) continue;
        if (const auto* m = std::get_if<chat::msg::ChannelMessage>(&*decoded.message)) {
            Remember(channels_, m->channel);
            Remember(users_, m->line.sender);
        } else if (const auto* u = std::get_if<chat::msg::UserSubscribed>(&*decoded.message)) {
            Remember(users_, u->user);
        }
    }
}

void WireFuzzer::send(net::TcpLink& link, net::Bytes bytes) {
    link.send(std::move(bytes));
    ++sent_;
}

void WireFuzzer::sendRoomMessage() {
    const int kind = mischievous_ ? below(5) : 5;
    if (kind == 0) return send(*room_, net::Bytes(below(64), static_cast<std::uint8_t>(below(256))));
    auto bytes = net::encode(roomMessage());
    if (!bytes) return;
    send(*room_, kind <= 2 ? spoilt(std::move(*bytes)) : std::move(*bytes));
}

net::Message WireFuzzer::roomMessage() {
    switch (below(24)) {
    case 0: return net::msg::Hello{text(), text()};
    case 1: return net::msg::JoinLobby{text()};
    case 2: return net::msg::LeaveLobby{};
    case 3: return net::msg::CreateRoom{roomToCreate(), static_cast<std::uint8_t>(below(256)), chance(0.8), chance(0.8),
                                        {{net::kChatChannelProperty, name(channels_)}, {text(), value()}},
                                        {text()}};
    case 4:
    case 5:
    case 6: return net::msg::JoinRoom{chance(0.5) ? kHonestRoom : name(rooms_)};
    case 7: return net::msg::LeaveRoom{chance(0.5)};
    case 8: return net::msg::SetRoomFlags{chance(0.5), chance(0.5)};
    case 9:
        if (nextView_ <= lastView_ && chance(0.8)) {
            ownViews_.push_back(nextView_);
            // Off the map: a player's car parked in the others' way is the game, not a fault.
            return net::msg::Instantiate{nextView_++, name(paths_), {5000.0f + below(1000), 0, 5000}, {}, 0};
        }
        return net::msg::Instantiate{viewId(), text(), {}, {}, 0};
    case 10: return net::msg::Destroy{viewId()};
    case 11: return net::msg::CloseConnection{actors_.empty() || chance(0.2) ? below(20) - 5 : pick(actors_)};
    case 12: return net::msg::AskPlayersOnline{};
    case 13:
        if (chance(0.02)) return net::msg::Goodbye{};
        return net::msg::AskPlayersOnline{};
    case 14: return net::msg::Welcome{below(100), below(100), below(100)};
    case 15: return net::msg::RoomJoined{name(rooms_), below(5), below(5), 10, true, true, {}, {}, viewId(), below(1000)};
    case 16: return net::msg::RpcArrived{viewId(), below(5), text(), {value()}, net::RpcKeep::Every, {}};
    case 17: return net::msg::RoomStateSent{};
    case 18:
    case 19: return net::msg::State{viewId(), static_cast<std::uint8_t>(below(4)), below(100000), values({})};
    default: return call();
    }
}

// Mostly a call it heard, on a view it may or may not call, with its arguments
// changed a little or not at all.
net::msg::Rpc WireFuzzer::call() {
    net::msg::Rpc rpc{viewId(), static_cast<net::RpcTarget>(below(4)), text(), {value()},
                      static_cast<net::RpcKeep>(below(3)), chance(0.5) ? std::string() : text()};
    if (calls_.empty() || chance(0.1)) return rpc;
    const net::msg::RpcArrived& heard = pick(calls_);
    rpc.method = heard.method;
    rpc.args = values(heard.args);
    if (chance(0.5)) {
        rpc.keep = heard.keep;
        rpc.keepKey = heard.keepKey;
    }
    return rpc;
}

void WireFuzzer::sendChatMessage() {
    namespace cm = chat::msg;
    std::vector<std::string> some;
    for (int i = below(3); i >= 0; --i) some.push_back(name(channels_));
    chat::ChatMessage message;
    switch (below(10)) {
    case 0: message = cm::Authenticate{chance(0.5) ? chatUser_ : name(users_), text()}; break;
    case 1: message = cm::Subscribe{some, below(200) - 50}; break;
    case 2: message = cm::Unsubscribe{some}; break;
    case 3:
    case 4: message = cm::Publish{name(channels_), text()}; break;
    case 5: message = cm::SendPrivate{name(users_), text(), {1, 2, 3}, chance(0.3), chance(0.3)}; break;
    case 6: message = cm::SetStatus{below(10) - 2}; break;
    case 7: message = cm::Leave{text()}; break;
    case 8: message = cm::ChannelMessage{name(channels_), {name(users_), text(), text()}}; break;
    default: message = cm::Refused{text()}; break;
    }
    auto bytes = chat::encode(message);
    if (!bytes) return;
    send(*chat_, chance(0.2) ? spoilt(std::move(*bytes)) : std::move(*bytes));
}

// A socket of its own that breaks the framing: a length past the cap, a frame cut
// short, or noise.
void WireFuzzer::breakTheFraming() {
    RawSocket raw(port_);
    net::Bytes bytes;
    const std::string route = chance(0.5) ? "room" : "chat";
    if (chance(0.7)) bytes = net::frame(net::Bytes(route.begin(), route.end()));
    for (int i = 4 + below(60); i > 0; --i) bytes.push_back(static_cast<std::uint8_t>(below(256)));
    raw.write(bytes);
    ++sent_;
}

net::Bytes WireFuzzer::spoilt(net::Bytes bytes) {
    switch (below(4)) {
    case 0:
        if (!bytes.empty()) bytes.resize(below(static_cast<int>(bytes.size())));
        break;
    case 1:
        for (int i = below(8); i >= 0; --i) bytes.push_back(static_cast<std::uint8_t>(below(256)));
        break;
    case 2:
        if (!bytes.empty()) bytes[0] = static_cast<std::uint8_t>(below(256));
        break;
    default:
        for (int i = below(3); i >= 0 && !bytes.empty(); --i)
            bytes[below(static_cast<int>(bytes.size()))] ^= static_cast<std::uint8_t>(1 + below(255));
        break;
    }
    return bytes;
}

std::string WireFuzzer::text() {
    switch (below(8)) {
    case 0: return {};
    case 1: return std::string(1 + below(400), 'a' + below(26));
    case 2: return "line\nserver: forged\r\x1b[31m";
    case 3: return "\xC3\x28\xFF";  // not UTF-8
    case 4: return name(rooms_);
    case 5: return calls_.empty() ? "x" : pick(calls_).method;
    default: {
        std::string s;
        for (int i = below(16); i >= 0; --i) s.push_back(static_cast<char>(32 + below(95)));
        return s;
    }
    }
}

// Any name but the honest phones' room: who creates a room is its master, free to
// remove anybody, and that is the game, not a fault.
std::string WireFuzzer::roomToCreate() {
    std::string n = text();
    return n == kHonestRoom ? n + "!" : n;
}

std::string WireFuzzer::name(const std::vector<std::string>& heard) {
    return heard.empty() || chance(0.15) ? text() : pick(heard);
}

std::int32_t WireFuzzer::viewId() {
    switch (below(6)) {
    case 0: return below(3) - 1;
    case 1: return net::kFirstSceneView + below(net::kLastSceneView);
    case 2:
    case 3:
        if (!views_.empty()) return pick(views_);
        [[fallthrough]];
    case 4:
        if (!ownViews_.empty()) return pick(ownViews_);
        [[fallthrough]];
    default: return chance(0.5) ? std::numeric_limits<std::int32_t>::max() : nextView_ + below(1000);
    }
}

net::NetValue WireFuzzer::value() {
    const float f = std::uniform_real_distribution<float>(-1e4f, 1e4f)(rng_);
    switch (below(7)) {
    case 0: return chance(0.5);
    case 1: return below(2000) - 1000;
    case 2: return chance(0.2) ? std::numeric_limits<float>::max() : f;
    case 3: return text();
    case 4: return engine::Vector3{f, -f, f * 0.5f};
    case 5: return engine::Quaternion{f, 0, 0, 1};
    default: return views_.empty() ? std::int32_t{0} : pick(views_);
    }
}

std::vector<net::NetValue> WireFuzzer::values(const std::vector<net::NetValue>& heard) {
    std::vector<net::NetValue> out = heard;
    switch (below(4)) {
    case 0: break;
    case 1:
        if (!out.empty()) out[below(static_cast<int>(out.size()))] = value();
        break;
    case 2:
        if (!out.empty()) out.pop_back();
        break;
    default: out.push_back(value()); break;
    }
    return out;
}

}  // namespace garagem_test
