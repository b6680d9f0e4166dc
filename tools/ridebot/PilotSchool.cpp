/*
 * Boots a fresh game and has one ScreenPilot play a run of lessons in it, in order, until one is
 * not completed. PilotSchool boots, marks the earlier lessons as done in the profile, then calls
 * Take for each lesson; PilotLesson is the same run with a single lesson. The PilotOutcome is
 * handed through all of it, and its seconds add up over the lessons, so the time limit is for the
 * whole run. The pilot's readings pile up in the same way.
 */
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

// Both the harness's step and the amount Take counts per frame, so out.seconds keeps to game time.
constexpr float cFrameTime = 1.0f / 60.0f;

// Looks its objects up anew at each call, so no pointer is kept from one scene to the next; the
// harness must be set before either question is asked.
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
bool Boot(Game& game, PilotOutcome& out, PilotScreen screen) {
    ResetForFreshGame();
    RegisterTemplates();
    eng::HarnessOptions options;
    options.buildList = {cSplashScene, cMainScene};
    options.firstScene = 1;
    options.frameTime = cFrameTime;
    game.harness = std::make_unique<eng::Harness>(options);
    game.harness->Input().SetScreenSize(screen.width, screen.height);
    // The wait for the menus is only tried on a harness that booted; either failure gives the same
    // message.
    if (!game.harness->Booted() ||
        !game.harness->StepUntil([&] { return game.State() == GameState::OutGameMenus; }, 1200)) {
        out.stopped = "the game never reached its menus";
        return false;
    }
    return true;
}

// The lesson's title in the language in use, handed to the pilot as the lesson to take.
std::string CardName(TutorialType lesson) {
    return eng::Localization::Translate("TrainingCamp/Lesson" + TutorialTypeName(lesson));
}

// The pilot takes `lesson` from the page or the home page; true once it is completed and the page
// is back, within `seconds` of game time (counted on from `used`).
bool Take(Game& game, ScreenPilot& pilot, TutorialType lesson, float seconds, PilotOutcome& out,
          std::FILE* trace) {
    eng::Harness& h = *game.harness;
    const Pallix* profile = Pallix::instance();
    pilot.lessonToTake = CardName(lesson);
    // The pilot keeps its readings from earlier lessons: with 12 already there, this lesson's
    // begin at index 12.
    const size_t readBefore = pilot.Read().size();
    bool done = false;
    size_t traced = readBefore;
    int frame = 0;
    for (float t = 0.0f; t < seconds && !done; t += cFrameTime, ++frame) {
        pilot.Frame(h);
        h.Step();
        out.seconds += cFrameTime;
        // Both are needed: the page alone is also up before the lesson starts, and the completion
        // alone would end the loop before the pilot is back on the page for the next lesson.
        done = profile->LastTutorialCompleted() == lesson && game.OnThePage();
        if (!trace) continue;
        // Catches up with what was read in this frame, so each reading is printed once.
        for (; traced < pilot.Read().size(); ++traced)
            std::fprintf(trace, "%7.2f s  read [%s] %s\n", static_cast<double>(out.seconds),
                         pilot.Read()[traced].button.c_str(), pilot.Read()[traced].text.c_str());
        // Every half second at 60 frames a second; the longer list of texts below comes every 5 s.
        if (frame % 30 == 0)
            std::fprintf(trace, "%7.2f s  %s\n", static_cast<double>(out.seconds), pilot.Describe().c_str());
        if (frame % 300 == 0 && pilot.Seen()) {
            std::fprintf(trace, "%7.2f s  texts:", static_cast<double>(out.seconds));
            for (const SeenGraphic& g : pilot.Seen()->texts)
                std::fprintf(trace, " [%s]", g.text.substr(0, 24).c_str());
            std::fprintf(trace, "\n");
        }
    }
    // Counted whether or not the lesson was completed: a lesson passed at the third try still adds
    // two failures.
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

// The profile as the lessons before `lesson` leave it, with no window to show for what they
// opened.
void CompletedBefore(TutorialType lesson) {
    // The first lesson has none before it, so the profile is left untouched.
    if (static_cast<int>(lesson) <= 1) return;
    Pallix* profile = Pallix::instance();
    for (int t = 1; t < static_cast<int>(lesson); ++t)
        profile->OnTutorialFinishedInSuccess(static_cast<TutorialType>(t));
    // Once, after the last of them is reported, so that no window is left over from the loop.
    profile->ConsumeFirstTimeGameModeSuccess();
}

}  // namespace

PilotOutcome PilotLesson(TutorialType lesson, const PilotTiming& timing, float seconds, std::FILE* trace,
                         PilotScreen screen) {
    return PilotSchool(timing, seconds, trace, lesson, lesson, screen);
}

PilotOutcome PilotSchool(const PilotTiming& timing, float seconds, std::FILE* trace, TutorialType first,
                         TutorialType last, PilotScreen screen) {
    PilotOutcome out;
    Game game;
    if (!Boot(game, out, screen)) return out;
    CompletedBefore(first);
    ScreenPilot pilot(timing);
    out.passed = true;
    // Each lesson gets what the others left: of 600 s with 150 s used, the next has 450 s. With
    // nothing left, Take plays no frame and reports the lesson as not completed.
    for (int t = static_cast<int>(first); t <= static_cast<int>(last) && out.passed; ++t)
        out.passed = Take(game, pilot, static_cast<TutorialType>(t), seconds - out.seconds, out, trace);
    // Done on a pass and a failure alike, while the harness still exists; it goes with `game` on
    // return.
    pilot.LetGo(*game.harness);
    return out;
}

}  // namespace ridebot
