#pragma once
// A heap limit for a fuzz driver: the global operator new and delete are replaced so that one input
// taking the heap more than `cHeapLimitBytes` above where it stood before stops the run, in every
// build (the plain one, libFuzzer's, the sanitizers'). A decoder that sizes memory by a count it has
// not checked shows up as a stop, not as a machine that swaps; the fuzzer's own corpus does not
// count. Include it in one file of the driver, which sets the limit and holds a HeapWatch while it
// runs an input:
//   const std::size_t fuzz::cHeapLimitBytes = ...;
#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace fuzz {
extern const std::size_t cHeapLimitBytes;  // set by the driver
inline std::atomic<std::size_t> sHeldBytes{0};
inline std::atomic<std::size_t> sCeilingBytes{SIZE_MAX};  // no limit outside an input

inline void* Held(void* p) noexcept {
    if (p == nullptr) return p;
    const std::size_t bytes = malloc_usable_size(p);
    const std::size_t held = sHeldBytes.fetch_add(bytes) + bytes;
    if (held > sCeilingBytes.load()) {
        std::fprintf(stderr, "fuzz: the input took the heap past %zu MiB\n", cHeapLimitBytes >> 20);
        std::abort();
    }
    return p;
}
inline void Release(void* p) noexcept {
    if (p == nullptr) return;
    sHeldBytes.fetch_sub(malloc_usable_size(p));
    std::free(p);
}
inline void* Take(std::size_t size) {
    if (void* p = Held(std::malloc(size ? size : 1))) return p;
    throw std::bad_alloc();
}

// The limit holds from here to the end of the scope.
struct HeapWatch {
    HeapWatch() { sCeilingBytes = sHeldBytes.load() + cHeapLimitBytes; }
    ~HeapWatch() { sCeilingBytes = SIZE_MAX; }
    HeapWatch(const HeapWatch&) = delete;
    HeapWatch& operator=(const HeapWatch&) = delete;
};
}  // namespace fuzz

// The replacement pair is malloc and free on purpose; g++ cannot see that they match.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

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
