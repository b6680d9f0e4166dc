// Whole frames in a 1280 x 720 window on OpenGL (the display DISPLAY names when a server answers
// there, else a private Xvfb), the GPU's share waited for: the menus over the island, and a free
// ride with the reflecting sea's mirror render, the spray, the action camera's picture and the
// interface. Mesa's software rasteriser on 8 threads unless the environment says otherwise, so runs
// on different machines compare. A shared machine stretches wall time far more than it changes the
// work, so the frames are measured in counts: the GPU's fragment-shader invocations and samples
// passed, draws, triangles, cameras and pixels cleared a frame, and the CPU of every thread a frame
// in floor frames, the CPU of a frame that only clears and swaps and of one that draws one textured
// quad over the screen, measured in turn with the game's frames (targets: a ride within 6 floor
// frames, the menus within 5). Frame time only over fixed 600-frame runs: uncapped, p50 and p99
// beside the floor frame's own p99 (target: p99 within 8.3 ms where the floor's is under 3 ms), and
// capped at 60 fps, the busy time of each frame before its sleep (target: p99 within 12 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/CountedLoop.h"
#include "engine/engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/loc/Localization.h"
#include "engine/loop/FramePacer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/window/VirtualDisplay.h"
#include "game/Core/CoreTemplates.h"
#include "game/Core/GameManager.h"
#include "game/Core/GameTemplates.h"
#include "game/Effects/BoardEffectsManager.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Replay/ReplaySaveLoad.h"
#include "game/Shared/LanguageManager.h"
#include "game/Shared/Pallix.h"
#include "game/Terrain/QVAWater.h"
#include "game/Types/GameParameters.h"
#include "game/Types/KiteData.h"
#include "game/UI/OutGame/Panel_Loading.h"
#include "game/UI/OutGame/UIManager_OutGame.h"
#include "tools/ridebot/RideBot.h"

namespace {

constexpr double cFrameBudgetMs = 1000.0 / 60.0;

class WindowedGame {
public:
    // Boots the main scene windowed into its own temporary data folder, up to the menus; false when
    // no window or no menus could be had (`why` says which).
    bool Boot(std::string& why) {
        char pattern[] = "/tmp/ks-bench-XXXXXX";
        if (!mkdtemp(pattern)) return Fail(why, "no temporary data folder");
        mDataDir = pattern;
        Pallix::ResetSingletonForNewRun();
        LanguageManager::SetDeviceLanguageQuery([] { return std::string("English"); });
        LanguageManager::ResetAvailableLanguages();
        eng::Localization::Reset();
        ReplaySaveLoad::savedReplays.clear();
        RegisterTemplates();
        eng::EngineOptions options;
        options.headless = false;
        options.vsync = false;  // measure the frame, not the display's pacing
        options.windowWidth = 1280;
        options.windowHeight = 720;
        options.dataDir = mDataDir;
        options.buildList = {cSplashScene, cMainScene};
        mEngine = std::make_unique<eng::Engine>(std::move(options));
        if (!mEngine->Boot(1) || !mEngine->IsWindowed()) return Fail(why, "no OpenGL window could be opened");
        // Counted under callgrind, the way in draws nothing: only the counted frames are rasterised.
        if (bench_counts::FramesUnderCount() > 0) mEngine->GetRenderer().SetDrawOnlyScreenshots(true);
        mInput.SetScreenSize(1280, 720);
        eng::Input::SetBackend(&mInput);

        if (!RunUntil([&] { return State() == GameState::OutGameMenus; }, 1200)) return Fail(why, "no menus");
        mEngine->Run(1);
        return true;
    }
    bool InMenus() const { return State() == GameState::OutGameMenus; }
    // From the menus into a free ride with the rider up and spraying; false when none could be had.
    bool StartRide(std::string& why) {
        Pallix::instance()->SetActionCameraOn(true);
        GameParameters& settings = *Pallix::instance()->GameSettings();
        settings.SetGameMode(GameMode::Freeride);
        settings.SetLocation(::Location::LeMorne);
        UIManager_OutGame::PlayGameRequested.Raise();
        auto* loading = mEngine->GetScene().FindObjectOfType<Panel_Loading>();
        if (!loading || !RunUntil([&] { return loading->PlayButtonShowing(); }, 600))
            return Fail(why, "the session never loaded");
        Game()->HandleLoadingScreenPlayRequest();
        mEngine->Run(2);
        mInput.SetTouch(0, {640.0f, 300.0f});
        mEngine->Run(1);
        mInput.ReleaseTouch(0);
        if (!RunUntil([&] { return State() == GameState::InGame; }, 400)) return Fail(why, "no ride");
        KiteSurfManager* k = Coordinator();
        for (int i = 0; i < 60 * 30 && !(k->pCharacterManager->RiderIsUpOnBoard() && SprayParticles() > 20);
             ++i)
            Fly();
        if (!k->pCharacterManager->RiderIsUpOnBoard()) return Fail(why, "the rider never stood up");
        return true;
    }
    ~WindowedGame() {
        mEngine.reset();
        eng::Input::SetBackend(nullptr);
        if (!mDataDir.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(mDataDir, ec);
        }
    }

