// The trick-selector lessons through the real main scene, by taps on their panels' buttons, on the
// trick fan and the kite flown by tilt, from a profile that has completed the lessons before each:
// the demonstration's parts ignore taps on the fan, and in the task a straight jump, a trick neither
// lesson asks for, counts for nothing; three jumps with a grab end the grabs lesson with its XP and
// features, and a grab held through the landing fails it once.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/ControlsTemplates.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Shared/Pallix.h"
#include "game/Tutorials/Tutorial_AdvancedJumping.h"
#include "game/Tutorials/Tutorial_Grabs.h"
#include "game/Types/GameEnums.h"
#include "game/Types/LessonEvents.h"
#include "tests/support/KiteSchoolRoadFixture.h"

namespace flowtest {
namespace {

class JumpLessons : public KiteSchoolRoadFixture {
protected:
    JumpLessons() { edgeFinger = 4; }
    void TearDown() override {
        KiteSurfManager::JumpLandedInSuccess.Remove(this);
        KiteSurfManager::JumpLandedInWipeout.Remove(this);
        KiteSchoolRoadFixture::TearDown();
    }
    // The profile as a player leaves it who has completed every lesson before `lesson`, then the game
    // flow's lesson road into the ride, the fly-ins skipped by a touch.
    void ToLesson(TutorialType lesson) {
        ToMenus();
        for (int t = 1; t < static_cast<int>(lesson); ++t)
            LessonEvents::TutorialFinishedInSuccess.Raise(static_cast<TutorialType>(t));
        ToLessonRide(lesson);
    }
    // The fan's straight-jump button held for `seconds`: where it stands once shown and pressable to
    // a rider up and riding, within `wait` s; else where the fan puts it.
    bool HoldJumpButton(float seconds, float wait) {
        eng::Vector2 at{1160.0f, 560.0f};
        eng::UISystem* ui = eng::UISystem::ForScene(harness->GetScene());
        const std::string name = std::string(cTrickButtonName) + "1";
        const Panel_TrickSelection* fan = Controls()->TrickSelection();
        const bool shown = FlyFor(wait, [&] {
            return ui->ElementScreenCentre(name, at) && fan->SelectorAvailable() && Up() &&
                   Action() == ActionState::Default;
        });
        harness->Input().SetTouch(3, at);
        bool loaded = false;
        FlyFor(seconds, [&] {
            loaded = loaded || Action() == ActionState::Load;
            return false;
        });
        harness->Input().ReleaseTouch(3, at);
        EXPECT_EQ(loaded, shown) << (shown ? "no load from the jump button" : "a load from a hidden fan");
        return shown;
    }
    // Instructions by show-me, with a held fan button during the first part, then the your-turn
    // panel: the lesson's task.
    void Demonstration(const std::string& prefix, const std::vector<std::string>& parts) {
        bool first = true;
        for (const std::string& part : parts) {
            ASSERT_TRUE(TapWhenShown(prefix + " " + part + " ShowMe")) << part;
            if (first) {
                EXPECT_FALSE(HoldJumpButton(1.0f, 0.0f)) << "the fan is pressable in the demonstration";
                first = false;
            }
        }
        ASSERT_TRUE(TapWhenShown(prefix + " YourTurn Ok"));
    }
    // A straight jump from the fan, landed clean.
    void StraightJump() {
        int landed = 0;
        KiteSurfManager::JumpLandedInSuccess.Add(this, [&landed] { ++landed; });
        ASSERT_TRUE(UpWithTheFanOffering());
        FlyFor(6.0f);
        ASSERT_TRUE(HoldJumpButton(0.8f, 10.0f)) << "the jump button never showed";
        ReleaseEdgeThumbForJump();
        ASSERT_TRUE(FlyFor(10.0f, [&] { return landed > 0; })) << "no clean landing";
        KiteSurfManager::JumpLandedInSuccess.Remove(this);
    }
    // A straight jump with the fan's indy grab once in the air, held until the hand is on the board
    // and let go at once, or held on through the landing; true when it landed clean.
    bool GrabbedJump(bool holdThroughLanding = false) {
        int landed = 0, wipedOut = 0;
        KiteSurfManager::JumpLandedInSuccess.Add(this, [&landed] { ++landed; });
        KiteSurfManager::JumpLandedInWipeout.Add(this, [&wipedOut] { ++wipedOut; });
        const auto stopListening = [this] {
            KiteSurfManager::JumpLandedInSuccess.Remove(this);
            KiteSurfManager::JumpLandedInWipeout.Remove(this);
        };
        Panel_TrickSelection* fan = Controls()->TrickSelection();
        eng::UISystem* ui = eng::UISystem::ForScene(harness->GetScene());
        const std::string indy = std::string(cTrickButtonName) + "2";
        eng::Vector2 at;
        bool grabbed = false;
        if (UpWithTheFanOffering()) {
            // Short of the lesson's riding area's edge three jumps in a row, where its reset would end
            // a jump in the air.
            FlyFor(3.0f);
            if (HoldJumpButton(0.8f, 10.0f)) {
                ReleaseEdgeThumbForJump();
                if (FlyFor(1.0f, [&] { return Action() == ActionState::Jump; }) && FlyFor(0.5f, [&] {
                        return fan->CurrentTrickAvailability() == TrickSelectionType::Grab &&
                               ui->ElementScreenCentre(indy, at);
                    })) {
                    harness->Input().SetTouch(3, at);
                    grabbed = FlyFor(1.0f, [&] { return Coordinator()->RiderIsGrabbingBoard(); });
                    if (!holdThroughLanding) harness->Input().ReleaseTouch(3, at);
                    FlyFor(10.0f, [&] { return landed + wipedOut > 0; });
                    if (holdThroughLanding) harness->Input().ReleaseTouch(3, at);
                }
            }
        }
        stopListening();
        EXPECT_TRUE(grabbed) << "no grab in the air";
        return grabbed && landed > 0;
    }
    void ReleaseEdgeThumbForJump() {
        harness->Input().ReleaseTouch(4);
        holdUpwind = false;
    }
    // Grabs from boot through its demonstration to the player's turn.
    void ToGrabsTurn() {
        Boot();
        ToLesson(TutorialType::Grabs);
        grabs = harness->FindObjectOfType<Tutorial_Grabs>();
        ASSERT_NE(grabs, nullptr);
        Demonstration("Grabs", {"Intro", "Buttons", "NoGrabs"});
        ASSERT_TRUE(FlyFor(1.0f, [&] { return grabs->State() == GrabsTutorialState::Normal; }));
    }

