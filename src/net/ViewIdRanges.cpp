/*
 * Hands out blocks of ids from a map of free runs, keyed by first id and holding the end, one past
 * the last. take() cuts from a run's front and giveBack() joins a block with the free runs it
 * touches. Ends are 64-bit because one past the largest 32-bit id would overflow.
 */
#include "net/ViewIdRanges.h"

#include <algorithm>
#include <limits>

namespace net {

ViewIdRanges::ViewIdRanges(std::int32_t first, std::int32_t least) : least_(std::max(least, 1)) {
    keep(first, std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1);
}

// A run too short to hand out would only ever be scanned past.
void ViewIdRanges::keep(std::int64_t first, std::int64_t end) {
    if (end - first >= least_) free_[first] = end;
}

// Picks the lowest run that is long enough, else the longest, so a block may be smaller than
// asked: with runs of 30 and 50, asking for 40 gives 40 and asking for 60 gives 50.
std::optional<ViewIdRanges::Block> ViewIdRanges::take(std::int32_t size) {
    if (size <= 0) return std::nullopt;
    auto chosen = free_.end();
    for (auto it = free_.begin(); it != free_.end(); ++it) {
        const std::int64_t length = it->second - it->first;
        if (length >= size) {
            chosen = it;
            break;
        }
        if (chosen == free_.end() || length > chosen->second - chosen->first) chosen = it;
    }
    if (chosen == free_.end()) return std::nullopt;
    const auto [first, end] = *chosen;
    const std::int64_t count = std::min<std::int64_t>(size, end - first);
    free_.erase(chosen);
    keep(first + count, end);
    return Block{static_cast<std::int32_t>(first), static_cast<std::int32_t>(count)};
}

void ViewIdRanges::giveBack(Block block) {
    if (block.count <= 0) return;
    std::int64_t first = block.first, end = first + block.count;
    // With 10-19 and 30-39 free, giving back 20-29 joins first the run after, then the one before,
    // into 10-39.
    auto after = free_.lower_bound(first);
    if (after != free_.end() && after->first == end) {
        end = after->second;
        after = free_.erase(after);
    }
    if (after != free_.begin()) {
        auto before = std::prev(after);
        if (before->second == first) {
            first = before->first;
            free_.erase(before);
        }
    }
    keep(first, end);
}

std::int64_t ViewIdRanges::freeCount() const {
    std::int64_t n = 0;
    for (const auto& [first, end] : free_) n += end - first;
    return n;
}

}  // namespace net
