// The changing-direction lesson from the kite-school page through the real main scene, by the
// player's inputs only: taps on the panels' buttons, the kite flown by tilt, the board edged by a
// thumb on the slider. Its demonstration in two parts, both tacks with a heelside turn beyond each
// finish line, the end panel with the lesson's XP, and back on the page with free riding opened and
// its unlock window. Riding the wrong way and sitting down while turning fail with their panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/physics/Collider.h"
#include "game/Shared/Pallix.h"
#include "game/Tutorials/Tutorial_ChangingDirection.h"
#include "game/Types/GameEnums.h"
#include "game/Types/LessonEvents.h"
#include "game/UI/OutGame/FeatureUnlockPanel.h"
#include "tests/support/KiteSchoolRoadFixture.h"
#include "tools/ridebot/LessonRides.h"
#include "tools/turnpilot/TurnPilot.h"
#include "tools/turnpilot/TurnTally.h"

namespace flowtest {
namespace {

class ChangingDirectionRoad : public KiteSchoolRoadFixture {
protected:
    // A fresh profile that completed the four lessons before this one, on the page, into the lesson.
    void ToLesson() {
        menusUnlocked.Off();
        Boot();
        ToMenus();
        for (int t = 1; t < static_cast<int>(TutorialType::ChangeDirection); ++t)
            LessonEvents::TutorialFinishedInSuccess.Raise(static_cast<TutorialType>(t));
        harness->StepSeconds(0.6f);  // the loading screen's halves slide away
        Tap("KiteSchoolButton");
        StartFromPage(TutorialType::ChangeDirection);
        lesson = harness->FindObjectOfType<Tutorial_ChangingDirection>();
        ASSERT_NE(lesson, nullptr);
    }
    // The two instruction panels with their demonstration parts, then the player's turn.
    void WatchDemonstration() {
        ASSERT_TRUE(TapWhenShown("ChangeDirection InstructionRight ShowMe"));
        EXPECT_TRUE(lesson->TutorialIsPlayingReplay());
        ASSERT_TRUE(TapWhenShown("ChangeDirection InstructionLeft ShowMe"));
        EXPECT_TRUE(lesson->TutorialIsPlayingReplay());
        ASSERT_TRUE(TapWhenShown("ChangeDirection YourTurnRight Ok"));
        EXPECT_FALSE(lesson->TutorialIsPlayingReplay());
        ASSERT_TRUE(FlyFor(1.0f, [&] { return lesson->State() == ChangingDirectionState::Normal; }));
    }
    bool Drawn(const std::string& name) const {
        eng::Vector2 at;
        return harness->GetEngine().GetUI().ElementScreenCentre(name, at);
    }
    void Fly() override {
        player.SteerByTilt(*harness, Up() || Coordinator()->CharacterState() == CharacterState::OnBoard);
        player.Edge(*harness);
        harness->Step();
    }

    Tutorial_ChangingDirection* lesson = nullptr;
};

TEST_F(ChangingDirectionRoad, BothTacksToTheEndPanelThenFreeRidingOpensOnThePage) {
    ASSERT_NO_FATAL_FAILURE(ToLesson());
    ASSERT_NO_FATAL_FAILURE(WatchDemonstration());
    EXPECT_FALSE(Pallix::instance()->FeatureUnlocked(UnlockType::Freeride));

    EXPECT_EQ(ridebot::RideChangingDirectionTacks(*harness, player), "");
    ASSERT_EQ(lesson->State(), ChangingDirectionState::TutorialEnd);
    EXPECT_TRUE(lesson->CompletedRightTack() && lesson->CompletedLeftTack());
    EXPECT_EQ(XP() - xpAtStart, 50);
    EXPECT_TRUE(Pallix::instance()->FeatureUnlocked(UnlockType::Freeride));

    ASSERT_TRUE(TapWhenShown("ChangeDirection End Ok"));
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 600));
    harness->Step(2);
    ASSERT_TRUE(OnThePage());
    // The page tells what the lesson opened before anything else can be pressed.
    ASSERT_TRUE(harness->StepUntil([&] { return Drawn("UnlockContinueButton"); }, 120));
    const auto* window = harness->FindObjectOfType<FeatureUnlockPanel>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->pFreeride->IsActiveSelf());
    EXPECT_FALSE(window->pToeside->IsActiveSelf());
    harness->StepSeconds(0.6f);
    Tap("UnlockContinueButton");
    EXPECT_TRUE(harness->StepUntil([&] { return !Drawn("UnlockContinueButton"); }, 120));
    EXPECT_TRUE(Card(TutorialType::ChangeDirection)->pTick->IsActiveSelf());
    EXPECT_TRUE(Offered(TutorialType::CarvingTurns));
    EXPECT_EQ(Pallix::instance()->LastTutorialCompleted(), TutorialType::ChangeDirection);
}

// Riding away from the right finish line warns at the riding area's edge, and riding on out of it
// fails the tack as the wrong way; read and retried, a turn beyond the line without stopping the
// board first ends in the water, which fails it as a sit-down.
TEST_F(ChangingDirectionRoad, TheWrongWayWarnsThenFailsAndASitDownWhileTurningFails) {
    ASSERT_NO_FATAL_FAILURE(ToLesson());
    ASSERT_NO_FATAL_FAILURE(WatchDemonstration());

    // Away to the left, a little downwind: through the left line's rope, clear of its course buoys.
    pilot.Plan().travelSide = -1.0f;
    pilot.Plan().course = -10.0f;
    ASSERT_TRUE(FlyFor(40.0f, [&] { return Coordinator()->ShowingKiteAreaWarning(); }))
        << "no warning, rider at x " << Coordinator()->RiderTransform().Position().x;
    EXPECT_TRUE(Drawn("BoundaryWarning"));
    EXPECT_EQ(lesson->State(), ChangingDirectionState::Normal);
    ASSERT_TRUE(TapWhenShown("ChangeDirection WrongWay Ok", 30.0f));
    EXPECT_FALSE(lesson->CompletedRightTack());
    ASSERT_TRUE(FlyFor(2.0f, [&] { return lesson->State() == ChangingDirectionState::Normal; }));

    // Out through the right line, then the kite sent straight over to the other side with the board
    // left running: it flies on past the rider's back before the board has stopped, no longer pulls,
    // and he sits down beyond the line. Back at the tack's start he rides straight across at it.
    pilot = ridebot::RideBot();
    pilot.Plan().course = 0.0f;
    ASSERT_TRUE(FlyFor(40.0f, [&] { return lesson->GoneThroughRight(); }));
    pilot.Plan().travelSide = -1.0f;
    pilot.Plan().course = 0.0f;
    ASSERT_TRUE(FlyFor(20.0f, [&] { return lesson->State() != ChangingDirectionState::Normal; }));
    EXPECT_EQ(lesson->State(), ChangingDirectionState::ResetAfterCollision);
    EXPECT_TRUE(TapWhenShown("ChangeDirection SatDown Ok"));
    EXPECT_FALSE(Drawn("ChangeDirection WrongWay Ok"));
}

// The lesson in its own wind ridden by a player's hands from a spread: out through the line at a
// chosen point along it, the turn edged first then dived once through it, and back aimed at the
// rope's middle to the come-back line; then the left tack the same way. Near the rope's upwind end
// the turn's climb upwind while the board brakes must stay inside the riding area.
struct Crossing {
    const char* name;
    float along;  // share of the rope from its upwind end where the rider crosses it
    int hands;    // the spread's hands for the right tack (the left tack takes the next)
};
void PrintTo(const Crossing& c, std::ostream* out) {
    *out << c.name;
}

