// The trick-selector lessons: advanced jumping's checklist of three tricks and its demonstrated centre
// presses, and the grabs lesson's count of grabbed jumps, its one failure and its demonstrated presses.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/Core/CoreTestSupport.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Tutorials/JumpLessonTemplates.h"
#include "game/Tutorials/Panel_AdvancedJumpingSuccesses.h"
#include "game/Tutorials/Tutorial_AdvancedJumping.h"
#include "game/Tutorials/Tutorial_AdvancedJumping_UI.h"
#include "game/Tutorials/Tutorial_Grabs.h"
#include "game/UI/InGame/UIManager_InGame.h"

namespace {

// Steps two trick lessons by hand and checks what they count, when they change state and which
// button presses they demonstrate. A templated fixture builds the lesson from its template beside
// a coordinator whose action state the tests write directly, so no rider or physics has to run.
// Time moves on through RunState calls, while button presses, static events and observed rider
// states are fed in between them. A test either skips to the task and feeds it landings or
// failures, or plays the instruction parts in order and compares the recorded presses.
constexpr float cFrame = 0.05f;  // s

// A lesson of type L from its template before a session coordinator riding in Default.
template <class L>
class JumpLessonTest : public coretest::CoreFixture {
protected:
    // The templates have to be registered before MakeLesson can instantiate one, and the
    // coordinator has to exist because MakeLesson hands it to Initialise.
    void SetUp() override {
        CoreFixture::SetUp();
        Profile();
        RegisterJumpLessonTemplates();
        coordinator = mScene->CreateObject("Session")->AddComponent<KiteSurfManager>();
        coordinator->mActionState = ActionState::Default;
    }
    // Can be called repeatedly within one test: the previous lesson is cleaned up and its object
    // destroyed at once, so a loop over cases starts without marks or counts from the case before.
    void MakeLesson(const char* path, TutorialType type) {
        if (lesson) {
            lesson->Cleanup();
            mScene->DestroyImmediate(&lesson->GetGameObject());
        }
        eng::GameObject* root = eng::Templates::Instantiate(*mScene, path);
        ASSERT_NE(root, nullptr);
        lesson = root->template GetComponent<L>();
        lesson->Initialise(type, {}, coordinator, nullptr, nullptr, nullptr, nullptr, nullptr);
        lesson->RunState(0.6f);  // Entry, then the first panel, past the guard on presses
    }
    // From the first panel by a skip, through the fade and the your-turn panel, to the task.
    template <class S>
    void SkipToTask(S normal) {
        // The state type is deduced from the argument because the two lessons use different enums.
        // The frame after the skip lets the lesson act on the press before the fade's two ends are
        // raised by hand, out before in.
        lesson->SkipButtonPressed();
        lesson->RunState(cFrame);
        UIManager_InGame::FadeOutComplete.Raise();
        UIManager_InGame::FadeInComplete.Raise();
        lesson->ShowMeButtonPressed();
        lesson->RunState(cFrame);
        ASSERT_EQ(lesson->State(), normal);
    }
    // Show-me on the current part's panel, then its frames until the lesson moves on: each simulated
    // press as it starts, with the seconds into the part.
    std::vector<std::pair<TrickSelectionButton, float>> PlayPart() {
        // A press is recorded when the pending button changes to something other than None, so one
        // held over several frames counts once. The same button pressed twice needs a frame of
        // None between to count as two.
        std::vector<std::pair<TrickSelectionButton, float>> presses;
        const auto part = lesson->State();
        lesson->ShowMeButtonPressed();
        lesson->RunState(cFrame);  // the part starts
        // Sampled after the starting frame, so a button already pending there is taken as held and
        // not recorded.
        TrickSelectionButton held = lesson->PendingTrickButton();
        // The cap of 400 frames, 20 s at 0.05 s each, stops a part that never ends from hanging
        // the test; the caller's next state check then fails instead.
        for (int frame = 0; frame < 400 && lesson->State() == part; ++frame) {
            lesson->RunState(cFrame);
            // Read even on the frame that leaves the part, so a press appearing there is still
            // listed under the old part.
            const TrickSelectionButton now = lesson->PendingTrickButton();
            if (now != held && now != TrickSelectionButton::None)
                presses.emplace_back(now, static_cast<float>(frame + 1) * cFrame);
            held = now;
        }
        return presses;
    }

