// The carving-turns course (gates in order, the two groups, falls, buoys and kite crashes) and the
// first jumps' counting of clean landings and their failure panels, each lesson from its template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loc/Localization.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Label.h"
#include "game/Controls/ControlsTemplates.h"
#include "game/Core/CoreTestSupport.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/Shared/Constants.h"
#include "game/Tutorials/CarveJumpTemplates.h"
#include "game/Tutorials/Panel_FirstJumpsSuccesses.h"
#include "game/Tutorials/Panel_FirstJumpsYourTurn.h"
#include "game/Tutorials/TutorialManager.h"
#include "game/Tutorials/Tutorial_CarvingTurns.h"
#include "game/Tutorials/Tutorial_CarvingTurns_UI.h"
#include "game/Tutorials/Tutorial_FirstJumps.h"
#include "game/Tutorials/Tutorial_FirstJumps_UI.h"
#include "game/Tutorials/WaterLessonTemplates.h"
#include "game/UI/InGame/UIManager_InGame.h"

namespace {

// A lesson from its template before a coordinator riding in Default, taken by a skip to its task.
template <class Lesson, class State>
class LessonFixture : public coretest::CoreFixture {
protected:
    // Brings the lesson to the point where the player rides, by the same route as a player who
    // skips the introduction. Button presses are only noted when they arrive and take effect in
    // the next RunState, which is why a short frame follows each of them.
    void Make(const char* templateName, TutorialType type) {
        Profile();
        RegisterControlsTemplates();
        RegisterWaterLessonTemplates();  // the off-screen marker
        RegisterCarveJumpTemplates();
        coordinator = mScene->CreateObject("Session")->AddComponent<KiteSurfManager>();
        coordinator->mActionState = ActionState::Default;
        eng::GameObject* root = eng::Templates::Instantiate(*mScene, templateName);
        ASSERT_NE(root, nullptr);
        lesson = root->GetComponent<Lesson>();
        lesson->Initialise(type, {}, coordinator, nullptr, nullptr, nullptr, nullptr, nullptr);
        lesson->RunState(0.6f);  // Entry, then the first panel, past the guard on presses
        lesson->SkipButtonPressed();
        lesson->RunState(0.02f);
        ASSERT_EQ(lesson->State(), State::Skipping);
        // No real fade runs here, so both ends of it are raised by hand. The order counts: the
        // lesson leaves Skipping for YourTurn once the screen has gone out and come in again.
        UIManager_InGame::FadeOutComplete.Raise();
        UIManager_InGame::FadeInComplete.Raise();
        ASSERT_EQ(lesson->State(), State::YourTurn);
        lesson->ShowMeButtonPressed();
        lesson->RunState(0.02f);
        ASSERT_EQ(lesson->State(), State::Normal);
    }
    // The coordinator's reset done, the lesson's next frame, and the panel's button when it is up.
    void ResetDone() {
        // The test plays the coordinator's part by setting the action state back itself. The 0.6 s
        // frame is also long enough to get past the guard on presses, so a ShowMeButtonPressed
        // right after this is accepted.
        coordinator->mActionState = ActionState::Default;
        lesson->RunState(0.6f);
    }
    KiteSurfManager* coordinator = nullptr;
    Lesson* lesson = nullptr;
};

class CarvingTurnsTest : public LessonFixture<Tutorial_CarvingTurns, CarvingTurnState> {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        Make(cCarvingTurnsTemplate, TutorialType::CarvingTurns);
        ui = lesson->GetGameObject().GetComponent<Tutorial_CarvingTurns_UI>();
    }
    // Hands the gate's collider straight to the lesson's handler, without moving a rider or
    // stepping physics. `gate` must be a valid index, 0 to 5 on this course.
    void Ride(int gate) {
        lesson->OnCharacterCollidedWithTerrain(*lesson->pTurnColliders[static_cast<size_t>(gate)].Get());
    }
    // Makes a new object for the touch, since the lesson can tell what was hit from the tag of the
    // collider it is given.
    void Touch(const char* tag) {
        eng::GameObject* obj = mScene->CreateObject(tag);
        obj->SetTag(tag);
        lesson->OnCharacterCollidedWithTerrain(*obj->AddComponent<eng::BoxCollider>());
    }
    // The one failure panel showing, or "" for none.
    std::string PanelShown() const {
        const std::pair<const char*, QVACanvasGroup*> panels[] = {
            {"WrongWay", ui->pFailedTextPanel_WrongWay.Get()},
            {"WrongGroup", ui->pFailedTextPanel_WrongWayLeftRight.Get()},
            {"SatDown", ui->pFailedTextPanel_SatDown.Get()},
            {"Buoy", ui->pFailedTextPanel_Boundary.Get()},
            {"KiteCrash", ui->pFailedTextPanel_KiteCollision.Get()}};
        std::string shown;
        // Names are joined rather than stopping at the first match, so two panels up together give
        // a text such as "WrongWayBuoy" and fail the comparison.
        for (const auto& [name, panel] : panels)
            if (VZLTutorial_UI::PanelIsShowing(panel)) shown += name;
        return shown;
    }
    Tutorial_CarvingTurns_UI* ui = nullptr;
};

