#pragma once
// The view ids a room has not used, as ranges. Each joiner takes a block of them and,
// leaving, gives back the part it never created a view with: ids stay unique for the
// room's whole life, however many players come and go.

#include <cstdint>
#include <map>
#include <optional>

namespace net {

class ViewIdRanges {
public:
    struct Block {
        std::int32_t first = 0;
        std::int32_t count = 0;
    };

    // Every id from `first` to the top of the range is free; no block handed out
    // holds fewer than `least`, and runs shorter than that are let go.
    explicit ViewIdRanges(std::int32_t first = 0, std::int32_t least = 1);

    // The lowest free run of `size` ids; failing that the largest one left; nothing
    // when none is left.
    std::optional<Block> take(std::int32_t size);
    // Free again, joined to the free runs beside it.
    void giveBack(Block block);
    std::int64_t freeCount() const;

private:
    void keep(std::int64_t first, std::int64_t end);

    std::int64_t least_;
    std::map<std::int64_t, std::int64_t> free_;  // first id -> one past the last
};

}  // namespace net
