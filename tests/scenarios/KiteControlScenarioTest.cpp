// The kite control lesson by tilt through the real main scene, from the home page's KITE SCHOOL, by
// taps on its panels and the player's own steering, restarted from the pause menu and skipped once
// watched. (By the thumb bar it is the first lesson of the kite school's road.) The run first checks
// the location's kite-control start has its window over the sea: over land the kite crashes before
// it reaches the targets.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace flowtest
