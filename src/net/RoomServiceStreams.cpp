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
    auto shared = std::make_shared<const Bytes>(std::move(*bytes));
    broadcastBytes(*r, shared, c.id);
    r->streams[{m.viewId, m.slot}] = std::move(shared);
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
    for (const auto& [key, bytes] : r.streams) {
        if (key.first > kLastSceneView) break;
        if (key.first >= kFirstSceneView) sendBytes(c, bytes);
    }
    sendTo(c, msg::RoomStateSent{});
}

void RoomService::sendStreamsOf(Connection& c, const Room& r, std::int32_t viewId) {
    for (auto it = r.streams.lower_bound({viewId, 0}); it != r.streams.end() && it->first.first == viewId; ++it)
        sendBytes(c, it->second);
}

void RoomService::dropStreams(Room& r, std::int32_t viewId) {
    auto first = r.streams.lower_bound({viewId, 0});
    auto last = r.streams.upper_bound({viewId, 255});
    r.streams.erase(first, last);
}

}  // namespace net
