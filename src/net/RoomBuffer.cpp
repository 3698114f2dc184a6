/*
 * Keeps one list of entries in sending order, with an index of slots and a tally per sender beside
 * it. Adding and erasing end in append and erase, the two places that change all three together;
 * any other path would let the counts drift from the list.
 */
#include "net/RoomBuffer.h"

namespace net {

// Creations and calls kept under Every take no slot, so they pile up and nothing replaces them.
bool RoomBuffer::hasSlot(const Entry& entry) { return !entry.method.empty() && entry.keep != RpcKeep::Every; }

RoomBuffer::Slot RoomBuffer::slotOf(const Entry& entry) {
    return {entry.sender, entry.viewId, entry.method, entry.keep, entry.key};
}

RoomBuffer::Share RoomBuffer::share(std::int32_t sender) const {
    auto it = shares_.find(sender);
    return it == shares_.end() ? Share{} : it->second;
}

RoomBuffer::Added RoomBuffer::add(Entry entry, const Share& limit) {
    const Share now = share(entry.sender);
    auto slot = hasSlot(entry) ? slots_.find(slotOf(entry)) : slots_.end();
    // This comes before the limit check, so a sender whose share is full can still cancel a
    // toggle.
    if (slot != slots_.end() && entry.keep == RpcKeep::Toggle) {
        // The flip undoes the one before it: neither is needed to reach the state.
        erase(slot->second);
        return Added::Cancelled;
    }
    const bool replacing = slot != slots_.end();
    // The limit is tested on the share as it would become: with 3 entries and 100 bytes, a 50-byte
    // call replacing a 40-byte one is tested as 3 entries and 110 bytes.
    const std::size_t replaced = replacing ? slot->second->message.size() : 0;
    const std::size_t entries = now.entries + (replacing ? 0 : 1);
    const std::size_t bytes = now.bytes - replaced + entry.message.size();
    if (entries > limit.entries || bytes > limit.bytes) return Added::OverLimit;
    // The replacement goes to the end, not into the old place: replayed in sending
    // order, it still comes after every call it followed.
    if (replacing) erase(slot->second);
    append(std::move(entry));
    return replacing ? Added::Replaced : Added::Appended;
}

void RoomBuffer::append(Entry entry) {
    Share& s = shares_[entry.sender];
    ++s.entries;
    s.bytes += entry.message.size();
    bytes_ += entry.message.size();
    if (!entry.method.empty()) ++calls_;
    entries_.push_back(std::move(entry));
    // A list iterator stays valid while other entries come and go, so the index can hold it until
    // its own entry is erased.
    if (hasSlot(entries_.back())) slots_[slotOf(entries_.back())] = std::prev(entries_.end());
}

void RoomBuffer::erase(std::list<Entry>::iterator it) {
    if (hasSlot(*it)) slots_.erase(slotOf(*it));
    Share& s = shares_[it->sender];
    --s.entries;
    s.bytes -= it->message.size();
    // A sender with nothing left keeps no tally. The reference s is dead after this line.
    if (s.entries == 0) shares_.erase(it->sender);
    bytes_ -= it->message.size();
    if (!it->method.empty()) --calls_;
    entries_.erase(it);
}

void RoomBuffer::eraseView(std::int32_t viewId) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto next = std::next(it);
        if (it->viewId == viewId) erase(it);
        it = next;
    }
}

void RoomBuffer::eraseSender(std::int32_t sender) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto next = std::next(it);
        if (it->sender == sender) erase(it);
        it = next;
    }
}

}  // namespace net
