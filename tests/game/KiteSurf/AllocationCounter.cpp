#include "tests/game/KiteSurf/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> gAllocations{0};
std::atomic<int> gCounters{0};
}  // namespace

// The replacement pair is malloc and free on purpose; the compiler cannot see that they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (gCounters.load(std::memory_order_relaxed) > 0) ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace kitesurftest {

AllocationCounter::AllocationCounter() : mStart(gAllocations.load()) {
    ++gCounters;
}
AllocationCounter::~AllocationCounter() {
    --gCounters;
}
long AllocationCounter::Count() const {
    return gAllocations.load() - mStart;
}

}  // namespace kitesurftest
