// The recorder regenerating all nine lessons' demonstrations, each in a fresh game from boot through
// the kite school's road (target: over 100 times real time; a headless ride frame takes some 43 us,
// so about 390 times is the ceiling). The rate counts the demonstrations' own seconds.
#include <benchmark/benchmark.h>

#include <numeric>

#include "game/Replay/ReplayData.h"
#include "tools/ridebot/LessonRecorder.h"

namespace {

void BM_RegenerateAllDemonstrations(benchmark::State& state) {
    double seconds = 0.0;  // of demonstration, per pass over the nine
    for (const ridebot::Demonstration& d : ridebot::Demonstrations())
        seconds += static_cast<double>(ridebot::FrameCount(d) * d.stride) * ridebot::cFrameTime;
    for (auto _ : state) {
        for (const ridebot::Demonstration& d : ridebot::Demonstrations()) {
            const ridebot::Recorded r = ridebot::Record(d);
            if (!r.recording) {
                state.SkipWithError(r.failure.c_str());
                return;
            }
            benchmark::DoNotOptimize(r.recording.get());
        }
    }
    state.counters["times_real_time"] =
        benchmark::Counter(seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RegenerateAllDemonstrations)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);

}  // namespace