TEST_F(CarvingTurnsTest, TheCourseHasSixGatesInTwoGroupsAndTheMarkerAimsAtTheFirst) {
    ASSERT_EQ(lesson->pTurnColliders.size(), 6u);
    EXPECT_EQ(lesson->pFirstRightCollider.Get(), lesson->pTurnColliders[0].Get());
    for (const auto& gate : lesson->pTurnColliders)
        EXPECT_EQ(gate->Tag(), Constants::TAG_TERRAIN_TUTORIAL_COLLIDER);
}

TEST_F(CarvingTurnsTest, AWrongGateResetsTheRiderAndNamesWrongWayOrWrongGroup) {
    const struct Case {
        int ridden;     // gates ridden in order first
        int wrongGate;  // then this one
        const char* panel;
    } cases[] = {{0, 1, "WrongWay"}, {1, 3, "WrongGroup"}, {4, 0, "WrongGroup"},
                 {1, 0, "WrongWay"}, {3, 5, "WrongWay"},   {3, 2, "WrongGroup"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel + std::to_string(c.ridden) + "/" + std::to_string(c.wrongGate));
        // Starting from gate 0 works for each case because the reset at the end of the previous
        // one took the course back to the beginning.
        for (int g = 0; g < c.ridden; ++g) Ride(g);
        ASSERT_EQ(lesson->NextGate(), c.ridden);
        Ride(c.wrongGate);
        // The coordinator is told at once, within the collision call, while the lesson's own state
        // changes only in its next frame.
        EXPECT_EQ(coordinator->CurrentActionState(), ActionState::ResetCharacterPosition);
        EXPECT_EQ(lesson->State(), CarvingTurnState::Normal);  // carried out by the next frame
        lesson->RunState(0.02f);
        EXPECT_EQ(lesson->State(), CarvingTurnState::ResetAfterCollision);
        EXPECT_EQ(PanelShown(), "");  // not before the reset is done
        ResetDone();
        EXPECT_EQ(PanelShown(), c.panel);
        // The panel waits for its button; the press followed by a frame returns the lesson to
        // Normal with the course cleared.
        lesson->ShowMeButtonPressed();
        lesson->RunState(0.02f);
        ASSERT_EQ(lesson->State(), CarvingTurnState::Normal);
        EXPECT_EQ(lesson->NextGate(), 0);  // the course starts again
    }
    // One failure per case, so 6: both kinds of wrong gate are recorded under the same name.
    EXPECT_EQ(TimesSet("fail_terrainBoundaryCrash"), 6);
}

TEST_F(CarvingTurnsTest, TheSameGateTwiceIsAWrongGate) {
    Ride(0);
    // After the first ride gate 1 is due, so gate 0 is now out of order. It belongs to the same
    // group as gate 1, which makes the panel WrongWay.
    Ride(0);
    lesson->RunState(0.02f);
    ResetDone();
    EXPECT_EQ(PanelShown(), "WrongWay");
}

TEST_F(CarvingTurnsTest, TheLastGateInOrderCompletesTheLessonInTheNextFrame) {
    for (int g = 0; g < 6; ++g) Ride(g);
    // The sixth gate only requests the end; the state still reads Normal until a frame has run.
    EXPECT_EQ(lesson->State(), CarvingTurnState::Normal);
    lesson->RunState(0.02f);
    EXPECT_EQ(lesson->State(), CarvingTurnState::TutorialEnd);
    EXPECT_TRUE(lesson->TutorialInEndState());
    // A kite crash on the end panel fails nothing.
    lesson->OnKiteCollidedWithTerrain(Constants::TAG_TERRAIN_LAND);
    EXPECT_EQ(lesson->State(), CarvingTurnState::TutorialEnd);
}

