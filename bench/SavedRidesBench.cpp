// The SAVED RIDES page of the main scene, headless, with 10 saved rides and with the 1,000 the game
// keeps: a frame with the page open and scrolled part-way (BM_SavedRidesFrame), and the page opened
// from the home page and closed again (BM_SavedRidesOpen). Target: the page at 1,000 rides costs no
// more than twice the page at 10, in instructions (bench/counts reads both under callgrind). The
// peak memory of the same page is BM_PeakMemorySavedRides (MemoryBench.cpp).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchGame.h"
#include "bench/CountedLoop.h"
#include "engine/engine/Engine.h"
#include "engine/io/DataFolder.h"
#include "engine/io/ScopedDataFolder.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ScrollView.h"
#include "game/Replay/ReplayFileFormat.h"
#include "game/Types/GameParameters.h"
#include "game/UI/OutGame/UIManager_OutGame.h"

namespace {

using bench_counts::CountedLoop;
using bench_counts::FixedUnderCount;

// The main scene on a data folder of its own holding `rides` saved rides a second apart, each with
// a file (the page never reads one, so a few bytes stand in for a recording), stepped to the home
// page. The harness is null when the menus did not come.
struct RidesGame {
    explicit RidesGame(int rides) {
        std::vector<ReplayDataHeader> headers;
        const auto settings = std::make_shared<const GameParameters>();
        const eng::DateTime first(2024, 3, 9, 14, 5, 0, eng::DateTimeKind::Local);
        for (int i = 0; i < rides; ++i) {
            // Appended piecewise: "/" + std::string raises a false -Wrestrict at -O3.
            std::string path(1, '/');
            path += std::to_string(767793600 + i);
            path += ".rep";
            eng::DataFolder::WriteAtomic(path, std::vector<std::uint8_t>{1, 2, 3});
            headers.emplace_back(first.AddSeconds(i), settings, path);
        }
        std::vector<std::uint8_t> list;
        if (ReplayFileFormat::WriteHeaders(headers, list))
            eng::DataFolder::WriteAtomic("/savedReplays.vzl", list);
        h = bench_game::BootToMenus(folder.Path());
    }
    eng::ScopedDataFolder folder;  // outlives the harness, which only borrows it
    std::unique_ptr<eng::Harness> h;
};

UIManager_OutGame* Menus(const eng::Harness& h) {
    return h.FindObjectOfType<UIManager_OutGame>();
}

void BM_SavedRidesFrame(benchmark::State& state) {
    const int rides = static_cast<int>(state.range(0));
    RidesGame game(rides);
    const std::unique_ptr<eng::Harness>& h = game.h;
    UIManager_OutGame* menus = h ? Menus(*h) : nullptr;
    if (!menus) {
        state.SkipWithError("the menus did not come");
        return;
    }
    h->GetEngine().GetRenderer().SetDrawLists(true);  // what a windowed frame draws
    h->Step(60);
    menus->WatchReplaysRequested();
    h->Step(60);  // the page comes in
    // Scrolled a few cards in, so some cards stand cut by the view's edges.
    if (auto* view = h->FindObjectOfType<eng::ScrollView>()) view->SetPosition(1000.0f);
    h->Step(2);
    CountedLoop(state, [&] { h->Step(); });
    state.counters["rides"] = rides;
}
BENCHMARK(BM_SavedRidesFrame)
    ->ArgName("rides")
    ->Arg(10)
    ->Arg(1000)
    ->Apply(FixedUnderCount)
    ->Unit(benchmark::kMicrosecond);

// One iteration: the page opened, a frame drawn, back to the home page and a frame drawn.
void BM_SavedRidesOpen(benchmark::State& state) {
    const int rides = static_cast<int>(state.range(0));
    RidesGame game(rides);
    const std::unique_ptr<eng::Harness>& h = game.h;
    UIManager_OutGame* menus = h ? Menus(*h) : nullptr;
    if (!menus) {
        state.SkipWithError("the menus did not come");
        return;
    }
    h->GetEngine().GetRenderer().SetDrawLists(true);
    h->Step(60);
    CountedLoop(state, [&] {
        menus->WatchReplaysRequested();
        h->Step();
        menus->WatchReplaysBackRequested();
        h->Step();
    });
}
BENCHMARK(BM_SavedRidesOpen)
    ->ArgName("rides")
    ->Arg(10)
    ->Arg(1000)
    ->Apply(FixedUnderCount)
    ->Unit(benchmark::kMillisecond);

// The page whose peak memory BM_PeakMemorySavedRides (MemoryBench.cpp) reads: that benchmark runs
// this program again with only this one, which exists only in that run.
void BM_PeakMemorySavedRidesChild(benchmark::State& state) {
    RidesGame game(static_cast<int>(state.range(0)));
    const std::unique_ptr<eng::Harness>& h = game.h;
    UIManager_OutGame* menus = h ? Menus(*h) : nullptr;
    if (!menus) {
        state.SkipWithError("the menus did not come");
        return;
    }
    h->GetEngine().GetRenderer().SetDrawLists(true);
    for (auto _ : state) {
        menus->WatchReplaysRequested();
        h->Step(60);
        if (auto* view = h->FindObjectOfType<eng::ScrollView>()) view->SetPosition(1e6f);  // to the end
        h->Step(60);
    }
}
const bool cPeakMemorySavedRidesChild =
    std::getenv("KS_PEAK_MEMORY_CHILD") &&
    benchmark::RegisterBenchmark("BM_PeakMemorySavedRidesChild", BM_PeakMemorySavedRidesChild)
        ->Arg(10)
        ->Arg(1000)
        ->Iterations(1);

}  // namespace
