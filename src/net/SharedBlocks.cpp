#include "net/SharedBlocks.h"

#include <atomic>
#include <memory>

namespace net {

namespace {

constexpr std::size_t kSlabBytes = 64 * 1024;
// Far more than a shared buffer's bookkeeping takes.
constexpr std::size_t kLargestCut = 256;

}  // namespace

struct SharedBlocks::Slab {
    // One for each block cut and not let go, and one for the service while it cuts from it.
    std::atomic<std::size_t> holds{1};
    std::size_t used = 0;
    alignas(std::max_align_t) std::byte memory[kSlabBytes];

    void letGo() {
        if (holds.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
};

template <class T>
struct SharedBlocks::Allocator {
    using value_type = T;
    Slab* slab;

    explicit Allocator(Slab* s) : slab(s) {}
    template <class U>
    Allocator(const Allocator<U>& other) : slab(other.slab) {}

    // One block of bookkeeping at a time, as a shared pointer asks.
    T* allocate(std::size_t n) {
        static_assert(sizeof(T) <= kLargestCut, "the bookkeeping outgrew the largest cut");
        const std::size_t bytes = n * sizeof(T);
        // make() left room enough for the largest cut at any alignment.
        const std::size_t at = (slab->used + alignof(T) - 1) / alignof(T) * alignof(T);
        slab->used = at + bytes;
        slab->holds.fetch_add(1, std::memory_order_relaxed);
        return reinterpret_cast<T*>(slab->memory + at);
    }
    void deallocate(T*, std::size_t) { slab->letGo(); }
    template <class U>
    bool operator==(const Allocator<U>& other) const {
        return slab == other.slab;
    }
};

SharedBlocks::~SharedBlocks() {
    if (current_) current_->letGo();
}

SharedBytes SharedBlocks::make(Bytes bytes) {
    if (!current_ || kSlabBytes - current_->used < kLargestCut + alignof(std::max_align_t)) {
        if (current_) current_->letGo();
        current_ = new Slab;
    }
    return std::allocate_shared<const Bytes>(Allocator<Bytes>(current_), std::move(bytes));
}

}  // namespace net
