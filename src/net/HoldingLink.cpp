#include "net/HoldingLink.h"

#include <variant>

namespace net {

namespace {

constexpr std::size_t kRoomJoined = [] {
    Message m = msg::RoomJoined{};
    return m.index();
}();

bool isRoomJoined(const Bytes& message) { return !message.empty() && message.front() == kRoomJoined; }

}  // namespace

std::vector<Bytes> HoldingLink::receive() {
    for (Bytes& b : inner_->receive()) held_.push_back(std::move(b));
    // The frame after a join: the phone has started loading the room's scene, or it never will.
    if (holding_ && loading_ && loading_()) return {};
    holding_ = false;
    std::vector<Bytes> out;
    while (!held_.empty()) {
        out.push_back(std::move(held_.front()));
        held_.pop_front();
        if (isRoomJoined(out.back())) {
            holding_ = true;
            break;
        }
    }
    return out;
}

// Held messages still count: a closed link is reported once they have gone out.
bool HoldingLink::open() const { return inner_->open() || !held_.empty(); }

}  // namespace net