    void Fly() {
        KiteSurfManager* k = Coordinator();
        const eng::Vector3 offset = k->GetKiteData().Position() - k->RiderTransform().Position();
        const eng::Vector3 nose =
            k->pKiteManager->pLinesRoot->GetTransform().Rotation() * eng::Vector3::Back();
        const float bar =
            mPilot.SteerKite(offset, nose, k->pCharacterManager->RiderIsUpOnBoard(), false, 1.0f / 60.0f);
        // Full steering at 0.3 g past a dead zone of 0.1 g (default sensitivity); tipping right pulls left.
        const float r = -bar / 55.0f;
        const float x = std::fabs(r) < 1e-3f ? 0.0f : std::copysign(0.1f + 0.2f * std::fabs(r), r);
        mInput.SetAcceleration({x, -0.7f, -0.7f});
        mEngine->Run(1);
    }
    int SprayParticles() const {
        return Coordinator()
            ->pBoardEffectsManager->pBoardSprayManager->pEmitter1->ParticleSystem()
            ->ParticleCount();
    }
    bool Reflecting() const {
        const QVAWater* water = mEngine->GetScene().FindObjectOfType<QVAWater>();
        return water && water->ModeInForce() == QVAWater::WaterMode::Reflective;
    }
    eng::Engine& Engine() { return *mEngine; }

private:
    static bool Fail(std::string& why, const char* what) {
        why = what;
        return false;
    }
    template <class Pred>
    bool RunUntil(Pred pred, int maxFrames) {
        for (int i = 0; i < maxFrames && !pred(); ++i) mEngine->Run(1);
        return pred();
    }
    GameManager* Game() const { return mEngine->GetScene().FindObjectOfType<GameManager>(); }
    GameState State() const { return Game() ? Game()->CurrentGameState() : GameState::None; }
    KiteSurfManager* Coordinator() const { return mEngine->GetScene().FindObjectOfType<KiteSurfManager>(); }

    std::string mDataDir;
    eng::ScriptedInput mInput;  // outlives the engine that reads it
    std::unique_ptr<eng::Engine> mEngine;
    ridebot::RideBot mPilot;
};

// The game, booted once for the whole program: the library calls a benchmark again for each trial
// run, and a boot into a standing rider takes a minute under a loaded software rasteriser. The menus
// are measured first, then the same game goes riding. Built inside the static's initialiser, so what
// the boot itself makes static is torn down after it.
WindowedGame* SharedGame(std::string& why) {
    static std::string sFailure;
    static const std::unique_ptr<WindowedGame> game = [] {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        setenv("LP_NUM_THREADS", "8", 0);  // the target machine's cores
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        auto g = std::make_unique<WindowedGame>();
        if (!eng::VirtualDisplay::GivenOrEnsure()) {
            sFailure = "no X server answers at DISPLAY and none could be started";
            g.reset();
        } else if (!g->Boot(sFailure)) {
            g.reset();
        }
        return g;
    }();
    why = sFailure;
    return game.get();
}

// The shared game in a free ride, started on first use.
WindowedGame* SharedRide(std::string& why) {
    static bool sRiding = false;
    WindowedGame* game = SharedGame(why);
    if (!game || sRiding) return game;
    if (!game->StartRide(why)) return nullptr;
    sRiding = true;
    return game;
}

// With KS_BENCH_SHOTS naming a folder, the frame before the measured ones is saved there as
// `<name>.rgba` (raw RGBA8, 1280 x 720, bottom row first): frames run at a fixed step and the
// ripples are pinned, so two builds save the same moment and their pictures compare pixel by pixel.
template <class Step>
void SaveShot(WindowedGame& game, const char* name, Step step) {
    const char* folder = std::getenv("KS_BENCH_SHOTS");
    if (!folder) return;
    auto shot = std::make_shared<eng::Texture>(1, 1);
    game.Engine().GetRenderer().RequestScreenRead(shot);
    QVAWater::PinWaveTime(100.0);  // the ride starts after a loading time that varies
    step();
    QVAWater::PinWaveTime(-1.0);
    const std::string path = std::string(folder) + "/" + name + ".rgba";
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(shot->Pixels().data(), 1, shot->Pixels().size(), f);
        std::fclose(f);
    }
}

