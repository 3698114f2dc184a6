/*
 * Reads wire values out of a byte span, checking each before it is stored. A failed read records
 * an error instead of throwing, so a caller can run a whole list of reads and test failed() once
 * at the end. Where a check refuses a value, `position_` has not yet moved past it, so the message
 * names the byte where that value starts.
 */
#include "net/WireReader.h"

#include "net/WireCodec.h"
#include "net/WireUtf8.h"

namespace net::wire {

void WireReader::value(std::string& text) {
    std::string_view read;
    view(read);
    if (!failed()) text.assign(read);
}

// The view points into the message's own bytes and is good only as long as they are. The cap is
// tested before the bytes left, so an overlong text is reported as such even in a short message.
void WireReader::view(std::string_view& text) {
    const std::size_t length = readLength();
    if (failed()) return;
    if (length > WireLimits::kMaxTextBytes) {
        return fail("text of " + std::to_string(length) + " bytes, over the cap of " +
                    std::to_string(WireLimits::kMaxTextBytes));
    }
    if (!has(length)) return;
    const std::string_view read(reinterpret_cast<const char*>(bytes_.data() + position_), length);
    if (!isValidUtf8(read)) return fail("text that is not UTF-8");
    text = read;
    position_ += length;
}

void WireReader::value(engine::Vector3& vector) {
    value(vector.x);
    value(vector.y);
    value(vector.z);
}

// Nothing here checks that the four numbers form a rotation; TransformSync::readState() tests that
// itself.
void WireReader::value(engine::Quaternion& rotation) {
    value(rotation.x);
    value(rotation.y);
    value(rotation.z);
    value(rotation.w);
}

void WireReader::value(RpcTarget& target) {
    if (!has(1)) return;
    const auto read = static_cast<RpcTarget>(bytes_[position_]);
    if (!isKnown(read)) return fail("rpc target " + std::to_string(bytes_[position_]));
    target = read;
    ++position_;
}

void WireReader::value(RpcKeep& keep) {
    if (!has(1)) return;
    const auto read = static_cast<RpcKeep>(bytes_[position_]);
    if (!isKnown(read)) return fail("keep policy " + std::to_string(bytes_[position_]));
    keep = read;
    ++position_;
}

void WireReader::value(JoinFailure& reason) {
    if (!has(1)) return;
    const auto read = static_cast<JoinFailure>(bytes_[position_]);
    if (!isKnown(read)) return fail("join failure " + std::to_string(bytes_[position_]));
    reason = read;
    ++position_;
}

// The tag is the index of an alternative in NetValue. Reading and skipping both come through here,
// so they accept the same tags.
bool WireReader::valueTag(std::size_t& tag) {
    if (!has(1)) return false;
    tag = bytes_[position_];
    if (tag >= std::variant_size_v<NetValue>) {
        fail("value tag " + std::to_string(tag));
        return false;
    }
    ++position_;
    return true;
}

void WireReader::value(NetValue& netValue) {
    std::size_t tag = 0;
    if (!valueTag(tag)) return;
    emplaceAlternative(netValue, tag);
    std::visit([this](auto& alternative) { value(alternative); }, netValue);
}

void WireReader::skipValues(std::size_t cap) {
    const std::size_t count = readLength();
    if (!countFits(count, cap, shortestEncoding<NetValue>())) return;
    for (std::size_t i = 0; i < count && !failed(); ++i) {
        std::size_t tag = 0;
        if (!valueTag(tag)) return;
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            ((tag == I ? skipValue<I>() : void()), ...);
        }(std::make_index_sequence<std::variant_size_v<NetValue>>());
    }
}

// Keeps the first failure, the one nearest the cause; later ones are ignored.
void WireReader::fail(std::string_view why) {
    if (!failed()) error_ = std::string(why) + " at byte " + std::to_string(position_);
}

void WireReader::failBool(std::uint8_t byte) { fail("bool byte " + std::to_string(byte)); }

void WireReader::failTruncated(std::size_t width) {
    fail("truncated, " + std::to_string(width) + " bytes needed and " + std::to_string(remaining()) + " left");
}

// The cap comes first, which also keeps the product below small. With a shortest entry of 2 bytes
// and 10 bytes left, 5 entries pass and 6 are refused.
bool WireReader::countFits(std::size_t count, std::size_t cap, std::size_t shortest) {
    if (failed()) return false;
    if (count > cap) {
        fail(std::to_string(count) + " entries, over the cap of " + std::to_string(cap));
        return false;
    }
    // Before any allocation: a huge count in a short message is refused here.
    if (count * shortest > remaining()) {
        fail(std::to_string(count) + " entries cannot fit in " + std::to_string(remaining()) + " bytes");
        return false;
    }
    return true;
}


}  // namespace net::wire
