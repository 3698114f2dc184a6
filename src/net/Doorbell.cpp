#include "net/Doorbell.h"

#include <algorithm>
#include <utility>

#include "net/Link.h"

namespace net {

void Doorbell::ring(int number) {
    std::lock_guard lock(mutex_);
    rung_.push_back(number);
}

std::vector<int> Doorbell::take() {
    std::lock_guard lock(mutex_);
    return std::exchange(rung_, {});
}

void ReadyLinks::add(int number, Link& link) {
    if (!link.watch(bell_, number)) unwatched_.insert(number);
    // What arrived before the watch began rang nobody.
    fresh_.push_back(number);
}

void ReadyLinks::remove(int number) { unwatched_.erase(number); }

std::vector<int> ReadyLinks::due() {
    std::vector<int> out = bell_->take();
    out.insert(out.end(), fresh_.begin(), fresh_.end());
    fresh_.clear();
    out.insert(out.end(), unwatched_.begin(), unwatched_.end());
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace net
