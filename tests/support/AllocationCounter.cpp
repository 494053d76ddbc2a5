#include "support/AllocationCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> gCounting{false};
std::atomic<int64_t> gHeld{0};
std::atomic<int64_t> gPeak{0};

void* allocate(size_t size) noexcept {
    void* p = std::malloc(size ? size : 1);
    if (p && gCounting.load(std::memory_order_relaxed)) {
        const int64_t held = gHeld.fetch_add(int64_t(malloc_usable_size(p))) + int64_t(malloc_usable_size(p));
        int64_t peak = gPeak.load();
        while (held > peak && !gPeak.compare_exchange_weak(peak, held)) {
        }
    }
    return p;
}

void release(void* p) noexcept {
    if (!p) return;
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

namespace quadrel {

AllocationCounter::AllocationCounter() {
    gHeld = 0;
    gPeak = 0;
    gCounting = true;
}

AllocationCounter::~AllocationCounter() { gCounting = false; }

size_t AllocationCounter::peak() const { return size_t(gPeak.load()); }

} // namespace quadrel
