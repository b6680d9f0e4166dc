// One whole frame of the main scene in a free ride, headless: input, physics steps, interface,
// the game's frame calls, animation and the null renderer's culling and callbacks (the frame's
// game logic), without the sorted draw lists (argument 0) or with them, as a windowed frame
// builds them (argument 1; target: 415 k instructions, about 60 us); the same with the rider up
// and riding, the kite flown by tilt; a frame of the menus (target: 126 k instructions, within
// 16.7 us, 1,000 times real time); and a scripted ten-minute ride, timed minute by minute (target:
// the last minute costs what the first did); the physics phase of the ride, step by step; the kite
// and board pages' models made as the menus open (target: within 50 ms). bench/counts reads the
// frames' instructions under callgrind.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchGame.h"
#include "bench/CountedLoop.h"
#include "engine/engine/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/loc/Localization.h"
#include "engine/loop/Loop.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "game/Core/CoreTemplates.h"
#include "game/Core/GameManager.h"
#include "game/Core/GameTemplates.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Replay/ReplaySaveLoad.h"
#include "game/Shared/LanguageManager.h"
#include "game/Shared/Pallix.h"
#include "game/Types/GameParameters.h"
#include "game/Types/KiteData.h"
#include "game/UI/OutGame/Panel_BoardSelection3D.h"
#include "game/UI/OutGame/Panel_KiteSelection3D.h"
#include "game/UI/OutGame/Panel_Loading.h"
#include "game/UI/OutGame/UIManager_OutGame.h"
#include "tools/ridebot/RideBot.h"

