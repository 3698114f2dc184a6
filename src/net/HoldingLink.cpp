#include "net/HoldingLink.h"

#include <optional>
#include <variant>

namespace net {

namespace {

constexpr std::size_t kRoomJoined = [] {
    Message m = msg::RoomJoined{};
    return m.index();
}();

constexpr std::size_t kStateArrived = [] {
    Message m = msg::StateArrived{};
    return m.index();
}();

bool isRoomJoined(const Bytes& message) { return !message.empty() && message.front() == kRoomJoined; }

// The stream a state belongs to, read from the head of its layout (kind, view id,
// slot) without decoding the rest; a malformed one is left for the client to drop.
std::optional<std::pair<std::int32_t, std::uint8_t>> streamOf(const Bytes& message) {
    if (message.size() < 6 || message.front() != kStateArrived) return std::nullopt;
    std::uint32_t view = 0;
    for (std::size_t i = 0; i < 4; ++i) view |= std::uint32_t{message[1 + i]} << (8 * i);
    return std::pair{static_cast<std::int32_t>(view), message[5]};
}

}  // namespace

void HoldingLink::hold(Bytes message) {
    if (auto stream = streamOf(message)) {
        auto [it, fresh] = heldStates_.try_emplace(*stream, released_ + held_.size());
        // A newer state takes the held one's place: the copy is placed where it now
        // stands before any call held after that place hangs it under something.
        if (!fresh) {
            held_[it->second - released_] = std::move(message);
            return;
        }
    }
    held_.push_back(std::move(message));
}

std::vector<Bytes> HoldingLink::receive() {
    for (Bytes& b : inner_->receive()) hold(std::move(b));
    // The frame after a join: the phone has started loading the room's scene, or it never will.
    if (holding_ && loading_ && loading_()) return {};
    holding_ = false;
    std::vector<Bytes> out;
    while (!held_.empty()) {
        Bytes next = std::move(held_.front());
        held_.pop_front();
        ++released_;
        if (auto stream = streamOf(next)) heldStates_.erase(*stream);
        out.push_back(std::move(next));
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
