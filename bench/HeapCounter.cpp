/*
 * Replaces the C allocation functions for the whole program with wrappers that add one to a shared
 * atomic total and then pass the request to glibc, whose own free can still release the blocks.
 */
#include "HeapCounter.h"

#include <atomic>
#include <cstddef>

// glibc's own allocator, which the counting wrappers below hand on to.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {
// Constant-initialised, so calls made before static constructors run are counted too.
std::atomic<std::uint64_t> allocations{0};
// Relaxed order is enough because no other data depends on the total.
void Count() { allocations.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

namespace residue::bench {
std::uint64_t HeapAllocationCount() { return allocations.load(std::memory_order_relaxed); }
}  // namespace residue::bench

extern "C" {
void* malloc(std::size_t size) {
    Count();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    Count();
    return __libc_calloc(count, size);
}
void* realloc(void* pointer, std::size_t size) {
    // One call counts once, even if the block is resized in place.
    Count();
    return __libc_realloc(pointer, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** pointer, std::size_t alignment, std::size_t size) {
    Count();
    *pointer = __libc_memalign(alignment, size);
    // posix_memalign reports failure through its return value, not through errno.
    return *pointer ? 0 : 12;  // ENOMEM
}
}