    Tutorial_Grabs* grabs = nullptr;
};

TEST_F(JumpLessons, AdvancedJumpingIgnoresTheFanInItsDemonstrationAndAStraightJumpMarksNothing) {
    Boot();
    ToLesson(TutorialType::AdvancedJumping);
    auto* lesson = harness->FindObjectOfType<Tutorial_AdvancedJumping>();
    ASSERT_NE(lesson, nullptr);
    Demonstration("AdvancedJumping", {"Intro", "StraightJump", "NoCycle", "NoJumps"});
    ASSERT_TRUE(FlyFor(1.0f, [&] { return lesson->State() == AdvancedJumpingState::Normal; }));
    StraightJump();
    FlyFor(1.0f);
    EXPECT_EQ(lesson->State(), AdvancedJumpingState::Normal);
    EXPECT_FALSE(lesson->HeelBack180Done() || lesson->HeelFront360Done() || lesson->ToeBack360Done());
}

TEST_F(JumpLessons, GrabsIgnoresTheFanInItsDemonstrationAndAJumpWithoutAGrabCountsNothing) {
    ASSERT_NO_FATAL_FAILURE(ToGrabsTurn());
    Tutorial_Grabs* lesson = grabs;
    StraightJump();
    FlyFor(1.0f);
    EXPECT_EQ(lesson->State(), GrabsTutorialState::Normal);
    EXPECT_EQ(lesson->SuccessfulGrabs(), 0);
}

TEST_F(JumpLessons, GrabsEndsAfterThreeGrabbedJumpsWithItsXPAndFeatures) {
    ASSERT_NO_FATAL_FAILURE(ToGrabsTurn());
    Tutorial_Grabs* lesson = grabs;
    // Handed over far out on the first reach: the three jumps are ridden back towards the start,
    // clear of the riding area's edge.
    pilot.Plan().travelSide = -1.0f;
    const int before = Pallix::instance()->XP();
    for (int jump = 1; jump <= 3; ++jump) {
        ASSERT_TRUE(GrabbedJump()) << "jump " << jump;
        EXPECT_EQ(lesson->SuccessfulGrabs(), jump);
    }
    EXPECT_EQ(lesson->State(), GrabsTutorialState::TutorialEnd);
    EXPECT_EQ(Pallix::instance()->XP() - before, 75);
    for (UnlockType feature : {UnlockType::Grabs, UnlockType::Challenge})
        EXPECT_TRUE(Pallix::instance()->FeatureUnlocked(feature)) << static_cast<int>(feature);
    ASSERT_TRUE(TapWhenShown("Grabs End Ok"));
    EXPECT_TRUE(StepUntilState(GameState::OutGameMenus, 600));
}

TEST_F(JumpLessons, GrabsFailsOnceForAGrabHeldThroughTheLanding) {
    ASSERT_NO_FATAL_FAILURE(ToGrabsTurn());
    Tutorial_Grabs* lesson = grabs;
    EXPECT_FALSE(GrabbedJump(true));
    EXPECT_EQ(lesson->State(), GrabsTutorialState::ResetAfterCollision);
    // Back from the wipeout, and from a fall in the water the reset may end in, before the tap: the
    // lesson holds a tap made meanwhile until the rider is back.
    float settled = 0.0f;
    ASSERT_TRUE(FlyFor(10.0f, [&] {
        settled = Action() == ActionState::Default ? settled + harness->FrameTime() : 0.0f;
        return settled > 0.5f;
    }));
    ASSERT_TRUE(TapWhenShown("Grabs Wipeout Ok", 15.0f));
    ASSERT_TRUE(FlyFor(1.0f, [&] { return lesson->State() == GrabsTutorialState::Normal; }));
    // The second is the coordinator's alone: the lesson goes on with no panel.
    EXPECT_FALSE(GrabbedJump(true));
    FlyFor(1.0f);
    EXPECT_EQ(lesson->State(), GrabsTutorialState::Normal);
    EXPECT_EQ(lesson->SuccessfulGrabs(), 0);
}

// Both demonstrations end toeside and hand the rider over reset in place: the fan leaves the
// recorded side with him, so in the task it offers the tricks of the side he rides, with no refused
// side change on the way.
struct HandOverCase {
    TutorialType lesson;
    const char* prefix;
    std::vector<std::string> parts;
};
void PrintTo(const HandOverCase& c, std::ostream* out) {
    *out << c.prefix;
}

class JumpLessonHandOver : public JumpLessons, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(JumpLessonHandOver, TheFanFollowsTheRiderFromTheDemonstrationsEnd) {
    const HandOverCase& c = GetParam();
    Boot();
    ToLesson(c.lesson);
    eng::LogCapture log;
    Demonstration(c.prefix, c.parts);
    const CharacterManager* rider = harness->FindObjectOfType<CharacterManager>();
    const Panel_TrickSelection* fan = Controls()->TrickSelection();
    ASSERT_TRUE(rider && fan);
    int apart = 0;
    FlyFor(3.0f, [&] {
        apart += fan->CurrentTrickAvailability() != rider->CurrentTricksAvailable();
        return false;
    });
    EXPECT_EQ(apart, 0) << "frames the fan showed another side than the rider's";
    EXPECT_FALSE(log.Contains("Cannot go to")) << "a side change refused by the fan";
}

INSTANTIATE_TEST_SUITE_P(
    JumpLessons, JumpLessonHandOver,
    ::testing::Values(HandOverCase{TutorialType::AdvancedJumping,
                                   "AdvancedJumping",
                                   {"Intro", "StraightJump", "NoCycle", "NoJumps"}},
                      HandOverCase{TutorialType::Grabs, "Grabs", {"Intro", "Buttons", "NoGrabs"}}),
    [](const ::testing::TestParamInfo<HandOverCase>& info) { return std::string(info.param.prefix); });

}  // namespace
}  // namespace flowtest
