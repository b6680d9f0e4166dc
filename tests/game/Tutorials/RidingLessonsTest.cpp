// The board-control and changing-direction lessons, built from their templates: the headings of each
// leg and what counts toward them, the wrong-way and off-heading rules, the failures and their
// panels; the tacks' lines in order, the turning zone's failures and the turn prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/Controls/BoardControlWarning.h"
#include "game/Controls/ControlsTemplates.h"
#include "game/Controls/Panel_Accelerometer.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Shared/ControlParameters.h"
#include "game/Tutorials/RidingLessonTemplates.h"
#include "game/Tutorials/Tutorial_BoardControl.h"
#include "game/Tutorials/Tutorial_BoardControl_UI.h"
#include "game/Tutorials/Tutorial_ChangingDirection.h"
#include "game/Tutorials/Tutorial_ChangingDirection_UI.h"
#include "game/Tutorials/VZLTutorialPanel.h"
#include "tests/game/Core/CoreTestSupport.h"

namespace {

// Seconds divided by this give a number of calls, so 0.5 s is about 30 frames. The lessons are
// stepped by hand with it, and time passes for them only as far as a test calls them.
constexpr float cFrame = 1.0f / 60.0f;

// A reference that was not set counts as not showing. An EXPECT_FALSE on this therefore also
// passes for a panel the template lacks, while an EXPECT_TRUE proves that the panel exists.
bool Showing(const eng::Ref<QVACanvasGroup>& panel) {
    return panel && panel->IsShowing();
}

// The lessons' common set-up: the profile, a coordinator riding in Default, the templates.
class RidingLessonFixture : public coretest::CoreFixture {
protected:
    // The templates must be registered before a test calls Make, which instantiates them by path.
    void SetUp() override {
        CoreFixture::SetUp();
        Profile();
        RegisterControlsTemplates();
        RegisterRidingLessonTemplates();
        coordinator = mScene->CreateObject("Session")->AddComponent<KiteSurfManager>();
        // The lessons read this state: a crash or a reset in it fails the current leg or tack.
        // Tests write it directly to play the coordinator's part, and set Default again to say
        // that the rider is back.
        coordinator->mActionState = ActionState::Default;
    }
    // Kite control is set to the thumb bar first because the board setting written next is the one
    // that belongs to it. This only changes the settings; a running lesson hears of it when the
    // test calls OnControlSettingsChanged.
    void SetBoardControl(CustomUserSetting_Options board) {
        ControlParameters& controls = Pallix::instance()->ControlSettings();
        controls.SetKiteControlSetting(CustomUserSetting_Options::KiteControl_ThumbBar);
        controls.SetBoardControlSetting_ThumbBar(board);
    }
    // The fields of the events the profile sent.
    bool Reported(const std::string& field) const { return TimesSet(field) > 0; }
    // Builds a lesson from its template and starts it with the rider start at z = 60 and only the
    // coordinator passed in. The result is null when the template gives no object or the object
    // lacks the component, so callers check it before use.
    template <class Lesson>
    Lesson* Make(const char* templatePath, TutorialType type) {
        eng::GameObject* root = eng::Templates::Instantiate(*mScene, templatePath);
        auto* lesson = root ? root->GetComponent<Lesson>() : nullptr;
        if (lesson)
            lesson->Initialise(type, {0.0f, 0.0f, 60.0f}, coordinator, nullptr, nullptr, nullptr, nullptr,
                               nullptr);
        return lesson;
    }
    // The press 0.6 s on, once the lesson takes presses again.
    template <class Lesson>
    void Press(Lesson& lesson) {
        // 36 frames of 1/60 s make the 0.6 s. These frames run the lesson's current state, so its
        // timers advance too.
        for (int i = 0; i < 36; ++i) lesson.RunState(cFrame);
        lesson.ShowMeButtonPressed();
        // One more frame after the press, so that callers can check the new state as soon as Press
        // returns.
        lesson.RunState(cFrame);
    }

