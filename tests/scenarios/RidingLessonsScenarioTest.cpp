// The board-control lesson through the real main scene, from a profile that completed the lessons
// before it, by the player's inputs only: taps on the panels' buttons, the kite flown by tilt, the
// board edged by a thumb on the slider aimed at the heading marker. Its intro shows the edging
// control it names; it plays its demonstration, takes both legs to the end panel without a failure
// and goes back to the menus with the lesson's XP.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Controls/BoardController_EdgingSlider.h"
#include "game/Tutorials/RidingLessonTemplates.h"
#include "game/Tutorials/Tutorial_BoardControl.h"
#include "game/Tutorials/Tutorial_ChangingDirection.h"
#include "game/Types/LessonEvents.h"
#include "game/UI/OutGame/UIManager_OutGame.h"
#include "support/TiltRideFixture.h"

namespace flowtest {
namespace {

class RidingLessonScenario : public TiltRideFixture {
protected:
    // The menus, a profile that completed the lessons before `lesson`, and the kite school's road
    // into it; true once the lesson's session runs.
    bool ToLesson(TutorialType lesson) {
        Boot();
        ToMenus();
        for (int t = 1; t < static_cast<int>(lesson); ++t)
            LessonEvents::TutorialFinishedInSuccess.Raise(static_cast<TutorialType>(t));
        xpBefore = Pallix::instance()->XP();
        Menus()->KiteSchoolRequested();
        harness->Step();
        Menus()->HandleTutorialRequested(lesson);
        return PlayThroughFlyIns("the lesson");
    }
    // Taps the named button once it is drawn (within `seconds`, the ride going on meanwhile).
    bool TapWhenShown(const std::string& name, float seconds = 3.0f) {
        eng::Vector2 at;
        if (!FlyFor(seconds, [&] { return harness->GetEngine().GetUI().ElementScreenCentre(name, at); })) {
            ADD_FAILURE() << name << " never showed";
            return false;
        }
        harness->StepSeconds(0.6f);  // past the fade-in and the guard against repeated presses
        Tap(name);
        return true;
    }
    // Back in the menus after the end panel's button, with the lesson's XP.
    void ExpectBackWithXp(int xp) {
        EXPECT_TRUE(StepUntilState(GameState::OutGameMenus, 900));
        EXPECT_EQ(Pallix::instance()->XP() - xpBefore, xp);
    }
    void Fly() override {
        // A rider left standing on the board by the demonstration is flown as one riding.
        player.SteerByTilt(*harness, Up() || Coordinator()->CharacterState() == CharacterState::OnBoard);
        if (edging) player.Edge(*harness);
        harness->Step();
    }