TEST_F(CarvingTurnsTest, AFallCountsOnlyOnceTheRiderHasBeenUp) {
    // True means the rider is down. Until the rider has been up once, this is the normal start
    // position and must not request a reset, however often it is reported.
    for (int i = 0; i < 3; ++i) lesson->CheckForFall(true);  // still starting from the water
    EXPECT_EQ(lesson->NextState(), CarvingTurnState::None);
    lesson->CheckForFall(false);
    lesson->CheckForFall(false);
    EXPECT_EQ(lesson->NextState(), CarvingTurnState::None);
    // The rider has now been up, so the first report of being down is a fall. It sets the next
    // state and tells the coordinator, and the frame below carries it out.
    lesson->CheckForFall(true);
    EXPECT_EQ(lesson->NextState(), CarvingTurnState::ResetAfterCollision);
    EXPECT_EQ(coordinator->CurrentActionState(), ActionState::ResetCharacterPosition);
    lesson->RunState(0.02f);
    ResetDone();
    EXPECT_EQ(PanelShown(), "SatDown");
    EXPECT_EQ(TimesSet("fail_satDownWipeout"), 1);
    // Back on the course the check waits for the rider to be up again.
    lesson->ShowMeButtonPressed();
    lesson->RunState(0.02f);
    // The earlier time up no longer counts after a restart. Otherwise the rider, who starts in the
    // water again, would fail at once.
    lesson->CheckForFall(true);
    EXPECT_EQ(lesson->NextState(), CarvingTurnState::None);
}

TEST_F(CarvingTurnsTest, AKiteCrashFailsAtOnceUnlessABuoyWasHitFirst) {
    const struct Case {
        bool buoyFirst;
        const char* panel;
        int kiteFails;
    } cases[] = {{false, "KiteCrash", 1}, {true, "Buoy", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        // The buoy only requests the reset for the next frame, so the lesson is still in Normal
        // when the kite comes down a few lines below.
        if (c.buoyFirst) Touch(Constants::TAG_TERRAIN_BUOY);
        // The course's own pieces are not a crash.
        for (const char* tag : {Constants::TAG_TERRAIN_BUOY, Constants::TAG_TERRAIN_TUTORIAL_COLLIDER,
                                Constants::TAG_TERRAIN_FINISH_LINE})
            lesson->OnKiteCollidedWithTerrain(tag);
        EXPECT_EQ(lesson->State(), CarvingTurnState::Normal);
        lesson->OnKiteCollidedWithTerrain(Constants::TAG_TERRAIN_LAND);
        // Without a buoy the crash changes the state inside the call. With one, the pending reset
        // is kept and the crash does not replace it, so the Buoy panel is the one that appears.
        EXPECT_EQ(lesson->State(),
                  c.buoyFirst ? CarvingTurnState::Normal : CarvingTurnState::ResetAfterCollision);
        lesson->RunState(0.02f);
        ResetDone();
        EXPECT_EQ(PanelShown(), c.panel);
        EXPECT_EQ(TimesSet("fail_kiteCollision"), c.kiteFails);
        lesson->ShowMeButtonPressed();
        lesson->RunState(0.02f);
        ASSERT_EQ(lesson->State(), CarvingTurnState::Normal);
    }
    // Only the second case touches a buoy with the rider, so this is recorded once.
    EXPECT_EQ(TimesSet("fail_courseBoundary"), 1);
}

class FirstJumpsTest : public LessonFixture<Tutorial_FirstJumps, FirstJumpState> {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        Make(cFirstJumpsTemplate, TutorialType::FirstJumps);
        ui = lesson->GetGameObject().GetComponent<Tutorial_FirstJumps_UI>();
    }
    // A landing as the rider's physics step reports it.
    static void Land(float height) { CharacterManager::AirTimeEndedInSuccess.Raise(height, 1.2f); }
    Tutorial_FirstJumps_UI* ui = nullptr;
};

