/*
 * Turns values into little-endian bytes in one growing buffer. Numbers, flags and enums go through
 * putLittleEndian(), vectors and rotations break down into floats, and a text adds its own bytes
 * after a two-byte length. A refusal sticks: it empties the buffer and later writes are refused
 * too, so a caller can write a whole message and check once, in take().
 */
#include "net/WireWriter.h"

#include <bit>
#include <cmath>
#include <variant>

#include "net/WireUtf8.h"

namespace net::wire {

// Most messages are remote calls well under this; growing byte by byte costs
// several reallocations each.
constexpr std::size_t kTypicalMessageBytes = 128;

WireWriter::WireWriter() { bytes_.reserve(kTypicalMessageBytes); }

void WireWriter::value(bool flag) { putLittleEndian(flag ? 1 : 0, 1); }

void WireWriter::value(std::uint8_t number) { putLittleEndian(number, 1); }

void WireWriter::value(std::int32_t number) { putLittleEndian(static_cast<std::uint32_t>(number), 4); }

void WireWriter::value(float number) {
    if (!std::isfinite(number)) return refuse();
    putLittleEndian(std::bit_cast<std::uint32_t>(number), 4);
}

void WireWriter::value(const std::string& text) {
    if (text.size() > WireLimits::kMaxTextBytes || !isValidUtf8(text)) return refuse();
    putLittleEndian(static_cast<std::uint32_t>(text.size()), 2);
    // The length before it may itself have been refused, which empties the buffer; without this
    // check the text would land there with no length in front.
    if (refused_ || bytes_.size() + text.size() > WireLimits::kMaxMessageBytes) return refuse();
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void WireWriter::value(const engine::Vector3& vector) {
    value(vector.x);
    value(vector.y);
    value(vector.z);
}

void WireWriter::value(const engine::Quaternion& rotation) {
    value(rotation.x);
    value(rotation.y);
    value(rotation.z);
    value(rotation.w);
}

void WireWriter::value(RpcTarget target) {
    if (!isKnown(target)) return refuse();
    putLittleEndian(static_cast<std::uint32_t>(target), 1);
}

void WireWriter::value(RpcKeep keep) {
    if (!isKnown(keep)) return refuse();
    putLittleEndian(static_cast<std::uint32_t>(keep), 1);
}

void WireWriter::value(JoinFailure reason) {
    if (!isKnown(reason)) return refuse();
    putLittleEndian(static_cast<std::uint32_t>(reason), 1);
}

void WireWriter::value(const NetValue& netValue) {
    // The alternative's index is the tag on the wire, so reordering NetValue's alternatives
    // changes the format.
    value(static_cast<std::uint8_t>(netValue.index()));
    std::visit([this](const auto& alternative) { value(alternative); }, netValue);
}

std::optional<Bytes> WireWriter::take() {
    if (refused_) return std::nullopt;
    // Moved, not copied: the writer no longer holds the message afterwards.
    return std::move(bytes_);
}

void WireWriter::putLittleEndian(std::uint32_t number, std::size_t width) {
    // Checked per value so a message far over the cap is never built whole.
    if (refused_ || bytes_.size() + width > WireLimits::kMaxMessageBytes) return refuse();
    // Lowest byte first: 0x0102 in two bytes goes out as 02 01.
    for (std::size_t i = 0; i < width; ++i) bytes_.push_back(static_cast<std::uint8_t>(number >> (8 * i)));
}

void WireWriter::refuse() {
    refused_ = true;
    bytes_.clear();
}

}  // namespace net::wire
