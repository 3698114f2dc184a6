#pragma once
// Makes the shared buffers a service hands to many recipients. Their bookkeeping
// is cut in turn from slabs instead of asked of the allocator one by one (tens
// of thousands a frame, each a wait on memory); a slab is given back once the
// last buffer cut from it is let go, on whichever thread that happens.

#include <cstddef>

#include "net/Link.h"

namespace net {

class SharedBlocks {
public:
    SharedBlocks() = default;
    SharedBlocks(const SharedBlocks&) = delete;
    SharedBlocks& operator=(const SharedBlocks&) = delete;
    ~SharedBlocks();

    SharedBytes make(Bytes bytes);

private:
    struct Slab;
    template <class T>
    struct Allocator;

    Slab* current_ = nullptr;
};

}  // namespace net
