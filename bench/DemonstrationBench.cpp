// A lesson loading its canned demonstration (target: under 16 ms, one frame, for the longest): the
// content file read, decompressed, decoded and put back in time order, as the lesson does when it
// starts.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/Replay/ReplayData.h"
#include "game/Replay/ReplaySaveLoad.h"
#include "tools/ridebot/LessonRecorder.h"

namespace {

void BM_LoadLongestDemonstration(benchmark::State& state) {
    const ridebot::Demonstration* longest = nullptr;
    for (const ridebot::Demonstration& d : ridebot::Demonstrations())
        if (!longest || ridebot::FrameCount(d) > ridebot::FrameCount(*longest)) longest = &d;
    for (auto _ : state) {
        std::unique_ptr<ReplayData> loaded = ReplaySaveLoad::LoadDataFromResources(longest->path);
        if (!loaded || loaded->CurrentSaveFrame() != ridebot::FrameCount(*longest)) {
            state.SkipWithError("the demonstration did not load");
            break;
        }
        benchmark::DoNotOptimize(loaded.get());
    }
    state.SetLabel(longest->path);
}
BENCHMARK(BM_LoadLongestDemonstration)->Unit(benchmark::kMillisecond);

}  // namespace
