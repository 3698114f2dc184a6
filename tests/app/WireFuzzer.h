#pragma once
// A peer of `garagem serve` that sends, from a seed, what a client might and what
// none would: well-formed room and chat messages of every kind with fields drawn
// from what it has heard (rooms, views, calls, chat channels and users),
// the same messages spoilt, bare noise, and sockets that break the framing.

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "net/Messages.h"
#include "net/TcpContext.h"
#include "net/TcpLink.h"

namespace garagem_test {

class WireFuzzer {
public:
    WireFuzzer(net::TcpContext& context, std::uint16_t port, std::uint32_t seed);

    // Takes what arrived, then sends a few messages; a link the server cut is made anew.
    void step();
    std::uint64_t sent() const { return sent_; }
    std::uint64_t connections() const { return connections_; }
    // Times it got into the honest phones' room.
    std::uint64_t honestJoins() const { return honestJoins_; }

private:
    void connectRoom();
    void hear();
    void sendRoomMessage();
    void sendChatMessage();
    void breakTheFraming();
    void send(net::TcpLink& link, net::Bytes bytes);

    net::Message roomMessage();
    net::msg::Rpc call();
    std::string text();
    std::string name(const std::vector<std::string>& heard);
    std::string roomToCreate();
    std::int32_t viewId();
    net::NetValue value();
    std::vector<net::NetValue> values(const std::vector<net::NetValue>& heard);
    net::Bytes spoilt(net::Bytes bytes);
    template <class T>
    const T& pick(const std::vector<T>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng_)];
    }
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }

    net::TcpContext& context_;
    std::uint16_t port_;
    std::mt19937 rng_;
    std::shared_ptr<net::TcpLink> room_, chat_;
    std::uint64_t sent_ = 0, connections_ = 0, honestJoins_ = 0;
    bool mischievous_ = false;

    // What it heard, each kept to a few dozen of the latest.
    std::vector<std::string> rooms_, channels_, users_, paths_{"x"};
    std::vector<std::int32_t> views_, actors_;
    std::vector<net::msg::RpcArrived> calls_;
    std::string chatUser_, chatToken_;
    std::int32_t nextView_ = 0, lastView_ = -1;
    std::vector<std::int32_t> ownViews_;
};

}  // namespace garagem_test
