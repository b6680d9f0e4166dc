// The kite control lesson through the real main scene, from the home page's KITE SCHOOL, by taps on
// its panels and the player's own steering: by tilt, restarted from the pause menu and skipped once
// watched (by the thumb bar it is the first lesson of the kite school's road); and bad input on the
// same road. The first run checks the location's kite-control start has its window over the sea:
// over land the kite crashes before it reaches the targets.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "support/TempTree.h"
#include "tests/support/KiteSchoolRoadFixture.h"

namespace flowtest {
namespace {

using KiteControlLesson = KiteSchoolRoadFixture;

// First in the file: a restart in a later test of the same process meets the edging slider of an
// earlier game still listening to the restart event.
TEST_F(KiteControlLesson, ByTiltRestartedFromThePauseMenuThenSkippedOnceWatched) {
    menusUnlocked.Off();
    Boot();
    ToKiteSchool();
    StoreKiteScheme(CustomUserSetting_Options::KiteControl_Accelerometer);
    StartFromPage(TutorialType::KiteControl);
    ASSERT_NE(KiteLesson(), nullptr);
    ASSERT_EQ(LandUnderTheWindow(), "") << "the kite-control start has its window over land";
    WatchKiteControl();
    EXPECT_EQ(FlyTargets(1), 1);
    // Restarted: the lesson begins again, now offering the skip.
    Press("InGameMenuButton");
    ASSERT_TRUE(TapOnceShown("RestartButton", 5.0f));
    ASSERT_TRUE(TapOnceShown("KiteControl WindWindow Skip"));
    ASSERT_TRUE(TapOnceShown("KiteControl YourTurn Ok"));
    EXPECT_EQ(KiteLesson()->TargetsHit(), 0);
    const int targets = static_cast<int>(KiteLesson()->WindowDome()->Targets().size());
    EXPECT_EQ(FlyTargets(), targets);
    FinishKiteControl();
}

// Bad input on the same road. A tap on a locked lesson starts nothing. In the lesson, the game's
// content without the demonstration's recording (a copy, never the shipped folder): one log line and
// the lesson goes on to the player's turn. A show-me tapped twice 0.4 s apart, while its panel still
// shows, counts once: one press sound.
TEST_F(KiteControlLesson, BadInputLeavesTheLessonOnItsRoad) {
    menusUnlocked.Off();
    Boot();
    ToKiteSchool();
    Tap(CardName(TutorialType::BodyDragging));
    EXPECT_TRUE(OnThePage());
    harness->Step(30);
    EXPECT_TRUE(OnThePage()) << "a locked lesson started";

    test::TempTree content;
    std::filesystem::copy(eng::Resources::ContentRoot(), content.Path(),
                          std::filesystem::copy_options::recursive);
    ASSERT_TRUE(std::filesystem::remove(content.Path() + "/TutorialReplays/KiteControl/ControlBar.bytes"));
    eng::Resources::SetContentRoot(content.Path());
    struct ContentBack {
        ~ContentBack() { eng::Resources::SetContentRoot(""); }
    } back;
    eng::LogCapture log;

    StoreKiteScheme(CustomUserSetting_Options::KiteControl_ThumbBar);
    StartFromPage(TutorialType::KiteControl);
    ASSERT_NE(KiteLesson(), nullptr);
    const std::string showMe = "KiteControl WindWindow ShowMe";
    eng::Vector2 at;
    ASSERT_TRUE(
        harness->StepUntil([&] { return harness->GetEngine().GetUI().ElementScreenCentre(showMe, at); },
                           static_cast<int>(30.0f / harness->FrameTime())));
    harness->Step(40);  // past the half second a new panel holds presses off
    const eng::AudioSource* sounds = Audio()->pUIFxSource.Get();
    ASSERT_NE(sounds, nullptr);
    const struct {
        float after;  // s after the first tap
        bool counts;
    } taps[] = {{0.0f, true}, {0.4f, false}};
    float now = 0.0f;
    for (const auto& t : taps) {
        SCOPED_TRACE(t.after);
        harness->StepSeconds(t.after - now);
        now = t.after;
        ASSERT_TRUE(harness->GetEngine().GetUI().ElementScreenCentre(showMe, at)) << "the panel went";
        const int before = sounds->OneShotCount();
        harness->TapScreenPoint(at);  // two frames: down and up
        harness->Step();              // the lesson takes the press
        now += 3.0f * harness->FrameTime();
        EXPECT_EQ(sounds->OneShotCount() - before, t.counts ? 1 : 0);
    }
    // The rest of the panels as ever, with nothing to show behind them.
    ASSERT_TRUE(TapOnceShown("KiteControl WindowPower ShowMe"));
    ASSERT_TRUE(TapOnceShown("KiteControl ControlBarA ShowMe"));
    ASSERT_TRUE(TapOnceShown("KiteControl ControlBarB ShowMe"));
    ASSERT_TRUE(TapOnceShown("KiteControl YourTurn Ok"));
    EXPECT_EQ(KiteLesson()->State(), KiteControlState::Normal);
    EXPECT_EQ(log.Count("NULL Replay Data - Resources"), 1);
    EXPECT_EQ(FlyTargets(1), 1);
}

// A profile whose stored last lesson lies beyond the page's lessons (one the page does not show):
// the page opens with every lesson marked done and says so once in the log.
TEST_F(KiteControlLesson, AStoredLastLessonBeyondThePageOpensItClamped) {
    menusUnlocked.Off();
    test::TempTree data;
    Boot(false, 1.0f / 60.0f, data.Path());
    ToMenus();
    Pallix::instance()->OnTutorialFinishedInSuccess(TutorialType::UnHooked);
    harness.reset();
    ResetStatics();

    Boot(false, 1.0f / 60.0f, data.Path());
    eng::LogCapture log;
    ToKiteSchool();
    EXPECT_EQ(log.Count("Last tutorial completed is beyond the kite school's lessons"), 1);
    for (int t = 1; t <= 9; ++t) {
        SCOPED_TRACE(t);
        const KiteSchoolButton* card = Card(static_cast<TutorialType>(t));
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->pTick->IsActiveSelf());
        EXPECT_FALSE(card->pLock->IsActiveSelf());
    }
}

}  // namespace
}  // namespace flowtest