using Clock = std::chrono::steady_clock;
constexpr int cTimedFrames = 600;      // frames of a frame-time run: ten seconds of play
constexpr int cCountedFrames = 30;     // frames the GPU counts are averaged over
constexpr double cQuietFloorMs = 3.0;  // a floor frame's p99 above this: the machine is too busy to judge

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Every thread's CPU so far, ms: the software GPU's work with the game's, which a loaded machine
// stretches in wall time far more than it changes in CPU time.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return 1e3 * static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_nsec);
}

// The value below which a share `p` of the sorted `v` lies.
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1;
    return v[std::min(i, v.size() - 1)];
}

// The least a frame in this window costs, drawn straight through the backend: one that clears and
// swaps, and one that also draws one textured quad over the whole screen.
class FloorFrames {
public:
    explicit FloorFrames(eng::Renderer& renderer) : mRenderer(renderer), mTexture(256, 256) {
        for (int y = 0; y < mTexture.Height(); ++y)
            for (int x = 0; x < mTexture.Width(); ++x)
                mTexture.SetPixel(x, y, eng::Color(x / 255.0f, y / 255.0f, ((x ^ y) & 0xff) / 255.0f, 1.0f));
        mTexture.Apply();
    }
    // One frame of each kind, the GPU's share waited for.
    void Clear() { Frame(false); }
    void Quad() { Frame(true); }

private:
    void Frame(bool quad) {
        eng::RenderBackend& b = mRenderer.Backend();
        int w = 0, h = 0;
        b.BeginFrame(w, h);
        if (quad) {
            if (w != mWidth || h != mHeight) {
                mWidth = w;
                mHeight = h;
                const eng::Vector2 corners[4] = {{0.0f, 0.0f},
                                                 {0.0f, static_cast<float>(h)},
                                                 {static_cast<float>(w), static_cast<float>(h)},
                                                 {static_cast<float>(w), 0.0f}};
                const eng::Vector2 uvs[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
                mQuad.Clear();
                mQuad.AddQuad(&mTexture, corners, uvs, eng::Color::White());
            }
            b.DrawOverlay(mQuad, w, h);
        }
        b.Present();
        b.Finish();
    }

    eng::Renderer& mRenderer;
    eng::Texture mTexture;
    eng::DrawList2D mQuad;
    int mWidth = 0, mHeight = 0;
};

// The renderer's counts a frame, averaged over a few frames of `step` with the GPU counting.
void CountFrames(benchmark::State& state, eng::Renderer& renderer, const std::function<void()>& step) {
    const bool gpu = renderer.SetGpuCounting(true);
    double fragments = 0, samples = 0, draws = 0, triangles = 0, cameras = 0, cleared = 0;
    for (int i = 0; i < cCountedFrames; ++i) {
        step();
        const eng::RenderStats& s = renderer.LastFrameStats();
        fragments += static_cast<double>(s.fragments);
        samples += static_cast<double>(s.samplesPassed);
        draws += s.drawCalls;
        triangles += s.triangles;
        cameras += s.cameras;
        cleared += static_cast<double>(s.pixelsCleared);
    }
    renderer.SetGpuCounting(false);
    const double n = cCountedFrames;
    if (gpu) {
        state.counters["fragments"] = fragments / n;
        state.counters["samples_passed"] = samples / n;
    }
    state.counters["draw_calls"] = draws / n;
    state.counters["triangles"] = triangles / n;
    state.counters["cameras"] = cameras / n;
    state.counters["pixels_cleared"] = cleared / n;
}

// Under callgrind (KS_BENCH_FRAMES set): the frames of `step`, then as many floor frames of each
// kind, every thread's instructions counted, the software GPU's among them.
void CountInstructions(benchmark::State& state, WindowedGame& game, const std::function<void()>& step) {
    eng::Renderer& renderer = game.Engine().GetRenderer();
    renderer.SetDrawOnlyScreenshots(false);
    const auto frame = [&] {
        step();
        renderer.Finish();
    };
    for (int i = 0; i < 5; ++i) frame();  // the programs are built and the textures uploaded
    bench_counts::CountedLoop(state, frame);
    FloorFrames floor(renderer);
    floor.Clear();
    floor.Quad();
    const int frames = bench_counts::FramesUnderCount();
    bench_counts::CountedFrames(frames, [&] { floor.Clear(); });
    bench_counts::CountedFrames(frames, [&] { floor.Quad(); });
    renderer.SetDrawOnlyScreenshots(true);
}

// The counts of the frames `step` runs, then the CPU of each, the GPU's share waited for, against
// the floor frames run in turn with them.
void MeasureFrames(benchmark::State& state, WindowedGame& game, const std::function<void()>& step) {
    if (bench_counts::FramesUnderCount() > 0) {
        CountInstructions(state, game, step);
        return;
    }
    eng::Renderer& renderer = game.Engine().GetRenderer();
    CountFrames(state, renderer, step);
    FloorFrames floor(renderer);
    double frameCpu = 0.0, clearCpu = 0.0, quadCpu = 0.0;  // ms
    for (auto _ : state) {
        double t = ProcessCpuMs();
        step();
        renderer.Finish();
        frameCpu += ProcessCpuMs() - t;
        state.PauseTiming();
        t = ProcessCpuMs();
        floor.Clear();
        clearCpu += ProcessCpuMs() - t;
        t = ProcessCpuMs();
        floor.Quad();
        quadCpu += ProcessCpuMs() - t;
        state.ResumeTiming();
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["cpu_ms"] = frameCpu / n;
    state.counters["floor_clear_ms"] = clearCpu / n;
    state.counters["floor_quad_ms"] = quadCpu / n;
    state.counters["in_clear_floors"] = clearCpu > 0.0 ? frameCpu / clearCpu : 0.0;
    state.counters["in_quad_floors"] = quadCpu > 0.0 ? frameCpu / quadCpu : 0.0;
}

// Frame times of a fixed run of frames, uncapped, each followed by a floor frame that clears and
// swaps, timed too: its p99 says how far the machine itself stretches a frame.
void TimeFrames(benchmark::State& state, WindowedGame& game, const std::function<void()>& step) {
    eng::Renderer& renderer = game.Engine().GetRenderer();
    FloorFrames floor(renderer);
    std::vector<double> frames, floors;  // ms
    frames.reserve(cTimedFrames);
    floors.reserve(cTimedFrames);
    for (auto _ : state)
        for (int i = 0; i < cTimedFrames; ++i) {
            Clock::time_point t = Clock::now();
            step();
            renderer.Finish();
            frames.push_back(Ms(Clock::now() - t));
            t = Clock::now();
            floor.Clear();
            floors.push_back(Ms(Clock::now() - t));
        }
    const double floorP99 = Percentile(floors, 0.99);
    state.counters["p50_ms"] = Percentile(frames, 0.5);
    state.counters["p99_ms"] = Percentile(frames, 0.99);
    state.counters["over_20ms"] =
        static_cast<double>(std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 20.0; }));
    state.counters["floor_p99_ms"] = floorP99;
    state.counters["floor_quiet"] = floorP99 < cQuietFloorMs ? 1.0 : 0.0;
}

