#pragma once

// The measured loops of benchmarks whose instructions bench/counts reads under callgrind: it counts
// only inside CountedLoop and CountedFrames, and KS_BENCH_FRAMES fixes the iterations, so the count
// of a deterministic run is the same from run to run.
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace bench_counts {

// Marks the end of a counted loop, where a run that counts every thread dumps its count.
[[gnu::noinline]] inline void EndOfCount() {
    asm volatile("");
}

// Runs `body` once an iteration. Never inlined: callgrind finds it by name.
template <class Body>
[[gnu::noinline]] void CountedLoop(benchmark::State& state, Body&& body) {
    for (auto _ : state) body();
    EndOfCount();
}

// Runs `body` `frames` times, counted as CountedLoop is.
template <class Body>
[[gnu::noinline]] void CountedFrames(int frames, Body&& body) {
    for (int i = 0; i < frames; ++i) body();
    EndOfCount();
}

// The frames KS_BENCH_FRAMES asks for; 0 when the run is not counted.
inline int FramesUnderCount() {
    const char* n = std::getenv("KS_BENCH_FRAMES");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 0;
}

// With KS_BENCH_FRAMES set, exactly that many iterations in one run (no trial runs to size it).
inline void FixedUnderCount(benchmark::internal::Benchmark* b) {
    if (const int n = FramesUnderCount(); n > 0) b->Iterations(n);
}
// The same for a benchmark that otherwise runs for at least `Seconds`.
template <int Seconds>
void MinTimeUnlessCounted(benchmark::internal::Benchmark* b) {
    if (FramesUnderCount() > 0) {
        FixedUnderCount(b);
    } else {
        b->MinTime(Seconds);
    }
}

}  // namespace bench_counts