    // Both pointers refer to components of objects in the scene, which owns them.
    KiteSurfManager* coordinator = nullptr;
    L* lesson = nullptr;
};

using AdvancedJumpingTest = JumpLessonTest<Tutorial_AdvancedJumping>;
using GrabsTest = JumpLessonTest<Tutorial_Grabs>;

TEST_F(AdvancedJumpingTest, TheThreeTricksInAnyOrderEndTheLessonInTheNextFrameAndNothingElseCounts) {
    using T = AirTrickType;
    // The side matters as much as the spin: the checklist takes BACK_180 and FRONT_360 with
    // toeside false, and BACK_360 with toeside true.
    struct Landing {
        T trick;
        bool toeside;
    };
    const struct Case {
        const char* name;
        std::vector<Landing> landings;
        bool ends;
    } cases[] = {
        {"as listed", {{T::BACK_180, false}, {T::FRONT_360, false}, {T::BACK_360, true}}, true},
        {"backwards", {{T::BACK_360, true}, {T::FRONT_360, false}, {T::BACK_180, false}}, true},
        {"a trick twice marks once",
         {{T::BACK_180, false}, {T::BACK_180, false}, {T::FRONT_360, false}},
         false},
        {"wrong sides and spins",
         {{T::BACK_180, true},
          {T::BACK_360, false},
          {T::FRONT_360, true},
          {T::JUMP, false},
          {T::BACK_540, true}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeLesson(cAdvancedJumpingTemplate, TutorialType::AdvancedJumping);
        SkipToTask(AdvancedJumpingState::Normal);
        for (const Landing& l : c.landings) lesson->MarkTrick(l.trick, l.toeside);
        EXPECT_EQ(lesson->State(), AdvancedJumpingState::Normal);  // the request waits for Normal's frame
        lesson->RunState(cFrame);
        EXPECT_EQ(lesson->State(), c.ends ? AdvancedJumpingState::TutorialEnd : AdvancedJumpingState::Normal);
    }
    // The last case marked none of the three, on the checklist too.
    EXPECT_FALSE(lesson->HeelBack180Done() || lesson->HeelFront360Done() || lesson->ToeBack360Done());
    // Still the lesson of the last case, which never left Normal, so its icons can be compared
    // with the incomplete sprite.
    auto* ui = lesson->GetGameObject().GetComponent<Tutorial_AdvancedJumping_UI>();
    const Panel_AdvancedJumpingSuccesses* list = ui->pJumpSuccessesPanel.Get();
    for (const eng::Image* image :
         {list->pHeelBack180.Get(), list->pHeelFront360.Get(), list->pToeBack360.Get()})
        EXPECT_EQ(image->GetSprite().GetTexture(), list->pTrickIncompleteSprite.GetTexture());
    // One correct landing changes its icon at once, without a frame. This shows that the
    // incomplete icons above come from the rejected landings and not from a panel that is never
    // updated.
    lesson->MarkTrick(AirTrickType::FRONT_360, false);
    EXPECT_EQ(list->pHeelFront360->GetSprite().GetTexture(), list->pTrickCompleteSprite.GetTexture());
}

TEST_F(AdvancedJumpingTest, TheDemonstrationPressesTheCentreOnlyOneAndTwoSecondsIntoTheSecondPart) {
    MakeLesson(cAdvancedJumpingTemplate, TutorialType::AdvancedJumping);
    std::vector<std::vector<std::pair<TrickSelectionButton, float>>> parts;
    // The order is part of the check: each part has to end on the panel of the next one, or the
    // state assertion stops the test.
    for (const AdvancedJumpingState part :
         {AdvancedJumpingState::InstructionIntro, AdvancedJumpingState::InstructionStraightJump,
          AdvancedJumpingState::InstructionNoCycle, AdvancedJumpingState::InstructionNoJumps}) {
        ASSERT_EQ(lesson->State(), part);
        parts.push_back(PlayPart());
    }
    EXPECT_EQ(lesson->State(), AdvancedJumpingState::YourTurn);
    EXPECT_TRUE(parts[0].empty());
    ASSERT_EQ(parts[1].size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(parts[1][i].first, TrickSelectionButton::Centre);
        // Allows one frame either side of the expected time, with a little slack for rounding: the
        // first press may be recorded at 1.0, 1.05 or 1.1 s, the second at 2.0, 2.05 or 2.1 s.
        EXPECT_NEAR(parts[1][i].second, 1.0f + static_cast<float>(i) + cFrame, cFrame * 1.01f);
    }
    EXPECT_TRUE(parts[2].empty());
    EXPECT_TRUE(parts[3].empty());
}

TEST_F(AdvancedJumpingTest, EachFailureKindWaitsOnItsPanelOnlyTheFirstTime) {
    MakeLesson(cAdvancedJumpingTemplate, TutorialType::AdvancedJumping);
    SkipToTask(AdvancedJumpingState::Normal);
    // The wipeout comes after the crash panel has already been shown and still gets its own panel,
    // so the two kinds are remembered separately.
    for (const ActionState failure : {ActionState::CrashIntoTerrain, ActionState::Wipeout}) {
        for (const bool first : {true, false}) {
            SCOPED_TRACE(::testing::Message() << static_cast<int>(failure) << (first ? " first" : " again"));
            coordinator->mActionState = failure;
            lesson->RunState(cFrame);  // asked for
            lesson->RunState(cFrame);
            EXPECT_EQ(lesson->State(), AdvancedJumpingState::ResetAfterCollision);
            lesson->RunState(cFrame);  // still resetting
            // The return to Default tells the lesson that the reset is over. A repeated failure
            // goes back to Normal in this same frame, while a first one stays for its panel.
            coordinator->mActionState = ActionState::Default;
            lesson->RunState(cFrame);
            if (first) {
                EXPECT_EQ(lesson->State(), AdvancedJumpingState::ResetAfterCollision);
                EXPECT_TRUE(lesson->ForceNeutralBar());
                lesson->RunState(0.6f);  // the panel waits; past the guard on presses
                EXPECT_EQ(lesson->State(), AdvancedJumpingState::ResetAfterCollision);
                lesson->ShowMeButtonPressed();
                lesson->RunState(cFrame);
            }
            EXPECT_EQ(lesson->State(), AdvancedJumpingState::Normal);
        }
    }
    // Two per kind: the repeat without a panel is counted too, and each failure counts once
    // although its action state is held for three frames.
    EXPECT_EQ(TimesSet("fail_terrainBoundaryCrash"), 2);
    EXPECT_EQ(TimesSet("fail_satDownWipeout"), 2);
}

TEST_F(GrabsTest, AJumpCountsWhenAGrabWasSeenInTheAirSinceItsLoad) {
    enum Step { Load, AirGrab, Air, PopGrab, RideGrab, Land };
    const struct Case {
        const char* name;
        std::vector<Step> steps;
        // Expected total after all the steps. In the last case the first landing counts 1, then
        // the second load clears the grab, so the second landing adds nothing.
        int counted;
    } cases[] = {
        {"a grab released before the landing", {Load, Air, AirGrab, Air, Land}, 1},
        {"a grab only while popping and riding", {Load, PopGrab, Air, RideGrab, Land}, 0},
        {"a new load clears a grab", {Load, AirGrab, Load, Air, Land}, 0},
        {"each landing counts its own jump", {Load, AirGrab, Land, Load, Air, Land}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeLesson(cGrabsTemplate, TutorialType::Grabs);
        SkipToTask(GrabsTutorialState::Normal);
        for (const Step step : c.steps) {
            switch (step) {
                case Load:
                    KiteSurfManager::LoadingForJump.Raise(0.5f, true);
                    break;
                case AirGrab:
                case Air:
                    // The second argument says whether a grab is held. One sighting during Jump is
                    // enough, even if later sightings before the landing have none; the same flag
                    // during Pop or Default is ignored.
                    lesson->ObserveRider(ActionState::Jump, step == AirGrab);
                    break;
                case PopGrab:
                    lesson->ObserveRider(ActionState::Pop, true);
                    break;
                case RideGrab:
                    lesson->ObserveRider(ActionState::Default, true);
                    break;
                case Land:
                    CharacterManager::AirTimeEndedInSuccess.Raise(3.0f, 1.5f);
                    break;
            }
        }
        EXPECT_EQ(lesson->SuccessfulGrabs(), c.counted);
    }
    // The third grabbed jump ends the lesson within its landing.
    for (int i = 0; i < 2; ++i) {
        // Relies on the last case leaving the count at 1, so these two landings bring it to 3. A
        // case appended with another total would need a different number of jumps here.
        lesson->ObserveRider(ActionState::Jump, true);
        CharacterManager::AirTimeEndedInSuccess.Raise(3.0f, 1.5f);
    }
    EXPECT_EQ(lesson->State(), GrabsTutorialState::TutorialEnd);
}

TEST_F(GrabsTest, OnlyTheFirstWipeoutWithAGrabHeldFailsAndShowsItsPanel) {
    MakeLesson(cGrabsTemplate, TutorialType::Grabs);
    SkipToTask(GrabsTutorialState::Normal);
    // The jump is observed before the wipeout so that the lesson has seen the grab state in the
    // air that the wipeout ends.
    lesson->ObserveRider(ActionState::Jump, false);  // a wipeout without a grab is the coordinator's
    lesson->ObserveRider(ActionState::Wipeout, false);
    EXPECT_EQ(lesson->State(), GrabsTutorialState::Normal);
    lesson->ObserveRider(ActionState::Jump, true);  // landing with the grab held
    lesson->ObserveRider(ActionState::Wipeout, true);
    EXPECT_EQ(lesson->State(), GrabsTutorialState::ResetAfterCollision);
    // The failure came from ObserveRider alone, without a frame; with the coordinator in Default,
    // the next frame finishes the reset and brings up the panel.
    coordinator->mActionState = ActionState::Default;
    lesson->RunState(cFrame);
    EXPECT_TRUE(lesson->ForceNeutralBar());  // the panel is up
    lesson->RunState(0.6f);                  // and waits; past the guard on presses
    EXPECT_EQ(lesson->State(), GrabsTutorialState::ResetAfterCollision);
    lesson->ShowMeButtonPressed();
    lesson->RunState(cFrame);
    EXPECT_EQ(lesson->State(), GrabsTutorialState::Normal);
    lesson->ObserveRider(ActionState::Jump, true);
    lesson->ObserveRider(ActionState::Wipeout, true);
    EXPECT_EQ(lesson->State(), GrabsTutorialState::Normal);
    // Unlike advanced jumping, the repeat is not counted, nor is the wipeout without a grab.
    EXPECT_EQ(TimesSet("fail_satDownWipeout"), 1);
}

TEST_F(GrabsTest, TheGrabButtonIsShownOnceTheCentrePressDueWithItIsReleased) {
    MakeLesson(cGrabsTemplate, TutorialType::Grabs);
    ASSERT_EQ(lesson->State(), GrabsTutorialState::InstructionIntro);
    EXPECT_TRUE(PlayPart().empty());
    ASSERT_EQ(lesson->State(), GrabsTutorialState::InstructionButtons);
    const auto buttons = PlayPart();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].first, TrickSelectionButton::Centre);
    // Accepts 0.5 to 0.6 s, one frame either side of 0.55.
    EXPECT_NEAR(buttons[0].second, 0.5f + cFrame, cFrame * 1.01f);
    EXPECT_EQ(buttons[1].first, TrickSelectionButton::MiddleRight);
    // The lower bound proves that the centre button had its full release time before the grab
    // button took over; the upper one allows two frames for noticing the release and starting the
    // next press.
    EXPECT_GE(buttons[1].second, buttons[0].second + lesson->pCycleButtonReleaseAfterTime);
    EXPECT_LE(buttons[1].second, buttons[0].second + lesson->pCycleButtonReleaseAfterTime + 2.0f * cFrame);
    const auto noGrabs = PlayPart();
    ASSERT_EQ(noGrabs.size(), 1u);
    EXPECT_EQ(noGrabs[0].first, TrickSelectionButton::Centre);
    EXPECT_EQ(lesson->State(), GrabsTutorialState::YourTurn);
}

}  // namespace
