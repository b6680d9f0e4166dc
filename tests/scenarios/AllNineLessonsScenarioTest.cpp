// The whole kite school from a fresh profile in one run through the real main scene: KITE SCHOOL on
// the home page, then all nine lessons in order, each from its card on the page to its end panel and
// back, with its XP and the unlock window for the features it opens. The profile ends with the nine
// lessons' 450 XP and the five features, and a free ride from the home page then offers the fan:
// jumps from it, and a grab.
#include <gtest/gtest.h>

#include "game/Shared/Pallix.h"
#include "game/Types/GameEnums.h"
#include "tests/support/LessonRoadFixture.h"

namespace flowtest {
namespace {

using KiteSchoolFromFresh = LessonRoadFixture;

TEST_F(KiteSchoolFromFresh, AllNineLessonsThroughThePageThenJumpsInAFreeRide) {
    Boot();
    ToKiteSchool();
    EXPECT_EQ(XP(), 0);
    for (int t = 1; t <= static_cast<int>(TutorialType::Grabs); ++t) {
        Ride(static_cast<TutorialType>(t));
        if (HasFatalFailure()) return;
    }
    const Pallix* profile = Pallix::instance();
    EXPECT_EQ(profile->XP(), 450);
    EXPECT_EQ(profile->LastTutorialCompleted(), TutorialType::Grabs);
    for (UnlockType feature : {UnlockType::Freeride, UnlockType::Toeside, UnlockType::Jumps,
                               UnlockType::Grabs, UnlockType::Challenge})
        EXPECT_TRUE(profile->FeatureUnlocked(feature)) << static_cast<int>(feature);
    FreeRideJumps(2);
}

}  // namespace
}  // namespace flowtest
