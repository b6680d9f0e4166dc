#include "tools/ridebot/PilotSchool.h"

#include <cstdio>
#include <memory>

#include "engine/loc/Localization.h"
#include "engine/testing/Harness.h"
#include "game/Core/CoreTemplates.h"
#include "game/Core/GameManager.h"
#include "game/Core/GameTemplates.h"
#include "game/Shared/Pallix.h"
#include "game/UI/OutGame/UIManager_OutGame.h"
#include "tools/ridebot/FreshGame.h"

namespace ridebot {
namespace {

constexpr float cFrameTime = 1.0f / 60.0f;

struct Game {
    std::unique_ptr<eng::Harness> harness;
    GameState State() const {
        const GameManager* game = harness->FindObjectOfType<GameManager>();
        return game ? game->CurrentGameState() : GameState::None;
    }
    // Back on the kite-school page after a lesson.
    bool OnThePage() const {
        const UIManager_OutGame* menus = harness->FindObjectOfType<UIManager_OutGame>();
        return State() == GameState::OutGameMenus && menus &&
               menus->MenuState() == OutGameMenuState::MenuKiteSchool;
    }
};

// A fresh game booted to its home page; false when it did not get there.
bool Boot(Game& game, PilotOutcome& out) {
    ResetForFreshGame();
    RegisterTemplates();
    eng::HarnessOptions options;
    options.buildList = {cSplashScene, cMainScene};
    options.firstScene = 1;
    options.frameTime = cFrameTime;
    game.harness = std::make_unique<eng::Harness>(options);
    if (!game.harness->Booted() ||
        !game.harness->StepUntil([&] { return game.State() == GameState::OutGameMenus; }, 1200)) {
        out.stopped = "the game never reached its menus";
        return false;
    }
    return true;
}

std::string CardName(TutorialType lesson) {
    return eng::Localization::Translate("TrainingCamp/Lesson" + TutorialTypeName(lesson));
}

// The pilot takes `lesson` from the page or the home page; true once it is completed and the page
// is back, within `seconds` of game time (counted on from `used`).
bool Take(Game& game, ScreenPilot& pilot, TutorialType lesson, float seconds, PilotOutcome& out) {
    eng::Harness& h = *game.harness;
    const Pallix* profile = Pallix::instance();
    pilot.lessonToTake = CardName(lesson);
    const size_t readBefore = pilot.Read().size();
    bool done = false;
    for (float t = 0.0f; t < seconds && !done; t += cFrameTime) {
        pilot.Frame(h);
        h.Step();
        out.seconds += cFrameTime;
        done = profile->LastTutorialCompleted() == lesson && game.OnThePage();
    }
    for (size_t i = readBefore; i < pilot.Read().size(); ++i) {
        const Reading& r = pilot.Read()[i];
        if (r.button != "TRY AGAIN") continue;
        ++out.failures;
        char at[32];
        std::snprintf(at, sizeof at, "%.1f s: ", static_cast<double>(r.time));
        out.failed.push_back(TutorialTypeName(lesson) + " " + at + r.text);
    }
    if (!done) out.stopped = TutorialTypeName(lesson) + " not completed in time";
    return done;
}

}  // namespace

PilotOutcome PilotLesson(TutorialType lesson, const PilotTiming& timing, float seconds) {
    PilotOutcome out;
    Game game;
    if (!Boot(game, out)) return out;
    // The profile as the lessons before leave it, with no window to show for what they opened.
    Pallix* profile = Pallix::instance();
    for (int t = 1; t < static_cast<int>(lesson); ++t)
        profile->OnTutorialFinishedInSuccess(static_cast<TutorialType>(t));
    profile->ConsumeFirstTimeGameModeSuccess();
    ScreenPilot pilot(timing);
    out.passed = Take(game, pilot, lesson, seconds, out);
    pilot.LetGo(*game.harness);
    return out;
}

PilotOutcome PilotSchool(const PilotTiming& timing, float seconds) {
    PilotOutcome out;
    Game game;
    if (!Boot(game, out)) return out;
    ScreenPilot pilot(timing);
    out.passed = true;
    for (int t = 1; t <= static_cast<int>(TutorialType::Grabs) && out.passed; ++t)
        out.passed = Take(game, pilot, static_cast<TutorialType>(t), seconds - out.seconds, out);
    pilot.LetGo(*game.harness);
    return out;
}

}  // namespace ridebot
