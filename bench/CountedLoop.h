#pragma once

// The measured loop of a benchmark whose instructions bench/counts reads under callgrind: it
// collects only inside CountedLoop, and KS_BENCH_FRAMES fixes the iterations, so the count of a
// deterministic run is the same from run to run.
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace bench_counts {

// Runs `body` once an iteration. Never inlined: callgrind finds it by name.
template <class Body>
[[gnu::noinline]] void CountedLoop(benchmark::State& state, Body&& body) {
    for (auto _ : state) body();
}

// With KS_BENCH_FRAMES set, exactly that many iterations in one run (no trial runs to size it).
inline void FixedUnderCount(benchmark::internal::Benchmark* b) {
    if (const char* n = std::getenv("KS_BENCH_FRAMES"); n && std::atoi(n) > 0) b->Iterations(std::atoi(n));
}

}  // namespace bench_counts
