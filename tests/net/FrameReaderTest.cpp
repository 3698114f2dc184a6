// Length-prefixed frames over a byte stream: whole messages wherever the
// stream is cut, and a stream that announces an oversized frame is given up
// once the frames before it are out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "net/WireCodec.h"

namespace {

using net::Bytes;
using net::FrameReader;
using net::WireLimits;

// An empty frame and one of each small size: lengths are not special-cased.
const std::vector<Bytes> kMessages = {{0x0B}, {}, {0x09, 1, 2, 3, 4, 5, 6, 7, 8, 9}, Bytes(300, 0x2A), {0x18}};

Bytes streamOf(const std::vector<Bytes>& messages) {
    Bytes stream;
    for (const auto& message : messages) {
        const auto framed = net::frame(message);
        stream.insert(stream.end(), framed.begin(), framed.end());
    }
    return stream;
}

Bytes joined(Bytes first, const Bytes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Calls next() until it gives no value. An empty message does not stop the loop, since it still
// counts as a value; the bytes of an unfinished frame stay in the reader for the next feed.
std::vector<Bytes> drain(FrameReader& reader) {
    std::vector<Bytes> out;
    while (auto message = reader.next()) out.push_back(std::move(*message));
    return out;
}

TEST(FrameReader, FrameIsALittleEndianLengthThenTheMessage) {
    EXPECT_EQ(net::frame({0x0B, 0x00, 0x7F}), (Bytes{0x03, 0x00, 0x00, 0x00, 0x0B, 0x00, 0x7F}));
    const auto framed = net::frame(Bytes(0x012C, 0x2A));
    EXPECT_EQ(Bytes(framed.begin(), framed.begin() + 4), (Bytes{0x2C, 0x01, 0x00, 0x00}));
    EXPECT_EQ(framed.size(), 4u + 0x012C);
}

TEST(FrameReader, YieldsEveryMessageInOrderWhereverTheStreamIsCut) {
    const Bytes stream = streamOf(kMessages);
    const std::span<const std::uint8_t> all(stream);
    // Both ends are included: cut 0 feeds nothing and then everything, and cut 332, the full size,
    // the other way round. An empty feed must therefore be accepted.
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        SCOPED_TRACE("cut at byte " + std::to_string(cut));
        FrameReader reader;
        ASSERT_TRUE(reader.feed(all.first(cut)));
        auto received = drain(reader);
        ASSERT_TRUE(reader.feed(all.subspan(cut)));
        for (auto& message : drain(reader)) received.push_back(std::move(message));
        EXPECT_EQ(received, kMessages);
    }
}

TEST(FrameReader, AMessageComesOutWithItsLastByteAndNotBefore) {
    const Bytes stream = streamOf(kMessages);
    std::vector<std::size_t> ends;
    std::size_t end = 0;
    // Running totals of the stream bytes at which each message is complete: 5, 9, 23, 327 and 332
    // for kMessages.
    for (const auto& message : kMessages) ends.push_back(end += 4 + message.size());

    FrameReader reader;
    std::size_t nextMessage = 0;
    for (std::size_t i = 0; i < stream.size(); ++i) {
        ASSERT_TRUE(reader.feed(std::span(stream).subspan(i, 1)));
        const auto message = reader.next();
        // By now i + 1 bytes have been fed. One next() per byte is enough, since a frame is at
        // least four bytes long and one byte can finish only one. The last entry of ends is the
        // stream's size, so nextMessage passes the end only when the loop is over.
        if (i + 1 == ends[nextMessage]) {
            ASSERT_TRUE(message) << "byte " << i;
            EXPECT_EQ(*message, kMessages[nextMessage]);
            ++nextMessage;
        } else {
            EXPECT_FALSE(message) << "byte " << i;
        }
    }
    EXPECT_EQ(nextMessage, kMessages.size());
}

// Many feeds that cut frames anywhere, drained between them, so the consumed
// part of the buffer is dropped many times mid-frame.
TEST(FrameReader, LongStreamSurvivesDroppingWhatWasConsumed) {
    std::vector<Bytes> messages;
    for (std::size_t i = 0; i < 2000; ++i) {
        Bytes message(i % 97);
        for (std::size_t k = 0; k < message.size(); ++k) message[k] = static_cast<std::uint8_t>(i + k);
        messages.push_back(std::move(message));
    }
    const Bytes stream = streamOf(messages);

    FrameReader reader;
    std::vector<Bytes> received;
    // at moves on by the chunk just fed before chunk changes; the other order would skip or repeat
    // bytes. Sizes go 1, 8, 15 and so on to 64, then 10, because 64 % 61 + 7 is 10.
    for (std::size_t at = 0, chunk = 1; at < stream.size(); at += chunk, chunk = chunk % 61 + 7) {
        const auto piece = std::span(stream).subspan(at, std::min(chunk, stream.size() - at));
        ASSERT_TRUE(reader.feed(piece));
        for (auto& message : drain(reader)) received.push_back(std::move(message));
    }
    EXPECT_EQ(received, messages);
}

TEST(FrameReader, AcceptsAFrameAtTheCap) {
    const Bytes message(WireLimits::kMaxMessageBytes, 0x0B);
    FrameReader reader;
    // The four length bytes do not count towards the cap: this feed is kMaxMessageBytes + 4 bytes
    // long.
    ASSERT_TRUE(reader.feed(net::frame(message)));
    EXPECT_EQ(reader.next(), message);
}

TEST(FrameReader, AFrameOverTheCapBreaksTheStreamForGoodAfterTheFramesBeforeIt) {
    constexpr auto over = static_cast<std::uint32_t>(WireLimits::kMaxMessageBytes + 1);
    const Bytes header = {static_cast<std::uint8_t>(over), static_cast<std::uint8_t>(over >> 8),
                          static_cast<std::uint8_t>(over >> 16), static_cast<std::uint8_t>(over >> 24)};
    const Bytes huge = {0xFF, 0xFF, 0xFF, 0xFF};
    const Bytes good = net::frame({0x0B});
    const Bytes inPieces = streamOf(kMessages);

    struct Case {
        const char* what;
        std::vector<Bytes> feeds;     // the last one breaks the reader
        std::vector<Bytes> thenRead;  // what next() still gives after it
    };
    // In the case cut three bytes before the end, the last frame is five bytes long, so the first
    // feed stops after two of its length bytes. The four messages ahead of it are drained then,
    // and only the last is left to read after the breaking feed.
    const std::vector<Case> cases = {
        {"header alone", {header}, {}},
        {"largest length", {huge}, {}},
        {"header cut in two", {Bytes(header.begin(), header.begin() + 2), Bytes(header.begin() + 2, header.end())}, {}},
        {"behind a good frame in one feed", {joined(good, header)}, {{0x0B}}},
        {"behind several frames in one feed", {joined(inPieces, huge)}, kMessages},
        {"behind a frame whose last bytes came with it",
         {Bytes(inPieces.begin(), inPieces.end() - 3), joined(Bytes(inPieces.end() - 3, inPieces.end()), header)},
         {kMessages.back()}},
        {"after good frames were read", {good, good, header}, {}},
    };
    for (const auto& [what, feeds, thenRead] : cases) {
        SCOPED_TRACE(what);
        FrameReader reader;
        // Stops short of the last feed. What is drained here is thrown away, so thenRead lists
        // only messages completed by the breaking feed.
        for (std::size_t i = 0; i + 1 < feeds.size(); ++i) {
            ASSERT_TRUE(reader.feed(feeds[i]));
            drain(reader);
        }
        // The false speaks for the stream, not for the messages: those finished ahead of the bad
        // length are still handed out by next().
        EXPECT_FALSE(reader.feed(feeds.back()));
        EXPECT_EQ(drain(reader), thenRead);
        // A well-formed frame is refused too, and the next() below shows that its bytes were not
        // queued.
        EXPECT_FALSE(reader.feed(good));
        EXPECT_FALSE(reader.next()) << "nothing past the bad header";
    }
}

}  // namespace