namespace {

using bench_counts::CountedLoop;
using bench_counts::FixedUnderCount;
using bench_game::StateOf;

// The benchmark's argument: whether the null renderer builds the draw lists a windowed frame builds.
void DrawListsAsArgued(const benchmark::State& state, eng::Harness& h) {
    h.GetEngine().GetRenderer().SetDrawLists(state.range(0) != 0);
}

// Boots the main scene into its own temporary data folder and steps to the menus; null when they
// did not come.
std::unique_ptr<eng::Harness> StartMenus() {
    std::unique_ptr<eng::Harness> h = bench_game::BootToMenus();
    if (!h) return nullptr;
    h->Step();
    return h;
}

// From the menus, rides a free ride at Le Morne, the fly-ins skipped; null when a step of the way
// did not come.
std::unique_ptr<eng::Harness> StartFreeRide() {
    std::unique_ptr<eng::Harness> h = StartMenus();
    if (!h) return nullptr;
    GameParameters& settings = *Pallix::instance()->GameSettings();
    settings.SetGameMode(GameMode::Freeride);
    settings.SetLocation(::Location::LeMorne);
    UIManager_OutGame::PlayGameRequested.Raise();
    auto* loading = h->FindObjectOfType<Panel_Loading>();
    if (!loading || !h->StepUntil([&] { return loading->PlayButtonShowing(); }, 600)) return nullptr;
    h->FindObjectOfType<GameManager>()->HandleLoadingScreenPlayRequest();
    h->Step(2);
    h->TapScreenPoint({640.0f, 300.0f});
    if (!h->StepUntil([&] { return StateOf(*h) == GameState::InGame; }, 400)) return nullptr;
    h->Step(60);  // a second of riding fills the reused buffers
    return h;
}

void BM_RideFrame(benchmark::State& state) {
    std::unique_ptr<eng::Harness> h = StartFreeRide();
    if (!h) {
        state.SkipWithError("the free ride did not start");
        return;
    }
    DrawListsAsArgued(state, *h);
    CountedLoop(state, [&] { h->Step(); });
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RideFrame)
    ->ArgName("draw_lists")
    ->Arg(0)
    ->Arg(1)
    ->Apply(FixedUnderCount)
    ->Unit(benchmark::kMicrosecond);

// The scripted rider and what it reads, found once: a look-up per frame would be timed too.
struct Pilot {
    explicit Pilot(const eng::Harness& h)
        : surf(h.FindObjectOfType<KiteSurfManager>()), kite(h.FindObjectOfType<KiteManager>()) {}
    bool UpOnBoard() const { return surf->pCharacterManager->RiderIsUpOnBoard(); }
    KiteSurfManager* surf;
    KiteManager* kite;
    ridebot::RideBot bot;
};

// Tilts the device for the scripted rider's bar and steps one frame.
void FlyFrame(eng::Harness& h, Pilot& pilot) {
    const eng::Vector3 offset =
        pilot.surf->GetKiteData().Position() - pilot.surf->RiderTransform().Position();
    const eng::Vector3 nose = pilot.kite->pLinesRoot->GetTransform().Rotation() * eng::Vector3::Back();
    const float bar = pilot.bot.SteerKite(offset, nose, pilot.UpOnBoard(), false, h.FrameTime());
    // Full steering at 0.3 g past a dead zone of 0.1 g (default sensitivity); tipping right pulls left.
    const float r = -bar / 55.0f;
    const float x = std::fabs(r) < 1e-3f ? 0.0f : std::copysign(0.1f + 0.2f * std::fabs(r), r);
    h.Input().SetAcceleration({x, -0.7f, -0.7f});
    h.Step();
}

// A free ride in `h` flown until the rider stands on the board, and its pilot; null (the benchmark
// skipped) otherwise.
std::unique_ptr<Pilot> StartRiding(benchmark::State& state, std::unique_ptr<eng::Harness>& h) {
    h = StartFreeRide();
    if (!h) {
        state.SkipWithError("the free ride did not start");
        return nullptr;
    }
    auto pilot = std::make_unique<Pilot>(*h);
    for (int i = 0; i < 1200 && !pilot->UpOnBoard(); ++i) FlyFrame(*h, *pilot);
    if (!pilot->UpOnBoard()) {
        state.SkipWithError("the rider never stood up");
        return nullptr;
    }
    return pilot;
}

void BM_RidingFrame(benchmark::State& state) {
    std::unique_ptr<eng::Harness> h;
    std::unique_ptr<Pilot> riding = StartRiding(state, h);
    if (!riding) return;
    Pilot& pilot = *riding;
    DrawListsAsArgued(state, *h);
    CountedLoop(state, [&] { FlyFrame(*h, pilot); });
}
BENCHMARK(BM_RidingFrame)
    ->ArgName("draw_lists")
    ->Arg(0)
    ->Arg(1)
    ->Apply(FixedUnderCount)
    ->Unit(benchmark::kMicrosecond);

void BM_MenusFrame(benchmark::State& state) {
    std::unique_ptr<eng::Harness> h = StartMenus();
    if (!h) {
        state.SkipWithError("the menus did not come");
        return;
    }
    DrawListsAsArgued(state, *h);
    h->Step(60);  // a second in the menus fills the reused buffers
    CountedLoop(state, [&] { h->Step(); });
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MenusFrame)
    ->ArgName("draw_lists")
    ->Arg(0)
    ->Arg(1)
    ->Apply(FixedUnderCount)
    ->Unit(benchmark::kMicrosecond);

// Every detailed model of the kite and board pages made as the menus open, their meshes made afresh
// each time as after a session has released them (target: within 50 ms, one frame behind the
// loading screen).
void BM_SelectionModelsAtMenuStart(benchmark::State& state) {
    std::unique_ptr<eng::Harness> h = StartMenus();
    UIManager_OutGame* menus = h ? h->FindObjectOfType<UIManager_OutGame>() : nullptr;
    if (!menus || !menus->pPanelKiteSelection || !menus->pPanelBoardSelection) {
        state.SkipWithError("the menus did not come");
        return;
    }
    Panel_KiteSelection3D& kites = *menus->pPanelKiteSelection.Get();
    Panel_BoardSelection3D& boards = *menus->pPanelBoardSelection.Get();
    for (auto _ : state) {
        state.PauseTiming();
        kites.UnloadKitesForSelection();
        boards.UnloadBoardsForSelection();
        h->Step();  // the old models go at the end of the frame
        eng::Resources::ReleaseUnreferenced();
        state.ResumeTiming();
        kites.LoadKitesForSelection();
        boards.LoadBoardsForSelection();
    }
    state.counters["models"] = static_cast<double>(kites.OfferedIDs().size() + boards.OfferedIDs().size());
}
BENCHMARK(BM_SelectionModelsAtMenuStart)->Unit(benchmark::kMillisecond);

// Ten minutes of riding, flown as BM_RidingFrame flies; each minute's CPU time per frame is a
// counter, so a cost that grows as the ride fills up (recordings, trails, pools) shows.
void BM_TenMinuteRide(benchmark::State& state) {
    constexpr int cMinutes = 10;
    constexpr int cFramesPerMinute = 60 * 60;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<eng::Harness> h = StartFreeRide();
        state.ResumeTiming();
        if (!h) {
            state.SkipWithError("the free ride did not start");
            return;
        }
        Pilot pilot(*h);
        std::vector<double> perFrame;
        for (int minute = 0; minute < cMinutes; ++minute) {
            const std::clock_t start = std::clock();
            for (int i = 0; i < cFramesPerMinute; ++i) FlyFrame(*h, pilot);
            const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
            perFrame.push_back(seconds * 1e6 / cFramesPerMinute);
        }
        for (int minute = 0; minute < cMinutes; ++minute)
            state.counters["min" + std::to_string(minute + 1) + "_us"] =
                perFrame[static_cast<size_t>(minute)];
        state.counters["last_over_first"] = perFrame.back() / perFrame.front();
        state.PauseTiming();
        h.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TenMinuteRide)->Unit(benchmark::kSecond)->Iterations(1);

// The physics phase of the game's own ride, step by step: the physics-step calls of every component
// (the session's kite and rider among them) and then the physics world, timed by loop hooks around
// them while the rider rides (target: a median of 10 microseconds or less). One iteration is a frame;
// the medians are counters in microseconds.
void BM_RidePhysicsPhase(benchmark::State& state) {
    std::unique_ptr<eng::Harness> h;
    std::unique_ptr<Pilot> riding = StartRiding(state, h);
    if (!riding) return;
    Pilot& pilot = *riding;
    using Clock = std::chrono::steady_clock;
    Clock::time_point stepStart, worldStart;
    std::vector<double> steps, components, world;  // microseconds
    steps.reserve(1 << 16);
    components.reserve(1 << 16);
    world.reserve(1 << 16);
    auto us = [](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); };
    eng::Loop& loop = h->GetEngine().GetLoop();
    // The input phase ends just before the first step's calls; each step's world hook runs just
    // before the next step's calls.
    const int atInput = loop.AddHook(
        eng::Loop::Phase::Input, [&] { stepStart = Clock::now(); }, 1 << 20);
    const int beforeWorld = loop.AddHook(
        eng::Loop::Phase::PhysicsWorld, [&] { worldStart = Clock::now(); }, -(1 << 20));
    const int afterWorld = loop.AddHook(
        eng::Loop::Phase::PhysicsWorld,
        [&] {
            const Clock::time_point end = Clock::now();
            if (steps.size() == steps.capacity()) return;
            steps.push_back(us(end - stepStart));
            components.push_back(us(worldStart - stepStart));
            world.push_back(us(end - worldStart));
            stepStart = end;
        },
        1 << 20);
    for (auto _ : state) FlyFrame(*h, pilot);
    loop.RemoveHook(atInput);
    loop.RemoveHook(beforeWorld);
    loop.RemoveHook(afterWorld);
    auto median = [](std::vector<double>& v) {
        if (v.empty()) return 0.0;
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    state.counters["step_us"] = median(steps);
    state.counters["components_us"] = median(components);
    state.counters["world_us"] = median(world);
    state.counters["steps"] = static_cast<double>(steps.size());
}
BENCHMARK(BM_RidePhysicsPhase)->Unit(benchmark::kMicrosecond);

// The ride whose peak memory BM_PeakMemoryHeadlessRide (MemoryBench.cpp) reads: that benchmark runs
// this program again with only this one, which exists only in that run.
void BM_PeakMemoryRideChild(benchmark::State& state) {
    std::unique_ptr<eng::Harness> h = StartFreeRide();
    if (!h) {
        state.SkipWithError("the free ride did not start");
        return;
    }
    Pilot pilot(*h);
    for (auto _ : state)
        for (int i = 0; i < 1800; ++i) FlyFrame(*h, pilot);  // half a minute of riding
}
const bool cPeakMemoryRideChild =
    std::getenv("KS_PEAK_MEMORY_CHILD") &&
    benchmark::RegisterBenchmark("BM_PeakMemoryRideChild", BM_PeakMemoryRideChild)->Iterations(1);

}  // namespace