    KiteSurfManager* coordinator = nullptr;
};

// --- Board control ---

class BoardControlTest : public RidingLessonFixture {
protected:
    // With the slider, one press after the demonstration leads to riding, which ToLeftLeg counts
    // on. Tilt steering puts the YourTurnTilt practice in between, so its test walks through the
    // states itself.
    void SetUp() override {
        RidingLessonFixture::SetUp();
        SetBoardControl(CustomUserSetting_Options::BoardControl_EdgingSlider);
    }
    // From the introduction through the demonstration to the left leg's first heading.
    Tutorial_BoardControl* ToLeftLeg() {
        Tutorial_BoardControl* lesson =
            Make<Tutorial_BoardControl>(cBoardControlTemplate, TutorialType::BoardControl);
        if (!lesson) return nullptr;
        // Set again for each lesson built. In the tests that loop over cases, ui belongs to the
        // latest lesson and must not be used after that lesson is destroyed.
        ui = lesson->GetGameObject().GetComponent<Tutorial_BoardControl_UI>();
        lesson->RunState(cFrame);  // Entry -> Accelerometer
        Press(*lesson);            // the demonstration
        // The extra 0.2 s carries the loop safely past the end of the demonstration, whatever
        // length the template gives it.
        for (int i = 0; i < (lesson->pShowAccelerometerTime + 0.2f) / cFrame; ++i) lesson->RunState(cFrame);
        Press(*lesson);  // your turn -> Normal
        return lesson;
    }
    // Riding up on the board along the marker's heading, covering `dz` m along Z in each frame.
    static LessonRiderSample Riding(const Tutorial_BoardControl& lesson, float dz) {
        // The velocity is taken from the marker's heading at the moment of the call. The marker
        // moves, so the loops make a new sample each frame; one kept from earlier could come to
        // count as off the heading.
        LessonRiderSample s;
        s.upOnBoard = true;
        s.velocity = Tutorial_BoardControl::HeadingDirection(lesson.CurrentHeading()) * 8.0f;
        // The ground covered is set apart from the velocity. With dz = 0 the rider follows the
        // heading and settles without covering any of it, and a dz of the wrong sign tests
        // movement against it.
        s.stepDelta = {0.0f, 0.0f, dz};
        return s;
    }
    // Frames of riding the heading until it is covered (at most `seconds`).
    static void RideHeading(Tutorial_BoardControl& lesson, float seconds = 20.0f) {
        // Both the count and the state are remembered, because a leg's last heading ends by
        // leaving Normal. Without the state check the loop would go on feeding samples to a leg
        // that is over.
        const int start = lesson.TimesHeadingChanged();
        const BoardControlState state = lesson.State();
        // Downwind is +Z, so the step is 0.2 m for a downwind heading and -0.2 m for an upwind
        // one. The limit of 20 s, about 1200 frames, ends the loop when a heading cannot be
        // covered, and the caller's checks then fail.
        for (int i = 0;
             i < seconds / cFrame && lesson.TimesHeadingChanged() == start && lesson.State() == state; ++i)
            lesson.UpdateHeading(cFrame, Riding(lesson, lesson.HeadDownwind() ? 0.2f : -0.2f));
    }