    int xpBefore = 0;
    bool edging = false;  // the thumb on the slider holds the pilot's course
};

TEST_F(RidingLessonScenario, BoardControlDemonstrationThenBothLegsFollowingTheMarker) {
    ASSERT_TRUE(ToLesson(TutorialType::BoardControl));
    auto* lesson = harness->FindObjectOfType<Tutorial_BoardControl>();
    ASSERT_TRUE(lesson);
    // The intro names the edging control: it is drawn while the player reads the panel.
    eng::Vector2 at;
    ASSERT_TRUE(FlyFor(3.0f, [&] {
        return harness->GetEngine().GetUI().ElementScreenCentre("BoardControl IntroButtons ShowMe", at);
    }));
    EXPECT_TRUE(harness->GetEngine().GetUI().ElementScreenCentre(BoardController_EdgingSlider::cKnobName, at))
        << "the intro names the edging control, which is not on the screen";
    ASSERT_TRUE(TapWhenShown("BoardControl IntroButtons ShowMe"));
    EXPECT_TRUE(lesson->TutorialIsPlayingReplay());
    // The demonstration's ride on both headings, then the player's first leg.
    ASSERT_TRUE(TapWhenShown("BoardControl YourTurnLeftButtons Ok", cBoardControlDemonstrationTime + 3.0f));
    EXPECT_FALSE(lesson->TutorialIsPlayingReplay());
    edging = true;

    // The player steers at the marker.
    const auto followMarker = [&] { SteerAt(lesson->pHeadingObj->GetTransform().Position()); };
    int fails = 0;
    const auto ride = [&](BoardControlState until, float seconds) {
        return FlyFor(seconds, [&] {
            followMarker();
            if (lesson->State() == BoardControlState::ResetAfterCollision) ++fails;
            return lesson->State() == until;
        });
    };
    ASSERT_TRUE(ride(BoardControlState::YourTurnRight, 60.0f))
        << "left leg: heading " << lesson->TimesHeadingChanged();
    ASSERT_TRUE(TapWhenShown("BoardControl YourTurnRightButtons Ok"));
    ASSERT_TRUE(ride(BoardControlState::End, 60.0f))
        << "right leg: heading " << lesson->TimesHeadingChanged();
    EXPECT_EQ(fails, 0);
    edging = false;
    ASSERT_TRUE(TapWhenShown("BoardControl End Ok"));
    ExpectBackWithXp(Pallix::XpForTutorial(TutorialType::BoardControl));
    EXPECT_EQ(Pallix::instance()->LastTutorialCompleted(), TutorialType::BoardControl);
}

// Out through the right finish line, a heelside turn beyond it (toeside is not open yet: the kite
// dived low across the window stops the board and drives it back before the rider sinks) and back
// to the come-back line inside it, without a failure: the lesson moves on to the left tack.
TEST_F(RidingLessonScenario, ChangingDirectionDemonstrationThenTheRightTackByAHeelsideTurn) {
    ASSERT_TRUE(ToLesson(TutorialType::ChangeDirection));
    auto* lesson = harness->FindObjectOfType<Tutorial_ChangingDirection>();
    ASSERT_TRUE(lesson);
    ASSERT_TRUE(TapWhenShown("ChangeDirection InstructionRight ShowMe"));
    EXPECT_TRUE(lesson->TutorialIsPlayingReplay());
    // The demonstration's two 25 s parts, the second from its own panel.
    ASSERT_TRUE(TapWhenShown("ChangeDirection InstructionLeft ShowMe", 30.0f));
    EXPECT_TRUE(lesson->TutorialIsPlayingReplay());
    ASSERT_TRUE(TapWhenShown("ChangeDirection YourTurnRight Ok", 30.0f));
    EXPECT_FALSE(lesson->TutorialIsPlayingReplay());
    edging = true;

    int fails = 0;
    bool turned = false;
    pilot.Plan().travelSide = 1.0f;
    ASSERT_TRUE(FlyFor(90.0f, [&] {
        // The course that brings the rider onto the line's middle over the next 30 m.
        const float offWind = lesson->FinishLineRight()->GetTransform().Position().z -
                              Coordinator()->RiderTransform().Position().z;
        pilot.Plan().course = std::clamp(std::atan2(-offWind, 30.0f) * 57.29578f, -20.0f, 10.0f);
        if (lesson->GoneThroughRight() && !turned) {
            pilot.HeelsideTurn();
            turned = true;
        }
        if (lesson->State() == ChangingDirectionState::ResetAfterCollision) ++fails;
        return fails > 0 || lesson->State() == ChangingDirectionState::YourTurnLeft;
    }));
    EXPECT_EQ(fails, 0);
    EXPECT_TRUE(turned);
    EXPECT_TRUE(lesson->CompletedRightTack());
    EXPECT_FALSE(lesson->CompletedLeftTack());
    eng::Vector2 at;
    EXPECT_TRUE(FlyFor(3.0f, [&] {
        return harness->GetEngine().GetUI().ElementScreenCentre("ChangeDirection YourTurnLeft Ok", at);
    }));
}

}  // namespace
}  // namespace flowtest
