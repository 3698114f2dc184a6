#pragma once
// Appends one message's values in their wire form. The first value a peer would
// refuse (over a cap, not UTF-8, not finite, an unknown enum value) refuses the
// whole message, so whatever encodes also decodes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "net/Messages.h"
#include "net/NetValue.h"
#include "net/WireCodec.h"
#include "net/WireFields.h"

namespace net::wire {

class WireWriter {
public:
    WireWriter();

    void value(bool flag);
    void value(std::uint8_t number);
    void value(std::int32_t number);
    void value(float number);
    void value(const std::string& text);
    void value(const engine::Vector3& vector);
    void value(const engine::Quaternion& rotation);
    void value(RpcTarget target);
    void value(RpcKeep keep);
    void value(JoinFailure reason);
    void value(const NetValue& netValue);

    template <class Key, class Value>
    void value(const std::pair<Key, Value>& entry) {
        value(entry.first);
        value(entry.second);
    }

    template <class Record>
    requires requires(WireWriter& writer, const Record& record) { fields(writer, record); }
    void value(const Record& record) { fields(*this, record); }

    template <class Entry>
    void list(const std::vector<Entry>& entries, std::size_t cap) {
        if (entries.size() > cap) return refuse();
        putLittleEndian(static_cast<std::uint32_t>(entries.size()), 2);
        for (const auto& entry : entries) value(entry);
    }

    std::size_t size() const { return bytes_.size(); }
    // The bytes, or nothing once any value was refused.
    std::optional<Bytes> take();

private:
    void putLittleEndian(std::uint32_t number, std::size_t width);
    void refuse();

    Bytes bytes_;
    bool refused_ = false;
};

}  // namespace net::wire
