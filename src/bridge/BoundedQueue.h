#pragma once
// A queue between two threads with a bound: what comes past the bound is counted
// and dropped, never stored.

#include <cstddef>
#include <deque>
#include <mutex>
#include <vector>

namespace bridge {

template <class T>
class BoundedQueue {
public:
    explicit BoundedQueue(std::size_t capacity) : capacity_(capacity) {}

    // False when the queue is full and `item` was dropped; `always` items (a tab that
    // comes or goes) are bounded by the connections instead.
    bool push(T item, bool always = false) {
        std::lock_guard lock(mutex_);
        if (!always && items_.size() >= capacity_) {
            ++dropped_;
            return false;
        }
        items_.push_back(std::move(item));
        return true;
    }
    std::vector<T> takeAll() {
        std::lock_guard lock(mutex_);
        std::vector<T> out(std::make_move_iterator(items_.begin()), std::make_move_iterator(items_.end()));
        items_.clear();
        return out;
    }
    std::size_t dropped() const {
        std::lock_guard lock(mutex_);
        return dropped_;
    }

private:
    mutable std::mutex mutex_;
    std::deque<T> items_;
    std::size_t capacity_;
    std::size_t dropped_ = 0;
};

}  // namespace bridge
