// The room service's part in the state streams: it forwards a state only from the
// view's owner, keeps the latest of each, and hands those to a late joiner after
// the room's buffer, before any live traffic.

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

void RoomService::sendStreams(Connection& c, const Room& r) {
    sendTo(c, msg::StreamRate{stateRate_});
    for (const auto& [key, bytes] : r.streams) sendBytes(c, bytes);
}

void RoomService::dropStreams(Room& r, std::int32_t viewId) {
    auto first = r.streams.lower_bound({viewId, 0});
    auto last = r.streams.upper_bound({viewId, 255});
    r.streams.erase(first, last);
}

}  // namespace net
