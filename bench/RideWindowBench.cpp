// Whole frames in a 1280 x 720 window on OpenGL (the display DISPLAY names when a server answers
// there, else a private Xvfb), the GPU's share waited for, in wall time: the menus over the island,
// and a free ride with the reflecting sea's mirror render, the spray, the action camera's picture and
// the interface. Mesa's software rasteriser on 8 threads unless the environment says otherwise, so
// runs on different machines compare. The budget is one 60 Hz frame; the goal uncapped for the ride
// is 120 fps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "engine/engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/loc/Localization.h"
#include "engine/particles/ParticleSystem.h"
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
    static std::string failure;
    static const std::unique_ptr<WindowedGame> game = [] {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        setenv("LP_NUM_THREADS", "8", 0);  // the target machine's cores
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        auto g = std::make_unique<WindowedGame>();
        if (!eng::VirtualDisplay::GivenOrEnsure()) {
            failure = "no X server answers at DISPLAY and none could be started";
            g.reset();
        } else if (!g->Boot(failure)) {
            g.reset();
        }
        return g;
    }();
    why = failure;
    return game.get();
}

// The shared game in a free ride, started on first use.
WindowedGame* SharedRide(std::string& why) {
    static bool riding = false;
    WindowedGame* game = SharedGame(why);
    if (!game || riding) return game;
    if (!game->StartRide(why)) return nullptr;
    riding = true;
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

// Frame time and the renderer's counts, the same for every windowed benchmark.
template <class Step>
void MeasureFrames(benchmark::State& state, WindowedGame& game, Step step) {
    double slowest = 0.0;  // ms
    using Clock = std::chrono::steady_clock;
    // Every thread's CPU, the rasteriser's with the game's: the software GPU's work, which a loaded
    // machine stretches in wall time far more than it changes in CPU time.
    const std::clock_t cpuStart = std::clock();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        step();
        game.Engine().GetRenderer().Finish();  // the GPU's share counts too
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const eng::RenderStats& stats = game.Engine().GetRenderer().LastFrameStats();
    state.counters["process_cpu_ms"] =
        cpuMs / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["slowest_ms"] = slowest;
    state.counters["budget_ms"] = cFrameBudgetMs;
    state.counters["cameras"] = stats.cameras;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
}

void BM_MenusFrameWindowed(benchmark::State& state) {
    std::string why;
    WindowedGame* game = SharedGame(why);
    if (!game) {
        state.SkipWithError(why.c_str());
        return;
    }
    if (!game->InMenus()) {
        state.SkipWithError("the shared game has left the menus for a ride");
        return;
    }
    const auto step = [game] { game->Engine().Run(1); };
    static bool saved = false;  // the first trial's moment only, once the menus have opened
    if (!std::exchange(saved, true) && std::getenv("KS_BENCH_SHOTS")) {
        game->Engine().Run(120);
        SaveShot(*game, "menus", step);
    }
    MeasureFrames(state, *game, step);
}
BENCHMARK(BM_MenusFrameWindowed)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BM_RideFrameWindowed(benchmark::State& state) {
    std::string why;
    WindowedGame* ride = SharedRide(why);
    if (!ride) {
        state.SkipWithError(why.c_str());
        return;
    }
    static bool saved = false;
    if (!std::exchange(saved, true)) SaveShot(*ride, "ride", [ride] { ride->Fly(); });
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
BENCHMARK(BM_RideFrameWindowed)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace
