#pragma once
// What a room keeps for the players who join later: creations and buffered calls
// in sending order. It holds the room's state, not its history: a call marked
// "latest" replaces its sender's earlier call with the same view, name and key,
// and a call marked "toggle" takes its sender's earlier identical toggle away
// with it. Each sender's share is counted, so the service can bound it.

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <tuple>

#include "net/NetValue.h"
#include "net/WireCodec.h"

namespace net {

class RoomBuffer {
public:
    struct Entry {
        std::int32_t viewId = 0;
        std::int32_t sender = 0;
        std::string method;  // empty for a creation
        RpcKeep keep = RpcKeep::Every;
        std::string key;
        Bytes message;  // an Instantiated or RpcArrived, as sent to late joiners
    };
    struct Share {
        std::size_t entries = 0;
        std::size_t bytes = 0;
    };

    enum class Added { Appended, Replaced, Cancelled, OverLimit };
    // Adds under the entry's keep policy; past `limit` for its sender nothing changes.
    Added add(Entry entry, const Share& limit);

    void eraseView(std::int32_t viewId);
    void eraseSender(std::int32_t sender);

    Share share(std::int32_t sender) const;
    std::size_t size() const { return entries_.size(); }
    std::size_t calls() const { return calls_; }
    std::size_t bytes() const { return bytes_; }
    std::list<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::list<Entry>::const_iterator end() const { return entries_.end(); }

private:
    // Sender, view, name, policy and key: what a later call of the same policy takes the place of.
    using Slot = std::tuple<std::int32_t, std::int32_t, std::string, RpcKeep, std::string>;
    static bool hasSlot(const Entry& entry);
    static Slot slotOf(const Entry& entry);
    void append(Entry entry);
    void erase(std::list<Entry>::iterator it);

    std::list<Entry> entries_;
    std::map<Slot, std::list<Entry>::iterator> slots_;
    std::map<std::int32_t, Share> shares_;
    std::size_t calls_ = 0;
    std::size_t bytes_ = 0;
};

}  // namespace net
