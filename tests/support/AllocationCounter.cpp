/*
 * Every form of operator new ends in Allocate or AllocateAligned and every form of operator delete
 * in Free, so all the heap traffic they carry passes through one set of atomic totals. Allocations
 * are tallied only while gCounters is above zero, but bytes are tracked all the time, so a block
 * made before a counter and freed during it still balances. An AllocationCounter notes the totals
 * when it is made and reports the difference from them.
 */
#include "tests/support/AllocationCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> gAllocations{0};
std::atomic<int> gCounters{0};
// Bytes held by everything allocated through the replacement, and their high-water mark.
std::atomic<long long> gLiveBytes{0};
std::atomic<long long> gPeakBytes{0};

// Charges the block's usable size, not the size asked for, because Free can read the same figure
// back from the pointer alone. A null from a failed allocation passes through uncharged.
void* Held(void* p) noexcept {
    if (p == nullptr) return p;
    const auto bytes = static_cast<long long>(malloc_usable_size(p));
    const long long live = gLiveBytes.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    long long peak = gPeakBytes.load(std::memory_order_relaxed);
    // A failed exchange reloads peak, so the loop ends once this thread has stored its value or
    // another has stored one as high: with live 900 and peak 800, a rival's 950 stops it.
    while (live > peak && !gPeakBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
    return p;
}
void Free(void* p) noexcept {
    if (p == nullptr) return;
    // The size has to be read before the block is freed.
    gLiveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}

void* Allocate(std::size_t size) noexcept {
    if (gCounters.load(std::memory_order_relaxed) > 0) gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which the throwing forms would take for exhausted memory.
    return Held(std::malloc(size ? size : 1));
}
void* AllocateAligned(std::size_t size, std::align_val_t align) noexcept {
    if (gCounters.load(std::memory_order_relaxed) > 0) gAllocations.fetch_add(1, std::memory_order_relaxed);
    // The division truncates: 20 bytes aligned to 16 become 35 / 16 * 16 = 32, and 32 stays 32.
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    return Held(std::aligned_alloc(a, (size + a - 1) / a * a));
}
}  // namespace

// The replacement pair is malloc and free on purpose; the compiler cannot see that they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    if (void* p = AllocateAligned(size, align)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    if (void* p = AllocateAligned(size, align)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    Free(p);
}
void operator delete[](void* p) noexcept {
    Free(p);
}
// The size passed in is ignored, since Free asks the allocator.
void operator delete(void* p, std::size_t) noexcept {
    Free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    Free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    Free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    Free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    Free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    Free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    Free(p);
}

namespace test {

AllocationCounter::AllocationCounter() : mStart(gAllocations.load()), mLiveAtStart(gLiveBytes.load()) {
    gPeakBytes.store(mLiveAtStart);
    ++gCounters;
}
AllocationCounter::~AllocationCounter() {
    --gCounters;
}
long AllocationCounter::Count() const {
    return gAllocations.load() - mStart;
}
long long AllocationCounter::PeakBytes() const {
    // With 1000 bytes held at the start, a rise to 1600 and a fall to 1200 give 600.
    return gPeakBytes.load() - mLiveAtStart;
}

}  // namespace test