    Tutorial_BoardControl_UI* ui = nullptr;
};

// The two legs mirror each other: the left one begins downwind and the right one upwind, with four
// headings each. GoneLeft turns true once the left leg is done, which is how the lesson tells the
// legs apart.
TEST_F(BoardControlTest, EachLegHoldsFourHeadingsAlternatelyDownAndUpwindThenTheRightLegThenTheEnd) {
    Tutorial_BoardControl* lesson = ToLeftLeg();
    ASSERT_TRUE(lesson);
    ASSERT_EQ(lesson->State(), BoardControlState::Normal);
    const struct Leg {
        bool goneLeft;
        std::vector<bool> downwind;  // each heading's wind direction
        BoardControlState after;
    } legs[] = {{false, {true, false, true, false}, BoardControlState::YourTurnRight},
                {true, {false, true, false, true}, BoardControlState::End}};
    // The legs are steps of one lesson and not separate cases: the right leg starts from the state
    // in which the left one ended, so their order matters.
    for (const Leg& leg : legs) {
        SCOPED_TRACE(leg.goneLeft ? "right leg" : "left leg");
        EXPECT_EQ(lesson->GoneLeft(), leg.goneLeft);
        for (size_t h = 0; h < leg.downwind.size(); ++h) {
            SCOPED_TRACE(h);
            EXPECT_EQ(lesson->HeadDownwind(), leg.downwind[h]);
            EXPECT_EQ(lesson->State(), BoardControlState::Normal);
            RideHeading(*lesson);
        }
        EXPECT_EQ(lesson->State(), leg.after);
        if (leg.after == BoardControlState::YourTurnRight) {
            EXPECT_TRUE(ui->ShowingYourTurnRightTextPanel_Buttons());
            // The right leg waits behind its your-turn panel, and the press takes the lesson back
            // to Normal for the next pass of the loop.
            Press(*lesson);
            // The right leg starts straight across the wind toward +X.
            EXPECT_FLOAT_EQ(lesson->CurrentHeading(), Tutorial_BoardControl::cBoardStartAngle);
        }
    }
    EXPECT_TRUE(Showing(ui->pEndTextPanel));
}

// Each row but the last breaks one condition for counting ground; the last meets them all and
// shows that the same ride does count.
TEST_F(BoardControlTest, NothingCountsWhileSettlingWhileTheAreaWarningShowsOrAgainstTheHeading) {
    const struct Case {
        const char* name;
        // 2.5 s is past the settling time. With 0 s the whole sampled second falls inside it.
        float upFor;       // s up on the board before the sampled second
        bool areaWarning;  // the coordinator's riding-area warning shows
        float dz;          // m along Z per frame (the left leg's first heading is downwind)
        bool counts;
    } cases[] = {
        {"settling", 0.0f, false, 0.2f, false},
        {"area warning", 2.5f, false, 0.2f, false},
        {"against the heading", 2.5f, false, -0.2f, false},
        {"settled, downwind", 2.5f, false, 0.2f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tutorial_BoardControl* lesson = ToLeftLeg();
        ASSERT_TRUE(lesson);
        // Settles with dz = 0, so the distance is still zero when the sampled second begins.
        for (int i = 0; i < c.upFor / cFrame; ++i) lesson->UpdateHeading(cFrame, Riding(*lesson, 0.0f));
        for (int i = 0; i < 1.0f / cFrame; ++i) {
            LessonRiderSample s = Riding(*lesson, c.dz);
            s.areaWarningShowing = std::string(c.name) == "area warning";
            lesson->UpdateHeading(cFrame, s);
        }
        // A second at 0.2 m a frame is about 12 m, well over the 5 m asked for, yet too little to
        // finish the heading. In the other rows the distance must be exactly zero: riding against
        // the heading does not take it below zero either.
        if (c.counts)
            EXPECT_GT(lesson->DistanceCoveredZ(), 5.0f);
        else
            EXPECT_EQ(lesson->DistanceCoveredZ(), 0.0f);
        EXPECT_EQ(lesson->TimesHeadingChanged(), 0);
        mScene->Destroy(&lesson->GetGameObject());
    }
}

// A fall costs the settling time and the ground of the current heading, but not the headings
// already covered.
TEST_F(BoardControlTest, AFallRestartsTheSettlingAndTheHeadingsGroundButKeepsTheHeadingsDone) {
    Tutorial_BoardControl* lesson = ToLeftLeg();
    ASSERT_TRUE(lesson);
    RideHeading(*lesson);
    ASSERT_EQ(lesson->TimesHeadingChanged(), 1);
    // The second heading is upwind, so the distance is signed and grows downwards. At -0.1 m a
    // frame, 3 s give at most about -18 m, enough to have something to lose without finishing the
    // heading.
    for (int i = 0; i < 3.0f / cFrame; ++i) lesson->UpdateHeading(cFrame, Riding(*lesson, -0.1f));
    ASSERT_LT(lesson->DistanceCoveredZ(), -1.0f);
    LessonRiderSample fallen;
    fallen.inWater = true;
    lesson->UpdateHeading(cFrame, fallen);
    EXPECT_EQ(lesson->UpOnBoardTime(), 0.0f);
    EXPECT_EQ(lesson->DistanceCoveredZ(), 0.0f);
    EXPECT_EQ(lesson->TimesHeadingChanged(), 1);
    // The marker swings back across the wind while he settles again.
    for (int i = 0; i < 1.5f / cFrame; ++i) lesson->UpdateHeading(cFrame, Riding(*lesson, -0.1f));
    // The marker swings over time and does not jump, hence the 10 degrees of tolerance. The 1.5 s
    // ridden since the fall are still inside the settling time, which is why no ground has
    // counted.
    EXPECT_NEAR(lesson->CurrentHeading(), -Tutorial_BoardControl::cBoardStartAngle, 10.0f);
    EXPECT_EQ(lesson->DistanceCoveredZ(), 0.0f);
}

// The limit applies to the sum of the wrong-way spells: 1.4 s stays under 1.5 s, while 0.8 + 0.8 =
// 1.6 s fails although neither spell reaches the limit alone.
TEST_F(BoardControlTest, WrongWayTimeAddsUpOverTheHeadingAndFailsPastOneAndAHalfSeconds) {
    const struct Case {
        std::vector<float> wrongFor;  // s of each spell of riding toward +X on the left leg
        bool fails;
    } cases[] = {{{1.4f}, false}, {{0.8f, 0.8f}, true}, {{1.6f}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wrongFor.size());
        // Events from an earlier case would otherwise answer for this one, since two of the rows
        // expect the same counter.
        mAnalytics.Clear();
        coordinator->mActionState = ActionState::Default;
        Tutorial_BoardControl* lesson = ToLeftLeg();
        ASSERT_TRUE(lesson);
        // The rider settles first, so that the wrong-way spells fall on a heading that is already
        // being judged.
        for (int i = 0; i < 2.5f / cFrame; ++i) lesson->UpdateHeading(cFrame, Riding(*lesson, 0.0f));
        for (float spell : c.wrongFor) {
            // Stops as soon as the lesson leaves Normal, so no riding samples reach a leg that has
            // already failed.
            for (int i = 0; i < spell / cFrame && lesson->State() == BoardControlState::Normal; ++i) {
                LessonRiderSample s = Riding(*lesson, 0.0f);
                // The left leg heads toward -X, so 6 m/s toward +X is the wrong way even though
                // the Z part runs downwind as the heading asks.
                s.velocity = {6.0f, 0.0f, 2.0f};
                lesson->UpdateHeading(cFrame, s);
            }
            // Riding the right way between spells does not clear it.
            for (int i = 0; i < 0.5f / cFrame && lesson->State() == BoardControlState::Normal; ++i)
                lesson->UpdateHeading(cFrame, Riding(*lesson, 0.0f));
        }
        EXPECT_EQ(lesson->State(),
                  c.fails ? BoardControlState::ResetAfterCollision : BoardControlState::Normal);
        EXPECT_EQ(Reported("fail_courseBoundary"), c.fails);
        // On this failure the lesson itself puts the coordinator into the reset state; the test
        // did not set it.
        EXPECT_EQ(coordinator->CurrentActionState(),
                  c.fails ? ActionState::ResetCharacterPosition : ActionState::Default);
        if (c.fails) {
            // Stands for the coordinator finishing the reset. The failure panel appears in the
            // lesson's next frame after that.
            coordinator->mActionState = ActionState::Default;
            lesson->RunState(cFrame);
            EXPECT_TRUE(Showing(ui->pFailedTextPanel_NotFollowing));
        }
        mScene->Destroy(&lesson->GetGameObject());
    }
}

TEST_F(BoardControlTest, OffTheHeadingTheHintShowsAfterTwoAndAHalfSecondsAndKeepsItsType) {
    Tutorial_BoardControl* lesson = ToLeftLeg();
    ASSERT_TRUE(lesson);
    for (int i = 0; i < 2.5f / cFrame; ++i) lesson->UpdateHeading(cFrame, Riding(*lesson, 0.0f));
    LessonRiderSample across = Riding(*lesson, 0.0f);
    across.velocity = {-8.0f, 0.0f, -3.0f};  // toward -X but upwind of the downwind heading
    // 2.4 s off the heading is just short of the limit, and the 0.2 s that follow make 2.6 s, just
    // past it.
    for (int i = 0; i < 2.4f / cFrame; ++i) lesson->UpdateHeading(cFrame, across);
    EXPECT_FALSE(ui->WarningPanelShowing());
    for (int i = 0; i < 0.2f / cFrame; ++i) lesson->UpdateHeading(cFrame, across);
    ASSERT_TRUE(ui->WarningPanelShowing());
    EXPECT_TRUE(ui->pWarningPanel->pHeadDownwindMessage->IsActiveSelf());

    // A request for the other type leaves a showing panel's message; an immediate one changes it.
    ui->ShowWarningPanel(BoardControlWarningType::HeadUpwind, true, false);
    EXPECT_TRUE(ui->pWarningPanel->pHeadDownwindMessage->IsActiveSelf());
    EXPECT_FALSE(ui->pWarningPanel->pHeadUpwindMessage->IsActiveSelf());
    ui->ShowWarningPanel(BoardControlWarningType::HeadUpwind, true, true);
    EXPECT_TRUE(ui->pWarningPanel->pHeadUpwindMessage->IsActiveSelf());

    // Back on the heading it goes.
    for (int i = 0; i < 3; ++i) lesson->UpdateHeading(cFrame, Riding(*lesson, 0.0f));
    EXPECT_FALSE(ui->WarningPanelShowing());
    // Unlike the wrong-way time, which adds up over a heading, this time returns to zero once the
    // rider is back on the heading.
    EXPECT_EQ(lesson->IncorrectHeadingTime(), 0.0f);
}

// Each failure is set off on the right leg with one heading done, so that the restart can be seen
// to clear that leg while the finished left leg stays done.
TEST_F(BoardControlTest, EachFailureShowsItsPanelOnceTheRiderIsBackAndRestartsOnlyTheCurrentLeg) {
    const struct Case {
        const char* name;
        ActionState coordinatorState;  // Default: a kite crash
        const char* counter;
        // A pointer to the member and not to a panel, because each case builds a new lesson with
        // its own ui. It is applied to the current ui when the panel is checked.
        eng::Ref<QVACanvasGroup> Tutorial_BoardControl_UI::*panel;
    } cases[] = {
        {"terrain crash", ActionState::CrashIntoTerrain, "fail_terrainBoundaryCrash",
         &Tutorial_BoardControl_UI::pFailedTextPanel_TerrainCollision},
        {"coordinator reset", ActionState::ResetCharacterPosition, "fail_courseBoundary",
         &Tutorial_BoardControl_UI::pFailedTextPanel_NotFollowing},
        {"kite crash", ActionState::Default, "fail_kiteCollision",
         &Tutorial_BoardControl_UI::pFailedTextPanel_KiteCollision},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mAnalytics.Clear();
        Tutorial_BoardControl* lesson = ToLeftLeg();
        ASSERT_TRUE(lesson);
        // The four headings of the left leg; the press then opens the right leg.
        for (int h = 0; h < 4; ++h) RideHeading(*lesson);
        Press(*lesson);  // on to the right leg
        RideHeading(*lesson);
        ASSERT_EQ(lesson->TimesHeadingChanged(), 1);
        // A kite touching a course piece is no crash.
        KiteManager::KiteCollidedWithTerrain.Raise("Tag_TerrainBuoy");
        ASSERT_EQ(lesson->State(), BoardControlState::Normal);
        if (c.coordinatorState == ActionState::Default) {
            KiteManager::KiteCollidedWithTerrain.Raise("Tag_TerrainLand");
        } else {
            coordinator->mActionState = c.coordinatorState;
            // The coordinator's state is noticed when the lesson runs a frame. The kite event
            // above needs none: the lesson has changed state by the time Raise returns.
            lesson->RunState(cFrame);
        }
        EXPECT_EQ(lesson->State(), BoardControlState::ResetAfterCollision);
        EXPECT_TRUE(Reported(c.counter));
        lesson->RunState(cFrame);
        EXPECT_FALSE(Showing(ui->*c.panel)) << "shown before the rider is back";
        // Besides letting the panel appear, this leaves the coordinator in Default for the next
        // case, which does not set it at the top of the loop.
        coordinator->mActionState = ActionState::Default;
        lesson->RunState(cFrame);
        EXPECT_TRUE(Showing(ui->*c.panel));
        Press(*lesson);
        EXPECT_EQ(lesson->State(), BoardControlState::Normal);
        // The left leg still counts as done, so the restart goes to the right leg's first heading,
        // upwind, with no headings covered.
        EXPECT_TRUE(lesson->GoneLeft());
        EXPECT_FALSE(lesson->HeadDownwind());  // the right leg's first heading again
        EXPECT_EQ(lesson->TimesHeadingChanged(), 0);
        mScene->Destroy(&lesson->GetGameObject());
    }
}

// Follows tilt steering into its practice step, then changes the control setting twice while the
// lesson waits for the rider.
TEST_F(BoardControlTest, TiltSteeringGetsThePracticeAndASwitchAwayMovesOnAtOnce) {
    SetBoardControl(CustomUserSetting_Options::BoardControl_Accelerometer);
    Tutorial_BoardControl* lesson =
        Make<Tutorial_BoardControl>(cBoardControlTemplate, TutorialType::BoardControl);
    ASSERT_TRUE(lesson);
    ui = lesson->GetGameObject().GetComponent<Tutorial_BoardControl_UI>();
    lesson->RunState(cFrame);
    EXPECT_TRUE(ui->ShowingIntroTextPanel_Device());
    EXPECT_FALSE(ui->ShowingIntroTextPanel_Buttons());
    Press(*lesson);
    // The recording drives the gauge only from 2 s into the demonstration.
    for (int i = 0; i < 1.0f / cFrame; ++i) lesson->RunState(cFrame);
    EXPECT_FALSE(lesson->UpdatingAccelerometerDisplay());
    // With the second above this makes about 2.5 s since the press, past the 2 s at which the
    // recording begins to drive the gauge.
    for (int i = 0; i < 1.5f / cFrame; ++i) lesson->RunState(cFrame);
    EXPECT_TRUE(lesson->UpdatingAccelerometerDisplay());
    // About 2.5 s have already run, so this brings the total to the demonstration time plus 0.5 s,
    // just past its end.
    for (int i = 0; i < (lesson->pShowAccelerometerTime - 2.0f) / cFrame; ++i) lesson->RunState(cFrame);
    ASSERT_EQ(lesson->State(), BoardControlState::YourTurnTilt);
    EXPECT_TRUE(Showing(ui->pYourTurnTiltPanelA));
    EXPECT_TRUE(ui->pTiltDisplay->AllowUpdates());
    // Recentering is held off during the tilt practice and allowed again below, once the rider has
    // switched to buttons.
    EXPECT_FALSE(lesson->AllowAutoRecenteringAccelerometer());

    SetBoardControl(CustomUserSetting_Options::BoardControl_EdgingButtons);
    lesson->OnControlSettingsChanged(CustomUserSetting::BoardControl_KiteThumb);
    EXPECT_EQ(lesson->State(), BoardControlState::YourTurnLeft);
    EXPECT_FALSE(Showing(ui->pYourTurnTiltPanelA));
    EXPECT_FALSE(ui->pYourTurnTiltPanelA->IsFading()) << "hidden at once, not faded";
    EXPECT_TRUE(ui->ShowingYourTurnLeftTextPanel_Buttons());
    EXPECT_TRUE(lesson->AllowAutoRecenteringAccelerometer());

    // Back to tilt: the your-turn panel swaps to the tilt variant.
    SetBoardControl(CustomUserSetting_Options::BoardControl_Accelerometer);
    lesson->OnControlSettingsChanged(CustomUserSetting::BoardControl_KiteThumb);
    EXPECT_TRUE(ui->ShowingYourTurnLeftTextPanel_Device());
    EXPECT_FALSE(ui->ShowingYourTurnLeftTextPanel_Buttons());
}

TEST_F(BoardControlTest, TheHeadingMarkerStandsAHundredMetresAheadAlongTheHeading) {
    Tutorial_BoardControl* lesson = ToLeftLeg();
    ASSERT_TRUE(lesson);
    LessonRiderSample s = Riding(*lesson, 0.0f);
    s.position = {5.0f, 0.0f, 60.0f};
    // One frame is enough: the marker takes its place from the rider's position in the sample,
    // with no need to settle first. From x = 5, a hundred metres toward -X gives -95, and z stays
    // at 60.
    lesson->UpdateHeading(cFrame, s);
    const eng::Vector3 marker = lesson->pHeadingObj->GetTransform().Position();
    EXPECT_NEAR(marker.x, 5.0f - 100.0f, 0.01f);  // -90: toward -X
    EXPECT_NEAR(marker.z, 60.0f, 0.01f);
}

// --- Changing direction ---

class ChangingDirectionTest : public RidingLessonFixture {
protected:
    // Through both demonstration parts to the right tack.
    Tutorial_ChangingDirection* ToRightTack() {
        Tutorial_ChangingDirection* lesson =
            Make<Tutorial_ChangingDirection>(cChangeDirectionTemplate, TutorialType::ChangeDirection);
        if (!lesson) return nullptr;
        ui = lesson->GetGameObject().GetComponent<Tutorial_ChangingDirection_UI>();
        lesson->RunState(cFrame);
        Press(*lesson);
        // 25.2 s outlasts one demonstration part. The first press starts part one, the second
        // starts part two, and the third, after another 25.2 s, starts the right tack.
        for (int i = 0; i < 25.2f / cFrame; ++i) lesson->RunState(cFrame);
        Press(*lesson);
        for (int i = 0; i < 25.2f / cFrame; ++i) lesson->RunState(cFrame);
        Press(*lesson);
        return lesson;
    }
    // Tests take the lines' places from the built lesson, so they don't depend on where the
    // template or the rider start puts them.
    static eng::Vector3 At(const eng::GameObject* line) { return line->GetTransform().Position(); }

    Tutorial_ChangingDirection_UI* ui = nullptr;
};

TEST_F(ChangingDirectionTest, EachTackIsOutBackAndTheComeBackLineInThatOrder) {
    Tutorial_ChangingDirection* lesson = ToRightTack();
    ASSERT_TRUE(lesson);
    ASSERT_EQ(lesson->State(), ChangingDirectionState::Normal);
    const eng::Vector3 right = At(lesson->FinishLineRight());
    const eng::Vector3 left = At(lesson->FinishLineLeft());
    const eng::Vector3 rightBack = At(lesson->ComeBackLineRight());
    const eng::Vector3 leftBack = At(lesson->ComeBackLineLeft());
    // Each come-back line lies 5 m inside its finish line, toward the middle of the course, so a
    // returning rider meets the finish line first.
    EXPECT_FLOAT_EQ(right.x - rightBack.x, 5.0f);
    EXPECT_FLOAT_EQ(leftBack.x - left.x, 5.0f);
    // Named for the right tack. On the left tack the meanings swap: toward -X leads out through
    // the left line and toward +X leads back.
    const eng::Vector3 out{8.0f, 0.0f, 0.0f}, in{-8.0f, 0.0f, 0.0f};

    // In before out, and the come-back line before coming back, do nothing; nor does the left
    // come-back line during the right tack.
    lesson->CrossFinishLine(right, in);
    EXPECT_FALSE(lesson->GoneThroughRight());
    lesson->CrossFinishLine(right, out);
    EXPECT_TRUE(lesson->GoneThroughRight());
    EXPECT_TRUE(lesson->InTurningZone());
    lesson->TouchComeBackLine(rightBack);
    EXPECT_EQ(lesson->State(), ChangingDirectionState::Normal);
    lesson->CrossFinishLine(right, in);
    EXPECT_TRUE(lesson->ComingBackRight());
    EXPECT_FALSE(lesson->InTurningZone());
    // The rider is already coming back here, so only the side of the line can be the reason that
    // this touch does nothing.
    lesson->TouchComeBackLine(leftBack);
    EXPECT_EQ(lesson->State(), ChangingDirectionState::Normal);
    lesson->TouchComeBackLine(rightBack);
    EXPECT_EQ(lesson->State(), ChangingDirectionState::YourTurnLeft);
    EXPECT_TRUE(lesson->CompletedRightTack());
    EXPECT_TRUE(Showing(ui->pYourTurnLeftTextPanel));

    Press(*lesson);
    ASSERT_EQ(lesson->State(), ChangingDirectionState::Normal);
    lesson->CrossFinishLine(left, in);
    lesson->CrossFinishLine(left, out);
    EXPECT_TRUE(lesson->ComingBackLeft());
    lesson->TouchComeBackLine(leftBack);
    EXPECT_EQ(lesson->State(), ChangingDirectionState::TutorialEnd);
    EXPECT_TRUE(lesson->CompletedLeftTack());
    EXPECT_TRUE(Showing(ui->pEndTextPanel));
}

TEST_F(ChangingDirectionTest, ARiderEquallyFarFromBothLinesCountsAtTheRightOne) {
    Tutorial_ChangingDirection* lesson = ToRightTack();
    ASSERT_TRUE(lesson);
    // A crossing is given as a place and a velocity, and the lesson works out which line is meant.
    // Halfway, both are equally near, and the tie must go to the right line for the right tack to
    // advance.
    const eng::Vector3 middle = (At(lesson->FinishLineRight()) + At(lesson->FinishLineLeft())) * 0.5f;
    lesson->CrossFinishLine(middle, {8.0f, 0.0f, 0.0f});
    EXPECT_TRUE(lesson->GoneThroughRight());
    EXPECT_FALSE(lesson->GoneThroughLeft());
    lesson->CrossFinishLine(middle, {-8.0f, 0.0f, 0.0f});
    EXPECT_TRUE(lesson->ComingBackRight());
    // The same point in x as the middle above, since the right line moves in by 5 m and the left
    // one by as much the other way: ((r - 5) + (l + 5)) / 2 = (r + l) / 2.
    const eng::Vector3 backMiddle = (At(lesson->ComeBackLineRight()) + At(lesson->ComeBackLineLeft())) * 0.5f;
    lesson->TouchComeBackLine(backMiddle);
    EXPECT_EQ(lesson->State(), ChangingDirectionState::YourTurnLeft);
}

TEST_F(ChangingDirectionTest, FailuresByWhereTheyHappenWithTheirCountersAndPanels) {
    using Panel = eng::Ref<QVACanvasGroup> Tutorial_ChangingDirection_UI::*;
    // The two reset rows send the same counter and differ only in the panel, which depends on
    // whether the rider has gone out through the line.
    const struct Case {
        const char* name;
        bool inZone;          // gone out through the right line, not back
        bool reset;           // the coordinator resets the rider
        bool inWater;         // the rider sits in the water
        bool buoy;            // the rider touches a course buoy
        const char* counter;  // null: no failure
        Panel panel;
    } cases[] = {
        {"in the water while turning", true, false, true, false, "fail_satDownWipeout",
         &Tutorial_ChangingDirection_UI::pFailedTextPanel_SatDown},
        {"in the water on the way out", false, false, true, false, nullptr, nullptr},
        {"reset while turning", true, true, false, false, "fail_terrainBoundaryCrash",
         &Tutorial_ChangingDirection_UI::pFailedTextPanel_TurnSooner},
        {"reset on the way out", false, true, false, false, "fail_terrainBoundaryCrash",
         &Tutorial_ChangingDirection_UI::pFailedTextPanel_WrongWay},
        {"buoy", false, false, false, true, "fail_courseBoundary",
         &Tutorial_ChangingDirection_UI::pFailedTextPanel_CourseBoundary},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two rows share a counter, so without this the second could pass on the event sent by the
        // first.
        mAnalytics.Clear();
        coordinator->mActionState = ActionState::Default;
        Tutorial_ChangingDirection* lesson = ToRightTack();
        ASSERT_TRUE(lesson);
        if (c.inZone) lesson->CrossFinishLine(At(lesson->FinishLineRight()), {8.0f, 0.0f, 0.0f});
        // Touching a buoy only requests the failure; the RunNormal calls below carry it out.
        if (c.buoy) lesson->TouchBuoy();
        if (c.reset) coordinator->mActionState = ActionState::ResetCharacterPosition;
        LessonRiderSample rider;
        rider.inWater = c.inWater;
        rider.upOnBoard = !c.inWater;
        lesson->RunNormal(rider);
        lesson->RunNormal(LessonRiderSample{});  // a requested failure is carried out next frame
        if (!c.counter) {
            EXPECT_EQ(lesson->State(), ChangingDirectionState::Normal);
            EXPECT_FALSE(Reported("fail_satDownWipeout"));
            mScene->Destroy(&lesson->GetGameObject());
            // Skips the panel checks: this row's panel is a null member pointer and must not be
            // applied to ui.
            continue;
        }
        EXPECT_EQ(lesson->State(), ChangingDirectionState::ResetAfterCollision);
        EXPECT_TRUE(Reported(c.counter));
        coordinator->mActionState = ActionState::Default;
        lesson->RunState(cFrame);
        EXPECT_TRUE(Showing(ui->*c.panel));
        // The tack starts again from where it began.
        Press(*lesson);
        EXPECT_EQ(lesson->State(), ChangingDirectionState::Normal);
        // The crossing made before the failure is forgotten, so the rider has to go out through
        // the line again.
        EXPECT_FALSE(lesson->GoneThroughRight());
        mScene->Destroy(&lesson->GetGameObject());
    }
}

TEST_F(ChangingDirectionTest, TheTurnPromptShowsBeyondTheLineHeadingOutUnlessTheAreaWarningShows) {
    Tutorial_ChangingDirection* lesson = ToRightTack();
    ASSERT_TRUE(lesson);
    LessonRiderSample rider;
    rider.upOnBoard = true;
    rider.velocity = {8.0f, 0.0f, 1.0f};
    lesson->RunNormal(rider);
    EXPECT_FALSE(Showing(ui->pTurnTextPanel)) << "short of the line";
    // Only the crossing changes here; the velocity is the same as in the frame before, when the
    // prompt stayed hidden.
    lesson->CrossFinishLine(At(lesson->FinishLineRight()), rider.velocity);
    lesson->RunNormal(rider);
    EXPECT_TRUE(Showing(ui->pTurnTextPanel));
    rider.areaWarningShowing = true;
    lesson->RunNormal(rider);
    EXPECT_FALSE(Showing(ui->pTurnTextPanel));
    rider.areaWarningShowing = false;
    // He has not crossed back, so he is still beyond the line, and the prompt goes by his velocity
    // alone. The area warning is cleared first so that it cannot be what hides the prompt.
    rider.velocity = {-8.0f, 0.0f, 1.0f};  // turned
    lesson->RunNormal(rider);
    EXPECT_FALSE(Showing(ui->pTurnTextPanel));
}

TEST_F(ChangingDirectionTest, AFailureOnTheLeftTackKeepsTheRightTackDone) {
    Tutorial_ChangingDirection* lesson = ToRightTack();
    ASSERT_TRUE(lesson);
    const eng::Vector3 right = At(lesson->FinishLineRight());
    lesson->CrossFinishLine(right, {8.0f, 0.0f, 0.0f});
    lesson->CrossFinishLine(right, {-8.0f, 0.0f, 0.0f});
    lesson->TouchComeBackLine(At(lesson->ComeBackLineRight()));
    Press(*lesson);
    // Sets out on the left tack, so that the failure has progress of that tack to clear.
    lesson->CrossFinishLine(At(lesson->FinishLineLeft()), {-8.0f, 0.0f, 0.0f});
    KiteManager::KiteCollidedWithTerrain.Raise("Tag_TerrainLand");
    ASSERT_EQ(lesson->State(), ChangingDirectionState::ResetAfterCollision);
    EXPECT_TRUE(Reported("fail_kiteCollision"));
    coordinator->mActionState = ActionState::Default;  // the coordinator's reset done
    lesson->RunState(cFrame);
    EXPECT_TRUE(Showing(ui->pFailedTextPanel_KiteCollision));
    Press(*lesson);
    // The right tack's progress survives the failure and only the left tack's crossing is cleared,
    // so the rider repeats just the tack he failed.
    EXPECT_TRUE(lesson->CompletedRightTack());
    EXPECT_TRUE(lesson->ComingBackRight());
    EXPECT_FALSE(lesson->GoneThroughLeft());
    // A restart repeats both.
    lesson->RestartTutorial();
    EXPECT_EQ(lesson->State(), ChangingDirectionState::Restarting);
}

}  // namespace
