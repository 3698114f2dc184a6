/*
 * Sends through one end of in-process link pairs and reads at the other, mixing own messages with
 * shared buffers. The send order must hold across both kinds, a null shared message must leave no
 * trace, and closing either end must stop later sends without losing what was already queued.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "net/Link.h"

namespace {

using net::Bytes;

// Own and shared messages go through different queues inside the link: the
// reader must still get them in the order they were sent, each byte for byte.
TEST(InProcessLinkTest, OwnAndSharedMessagesArriveInTheOrderSentAndAlike) {
    auto [phone, service] = net::makeInProcessLinks();
    auto [other, otherService] = net::makeInProcessLinks();
    const auto shared = std::make_shared<const Bytes>(Bytes{9, 9, 9});

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // The round number marks the own messages, so one left over from an earlier round would
        // not match.
        const auto r = static_cast<std::uint8_t>(round);
        service->send({1, r});
        service->sendShared(shared);
        otherService->sendShared(shared);
        service->send({2, r});
        service->send({3, r});
        service->sendShared(shared);
        service->sendShared(nullptr);

        std::vector<Bytes> got = {{7, 7}};
        phone->receiveInto(got);
        EXPECT_EQ(got, (std::vector<Bytes>{{1, r}, {9, 9, 9}, {2, r}, {3, r}, {9, 9, 9}}))
            << "what was in the reader's vector goes, a missing message is no message";
        EXPECT_EQ(other->receive(), (std::vector<Bytes>{{9, 9, 9}})) << "each reader its own copy";
        EXPECT_TRUE(phone->receive().empty()) << "a read takes everything";
    }
    // The one buffer went out nine times over two links; the readers' copies must not have touched
    // it.
    EXPECT_EQ(*shared, (Bytes{9, 9, 9}));
}

TEST(InProcessLinkTest, OnceClosedFromEitherEndNothingMoreIsDelivered) {
    auto [phone, service] = net::makeInProcessLinks();
    service->send({1});
    phone->close();
    service->send({2});
    service->sendShared(std::make_shared<const Bytes>(Bytes{3}));
    EXPECT_FALSE(service->open());
    EXPECT_FALSE(phone->open());
    EXPECT_EQ(phone->receive(), (std::vector<Bytes>{{1}})) << "what came before the close is still read";
}

}  // namespace
