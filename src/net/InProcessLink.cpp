#include <variant>

#include "net/Link.h"

namespace net {

namespace {

// A message shared with other recipients stays shared until its reader takes it.
using Queued = std::variant<Bytes, SharedBytes>;

struct Side {
    // Emptied, not freed, by each read: its room serves the next messages.
    std::vector<Queued> inbox;
    std::shared_ptr<Doorbell> bell;
    int number = 0;

    void ring() const {
        if (bell) bell->ring(number);
    }
};

struct Channel {
    Side a, b;
    bool closed = false;
};

class InProcessLink final : public Link {
public:
    InProcessLink(std::shared_ptr<Channel> channel, bool sideA) : channel_(std::move(channel)), sideA_(sideA) {}

    void send(Bytes message) override { deliver(std::move(message)); }
    void sendShared(SharedBytes message) override { deliver(std::move(message)); }
    std::vector<Bytes> receive() override {
        std::vector<Bytes> out;
        out.reserve(mine().inbox.size());
        for (Queued& q : mine().inbox) {
            if (auto* own = std::get_if<Bytes>(&q)) out.push_back(std::move(*own));
            else out.push_back(*std::get<SharedBytes>(q));
        }
        mine().inbox.clear();
        return out;
    }
    bool open() const override { return !channel_->closed; }
    void close() override {
        if (channel_->closed) return;
        channel_->closed = true;
        peer().ring();
    }
    bool watch(std::shared_ptr<Doorbell> bell, int number) override {
        mine().bell = std::move(bell);
        mine().number = number;
        return true;
    }

private:
    Side& mine() const { return sideA_ ? channel_->a : channel_->b; }
    Side& peer() const { return sideA_ ? channel_->b : channel_->a; }
    void deliver(Queued message) {
        if (channel_->closed) return;
        Side& to = peer();
        // One ring for a batch: the reader takes the whole inbox at once.
        if (to.inbox.empty()) to.ring();
        to.inbox.push_back(std::move(message));
    }

    std::shared_ptr<Channel> channel_;
    bool sideA_;
};

}  // namespace

std::pair<std::shared_ptr<Link>, std::shared_ptr<Link>> makeInProcessLinks() {
    auto channel = std::make_shared<Channel>();
    return {std::make_shared<InProcessLink>(channel, true), std::make_shared<InProcessLink>(channel, false)};
}

}  // namespace net
