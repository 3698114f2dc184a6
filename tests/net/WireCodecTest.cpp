// Every message kind through the codec: exact sizes and bytes, what encode
// refuses, and the ways a peer's bytes can be wrong.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "net/Messages.h"
#include "net/WireCodec.h"

namespace {

using net::Bytes;
using net::Message;
using net::NetValue;
using net::WireLimits;
namespace msg = net::msg;

// The tests below share these finite sample values, because the codec refuses NaN and infinity.
// representatives() builds one valid message per kind from them, and the round-trip, truncation
// and mutation tests all start from that list. A new message kind therefore needs an entry there
// before those tests cover it.
const engine::Vector3 kPosition{1.5f, -2.0f, 30.25f};
const engine::Quaternion kRotation{0.0f, 0.7071068f, 0.0f, 0.7071068f};
const std::string kSala = "Sala do Z\xC3\xA9";  // 11 bytes
const std::string kMudarCor = "MudarCorCarroNetwork";

// Sets only the name and leaves the other fields at their defaults. Such a room encodes to 9 bytes
// plus its name: 2 for the name's length, 5 for two counts and three flags, 2 for an empty
// property list.
net::RoomListing listing(std::string name) {
    net::RoomListing room;
    room.name = std::move(name);
    return room;
}

// Names a message by its variant index, which is also the first byte it has on the wire, so a
// failure can be matched to a dump of the bytes.
std::string trace(const Message& message) { return "message kind " + std::to_string(message.index()); }

// A refused message fails the test without stopping it and comes back as an empty buffer, so a
// caller that reads particular bytes has to check the size first.
Bytes encoded(const Message& message) {
    const auto bytes = net::encode(message);
    EXPECT_TRUE(bytes) << trace(message);
    return bytes.value_or(Bytes{});
}

struct SizedMessage {
    Message message;
    std::size_t bytes;
};

// One representative of every kind, with the size its layout gives: 1 kind
// byte, then 1 per bool/uint8/enum, 4 per int32/float, 2 + bytes per text,
// 2 per list count, 1 tag byte per value.
std::vector<SizedMessage> representatives() {
    // Each property costs its key as text plus a tagged value. "mapa" takes (2 + 4) + (1 + 2 + 8)
    // = 17 bytes and "tempo" takes (2 + 5) + (1 + 4) = 12, the two terms used in the CreateRoom
    // size.
    const net::Properties sala = {{"mapa", std::string("MapaNovo")}, {"tempo", std::int32_t{90}}};
    // With their tag bytes these take 13, 5, 5 and 5 bytes.
    const std::vector<NetValue> corArgs = {engine::Vector3{1, 0, 0}, 0.5f, 0.25f, std::int32_t{3}};
    // With their tag bytes these take 2, 7 and 17 bytes, so with corArgs and stateValues every
    // value type used in this file is sent at least once.
    const std::vector<NetValue> otherArgs = {true, std::string("azul"), kRotation};
    const std::vector<NetValue> stateValues = {kPosition, kRotation, 0.5f, std::int32_t{2}};
    const net::RoomListing open{kSala, 3, 10, true, true, false, {{"mapa", std::string("MapaNovo")}}};
    // A listing with no properties still spends 2 bytes on their count, hence 7 + 5 + 2.
    const net::RoomListing gone{"Velha", 0, 0, false, false, true, {}};
    // Sizes are left as sums in field order, so a mismatch can be traced to one field. The Rpc
    // entry reads kind 1, viewId 4, target 1, method 22, argument count 2, arguments 13 + 5 + 5 +
    // 5, keep 1 and key 3, which makes 62 bytes.
    return {
        {msg::Hello{"Z\xC3\xA9", "1.4.2"}, 1 + 5 + 7},
        {msg::JoinLobby{"garagem-br"}, 1 + 12},
        {msg::LeaveLobby{}, 1},
        {msg::CreateRoom{kSala, 10, true, false, sala, {"mapa"}}, 1 + 13 + 1 + 2 + (2 + 17 + 12) + (2 + 6)},
        {msg::JoinRoom{kSala}, 1 + 13},
        {msg::LeaveRoom{true}, 1 + 1},
        {msg::SetRoomFlags{false, true}, 1 + 2},
        {msg::Instantiate{1001, "Carros/Fusca", kPosition, kRotation, 2}, 1 + 4 + 14 + 12 + 16 + 1},
        {msg::Destroy{1001}, 1 + 4},
        {msg::Rpc{1001, net::RpcTarget::AllBuffered, kMudarCor, corArgs, net::RpcKeep::Latest, "3"},
         1 + 4 + 1 + 22 + 2 + 13 + 5 + 5 + 5 + 1 + 3},
        {msg::CloseConnection{3}, 1 + 4},
        {msg::Goodbye{}, 1},
        {msg::Welcome{42, 1000, 10000}, 1 + 4 + 4 + 4},
        {msg::LobbyJoined{"garagem-br"}, 1 + 12},
        {msg::RoomList{{open, gone}}, 1 + 2 + (13 + 5 + 2 + 17) + (7 + 5 + 2)},
        {msg::RoomJoined{kSala, 2, 1, 10, true, true, {sala[0]}, {{1, "Z\xC3\xA9"}, {2, "Ana"}}, 2000, 1000},
         1 + 13 + 4 + 4 + 3 + (2 + 17) + (2 + 9 + 9) + 4 + 4},
        {msg::JoinFailed{net::JoinFailure::RoomFull, kSala}, 1 + 1 + 13},
        {msg::PlayerEntered{{2, "Ana"}}, 1 + 4 + 5},
        {msg::PlayerLeft{2}, 1 + 4},
        {msg::MasterChanged{-7}, 1 + 4},
        {msg::RoomFlagsChanged{true, false}, 1 + 2},
        {msg::Instantiated{1001, 2, "Carros/Fusca", kPosition, kRotation}, 1 + 4 + 4 + 14 + 12 + 16},
        {msg::Destroyed{1001}, 1 + 4},
        {msg::RpcArrived{1001, 2, kMudarCor, otherArgs, net::RpcKeep::Toggle, ""}, 1 + 4 + 4 + 22 + 2 + 2 + 7 + 17 + 1 + 2},
        {msg::LeftRoom{}, 1},
        {msg::Disconnected{"servidor cheio"}, 1 + 16},
        {msg::ChatTicket{"abc123", "17"}, 1 + 8 + 4},
        {msg::AskPlayersOnline{}, 1},
        {msg::PlayersOnline{42}, 1 + 4},
        {msg::State{1001, 2, -123456, stateValues}, 1 + 4 + 1 + 4 + 2 + 13 + 17 + 5 + 5},
        {msg::StateArrived{1001, 0, 123456, stateValues}, 1 + 4 + 1 + 4 + 2 + 13 + 17 + 5 + 5},
        {msg::StreamRate{15}, 1 + 4},
        {msg::RoomStateSent{}, 1},
    };
}

TEST(WireCodec, EveryKindRoundTripsAtItsExactSize) {
    // A set, so listing one kind twice cannot hide that another is absent from the list.
    std::set<std::size_t> kinds;
    for (const auto& [message, size] : representatives()) {
        SCOPED_TRACE(trace(message));
        kinds.insert(message.index());
        const auto bytes = encoded(message);
        // This has to be fatal: a refused message leaves an empty buffer, and front() on the next
        // line needs at least one byte.
        ASSERT_EQ(bytes.size(), size);
        // The kind byte is the alternative's position in the variant, so reordering the
        // alternatives or inserting one in the middle changes the wire format for every kind after
        // it.
        EXPECT_EQ(bytes.front(), message.index());
        const auto decoded = net::decode(bytes);
        ASSERT_TRUE(decoded.message) << decoded.error;
        EXPECT_EQ(*decoded.message, message);
        EXPECT_TRUE(decoded.error.empty());
    }
    // The expected count comes from the variant itself, so adding a kind without a representative
    // fails here.
    EXPECT_EQ(kinds.size(), std::variant_size_v<Message>) << "a message kind has no round trip here";
}

// A round trip would still pass if encode and decode shared the same mistake, such as a swapped
// byte order. Literal bytes pin the layout independently of both.
TEST(WireCodec, SmallMessagesHaveTheseExactBytes) {
    struct Case {
        Message message;
        Bytes bytes;
    };
    // Numbers go low byte first: -2 is FE FF FF FF, 1.0f is 00 00 80 3F, and 0x12345678 starts
    // with 78. The rows also fix the enum values on the wire, with Others as 2, Latest as 1 and
    // NameTaken as 4, and the value tags, with bool as 0, int32 as 1 and float as 2.
    const std::vector<Case> cases = {
        {msg::Rpc{7, net::RpcTarget::Others, "a", {std::int32_t{1}}, net::RpcKeep::Latest, "k"},
         {0x09, 0x07, 0x00, 0x00, 0x00, 0x02, 0x01, 0x00, 'a', 0x01, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00,
          'k'}},
        {msg::RpcArrived{1, -2, "", {1.0f, false}, net::RpcKeep::Every, ""},
         {0x17, 0x01, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x02, 0x00, 0x02, 0x00, 0x00, 0x80, 0x3F,
          0x00, 0x00, 0x00, 0x00, 0x00}},
        {msg::JoinFailed{net::JoinFailure::NameTaken, "x"}, {0x10, 0x04, 0x01, 0x00, 'x'}},
        {msg::Destroy{0x12345678}, {0x08, 0x78, 0x56, 0x34, 0x12}},
        {msg::Goodbye{}, {0x0B}},
    };
    for (const auto& [message, bytes] : cases) {
        SCOPED_TRACE(trace(message));
        EXPECT_EQ(net::encode(message), bytes);
        // Compares an optional with a message, so a decode that yields nothing counts as unequal
        // and fails without being dereferenced.
        EXPECT_EQ(net::decode(bytes).message, message);
    }
}

// No field is optional at the end of a message, so a proper prefix can never be a shorter valid
// message. Adding an optional trailing field would break this rule.
TEST(WireCodec, EveryTruncationOfAValidMessageIsDropped) {
    for (const auto& [message, size] : representatives()) {
        const auto bytes = encoded(message);
        // Starts at 0 to include the empty buffer, and stops one short of the full size because
        // the whole message is valid.
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            SCOPED_TRACE(trace(message) + " cut to " + std::to_string(length) + " bytes");
            const auto decoded = net::decode(std::span(bytes).first(length));
            EXPECT_FALSE(decoded.message);
            EXPECT_FALSE(decoded.error.empty());
        }
    }
}

