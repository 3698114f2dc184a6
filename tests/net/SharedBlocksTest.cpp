#include "net/SharedBlocks.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

namespace {

using net::Bytes;

Bytes Numbered(std::size_t i) { return {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8), 7}; }

// Enough buffers to fill several slabs, let go in every order: each keeps its
// bytes until its last holder lets go, the maker gone or not (the sanitizer run
// tells of any slab never given back or given back too soon).
TEST(SharedBlocksTest, BuffersOutliveTheirSlabsTurnAndTheirMaker) {
    constexpr std::size_t kMany = 5000;
    std::vector<net::SharedBytes> held;
    std::optional<net::SharedBlocks> blocks(std::in_place);
    for (std::size_t i = 0; i < kMany; ++i) held.push_back(blocks->make(Numbered(i)));

    for (std::size_t i = 0; i < kMany; i += 2) held[i].reset();  // every other one, across slabs
    const net::SharedBytes copy = held[kMany - 1];
    blocks.reset();
    for (std::size_t i = 1; i < kMany; i += 2) {
        ASSERT_TRUE(held[i]);
        EXPECT_EQ(*held[i], Numbered(i));
    }
    held.clear();
    EXPECT_EQ(*copy, Numbered(kMany - 1)) << "the last holder keeps it";
}

TEST(SharedBlocksTest, BuffersLetGoOnOtherThreadsWhileMoreAreMade) {
    net::SharedBlocks blocks;
    std::vector<net::SharedBytes> first, second;
    for (std::size_t i = 0; i < 4000; ++i) (i % 2 ? first : second).push_back(blocks.make(Numbered(i)));
    std::thread a([&] { first.clear(); });
    std::thread b([&] { second.clear(); });
    std::vector<net::SharedBytes> more;
    for (std::size_t i = 0; i < 4000; ++i) more.push_back(blocks.make(Numbered(i)));
    a.join();
    b.join();
    for (std::size_t i = 0; i < more.size(); ++i) EXPECT_EQ(*more[i], Numbered(i));
}

}  // namespace
