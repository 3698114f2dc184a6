#pragma once
// A link that holds the room's traffic back while the phone loads a scene: what
// follows a room join waits, in order, until the scene that shows the room is up,
// so nothing the room sends lands in the scene being unloaded. States are the
// exception to "in order": a newer state of a stream takes the place of the one
// still held.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "net/Link.h"

namespace net {

class HoldingLink final : public Link {
public:
    // `loading` answers whether the phone is between scenes.
    HoldingLink(std::shared_ptr<Link> inner, std::function<bool()> loading)
        : inner_(std::move(inner)), loading_(std::move(loading)) {}

    void send(Bytes message) override { inner_->send(std::move(message)); }
    std::vector<Bytes> receive() override;
    bool open() const override;
    void close() override { inner_->close(); }

    bool holding() const { return holding_; }

private:
    std::shared_ptr<Link> inner_;
    std::function<bool()> loading_;
    void hold(Bytes message);

    std::deque<Bytes> held_;
    // Messages let go so far, so that held_[n - released_] is message number n.
    std::size_t released_ = 0;
    // The number of the held state of each stream (view and slot).
    std::map<std::pair<std::int32_t, std::uint8_t>, std::size_t> heldStates_;
    bool holding_ = false;
};

}  // namespace net
