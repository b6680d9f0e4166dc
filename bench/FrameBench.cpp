// One whole frame of the main scene in a free ride, headless: input, physics steps, interface,
// the game's frame calls, animation and the null renderer's draw list (the frame's game logic);
// and the same with the rider up and riding, the kite flown by tilt (target: within 0.33 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/input/ScriptedInput.h"
#include "engine/loc/Localization.h"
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
#include "game/UI/OutGame/Panel_Loading.h"
#include "game/UI/OutGame/UIManager_OutGame.h"
#include "tools/ridebot/RideBot.h"

namespace {

GameState StateOf(const eng::Harness& h) {
    const GameManager* game = h.FindObjectOfType<GameManager>();
    return game ? game->CurrentGameState() : GameState::None;
}

// Boots the main scene into its own temporary data folder and rides a free ride at Le Morne, the
// fly-ins skipped; null when a step of the way did not come.
std::unique_ptr<eng::Harness> StartFreeRide() {
    Pallix::ResetSingletonForNewRun();
    LanguageManager::SetDeviceLanguageQuery([] { return std::string("English"); });
    LanguageManager::ResetAvailableLanguages();
    eng::Localization::Reset();
    ReplaySaveLoad::savedReplays.clear();
    RegisterTemplates();
    eng::HarnessOptions options;
    options.buildList = {cSplashScene, cMainScene};
    options.firstScene = 1;
    auto h = std::make_unique<eng::Harness>(options);
    if (!h->Booted()) return nullptr;
    if (!h->StepUntil([&] { return StateOf(*h) == GameState::OutGameMenus; }, 1200)) return nullptr;
    h->Step();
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
    for (auto _ : state) h->Step();
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RideFrame)->Unit(benchmark::kMicrosecond);

// Tilts the device for the scripted rider's bar and steps one frame.
void FlyFrame(eng::Harness& h, ridebot::RideBot& pilot) {
    KiteSurfManager* k = h.FindObjectOfType<KiteSurfManager>();
    KiteManager* kite = h.FindObjectOfType<KiteManager>();
    const eng::Vector3 offset = k->GetKiteData().Position() - k->RiderTransform().Position();
    const eng::Vector3 nose = kite->pLinesRoot->GetTransform().Rotation() * eng::Vector3::Back();
    const float bar =
        pilot.SteerKite(offset, nose, k->pCharacterManager->RiderIsUpOnBoard(), false, h.FrameTime());
    // Full steering at 0.3 g past a dead zone of 0.1 g (default sensitivity); tipping right pulls left.
    const float r = -bar / 55.0f;
    const float x = std::fabs(r) < 1e-3f ? 0.0f : std::copysign(0.1f + 0.2f * std::fabs(r), r);
    h.Input().SetAcceleration({x, -0.7f, -0.7f});
    h.Step();
}

void BM_RidingFrame(benchmark::State& state) {
    std::unique_ptr<eng::Harness> h = StartFreeRide();
    if (!h) {
        state.SkipWithError("the free ride did not start");
        return;
    }
    ridebot::RideBot pilot;
    KiteSurfManager* k = h->FindObjectOfType<KiteSurfManager>();
    for (int i = 0; i < 1200 && !k->pCharacterManager->RiderIsUpOnBoard(); ++i) FlyFrame(*h, pilot);
    if (!k->pCharacterManager->RiderIsUpOnBoard()) {
        state.SkipWithError("the rider never stood up");
        return;
    }
    for (auto _ : state) FlyFrame(*h, pilot);
}
BENCHMARK(BM_RidingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
