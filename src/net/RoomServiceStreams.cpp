// The room service's part in the state streams: it forwards a state only from the
// view's owner, keeps the latest of each, and hands those to a late joiner with
// each creation of the room's buffer, before any live traffic.

#include <algorithm>
#include <cmath>

#include "net/RoomService.h"

namespace net {

void RoomService::setStateRate(float perSecond) {
    if (std::isfinite(perSecond)) stateRate_ = std::clamp(perSecond, 0.0f, kMaxStatesPerSecond);
}

void RoomService::onState(Connection& c, const msg::State& m) {
    Room* r = roomOf(c);
    if (!r) return refuse(c, "state outside a room");
    const std::string view = "view " + std::to_string(m.viewId);
    if (m.viewId >= kFirstSceneView && m.viewId <= kLastSceneView) {
        // A scene view is the master client's to stream.
        if (r->masterActor != c.actor) return refuse(c, "state for scene " + view + " from a player who is not the master client");
    } else {
        auto it = r->viewOwners.find(m.viewId);
        if (it == r->viewOwners.end()) return refuse(c, "state for unknown " + view);
        if (it->second != c.actor) return refuse(c, "state for " + view + " that it does not own");
    }
    auto bytes = encode(msg::StateArrived{m.viewId, m.slot, m.time, m.values});
    if (!bytes) return;
    if (bytes->size() > kMaxStateBytes)
        return refuse(c, "state for " + view + " of " + std::to_string(bytes->size()) + " bytes, over " +
                             std::to_string(kMaxStateBytes));
    // The kept state takes the place of the one before it in the sender's share.
    const auto key = std::pair{m.viewId, m.slot};
    auto old = r->streams.find(key);
    const RoomBuffer::Share before = old == r->streams.end() ? RoomBuffer::Share{}
                                                              : RoomBuffer::Share{1, old->second.bytes->size()};
    const RoomBuffer::Share limit = bufferLimit(*r, c.actor), taken = r->buffer.share(c.actor);
    const bool fits = taken.bytes + bytes->size() <= limit.bytes + before.bytes &&
                      taken.entries + 1 <= limit.entries + before.entries;
    if (!fits)
        // Nobody hears of it, so every phone, late ones included, stays alike.
        return refuse(c, "state for " + view + ": its share of the room's buffer is full");
    if (old != r->streams.end()) forgetKeptState(*r, old);
    auto shared = std::make_shared<const Bytes>(std::move(*bytes));
    broadcastBytes(*r, shared, c.id);
    RoomBuffer::Share& kept = r->streamShares[c.actor];
    ++kept.entries;
    kept.bytes += shared->size();
    r->streams[key] = {std::move(shared), c.actor};
}

RoomBuffer::Share RoomService::bufferLimit(const Room& r, std::int32_t actor) const {
    auto it = r.streamShares.find(actor);
    const RoomBuffer::Share kept = it == r.streamShares.end() ? RoomBuffer::Share{} : it->second;
    const auto rest = [](std::size_t cap, std::size_t n) { return n < cap ? cap - n : 0; };
    return {rest(settings_.maxBufferedPerPlayer, kept.entries), rest(settings_.maxBufferedBytesPerPlayer, kept.bytes)};
}

void RoomService::forgetKeptState(Room& r, std::map<std::pair<std::int32_t, std::uint8_t>, Room::KeptState>::iterator it) {
    if (auto share = r.streamShares.find(it->second.sender); share != r.streamShares.end()) {
        --share->second.entries;
        share->second.bytes -= it->second.bytes->size();
        if (share->second.entries == 0) r.streamShares.erase(share);
    }
    r.streams.erase(it);
}

void RoomService::sendRoomState(Connection& c, const Room& r) {
    sendTo(c, msg::StreamRate{stateRate_});
    for (const RoomBuffer::Entry& b : r.buffer) {
        if (c.link) c.link->send(b.message);
        // A copy starts where its owner has it now, so that a call replayed later that
        // hangs one object under another finds both where they stand.
        if (b.method.empty()) sendStreamsOf(c, r, b.viewId);
    }
    // Scene views have no creation; their ids come first.
    for (const auto& [key, kept] : r.streams) {
        if (key.first > kLastSceneView) break;
        if (key.first >= kFirstSceneView) sendBytes(c, kept.bytes);
    }
    sendTo(c, msg::RoomStateSent{});
}

void RoomService::sendStreamsOf(Connection& c, const Room& r, std::int32_t viewId) {
    for (auto it = r.streams.lower_bound({viewId, 0}); it != r.streams.end() && it->first.first == viewId; ++it)
        sendBytes(c, it->second.bytes);
}

void RoomService::dropStreams(Room& r, std::int32_t viewId) {
    for (auto it = r.streams.lower_bound({viewId, 0}); it != r.streams.end() && it->first.first == viewId;)
        forgetKeptState(r, it++);
}

}  // namespace net