TEST_F(FirstJumpsTest, JumpsAboveTwoMetresCountAndTheThirdCompletesAtOnce) {
    // The tally comes in once the lesson's name, fading out as the turn starts, has gone.
    EXPECT_FALSE(VZLTutorial_UI::PanelIsShowing(ui->pJumpSuccesses.Get()));
    ui->ShowTitleTextPanel(false, true);
    // The tally's panel appears in the late update, so one has to run after the title is told to
    // go.
    mScene->RunLateFrame();
    EXPECT_TRUE(VZLTutorial_UI::PanelIsShowing(ui->pJumpSuccesses.Get()));
    EXPECT_EQ(ui->pJumpSuccesses->pTitleText->Text(),
              eng::Localization::Translate(Panel_FirstJumpsSuccesses::cTitleTerm));
    const struct Case {
        float height;
        int counted;
    } cases[] = {{2.0f, 0}, {2.01f, 1}, {1.2f, 1}, {6.0f, 2}, {2.0f, 2}, {2.5f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        Land(c.height);
        EXPECT_EQ(lesson->SuccessfulJumps(), c.counted);
    }
    // Inside the landing's raise, without a frame between.
    EXPECT_EQ(lesson->State(), FirstJumpState::TutorialEnd);
    EXPECT_TRUE(lesson->TutorialInEndState());
    Land(5.0f);  // no longer heard
    EXPECT_EQ(lesson->SuccessfulJumps(), 3);
}

TEST_F(FirstJumpsTest, EachFailureKindShowsItsPanelTheFirstTimeOnlyAndJumpsAreKept) {
    // One good jump before any failure, so that the count checked after the four resets is not
    // simply zero.
    Land(3.0f);
    const struct Case {
        ActionState failure;
        // The pairs are ordered so that each kind of failure comes once for the first time and
        // once again, which shows that the two kinds are remembered separately.
        QVACanvasGroup* panel;  // shown and waiting for its button; none: straight back
    } cases[] = {{ActionState::Wipeout, ui->pFailedTextPanel_Wipeout.Get()},
                 {ActionState::Wipeout, nullptr},
                 {ActionState::CrashIntoTerrain, ui->pFailedTextPanel_TerrainCollision.Get()},
                 {ActionState::CrashIntoTerrain, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.failure));
        // The failure is only set on the coordinator and no handler is called, so the lesson has
        // to notice it in its own frames.
        coordinator->mActionState = c.failure;
        lesson->RunState(0.02f);
        lesson->RunState(0.02f);
        EXPECT_EQ(lesson->State(), FirstJumpState::ResetAfterCollision);
        ResetDone();
        // On a first failure the lesson stays in the reset until the button is pressed. On a
        // repeat there is no panel, and ResetDone alone must have brought it back to Normal.
        if (c.panel) {
            EXPECT_TRUE(VZLTutorial_UI::PanelIsShowing(c.panel));
            EXPECT_EQ(lesson->State(), FirstJumpState::ResetAfterCollision);
            lesson->ShowMeButtonPressed();
            lesson->RunState(0.02f);
        }
        EXPECT_EQ(lesson->State(), FirstJumpState::Normal);
    }
    // Both failures of each kind are recorded, including the second one that shows no panel.
    EXPECT_EQ(TimesSet("fail_satDownWipeout"), 2);
    EXPECT_EQ(TimesSet("fail_terrainBoundaryCrash"), 2);
    EXPECT_EQ(lesson->SuccessfulJumps(), 1);
    // The kept jump and these two make 3, which ends the lesson. Had a reset cleared the tally, it
    // would stand at 2.
    Land(3.0f);
    Land(3.0f);
    EXPECT_EQ(lesson->State(), FirstJumpState::TutorialEnd);
}

TEST(FirstJumpsYourTurnText, WholeMetresHaveNoDecimalsAndOthersOne) {
    const struct Case {
        float height;
        const char* shown;
    } cases[] = {{2.0f, "over 2 metres."}, {2.5f, "over 2.5 metres."}, {3.04f, "over 3 metres."}};
    for (const Case& c : cases)
        EXPECT_NE(Panel_FirstJumpsYourTurn::BodyTextForJumpHeight(c.height).find(c.shown), std::string::npos)
            << c.height;
}

}  // namespace

namespace {

// The host's list by lesson type: an empty entry is a lesson not built, whose features the profile
// hands on; entry 0 (None) always counts.
TEST(LessonTable, OnlyTheLessonsNamedCountAsBuilt) {
    eng::Scene scene;
    auto* host = scene.CreateObject("Host")->AddComponent<TutorialManager>();
    const struct Case {
        std::vector<std::string> list;
        int mask;
    } cases[] = {{{}, 0}, {{""}, 0b1}, {{"", "A", "", "", "B"}, 0b10011}, {{"", "A", "B"}, 0b111}};
    for (const Case& c : cases) {
        host->pTutorials = c.list;
        EXPECT_EQ(host->TutorialsAvailable(), c.mask) << c.list.size();
    }
}

}  // namespace
