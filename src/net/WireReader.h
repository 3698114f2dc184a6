#pragma once
// Reads one message's values, checking every read against the bytes that
// remain before it happens. The first problem stops the reading and is kept as
// the reason; later reads do nothing.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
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

    void value(bool& flag);
    void value(std::uint8_t& number);
    void value(std::int32_t& number);
    void value(float& number);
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
    void fail(const std::string& why);

private:
    // False (and failed) when fewer than `width` bytes remain.
    bool has(std::size_t width);
    // The `width` bytes at the position, not consumed; has(width) comes first.
    std::uint32_t littleEndian(std::size_t width) const;
    std::size_t readLength();
    // A value's tag, consumed; false (failed) when it names no alternative.
    bool valueTag(std::size_t& tag);
    // The count of a list of `count` entries of at least `shortest` bytes each; false past `cap`.
    bool countFits(std::size_t count, std::size_t cap, std::size_t shortest);

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
    std::string error_;
};

}  // namespace net::wire
