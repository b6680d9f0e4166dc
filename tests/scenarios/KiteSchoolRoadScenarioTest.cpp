// The kite school's road through the real main scene from a fresh profile, the way a player takes
// it: KITE SCHOOL on the home page, then each lesson in turn from its card, by taps on its panels'
// buttons and the player's own steering (the kite by the thumb bar in its first lesson, by tilt in
// the water), each to its end panel and back on the page with its 25 XP and the next lesson offered.
// After the board starts the unlock window, then the five features it opened, the home page's
// buttons for free riding and the challenges open.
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
        const auto where = [&] {
            const eng::Vector3 p = Coordinator()->RiderTransform().Position();
            return testing::Message() << "rider at " << p.x << ", " << p.z;
        };

        // The demonstration hands the rider over up on the board, where the ride does not take him
        // on; the bar held hard over puts the kite in the sea, and the reset behind the crash panel
        // sits him in the water at the leg's start.
        pilot = ridebot::RideBot();
        TiltFor(55.0f);
        ASSERT_TRUE(
            harness->StepUntil([&] { return lesson->State() == BoardStartState::ResetAfterCollision; },
                               static_cast<int>(8.0f / harness->FrameTime())))
            << "the kite never went down";
        ASSERT_TRUE(TapWhenShown("BoardStarts KiteCrashed Ok", 10.0f));
        ASSERT_TRUE(FlyFor(2.0f, [&] { return lesson->State() == BoardStartState::Normal; }));

        // The right leg: a water start toward +x and a reach over the right line (no carving in
        // this lesson: the board holds its course by itself).
        ASSERT_TRUE(FlyFor(20.0f, [&] { return Up(); })) << "no water start to the right " << where();
        ASSERT_TRUE(FlyFor(30.0f, [&] { return lesson->State() == BoardStartState::YourTurnLeft; }))
            << where() << " in state " << static_cast<int>(lesson->State());

        // Stopped by the panel, the rider starts again the other way once down in the water.
        ASSERT_TRUE(TapWhenShown("BoardStarts YourTurnLeft Ok"));
        ASSERT_TRUE(FlyFor(10.0f, [&] { return lesson->State() == BoardStartState::Normal; }));
        pilot = ridebot::RideBot();
        pilot.Plan().travelSide = -1.0f;
        ASSERT_TRUE(FlyFor(20.0f, [&] { return Up(); })) << "no water start to the left";
        ASSERT_TRUE(FlyFor(40.0f, [&] { return lesson->State() == BoardStartState::End; }))
            << where() << " in state " << static_cast<int>(lesson->State());
        EXPECT_EQ(XP() - xpAtStart, 25);
        ASSERT_TRUE(TapWhenShown("BoardStarts End Ok"));
    }
};

TEST_F(KiteSchoolRoad, FromHomeThroughTheThreeLessonsToTheFeaturesTheyOpen) {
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

    // Back on the page with the unlock window up over the lessons; its button puts the page back,
    // the board starts marked and its XP flown in.
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 600));
    harness->Step(2);
    ASSERT_TRUE(OnThePage());
    ASSERT_TRUE(TapOnceShown("UnlockContinueButton", 5.0f));
    harness->StepSeconds(0.5f);  // the window fades away
    EXPECT_EQ(XP() - xpAtStart, 25);
    EXPECT_TRUE(Card(TutorialType::BoardStarts)->pTick->IsActiveSelf());
    // The next lesson is not built: its grey card stays shut.
    EXPECT_FALSE(Offered(TutorialType::BoardControl));

    // The lessons after this one are not built: their features come with it.
    const Pallix* profile = Pallix::instance();
    for (UnlockType feature : {UnlockType::Freeride, UnlockType::Toeside, UnlockType::Jumps,
                               UnlockType::Grabs, UnlockType::Challenge})
        EXPECT_TRUE(profile->FeatureUnlocked(feature)) << static_cast<int>(feature);
    EXPECT_FALSE(profile->FeatureUnlocked(UnlockType::BoardOffs));

    // Home: free riding and the challenges now open to a tap.
    Tap("KiteSchoolBackButton");
    ASSERT_EQ(Menus()->MenuState(), OutGameMenuState::MenuHome);
    Tap("FreerideButton");
    EXPECT_EQ(Menus()->MenuState(), OutGameMenuState::MenuConditions);
    Tap("ConditionsBackButton");
    ASSERT_EQ(Menus()->MenuState(), OutGameMenuState::MenuHome);
    Tap("ChallengesButton");
    EXPECT_EQ(Menus()->MenuState(), OutGameMenuState::MenuChallengeMode);
}

}  // namespace
}  // namespace flowtest
