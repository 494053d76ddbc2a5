/*
 * Adds allocations to a running total and takes releases off it while a flag is on, and remembers
 * the highest value the total reached. The calls arrive by one of two routes chosen at compile
 * time, sanitizer hooks or replaced operators, and both end in the same atomics. Those atomics are
 * one process-wide state that the constructor resets, so a second counter started during the first
 * would wipe its figures.
 */
#include "support/AllocationCounter.h"

#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__)
// What the sanitizer runtime offers (sanitizer/allocator_interface.h, which not every compiler installs).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                                        void (*onFree)(const volatile void*));
extern "C" size_t __sanitizer_get_allocated_size(const volatile void* p);
#endif

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> gCounting{false};
// Goes below zero when blocks from before the start are freed during counting: freeing an old
// 64-byte block and then taking 100 bytes gives 36, and the peak is 36 too.
std::atomic<int64_t> gHeld{0};
std::atomic<int64_t> gPeak{0};

void counted(int64_t bytes) {
    const int64_t held = gHeld.fetch_add(bytes) + bytes;
    int64_t peak = gPeak.load();
    // A failed exchange loads the current peak into peak, so the loop ends once this thread's
    // total is stored or another thread has stored one at least as high.
    while (held > peak && !gPeak.compare_exchange_weak(peak, held)) {
    }
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer its own operator new and delete stay (they check that what new made is what delete
// takes back); its allocator tells of every allocation instead.
namespace {

void onMalloc(const volatile void*, size_t size) {
    if (gCounting.load(std::memory_order_relaxed)) counted(int64_t(size));
}

void onFree(const volatile void* p) {
    if (p && gCounting.load(std::memory_order_relaxed))
        gHeld.fetch_sub(int64_t(__sanitizer_get_allocated_size(p)));
}

const int HOOKS = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);

} // namespace
#else
namespace {

void* allocate(size_t size) noexcept {
    // malloc(0) may return null, which the callers would take for exhausted memory.
    void* p = std::malloc(size ? size : 1);
    if (p && gCounting.load(std::memory_order_relaxed)) counted(int64_t(malloc_usable_size(p)));
    return p;
}

void release(void* p) noexcept {
    if (!p) return;
    // The size has to be read while the block is still allocated, hence before free.
    if (gCounting.load(std::memory_order_relaxed)) gHeld.fetch_sub(int64_t(malloc_usable_size(p)));
    std::free(p);
}

void* allocateOrThrow(size_t size) {
    void* p = allocate(size);
    if (!p) throw std::bad_alloc();
    return p;
}

} // namespace

void* operator new(size_t size) { return allocateOrThrow(size); }
void* operator new[](size_t size) { return allocateOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, size_t) noexcept { release(p); }
void operator delete[](void* p, size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }
#endif

namespace quadrel {

AllocationCounter::AllocationCounter() {
    gHeld = 0;
    gPeak = 0;
    gCounting = true;
}

AllocationCounter::~AllocationCounter() { gCounting = false; }

size_t AllocationCounter::peak() const { return size_t(gPeak.load()); }

} // namespace quadrel
