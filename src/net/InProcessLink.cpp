#include "net/Link.h"

namespace net {

namespace {

constexpr std::size_t kCacheLine = 64;

struct Side {
    // In order; a message shared with other recipients stays shared until its reader
    // takes it, and an empty entry stands for the next of `own`. Both are emptied,
    // not freed, by each read: their room serves the next messages.
    std::vector<SharedBytes> inbox;
    std::vector<Bytes> own;
    // How many the last read took.
    std::size_t lastBatch = 0;
    std::shared_ptr<Doorbell> bell;
    int number = 0;

    void ring() const {
        if (bell) bell->ring(number);
    }
    // A batch much like the last one is coming: its lines are asked for at once,
    // so that writing it waits for memory once rather than once per line.
    void expectBatch() const {
        const auto* first = reinterpret_cast<const char*>(inbox.data());
        const std::size_t bytes = std::min(lastBatch, inbox.capacity()) * sizeof(SharedBytes);
        for (std::size_t at = 0; at < bytes; at += kCacheLine) __builtin_prefetch(first + at, 1);
    }
};

struct Channel {
    Side a, b;
    bool closed = false;
};

class InProcessLink final : public Link {
public:
    InProcessLink(std::shared_ptr<Channel> channel, bool sideA) : channel_(std::move(channel)), sideA_(sideA) {}

    void send(Bytes message) override {
        if (Side* to = deliveringTo()) {
            to->inbox.emplace_back();
            to->own.push_back(std::move(message));
        }
    }
    void sendShared(SharedBytes message) override {
        if (!message) return;
        if (Side* to = deliveringTo()) to->inbox.push_back(std::move(message));
    }
    std::vector<Bytes> receive() override {
        std::vector<Bytes> out;
        receiveInto(out);
        return out;
    }
    void receiveInto(std::vector<Bytes>& into) override {
        Side& side = mine();
        into.clear();
        into.reserve(side.inbox.size());
        auto own = side.own.begin();
        for (const SharedBytes& shared : side.inbox) {
            if (shared) into.push_back(*shared);
            else into.push_back(std::move(*own++));
        }
        side.lastBatch = side.inbox.size();
        side.inbox.clear();
        side.own.clear();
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
    // The side a message goes to, nothing once closed.
    Side* deliveringTo() {
        if (channel_->closed) return nullptr;
        Side& to = peer();
        // One ring for a batch: the reader takes the whole inbox at once.
        if (to.inbox.empty()) {
            to.ring();
            to.expectBatch();
        }
        return &to;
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