// A fixed run of frames held to 60 fps as the game holds them: the busy time of each, from its start
// to the GPU's last pixel, before it sleeps until the next frame's slot.
void TimeCappedFrames(benchmark::State& state, WindowedGame& game, const std::function<void()>& step) {
    eng::Renderer& renderer = game.Engine().GetRenderer();
    eng::FramePacer pacer(eng::PacerClock::Steady());
    pacer.SetTargetRate(60);
    std::vector<double> busy;  // ms
    busy.reserve(cTimedFrames);
    for (auto _ : state)
        for (int i = 0; i < cTimedFrames; ++i) {
            pacer.WaitForFrame();
            const Clock::time_point t = Clock::now();
            step();
            renderer.Finish();
            busy.push_back(Ms(Clock::now() - t));
        }
    state.counters["busy_p50_ms"] = Percentile(busy, 0.5);
    state.counters["busy_p99_ms"] = Percentile(busy, 0.99);
    state.counters["over_budget"] = static_cast<double>(
        std::count_if(busy.begin(), busy.end(), [](double ms) { return ms > cFrameBudgetMs; }));
}

// The shared game in the menus, or null with the benchmark skipped.
WindowedGame* Menus(benchmark::State& state) {
    std::string why;
    WindowedGame* game = SharedGame(why);
    if (!game) {
        state.SkipWithError(why.c_str());
        return nullptr;
    }
    if (!game->InMenus()) {
        state.SkipWithError("the shared game has left the menus for a ride");
        return nullptr;
    }
    return game;
}

