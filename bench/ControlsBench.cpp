// The frame's control pass in a free ride with the thumb bar and the edging buttons, a thumb on the
// bar and one on the heel button (budget: 30 microseconds).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchGame.h"
#include "engine/input/ScriptedInput.h"
#include "engine/loc/Localization.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/TouchBarCamera.h"
#include "game/Controls/TouchBarController.h"
#include "game/Core/CoreTemplates.h"
#include "game/Core/GameManager.h"
#include "game/Core/GameTemplates.h"
#include "game/Replay/ReplaySaveLoad.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/LanguageManager.h"
#include "game/Shared/Pallix.h"
#include "game/Types/GameParameters.h"
#include "game/UI/OutGame/Panel_Loading.h"
#include "game/UI/OutGame/UIManager_OutGame.h"

namespace {

using bench_game::StateOf;

// A free ride in its own temporary data folder, the stored scheme thumb bar and buttons.
std::unique_ptr<eng::Harness> StartThumbBarRide() {
    // Null comes back if any stage of the start fails to arrive within its frame limit, so the
    // caller has one check to make.
    std::unique_ptr<eng::Harness> h = bench_game::BootToMenus();
    if (!h) return nullptr;
    h->Step();
    ControlParameters& controls = Pallix::instance()->ControlSettings();
    controls.SetKiteControlSetting(CustomUserSetting_Options::KiteControl_ThumbBar);
    controls.SetBoardControlSetting_ThumbBar(CustomUserSetting_Options::BoardControl_EdgingButtons);
    GameParameters& settings = *Pallix::instance()->GameSettings();
    settings.SetGameMode(GameMode::Freeride);
    settings.SetLocation(::Location::LeMorne);
    // The game mode and location are set before this request goes out, so the ride being loaded is
    // the one chosen above.
    UIManager_OutGame::PlayGameRequested.Raise();
    auto* loading = h->FindObjectOfType<Panel_Loading>();
    // The wait is counted in frames, not wall time: at 60 frames a second, 600 frames are ten
    // seconds of game time.
    if (!loading || !h->StepUntil([&] { return loading->PlayButtonShowing(); }, 600)) return nullptr;
    h->FindObjectOfType<GameManager>()->HandleLoadingScreenPlayRequest();
    h->Step(2);
    // The tap skips the fly-in, which would otherwise use up frames of the wait below.
    h->TapScreenPoint({640.0f, 300.0f});
    if (!h->StepUntil([&] { return StateOf(*h) == GameState::InGame; }, 400)) return nullptr;
    // A second of riding lets buffers that are reused from frame to frame grow before anything is
    // timed.
    h->Step(60);
    return h;
}

void BM_ControlPassTwoFingers(benchmark::State& state) {
    std::unique_ptr<eng::Harness> h = StartThumbBarRide();
    if (!h) {
        state.SkipWithError("the free ride did not start");
        return;
    }
    GameControlsManager* controls = h->FindObjectOfType<GameControlsManager>();
    auto* camera = h->FindObjectOfType<TouchBarCamera>();
    auto* bar = h->FindObjectOfType<TouchBarController>();
    eng::Vector2 heel;
    // The null checks come first, and heel holds a usable position only once the look-up has
    // returned true.
    if (!camera || !bar ||
        !eng::UISystem::ForScene(h->GetScene())->ElementScreenCentre("EdgingButton Heel", heel)) {
        state.SkipWithError("the thumb bar or the buttons are not up");
        return;
    }
    // Touches are given in screen points, so the bar's world position is projected through the
    // camera that draws it.
    const eng::Vector3 line =
        camera->theCamera()->WorldToScreenPoint(bar->IdealBarTouchTransform()->Position());
    h->Input().SetTouch(0, {line.x, line.y + 30.0f});
    h->Input().SetTouch(1, heel);
    h->Step(3);
    // Without a thumb holding the bar the loop would time a different control pass, so the run is
    // skipped instead of reporting that figure.
    if (!bar->BarIsBeingControlled()) {
        state.SkipWithError("the thumb never took the bar");
        return;
    }
    // No frame is stepped in here: both touches stay as they were set, and only the control pass
    // is timed, without physics or interface.
    for (auto _ : state) {
        controls->UpdateGameControls(false);
        benchmark::DoNotOptimize(controls->GameControllerData().BarAngle());
    }
}
BENCHMARK(BM_ControlPassTwoFingers)->Unit(benchmark::kMicrosecond);

}  // namespace
