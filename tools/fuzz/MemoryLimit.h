#pragma once
// A heap limit for a fuzz driver: the global operator new and delete are replaced so that holding
// more than `cHeapLimitBytes` at once stops the run, in every build (a plain one, AFL++'s, the
// sanitizers'). A decoder that sizes memory by a count it has not checked shows up as a stop, not
// as a machine that swaps. Include it in one file of the driver, which sets the limit:
//   const std::size_t fuzz::cHeapLimitBytes = ...;
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace fuzz {
extern const std::size_t cHeapLimitBytes;  // set by the driver
inline std::atomic<std::size_t> gHeldBytes{0};

inline void* Held(void* p) noexcept {
    if (p == nullptr) return p;
    const std::size_t bytes = malloc_usable_size(p);
    const std::size_t held = gHeldBytes.fetch_add(bytes) + bytes;
    if (held > cHeapLimitBytes) {
        std::fprintf(stderr, "fuzz: the input took the heap past %zu MiB\n", cHeapLimitBytes >> 20);
        std::abort();
    }
    return p;
}
inline void Release(void* p) noexcept {
    if (p == nullptr) return;
    gHeldBytes.fetch_sub(malloc_usable_size(p));
    std::free(p);
}
inline void* Take(std::size_t size) {
    if (void* p = Held(std::malloc(size ? size : 1))) return p;
    throw std::bad_alloc();
}
}  // namespace fuzz

// The replacement pair is malloc and free on purpose; the compiler cannot see that they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    return fuzz::Take(size);
}
void* operator new[](std::size_t size) {
    return fuzz::Take(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return fuzz::Held(std::malloc(size ? size : 1));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return fuzz::Held(std::malloc(size ? size : 1));
}
void operator delete(void* p) noexcept {
    fuzz::Release(p);
}
void operator delete[](void* p) noexcept {
    fuzz::Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    fuzz::Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    fuzz::Release(p);
}
