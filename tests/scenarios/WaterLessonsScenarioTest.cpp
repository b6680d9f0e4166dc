// The lessons ridden in the water through the real main scene, by taps on their panels' buttons and
// the kite flown by tilt: body dragging to the beach, and both legs of the board starts, each to its
// end panel and back to the menus with its XP and, after the board starts, the features it opens.
// The lessons are started through the game flow's lesson road; their demonstrations are not yet
// recorded, so each instruction's part runs its time with no demonstration.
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
#include "tests/support/TiltRideFixture.h"

namespace flowtest {
namespace {

class WaterLessons : public TiltRideFixture {
protected:
    // Through the game flow's lesson road into the ride, the fly-ins skipped by a touch.
    void ToLesson(TutorialType lesson) {
        ToMenus();
        Settings().SetGameMode(GameMode::Tutorial);
        Settings().SetLocation(::Location::LeMorne);
        Settings().SetTutorial(lesson);
        Settings().SetKiteID(1);
        Settings().SetBoardID(0);
        BuildSession();
        Press("LoadingPlayButton");
        harness->Step(3);
        Touch();
        ASSERT_TRUE(StepUntilState(GameState::InGame, 400));
    }
    // Waits (flying the kite) until the named button is on screen, then taps it.
    bool TapWhenShown(const std::string& name, float seconds = 30.0f) {
        eng::Vector2 at;
        if (!FlyFor(seconds, [&] { return harness->GetEngine().GetUI().ElementScreenCentre(name, at); })) {
            ADD_FAILURE() << name << " never showed";
            return false;
        }
        harness->Step(30);  // past the half second a press is held off
        Tap(name);
        return true;
    }
    int XP() const { return Pallix::instance()->XP(); }
};

TEST_F(WaterLessons, BodyDraggingReachesTheBeachAndEndsWithItsXP) {
    Boot();
    ToLesson(TutorialType::BodyDragging);
    auto* lesson = harness->FindObjectOfType<Tutorial_BodyDragging>();
    ASSERT_NE(lesson, nullptr);
    const int before = XP();
    for (const char* button : {"BodyDrag Intro ShowMe", "BodyDrag DiveRight ShowMe",
                               "BodyDrag DiveLeft ShowMe", "BodyDrag YourTurn Ok"})
        ASSERT_TRUE(TapWhenShown(button)) << button;
    ASSERT_TRUE(FlyFor(1.0f, [&] { return lesson->State() == BodyDragState::Normal; }));
    // Dragged with the kite passed high, so it clears the sandbank before the rider reaches it.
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
    EXPECT_EQ(XP() - before, 25);
    ASSERT_TRUE(TapWhenShown("BodyDrag End Ok"));
    EXPECT_TRUE(StepUntilState(GameState::OutGameMenus, 600));
}

TEST_F(WaterLessons, BoardStartsRidesBothLegsAndOpensTheFeaturesOfTheLessonsNotBuilt) {
    menusUnlocked.Off();  // a fresh profile: every feature shut until a lesson opens it
    Boot();
    ToLesson(TutorialType::BoardStarts);
    auto* lesson = harness->FindObjectOfType<Tutorial_BoardStarts>();
    ASSERT_NE(lesson, nullptr);
    for (const char* button :
         {"BoardStarts StartRight ShowMe", "BoardStarts GetPlaning ShowMe", "BoardStarts ParkKiteTilt ShowMe",
          "BoardStarts StartLeft ShowMe", "BoardStarts YourTurnRight Ok"})
        ASSERT_TRUE(TapWhenShown(button)) << button;
    const auto where = [&] {
        const eng::Vector3 p = Coordinator()->RiderTransform().Position();
        return testing::Message() << "rider at " << p.x << ", " << p.z;
    };

    // The demonstration hands the rider over up on the board, where the ride does not take him on;
    // the bar held hard over puts the kite in the sea, and the reset behind the crash panel sits him
    // in the water at the leg's start.
    TiltFor(55.0f);
    ASSERT_TRUE(harness->StepUntil([&] { return lesson->State() == BoardStartState::ResetAfterCollision; },
                                   static_cast<int>(8.0f / harness->FrameTime())))
        << "the kite never went down";
    ASSERT_TRUE(TapWhenShown("BoardStarts KiteCrashed Ok", 10.0f));
    ASSERT_TRUE(FlyFor(2.0f, [&] { return lesson->State() == BoardStartState::Normal; }));

    // The right leg: a water start toward +x and a reach over the right line (no carving in this
    // lesson: the board holds its course by itself).
    ASSERT_TRUE(FlyFor(20.0f, [&] { return Up(); })) << "no water start to the right " << where();
    ASSERT_TRUE(FlyFor(30.0f, [&] { return lesson->State() == BoardStartState::YourTurnLeft; }))
        << where() << " in state " << static_cast<int>(lesson->State());

    // Stopped by the panel, the rider starts again the other way once down in the water.
    ASSERT_TRUE(TapWhenShown("BoardStarts YourTurnLeft Ok"));
    ASSERT_TRUE(FlyFor(10.0f, [&] { return lesson->State() == BoardStartState::Normal; }));
    pilot = ridebot::RideBot();
    pilot.Plan().travelSide = -1.0f;
    ASSERT_TRUE(FlyFor(20.0f, [&] { return Up(); })) << "no water start to the left";
    const int before = XP();
    ASSERT_TRUE(FlyFor(40.0f, [&] { return lesson->State() == BoardStartState::End; }))
        << where() << " in state " << static_cast<int>(lesson->State());
    EXPECT_EQ(XP() - before, 25);

    // The lessons up to the next one built (carving turns) are not: their feature (free riding)
    // comes with it, and those of the lessons from there on do not.
    const Pallix* profile = Pallix::instance();
    EXPECT_TRUE(profile->FeatureUnlocked(UnlockType::Freeride));
    for (UnlockType feature : {UnlockType::Toeside, UnlockType::Jumps, UnlockType::Grabs,
                               UnlockType::Challenge, UnlockType::BoardOffs})
        EXPECT_FALSE(profile->FeatureUnlocked(feature)) << static_cast<int>(feature);
    ASSERT_TRUE(TapWhenShown("BoardStarts End Ok"));
    EXPECT_TRUE(StepUntilState(GameState::OutGameMenus, 600));
}

}  // namespace
}  // namespace flowtest
