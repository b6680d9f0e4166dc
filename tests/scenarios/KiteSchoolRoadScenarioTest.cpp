// The kite school's road through the real main scene from a fresh profile, the way a player takes
// it: KITE SCHOOL on the home page, then each lesson in turn from its card, by taps on its panels'
// buttons and the player's own steering (the kite by the thumb bar in its first lesson, by tilt in
// the water), each to its end panel and back on the page with its 25 XP and the next lesson offered.
// Board starts opens nothing of its own: no unlock window, the home page's free riding and
// challenges still shut.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/ui/Label.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/Shared/Pallix.h"
#include "game/Tutorials/Panel_BeachDistance.h"
#include "game/Tutorials/Tutorial_BoardStarts.h"
#include "game/Tutorials/Tutorial_BodyDragging.h"
#include "game/Types/GameEnums.h"
#include "tests/support/KiteSchoolRoadFixture.h"

namespace flowtest {
namespace {

class KiteSchoolRoad : public KiteSchoolRoadFixture {
protected:
    // Kite control by the thumb bar, watched and flown through every target.
    void RideKiteControl() {
        StoreKiteScheme(CustomUserSetting_Options::KiteControl_ThumbBar);
        StartFromPage(TutorialType::KiteControl);
        ASSERT_NE(KiteLesson(), nullptr);
        ASSERT_EQ(LandUnderTheWindow(), "") << "the kite-control start has its window over land";
        WatchKiteControl();
        ASSERT_EQ(KiteLesson()->State(), KiteControlState::Normal);
        const int targets = static_cast<int>(KiteLesson()->WindowDome()->Targets().size());
        EXPECT_EQ(FlyTargets(), targets);
        FinishKiteControl();
    }

    // Body dragging: its panels watched, then dragged by the kite to the beach.
    void RideBodyDragging() {
        StoreKiteScheme(CustomUserSetting_Options::KiteControl_Accelerometer);
        StartFromPage(TutorialType::BodyDragging);
        auto* lesson = harness->FindObjectOfType<Tutorial_BodyDragging>();
        ASSERT_NE(lesson, nullptr);
        for (const char* button : {"BodyDrag Intro ShowMe", "BodyDrag DiveRight ShowMe",
                                   "BodyDrag DiveLeft ShowMe", "BodyDrag YourTurn Ok"})
            ASSERT_TRUE(TapWhenShown(button)) << button;
        ASSERT_TRUE(FlyFor(1.0f, [&] { return lesson->State() == BodyDragState::Normal; }));
        // Dragged with the kite passed high, so it clears the sandbank before the rider reaches it.
        pilot = ridebot::RideBot();
        pilot.Plan().startElevation = 45.0f;
        pilot.Plan().kiteFloor = 30.0f;
        const float startZ = Coordinator()->RiderTransform().Position().z;
        // The metres to the sandbank ahead, 6.1 m short of it counting as there.
        auto* distance = harness->FindObjectOfType<Panel_BeachDistance>();
        ASSERT_NE(distance, nullptr);
        const std::optional<int> ahead = Tutorial_BodyDragging::DistanceToBeach(
            Coordinator()->RiderTransform().Position(), Terrain()->TerrainColliders());
        ASSERT_TRUE(ahead.has_value()) << "no land ahead";
        EXPECT_GT(*ahead, 5);
        EXPECT_EQ(distance->pDistance->Text(), std::to_string(*ahead));
        const bool beached = FlyFor(40.0f, [&] { return lesson->State() == BodyDragState::End; });
        ASSERT_TRUE(beached) << "dragged from z " << startZ << " to "
                             << Coordinator()->RiderTransform().Position().z;
        EXPECT_EQ(XP() - xpAtStart, 25);
        ASSERT_TRUE(TapWhenShown("BodyDrag End Ok"));
        BackOnThePage(TutorialType::BodyDragging, TutorialType::BoardStarts);
    }

    // Board starts: its panels watched, then both legs ridden to their lines.
    void RideBoardStarts() {
        StartFromPage(TutorialType::BoardStarts);
        auto* lesson = harness->FindObjectOfType<Tutorial_BoardStarts>();
        ASSERT_NE(lesson, nullptr);
        for (const char* button : {"BoardStarts StartRight ShowMe", "BoardStarts GetPlaning ShowMe",
                                   "BoardStarts ParkKiteTilt ShowMe", "BoardStarts StartLeft ShowMe",
                                   "BoardStarts YourTurnRight Ok"})
            ASSERT_TRUE(TapWhenShown(button)) << button;
        // Each instruction's part plays its piece of the demonstration; the player's turn takes the
        // rider where it left him.
        pilot = ridebot::RideBot();
        RideBothLegs(*lesson);
        if (HasFatalFailure()) return;
        // Board control, the next lesson, is built: the features of the lessons after it are not
        // handed on to this one.
        const Pallix* profile = Pallix::instance();
        for (UnlockType feature : {UnlockType::Freeride, UnlockType::Toeside, UnlockType::Jumps,
                                   UnlockType::Grabs, UnlockType::Challenge, UnlockType::BoardOffs})
            EXPECT_FALSE(profile->FeatureUnlocked(feature)) << static_cast<int>(feature);
        ASSERT_TRUE(TapWhenShown("BoardStarts End Ok"));
        BackOnThePage(TutorialType::BoardStarts, TutorialType::BoardControl);
    }
};

TEST_F(KiteSchoolRoad, FromHomeThroughTheFirstThreeLessons) {
    menusUnlocked.Off();
    Boot();
    ToKiteSchool();
    ASSERT_TRUE(Offered(TutorialType::KiteControl));

    {
        SCOPED_TRACE("kite control");
        RideKiteControl();
    }
    if (HasFatalFailure()) return;
    {
        SCOPED_TRACE("body dragging");
        RideBodyDragging();
    }
    if (HasFatalFailure()) return;
    {
        SCOPED_TRACE("board starts");
        RideBoardStarts();
    }
    if (HasFatalFailure()) return;

    // Nothing opened yet: no unlock window, and home keeps free riding and the challenges shut.
    eng::Vector2 at;
    EXPECT_FALSE(harness->GetEngine().GetUI().ElementScreenCentre("UnlockContinueButton", at));
    harness->StepSeconds(1.0f);  // the loading screen's halves slide away
    Tap("KiteSchoolBackButton");
    ASSERT_EQ(Menus()->MenuState(), OutGameMenuState::MenuHome);
    for (const char* locked : {"FreerideButton", "ChallengesButton"}) {
        SCOPED_TRACE(locked);
        Tap(locked);
        EXPECT_EQ(Menus()->MenuState(), OutGameMenuState::MenuHome);
    }
}

}  // namespace
}  // namespace flowtest