// Overwrites without growing: `at` plus the number of values must stay within the buffer. The
// buffer is taken by value, so one valid message can serve as the base for many broken ones.
Bytes with(Bytes bytes, std::size_t at, std::initializer_list<std::uint8_t> values) {
    std::copy(values.begin(), values.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return bytes;
}

// Works on its own copy too, and grows it. Used where the valid part must stay intact and only the
// tail is wrong.
Bytes plus(Bytes bytes, std::initializer_list<std::uint8_t> tail) {
    bytes.insert(bytes.end(), tail);
    return bytes;
}

// A JoinLobby whose text announces `length` bytes and carries `body`.
Bytes joinLobby(std::uint16_t length, const std::string& body) {
    // One kind byte, two length bytes, then the body. The announced length is never compared with
    // the body here, which lets a row announce 10 bytes and carry 3.
    Bytes bytes(3 + body.size());
    bytes[0] = 0x01;
    // The cast keeps the low byte and the next line stores the high one: 4097 is 0x1001, sent as
    // 01 10.
    bytes[1] = static_cast<std::uint8_t>(length);
    bytes[2] = static_cast<std::uint8_t>(length >> 8);
    std::copy(body.begin(), body.end(), bytes.begin() + 3);
    return bytes;
}

TEST(WireCodec, MalformedInputIsDroppedWithItsReason) {
    // Offsets: kind 0, viewId 1-4, target 5, method length 6-7, 'a' 8, count 9-10, tag 11, value 12-15,
    // keep 16, key length 17-18.
    const Bytes rpc = encoded(msg::Rpc{7, net::RpcTarget::Others, "a", {std::int32_t{1}}, net::RpcKeep::Every, ""});
    // Offsets: kind 0, viewId 1-4, path length 5-6, 'p' 7, position.x 8-11.
    const Bytes instantiate = encoded(msg::Instantiate{1, "p", kPosition, kRotation, 0});
    // Offsets: kind 0, count 1-2, name length 3-4, 'a' 5, counts 6-7, isOpen 8.
    const Bytes roomList = encoded(msg::RoomList{{listing("a")}});
    // The failure code sits at byte 1, right after the kind, and that is the byte the join failure
    // rows replace.
    const Bytes joinFailed = encoded(msg::JoinFailed{net::JoinFailure::RoomFull, "x"});

    struct Case {
        const char* what;
        Bytes bytes;
        const char* reason;
    };
    // Rows differ in which check must speak first. A count of 33 in the 19-byte rpc is reported as
    // over the cap, not as too long for the buffer, while 32 passes the cap and fails because only
    // bytes 11 to 18, 8 in all, remain. The 4097-byte text really carries its 4097 letters, so
    // only the cap can refuse it. The oversized message starts with Goodbye's kind byte, yet must
    // be reported for its size and not for trailing bytes.
    const std::vector<Case> cases = {
        {"empty", {}, "empty message"},
        {"kind one past the last", {static_cast<std::uint8_t>(std::variant_size_v<Message>)}, "unknown message kind 33"},
        {"kind 255", {0xFF, 0x00}, "unknown message kind 255"},
        {"bool 2", {0x05, 0x02}, "LeaveRoom: bool byte 2 at byte 1"},
        {"bool 0xFF in a listed room", with(roomList, 8, {0xFF}), "RoomList: bool byte 255 at byte 8"},
        {"rpc target 4", with(rpc, 5, {0x04}), "Rpc: rpc target 4 at byte 5"},
        {"keep policy 3", with(rpc, 16, {0x03}), "Rpc: keep policy 3 at byte 16"},
        {"keep key longer than the message", with(rpc, 17, {0x05, 0x00}), "Rpc: truncated"},
        {"join failure 0", with(joinFailed, 1, {0x00}), "JoinFailed: join failure 0"},
        {"join failure 7", with(joinFailed, 1, {0x07}), "JoinFailed: join failure 7"},
        {"value tag 6", with(rpc, 11, {0x06}), "Rpc: value tag 6 at byte 11"},
        {"args over their cap", with(rpc, 9, {33, 0}), "33 entries, over the cap of 32"},
        {"huge count", with(rpc, 9, {0xFF, 0xFF}), "65535 entries, over the cap of 32"},
        {"count under the cap in few bytes", with(rpc, 9, {32, 0}), "32 entries cannot fit in 8 bytes"},
        {"thousand rooms in a few bytes", plus({0x0E, 0xE8, 0x03}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
         "1000 entries cannot fit in 10 bytes"},
        {"text over its cap", joinLobby(4097, std::string(4097, 'a')), "text of 4097 bytes, over the cap of 4096"},
        {"text longer than the message", joinLobby(10, "abc"), "JoinLobby: truncated"},
        {"UTF-8 bad continuation", joinLobby(2, "\xC3\x28"), "not UTF-8"},
        {"UTF-8 overlong slash", joinLobby(2, "\xC0\xAF"), "not UTF-8"},
        {"UTF-8 surrogate", joinLobby(3, "\xED\xA0\x80"), "not UTF-8"},
        {"UTF-8 past U+10FFFF", joinLobby(4, "\xF4\x90\x80\x80"), "not UTF-8"},
        {"UTF-8 cut sequence", joinLobby(2, "\xE2\x82"), "not UTF-8"},
        {"UTF-8 stray continuation", joinLobby(1, "\x80"), "not UTF-8"},
        // Plain ASCII is read eight bytes at a time: bad bytes just past, across and inside such a run.
        {"UTF-8 stray continuation after eight letters", joinLobby(9, "abcdefgh\x80"), "not UTF-8"},
        {"UTF-8 cut sequence across eight bytes", joinLobby(9, "abcdefg\xE2\x82"), "not UTF-8"},
        {"UTF-8 bad byte among sixteen", joinLobby(17, "abcdefghijk\xFFmnopq"), "not UTF-8"},
        {"NaN position", with(instantiate, 8, {0x00, 0x00, 0xC0, 0x7F}), "Instantiate: float that is not finite"},
        {"infinite position", with(instantiate, 8, {0x00, 0x00, 0x80, 0x7F}), "float that is not finite"},
        {"negative infinity argument", with(rpc, 11, {0x02, 0x00, 0x00, 0x80, 0xFF}),
         "Rpc: float that is not finite at byte 12"},
        {"trailing byte", {0x0B, 0x00}, "Goodbye: 1 trailing bytes"},
        {"trailing bytes after arguments", plus(rpc, {0x01, 0x02}), "Rpc: 2 trailing bytes at byte 19"},
        {"message over its cap", Bytes(WireLimits::kMaxMessageBytes + 1, 0x0B), "over the cap of 65536"},
    };
    for (const auto& [what, bytes, reason] : cases) {
        SCOPED_TRACE(what);
        const auto decoded = net::decode(bytes);
        EXPECT_FALSE(decoded.message);
        // Looks for the reason anywhere in the error, so a row can give just the part that
        // matters. Rewording the decoder's errors means updating these rows.
        EXPECT_NE(decoded.error.find(reason), std::string::npos) << decoded.error;
    }
}

// A room list of exactly `total` encoded bytes: each room is 9 bytes plus its name.
msg::RoomList roomListOfSize(std::size_t total) {
    msg::RoomList list;
    // The 3 bytes are the kind and the room count.
    std::size_t left = total - 3;
    while (left > 0) {
        // Names stop at 4000 to stay under the 4096 text cap. For 65536 bytes, 65533 are left
        // after the header: sixteen rooms of 4009 bytes take 64144, and a last room with a
        // 1380-letter name takes the other 1389. The subtraction is unsigned, so `total` must
        // never leave a remainder of 1 to 8 bytes for the last room.
        const std::size_t name = std::min<std::size_t>(4000, left - 9);
        list.rooms.push_back(listing(std::string(name, 's')));
        left -= 9 + name;
    }
    return list;
}

TEST(WireCodec, EncodeRefusesWhatIsOverACapAndKeepsWhatIsAtIt) {
    const auto args = [](std::size_t n) { return std::vector<NetValue>(n, std::int32_t{1}); };
    // Numbers the keys, so the entries at the cap have 32 different names.
    const auto properties = [](std::size_t n) {
        net::Properties entries;
        for (std::size_t i = 0; i < n; ++i) entries.emplace_back(std::to_string(i), true);
        return entries;
    };
    const auto keys = [](std::size_t n) { return std::vector<std::string>(n, "k"); };
    // One-letter names keep these lists small: 1025 rooms of 10 bytes come to 10253 with the
    // header, far below the message cap, so only the room count can be what refuses them.
    const auto rooms = [](std::size_t n) { return std::vector<net::RoomListing>(n, listing("r")); };
    // At 7 bytes each, 1025 players also stay far below the message cap, leaving the player count
    // as the reason for refusal.
    const auto players = [](std::size_t n) { return std::vector<net::PlayerInfo>(n, net::PlayerInfo{1, "p"}); };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();

    struct Case {
        const char* what;
        Message message;
        bool encodes;
    };
    // The casts build enum values that have no place on the wire, the same 4, 3 and 0 that decode
    // refuses, so both directions hold one rule. The long nickname splits its literal after \xA7
    // because a hex escape takes in every hex digit that follows, and the "a" of "alves" would
    // join it. In "Jo\xE3o" the byte E3 opens a three-byte sequence that "o" cannot continue.
    const std::vector<Case> cases = {
        {"text at its cap", msg::JoinLobby{std::string(4096, 'a')}, true},
        {"text over its cap", msg::JoinLobby{std::string(4097, 'a')}, false},
        {"text argument over its cap", msg::Rpc{1, net::RpcTarget::All, "m", {std::string(4097, 'a')}, net::RpcKeep::Every, ""}, false},
        {"args at their cap", msg::Rpc{1, net::RpcTarget::All, "m", args(32), net::RpcKeep::Every, ""}, true},
        {"args over their cap", msg::RpcArrived{1, 2, "m", args(33), net::RpcKeep::Every, ""}, false},
        {"properties at their cap", msg::CreateRoom{"s", 4, true, true, properties(32), {}}, true},
        {"properties over their cap", msg::CreateRoom{"s", 4, true, true, properties(33), {}}, false},
        {"lobby keys over their cap", msg::CreateRoom{"s", 4, true, true, {}, keys(33)}, false},
        {"lobby properties of a listed room over their cap",
         msg::RoomList{{net::RoomListing{"s", 1, 4, true, true, false, properties(33)}}}, false},
        {"rooms at their cap", msg::RoomList{rooms(1024)}, true},
        {"rooms over their cap", msg::RoomList{rooms(1025)}, false},
        {"players over their cap", msg::RoomJoined{"s", 1, 1, 4, true, true, {}, players(1025), 0, 0}, false},
        {"message at its cap", roomListOfSize(WireLimits::kMaxMessageBytes), true},
        {"message over its cap", roomListOfSize(WireLimits::kMaxMessageBytes + 1), false},
        {"nickname not UTF-8", msg::Hello{"Jo\xE3o", "1.0"}, false},
        {"long nickname with accents and a car", msg::Hello{"Joaquim Gon\xC3\xA7" "alves \xF0\x9F\x9A\x97 s\xC3\xA3" "o", "1.0"}, true},
        {"NaN position", msg::Instantiate{1, "p", {nan, 0, 0}, kRotation, 0}, false},
        {"infinite argument", msg::Rpc{1, net::RpcTarget::All, "m", {-infinity}, net::RpcKeep::Every, ""}, false},
        {"unknown rpc target", msg::Rpc{1, static_cast<net::RpcTarget>(4), "m", {}, net::RpcKeep::Every, ""}, false},
        {"unknown keep policy", msg::Rpc{1, net::RpcTarget::AllBuffered, "m", {}, static_cast<net::RpcKeep>(3), ""}, false},
        {"keep key over its cap", msg::Rpc{1, net::RpcTarget::AllBuffered, "m", {}, net::RpcKeep::Latest, std::string(4097, 'k')},
         false},
        {"unknown join failure", msg::JoinFailed{static_cast<net::JoinFailure>(0), "s"}, false},
    };
    for (const auto& [what, message, encodes] : cases) {
        SCOPED_TRACE(what);
        const auto bytes = net::encode(message);
        // Fatal, because the lines below dereference the result.
        ASSERT_EQ(bytes.has_value(), encodes);
        if (!encodes) continue;
        EXPECT_LE(bytes->size(), WireLimits::kMaxMessageBytes);
        EXPECT_EQ(net::decode(*bytes).message, message);
    }
    // The loop only proves that this list is within the cap. This proves that it sits exactly on
    // it, which makes the row one byte larger a true test of the boundary.
    EXPECT_EQ(net::encode(roomListOfSize(WireLimits::kMaxMessageBytes))->size(), WireLimits::kMaxMessageBytes);
}

// The service turns a call into what its receivers get from the call's own bytes.
TEST(WireCodec, ACallBecomesTheArrivalItsReceiversGet) {
    // Leaves 200 bytes for everything but the letters. The 65336 letters go into seventeen texts
    // at 3 bytes of tag and length each, and the rest of the call takes 14, for 65401 bytes in
    // all. The arrival still fits after growing.
    const std::size_t roomLeft = WireLimits::kMaxMessageBytes - 200;
    std::vector<NetValue> big;
    for (std::size_t left = roomLeft; left > 0;) {
        const std::size_t text = std::min<std::size_t>(left, 4000);
        big.emplace_back(std::string(text, 't'));
        left -= text;
    }
    // The calls vary what lies around the replaced target byte: a negative viewId, no arguments, a
    // keep key, accented text and a nearly full message.
    const std::vector<msg::Rpc> calls = {
        {7, net::RpcTarget::Others, kMudarCor, {kPosition, 0.5f, 0.75f}, net::RpcKeep::Every, ""},
        {-3, net::RpcTarget::AllBuffered, "m", {}, net::RpcKeep::Latest, "porta"},
        {123456789, net::RpcTarget::MasterClient, kSala, {true, std::int32_t{-1}, std::string("x")}, net::RpcKeep::Toggle, kSala},
        {1, net::RpcTarget::All, "m", big, net::RpcKeep::Every, ""},
    };
    for (const std::int32_t sender : {1, 42, std::numeric_limits<std::int32_t>::max()}) {
        for (const msg::Rpc& call : calls) {
            SCOPED_TRACE(call.method.substr(0, 20) + " from " + std::to_string(sender));
            // Not const, since becomeRpcArrived() rewrites this buffer in place.
            auto sent = net::encode(call);
            ASSERT_TRUE(sent);
            // The expected bytes come from encoding the arrival afresh, so the in-place rewrite
            // must match the ordinary encoder byte for byte. The target's 1 byte gives way to the
            // sender's 4, making an arrival 3 bytes longer than its call.
            const auto expected = net::encode(msg::RpcArrived{call.viewId, sender, call.method, call.args, call.keep, call.keepKey});
            EXPECT_TRUE(net::becomeRpcArrived(*sent, sender));
            EXPECT_EQ(sent, expected);
        }
    }
    // A call at the cap has no room left for its sender.
    std::vector<NetValue> atCap = big;
    // Measures the free space instead of assuming it: here 65536 - 65401 = 135 bytes.
    const std::size_t under = WireLimits::kMaxMessageBytes - net::encode(msg::Rpc{1, net::RpcTarget::All, "m", atCap, net::RpcKeep::Every, ""})->size();
    // The new argument spends 3 bytes on its tag and text length, so 132 letters fill the 135
    // bytes exactly. It is the eighteenth argument, still under the cap of 32.
    atCap.emplace_back(std::string(under - 3, 'u'));
    auto full = net::encode(msg::Rpc{1, net::RpcTarget::All, "m", atCap, net::RpcKeep::Every, ""});
    ASSERT_TRUE(full);
    ASSERT_EQ(full->size(), WireLimits::kMaxMessageBytes);
    // Copied beforehand so that a refusal which had already changed part of the buffer would show.
    const net::Bytes atCapSent = *full;
    // Swapping target for sender would need 65539 bytes, over the cap.
    EXPECT_FALSE(net::becomeRpcArrived(*full, 1));
    EXPECT_EQ(*full, atCapSent) << "a call refused is left as it was";
    auto destroy = net::encode(msg::Destroy{7});
    EXPECT_FALSE(net::becomeRpcArrived(*destroy, 1)) << "only a call becomes an arrival";
}

// Whatever decodes must encode to the very same bytes: the layout has one
// spelling per message, so anything else slipped past a check.
void expectDroppedOrCanonical(const Bytes& bytes) {
    const auto decoded = net::decode(bytes);
    if (!decoded.message) {
        EXPECT_FALSE(decoded.error.empty());
        return;
    }
    // If encode refuses what decode accepted, the empty result differs from the bytes and fails as
    // well, so decode may not be laxer than encode.
    EXPECT_EQ(net::encode(*decoded.message), bytes);
}

TEST(WireCodec, RandomBytesAreDroppedOrDecodeCanonically) {
    // A fixed seed gives the same sequence on every run, so a failure can be repeated.
    std::mt19937 random(0x6A7A6E);
    for (int i = 0; i < 20000; ++i) {
        // Lengths run from 0 to 300, the empty message included.
        Bytes bytes(random() % 301);
        for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
        // Most bytes name no kind; aim three buffers in four at a real one.
        if (!bytes.empty() && i % 4 != 0) bytes[0] = static_cast<std::uint8_t>(random() % std::variant_size_v<Message>);
        expectDroppedOrCanonical(bytes);
    }
    for (const auto& [message, size] : representatives()) {
        SCOPED_TRACE(trace(message));
        const auto valid = encoded(message);
        // Changing one byte of a valid message gets past the kind byte and into deep fields, which
        // random buffers seldom reach. The new byte may equal the old one or give another valid
        // message, and both are accepted as long as they encode back the same.
        for (int i = 0; i < 500; ++i) {
            auto mutated = valid;
            mutated[random() % mutated.size()] = static_cast<std::uint8_t>(random());
            expectDroppedOrCanonical(mutated);
        }
    }
}

// The service routes calls from viewRpc() alone: it must take exactly what
// decode() takes as a call, and read the same fields from it.
void expectReadLikeTheDecoder(const Bytes& bytes) {
    const auto view = net::viewRpc(bytes);
    const auto decoded = net::decode(bytes);
    // Stays null both when decoding fails and when the message is of another kind, so in either
    // case viewRpc() must return nothing.
    const auto* call = decoded.message ? std::get_if<msg::Rpc>(&*decoded.message) : nullptr;
    // Fatal only for this helper: it returns here before touching a missing view, and the calling
    // test goes on with its next buffer.
    ASSERT_EQ(view.has_value(), call != nullptr) << decoded.error;
    if (!call) return;
    // Only the fields in the view are compared. The arguments are still checked indirectly,
    // because a bad one makes decode() refuse the whole call and viewRpc() must then refuse it
    // too.
    EXPECT_EQ(view->viewId, call->viewId);
    EXPECT_EQ(view->target, call->target);
    EXPECT_EQ(view->method, call->method);
    EXPECT_EQ(view->keep, call->keep);
    EXPECT_EQ(view->keepKey, call->keepKey);
}

TEST(WireCodec, ACallReadInPlaceIsTheCallTheDecoderMakes) {
    const std::vector<msg::Rpc> calls = {
        {7, net::RpcTarget::Others, kMudarCor, {kPosition, 0.5f, 0.75f}, net::RpcKeep::Every, ""},
        {-3, net::RpcTarget::AllBuffered, "m", {}, net::RpcKeep::Latest, "porta"},
        {123456789, net::RpcTarget::MasterClient, kSala, {true, std::int32_t{-1}, std::string("x"), kRotation},
         net::RpcKeep::Toggle, kSala},
    };
    // Bytes a peer gets wrong most: lengths and counts, tags, bools, enums, float exponents, UTF-8.
    const std::vector<std::uint8_t> suspects = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x20, 0x21, 0x7F,
                                                0x80, 0xC0, 0xC3, 0xED, 0xF4, 0xFF};
    for (const msg::Rpc& call : calls) {
        SCOPED_TRACE(call.method);
        const Bytes sent = encoded(call);
        expectReadLikeTheDecoder(sent);
        for (std::size_t at = 0; at < sent.size(); ++at) {
            SCOPED_TRACE("byte " + std::to_string(at));
            // The first `at` bytes alone, so the loop covers every cut from empty to one byte
            // short.
            expectReadLikeTheDecoder(Bytes(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(at)));
            // Puts each suspect at every offset, whatever field lies there. 0x20 and 0x21 are 32
            // and 33, the argument cap and one past it.
            for (const std::uint8_t suspect : suspects) {
                Bytes mutated = sent;
                mutated[at] = suspect;
                expectReadLikeTheDecoder(mutated);
            }
        }
        // A single extra byte after a whole call must be refused by both readers.
        expectReadLikeTheDecoder(plus(sent, {0x00}));
    }
    // Starts with the call's own kind byte, so the kind alone gives neither reader a reason to
    // refuse it.
    expectReadLikeTheDecoder(Bytes(WireLimits::kMaxMessageBytes + 1, 0x09));
    // A valid message whose layout is close to a call's: decode() accepts it, but it must not be
    // viewed as a call.
    expectReadLikeTheDecoder(encoded(msg::RpcArrived{7, 2, "m", {}, net::RpcKeep::Every, ""}));
    std::mt19937 random(0x52504356);
    for (int i = 0; i < 20000; ++i) {
        Bytes bytes = encoded(calls[static_cast<std::size_t>(i) % calls.size()]);
        // Changes one to three bytes, possibly the same one twice, to reach combinations that the
        // single-byte loop above cannot, such as a length and its text changed together.
        for (int n = 1 + static_cast<int>(random() % 3); n > 0; --n)
            bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
        expectReadLikeTheDecoder(bytes);
    }
}

}  // namespace
