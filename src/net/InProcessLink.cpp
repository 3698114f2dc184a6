#include <deque>

#include "net/Link.h"

namespace net {

namespace {

struct Channel {
    std::deque<Bytes> toA, toB;
    bool closed = false;
};

class InProcessLink final : public Link {
public:
    InProcessLink(std::shared_ptr<Channel> channel, bool sideA) : channel_(std::move(channel)), sideA_(sideA) {}

    void send(Bytes message) override {
        if (channel_->closed) return;
        (sideA_ ? channel_->toB : channel_->toA).push_back(std::move(message));
    }
    std::vector<Bytes> receive() override {
        auto& queue = sideA_ ? channel_->toA : channel_->toB;
        std::vector<Bytes> out(std::make_move_iterator(queue.begin()), std::make_move_iterator(queue.end()));
        queue.clear();
        return out;
    }
    bool open() const override { return !channel_->closed; }
    void close() override { channel_->closed = true; }

private:
    std::shared_ptr<Channel> channel_;
    bool sideA_;
};

}  // namespace

std::pair<std::shared_ptr<Link>, std::shared_ptr<Link>> makeInProcessLinks() {
    auto channel = std::make_shared<Channel>();
    return {std::make_shared<InProcessLink>(channel, true), std::make_shared<InProcessLink>(channel, false)};
}

}  // namespace net