// The shared game riding, or null with the benchmark skipped.
WindowedGame* Ride(benchmark::State& state) {
    std::string why;
    WindowedGame* ride = SharedRide(why);
    if (!ride) state.SkipWithError(why.c_str());
    return ride;
}

void BM_MenusFrameWindowed(benchmark::State& state) {
    WindowedGame* game = Menus(state);
    if (!game) return;
    const auto step = [game] { game->Engine().Run(1); };
    static bool sSaved = false;  // the first trial's moment only, once the menus have opened
    if (!std::exchange(sSaved, true) && std::getenv("KS_BENCH_SHOTS")) {
        game->Engine().Run(120);
        SaveShot(*game, "menus", step);
    }
    MeasureFrames(state, *game, step);
}
BENCHMARK(BM_MenusFrameWindowed)
    ->Apply(bench_counts::MinTimeUnlessCounted<2>)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_MenusFramesCappedWindowed(benchmark::State& state) {
    WindowedGame* game = Menus(state);
    if (!game) return;
    TimeCappedFrames(state, *game, [game] { game->Engine().Run(1); });
}
BENCHMARK(BM_MenusFramesCappedWindowed)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// First on the ride, so every run times the same 600 frames from the rider's start.
void BM_RideFramesWindowed(benchmark::State& state) {
    WindowedGame* ride = Ride(state);
    if (!ride) return;
    TimeFrames(state, *ride, [ride] { ride->Fly(); });
}
BENCHMARK(BM_RideFramesWindowed)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_RideFramesCappedWindowed(benchmark::State& state) {
    WindowedGame* ride = Ride(state);
    if (!ride) return;
    TimeCappedFrames(state, *ride, [ride] { ride->Fly(); });
}
BENCHMARK(BM_RideFramesCappedWindowed)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_RideFrameWindowed(benchmark::State& state) {
    WindowedGame* ride = Ride(state);
    if (!ride) return;
    static bool sSaved = false;
    if (!std::exchange(sSaved, true)) SaveShot(*ride, "ride", [ride] { ride->Fly(); });
    int spray = 0;
    int frames = 0;
    MeasureFrames(state, *ride, [&] {
        ride->Fly();
        spray += ride->SprayParticles();
        ++frames;
    });
    state.counters["spray_particles"] = static_cast<double>(spray) / static_cast<double>(std::max(frames, 1));
    state.counters["reflecting"] = ride->Reflecting() ? 1.0 : 0.0;
}
BENCHMARK(BM_RideFrameWindowed)
    ->Apply(bench_counts::MinTimeUnlessCounted<2>)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The sea's own cost: the same ride with the ride camera drawing only the sea's layer (argument 1)
// or nothing but its sky (argument 0); the mirror pass, the action camera and the interface stay
// as they are, so the difference between the two is the full-screen sea's shading.
void BM_RideSeaWindowed(benchmark::State& state) {
    WindowedGame* ride = Ride(state);
    eng::Camera* camera = ride ? eng::Camera::Main() : nullptr;
    if (!camera) {
        if (ride) state.SkipWithError("the ride has no main camera");
        return;
    }
    const int oldMask = camera->CullingMask();
    const int mask = state.range(0) != 0 ? QVAWater::cWaterLayerBit : 0;
    MeasureFrames(state, *ride, [&] {
        camera->SetCullingMask(mask);
        ride->Fly();
    });
    camera->SetCullingMask(oldMask);
}
BENCHMARK(BM_RideSeaWindowed)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The windowed ride whose peak memory BM_PeakMemoryGameWindowed (MemoryBench.cpp) reads: that
// benchmark runs this program again with only this one, which exists only in that run. The game
// boots as the ride benchmarks boot it, opens the menus, rides, and rides ten seconds more.
void BM_PeakMemoryWindowedRideChild(benchmark::State& state) {
    WindowedGame* ride = Ride(state);
    if (!ride) return;
    for (auto _ : state)
        for (int i = 0; i < cTimedFrames; ++i) ride->Fly();
}
const bool cPeakMemoryWindowedRideChild =
    std::getenv("KS_PEAK_MEMORY_CHILD") &&
    benchmark::RegisterBenchmark("BM_PeakMemoryWindowedRideChild", BM_PeakMemoryWindowedRideChild)
        ->Iterations(1);

}  // namespace
