#pragma once
// Reads one message's values, checking every read against the bytes that
// remain before it happens. The first problem stops the reading and is kept as
// the reason; later reads do nothing.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Math.h"
#include "net/Messages.h"
#include "net/NetValue.h"
#include "net/WireFields.h"
#include "net/WireWriter.h"

namespace net::wire {

// Makes `variant` hold a default value of alternative number `index` (in range).
template <class Variant>
void emplaceAlternative(Variant& variant, std::size_t index) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((index == I ? (void)variant.template emplace<I>() : void()), ...);
    }(std::make_index_sequence<std::variant_size_v<Variant>>());
}

// A default value has the shortest encoding of its type: empty texts and
// lists, first alternative.
template <class T>
std::size_t shortestEncoding() {
    static const std::size_t bytes = [] {
        WireWriter writer;
        writer.value(T{});
        return writer.size();
    }();
    return bytes;
}

class WireReader {
public:
    explicit WireReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // The reads of every call the service routes: inline, their reasons written out of the way.
    void value(bool& flag) {
        if (!has(1)) return;
        const auto byte = bytes_[position_];
        if (byte > 1) [[unlikely]]
            return failBool(byte);
        flag = byte == 1;
        ++position_;
    }
    void value(std::uint8_t& number) {
        if (!has(1)) return;
        number = bytes_[position_];
        ++position_;
    }
    void value(std::int32_t& number) {
        if (!has(4)) return;
        number = static_cast<std::int32_t>(littleEndian(4));
        position_ += 4;
    }
    void value(float& number) {
        if (!has(4)) return;
        const auto read = std::bit_cast<float>(littleEndian(4));
        if (!std::isfinite(read)) [[unlikely]]
            return fail("float that is not finite");
        number = read;
        position_ += 4;
    }
    void value(std::string& text);
    void value(engine::Vector3& vector);
    void value(engine::Quaternion& rotation);
    void value(RpcTarget& target);
    void value(RpcKeep& keep);
    void value(JoinFailure& reason);
    void value(NetValue& netValue);
    // As value(text), the text left where it is in the message's bytes.
    void view(std::string_view& text);
    // As list(values, cap), each value checked but not kept.
    void skipValues(std::size_t cap);

    template <class Key, class Value>
    void value(std::pair<Key, Value>& entry) {
        value(entry.first);
        value(entry.second);
    }

    template <class Record>
    requires requires(WireReader& reader, Record& record) { fields(reader, record); }
    void value(Record& record) { fields(*this, record); }

    template <class Entry>
    void list(std::vector<Entry>& entries, std::size_t cap) {
        const std::size_t count = readLength();
        if (!countFits(count, cap, shortestEncoding<Entry>())) return;
        entries.clear();
        entries.reserve(count);
        for (std::size_t i = 0; i < count && !failed(); ++i) value(entries.emplace_back());
    }

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    std::size_t remaining() const { return bytes_.size() - position_; }
    // Keeps the first reason only; later ones follow from it.
    [[gnu::cold]] void fail(std::string_view why);

private:
    // False (and failed) when fewer than `width` bytes remain.
    bool has(std::size_t width) {
        if (failed()) return false;
        if (remaining() >= width) [[likely]]
            return true;
        failTruncated(width);
        return false;
    }
    [[gnu::cold]] void failTruncated(std::size_t width);
    [[gnu::cold]] void failBool(std::uint8_t byte);
    // The `width` bytes at the position, not consumed; has(width) comes first.
    std::uint32_t littleEndian(std::size_t width) const {
        std::uint32_t number = 0;
        for (std::size_t i = 0; i < width; ++i) number |= std::uint32_t{bytes_[position_ + i]} << (8 * i);
        return number;
    }
    std::size_t readLength() {
        if (!has(2)) return 0;
        const std::size_t length = littleEndian(2);
        position_ += 2;
        return length;
    }
    // Checks one value of alternative `Index` of NetValue and steps over it.
    template <std::size_t Index>
    void skipValue() {
        using Alternative = std::variant_alternative_t<Index, NetValue>;
        if constexpr (std::is_same_v<Alternative, std::string>) {
            std::string_view text;
            view(text);
        } else {
            Alternative scratch{};
            value(scratch);
        }
    }
    // A value's tag, consumed; false (failed) when it names no alternative.
    bool valueTag(std::size_t& tag);
    // The count of a list of `count` entries of at least `shortest` bytes each; false past `cap`.
    bool countFits(std::size_t count, std::size_t cap, std::size_t shortest);

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
    std::string error_;
};

}  // namespace net::wire