class ChangingDirectionByHand : public ChangingDirectionRoad, public ::testing::WithParamInterface<Crossing> {
protected:
    void Fly() override {
        hands.Frame(*harness);
        harness->Step();
    }
    // The rope's span along the wind, as its trigger lies on the water.
    static eng::Bounds Rope(const eng::GameObject& line) {
        const eng::Collider* rope = line.GetComponent<eng::Collider>();
        return rope ? rope->WorldBounds() : eng::Bounds(line.GetTransform().Position(), {});
    }
    // Out toward `side` aimed at the crossing point, the turn once through the line, and back aimed
    // at the rope's middle; true once the lesson moves on, with the failure panel's name otherwise.
    bool RideTack(float side, std::string& failure) {
        const eng::GameObject* line = side > 0.0f ? lesson->FinishLineRight() : lesson->FinishLineLeft();
        const eng::Bounds rope = Rope(*line);
        const float crossAt = rope.Min().z + GetParam().along * rope.Size().z;
        hands.side = side;
        bool turned = false;
        const ChangingDirectionState next =
            side > 0.0f ? ChangingDirectionState::YourTurnLeft : ChangingDirectionState::TutorialEnd;
        FlyFor(90.0f, [&] {
            const eng::Vector3 rider = Coordinator()->RiderTransform().Position();
            // Out: straight at the point over what is left to the line. Back: at the middle, borne
            // away as far as a rider would to meet the rope he sees ahead.
            const float offWind = (turned ? rope.center.z : crossAt) - rider.z;
            const float ahead = turned ? 30.0f : std::max(10.0f, std::fabs(rope.center.x - rider.x));
            hands.course = std::clamp(std::atan2(-offWind, ahead) * 57.29578f, turned ? -35.0f : -25.0f,
                                      turned ? 10.0f : 25.0f);
            const bool through = side > 0.0f ? lesson->GoneThroughRight() : lesson->GoneThroughLeft();
            if (through && !turned) {
                hands.Turn(turnpilot::TurnStyle::EdgeThenDive,
                           turnpilot::HandsOf(GetParam().hands + (side > 0.0f ? 0 : 1)));
                turned = true;
                crossingSpeeds.push_back(Coordinator()->RiderDirection().Magnitude());
            }
            // The call to turn comes with how to make the turn.
            if (Drawn("ChangeDirection Turn")) howShown = howShown || Drawn("ChangeDirection Turn Brake");
            return lesson->State() != ChangingDirectionState::Normal;
        });
        if (lesson->State() == next) return true;
        FlyFor(10.0f, [&] { return FailurePanel() != nullptr; });
        if (const char* panel = FailurePanel()) failure = panel;
        if (failure.empty()) failure = "state " + std::to_string(static_cast<int>(lesson->State()));
        return false;
    }
    const char* FailurePanel() const {
        for (const char* panel : {"SatDown", "Buoy", "WrongWay", "TurnSooner", "KiteCrashed"})
            if (Drawn(std::string("ChangeDirection ") + panel + " Ok")) return panel;
        return nullptr;
    }

    turnpilot::TurnPilot hands;
    bool howShown = false;              // the turn panel's braking line was drawn with its call
    std::vector<float> crossingSpeeds;  // m/s through the line on each tack
};

TEST_P(ChangingDirectionByHand, BothTacksPassByTheTurnThePanelsTeach) {
    ASSERT_NO_FATAL_FAILURE(ToLesson());
    ASSERT_NO_FATAL_FAILURE(WatchDemonstration());
    std::string failure;
    ASSERT_TRUE(RideTack(1.0f, failure)) << "right tack: " << failure;
    ASSERT_TRUE(TapWhenShown("ChangeDirection YourTurnLeft Ok"));
    ASSERT_TRUE(FlyFor(2.0f, [&] { return lesson->State() == ChangingDirectionState::Normal; }));
    ASSERT_TRUE(RideTack(-1.0f, failure)) << "left tack: " << failure;
    EXPECT_TRUE(lesson->CompletedRightTack() && lesson->CompletedLeftTack());
    EXPECT_TRUE(howShown) << "the call to turn never said how";
    // At the speed a player reaches in this wind: 19 and more on the speed box (m/s x 2.25).
    for (const float speed : crossingSpeeds) EXPECT_GT(speed * 2.25f, 19.0f) << "through the line too slowly";
}

INSTANTIATE_TEST_SUITE_P(AlongTheLine, ChangingDirectionByHand,
                         ::testing::Values(Crossing{"NearTheUpwindEnd", 0.03f, 0},
                                           Crossing{"NearTheUpwindEndOnKeys", 0.03f, 3},
                                           Crossing{"NearTheUpwindEndBrakingLong", 0.03f, 4},
                                           Crossing{"InTheMiddle", 0.5f, 2},
                                           Crossing{"NearTheDownwindEnd", 0.97f, 1}),
                         [](const ::testing::TestParamInfo<Crossing>& info) { return info.param.name; });

}  // namespace
}  // namespace flowtest
