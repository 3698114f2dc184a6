#include <cstddef>
#include <cstdint>

#include "net/WireCodec.h"

namespace net {

namespace {

constexpr std::size_t kHeaderBytes = 4;

std::size_t frameLength(const Bytes& buffer, std::size_t at) {
    std::size_t length = 0;
    for (std::size_t i = 0; i < kHeaderBytes; ++i) length |= std::size_t{buffer[at + i]} << (8 * i);
    return length;
}

}  // namespace

FrameHeader frameHeader(std::size_t length) {
    static_assert(std::tuple_size_v<FrameHeader> == kHeaderBytes);
    FrameHeader header{};
    for (std::size_t i = 0; i < kHeaderBytes; ++i) header[i] = static_cast<std::uint8_t>(length >> (8 * i));
    return header;
}

Bytes frame(const Bytes& message) {
    Bytes framed;
    framed.reserve(kHeaderBytes + message.size());
    const auto length = static_cast<std::uint32_t>(message.size());
    for (std::size_t i = 0; i < kHeaderBytes; ++i) framed.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
    framed.insert(framed.end(), message.begin(), message.end());
    return framed;
}

bool FrameReader::feed(std::span<const std::uint8_t> bytes) {
    if (broken_) return false;
    // Drop what next() has handed out once it is at least half the buffer, so
    // each byte moves at most a constant number of times.
    if (start_ > 0 && 2 * start_ >= buffer_.size()) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
        start_ = 0;
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());

    // Every announced length is checked as soon as it is here: a frame over the
    // cap must not sit in memory waiting for its bytes.
    std::size_t at = start_;
    while (buffer_.size() - at >= kHeaderBytes) {
        const std::size_t length = frameLength(buffer_, at);
        if (length > WireLimits::kMaxMessageBytes) {
            // The frames complete before the bad header were sent in good faith: they
            // still come out of next(); nothing from the header on is kept.
            broken_ = true;
            buffer_.resize(at);
            buffer_.shrink_to_fit();
            return false;
        }
        if (buffer_.size() - at - kHeaderBytes < length) break;
        at += kHeaderBytes + length;
    }
    return true;
}

std::optional<Bytes> FrameReader::next() {
    if (buffer_.size() - start_ < kHeaderBytes) return std::nullopt;
    const std::size_t length = frameLength(buffer_, start_);
    if (buffer_.size() - start_ - kHeaderBytes < length) return std::nullopt;
    const auto first = buffer_.begin() + static_cast<std::ptrdiff_t>(start_ + kHeaderBytes);
    Bytes message(first, first + static_cast<std::ptrdiff_t>(length));
    start_ += kHeaderBytes + length;
    return message;
}

}  // namespace net
