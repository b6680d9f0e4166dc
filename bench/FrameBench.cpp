// One whole frame of the main scene in a free ride, headless: input, physics steps, interface,
// the game's frame calls, animation and the null renderer's draw list (the frame's game logic).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/loc/Localization.h"
#include "engine/testing/Harness.h"
#include "game/Core/CoreTemplates.h"
#include "game/Core/GameManager.h"
#include "game/Core/GameTemplates.h"
#include "game/Core/LanguageManager.h"
#include "game/Core/Pallix.h"
#include "game/Replay/ReplaySaveLoad.h"
#include "game/Types/GameParameters.h"
#include "game/UI/OutGame/Panel_Loading.h"
#include "game/UI/OutGame/UIManager_OutGame.h"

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

}  // namespace
