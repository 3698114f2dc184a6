#include "net/Doorbell.h"

#include <algorithm>
#include <utility>

#include "net/Link.h"

namespace net {

void Doorbell::ring(int number) {
    std::lock_guard lock(mutex_);
    rung_.push_back(number);
}

void Doorbell::take(std::vector<int>& into) {
    into.clear();
    std::lock_guard lock(mutex_);
    std::swap(into, rung_);
}

void ReadyLinks::add(int number, Link& link) {
    if (!link.watch(bell_, number)) unwatched_.insert(number);
    // What arrived before the watch began rang nobody.
    fresh_.push_back(number);
}

void ReadyLinks::remove(int number) { unwatched_.erase(number); }

// The lists keep their room from pump to pump: a large allocation here would make
// the allocator sweep every small block freed since.
const std::vector<int>& ReadyLinks::due() {
    bell_->take(due_);
    due_.insert(due_.end(), fresh_.begin(), fresh_.end());
    fresh_.clear();
    due_.insert(due_.end(), unwatched_.begin(), unwatched_.end());
    std::sort(due_.begin(), due_.end());
    due_.erase(std::unique(due_.begin(), due_.end()), due_.end());
    return due_;
}

}  // namespace net
