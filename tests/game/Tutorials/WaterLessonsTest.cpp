// The lessons ridden in the water: the body-dragging read-out of the metres to the beach, and the
// board starts' riding area, finish lines in order, resets and requests carried out by the next frame.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/loop/Loop.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Label.h"
#include "game/Core/CoreTestSupport.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Shared/Constants.h"
#include "game/Terrain/TerrainBoundary.h"
#include "game/Tutorials/Panel_BeachDistance.h"
#include "game/Tutorials/Tutorial_BoardStarts.h"
#include "game/Tutorials/Tutorial_BodyDragging.h"
#include "game/Tutorials/WaterLessonTemplates.h"
#include "game/UI/InGame/UIManager_InGame.h"

namespace {

// The read-out is not the raw distance to land: a shore 10 m ahead reads 3, one at 6 m reads 0 and
// one at 3 m reads -3, so the zero mark lies short of the shore and the number turns negative past
// it. Land at 80 m gives nothing, just as no land does, so the search has a limited reach.
TEST(BodyDraggingReadOut, ShowsTheWholeMetresShortOfTheShoreAndNothingWithoutLandAhead) {
    eng::Scene scene;
    eng::Loop loop{scene};
    eng::PhysicsWorld world;
    const eng::Vector3 rider{4.0f, 1.5f, -20.0f};  // the height is ignored: the ray runs at sea level
    const struct Case {
        float shoreAt;  // m downwind of the rider; 0: no land
        std::optional<int> shown;
    } cases[] = {{10.0f, 3}, {3.0f, -3}, {6.0f, 0}, {80.0f, std::nullopt}, {0.0f, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shoreAt);
        std::vector<eng::Collider*> land;
        // A box beside the path first: only what lies straight downwind counts.
        eng::GameObject* aside = scene.CreateObject("Aside");
        // This box starts only 3 m further downwind than the rider but stands at least 28 m to the
        // side. It goes into the list first, so a search that took the first collider, or compared
        // z alone, would report it in place of the shore.
        aside->GetTransform().SetPosition({rider.x + 30.0f, 0.0f, rider.z + 5.0f});
        auto* asideBox = aside->AddComponent<eng::BoxCollider>();
        asideBox->SetSize({4.0f, 4.0f, 4.0f});
        land.push_back(asideBox);
        eng::GameObject* shore = nullptr;
        // In the case of 0 the box beside the path is the only land, so an empty result there also
        // shows that the ray misses it.
        if (c.shoreAt > 0.0f) {
            shore = scene.CreateObject("Shore");
            // The box is 20 m deep and placed by its centre, hence the extra 10 m: for a shore at
            // 10 m the centre is at z = 0 and the near face at z = -10, which is 10 m from the
            // rider at z = -20.
            shore->GetTransform().SetPosition({rider.x, 0.0f, rider.z + c.shoreAt + 10.0f});
            auto* box = shore->AddComponent<eng::BoxCollider>();
            box->SetSize({40.0f, 6.0f, 20.0f});
            land.push_back(box);
        }
        EXPECT_EQ(Tutorial_BodyDragging::DistanceToBeach(rider, land), c.shown);
        // Both boxes go at once, so that no collider of this case is left in the scene when the
        // next one builds its own.
        scene.DestroyImmediate(aside);
        if (shore) scene.DestroyImmediate(shore);
    }
}

TEST(BodyDraggingReadOut, ThePanelWritesPlainDigitsWithTheMinusOfARiderPastTheMark) {
    eng::Scene scene;
    auto* panel = scene.CreateObject("Panel")->AddComponent<Panel_BeachDistance>();
    panel->pDistance = scene.CreateObject("Number")->AddComponent<eng::Label>();
    for (const auto& [metres, text] :
         std::vector<std::pair<int, std::string>>{{38, "38"}, {0, "0"}, {-3, "-3"}}) {
        // The panel writes into the label it was given in pDistance, which the test sets by hand
        // because the panel is not built from a template here.
        panel->UpdateDistance(metres);
        EXPECT_EQ(panel->pDistance->Text(), text);
    }
}

// The body-dragging lesson from its template in the player's task, reached by a skip.
class BodyDraggingTest : public coretest::CoreFixture {
protected:
    // Brings the lesson to its riding state, Normal, by the calls a player would cause. The
    // templates must be registered before the lesson is instantiated by name, and the lesson's
    // fields set before Initialise.
    void SetUp() override {
        CoreFixture::SetUp();
        Profile();
        RegisterWaterLessonTemplates();
        eng::GameObject* root = eng::Templates::Instantiate(*mScene, cBodyDraggingTemplate);
        ASSERT_NE(root, nullptr);
        lesson = root->GetComponent<Tutorial_BodyDragging>();
        lesson->pWindWindowPrefab.clear();
        coordinator = mScene->CreateObject("Session")->AddComponent<KiteSurfManager>();
        coordinator->mActionState = ActionState::Default;
        lesson->Initialise(TutorialType::BodyDragging, {}, coordinator, nullptr, nullptr, nullptr, nullptr,
                           nullptr);
        lesson->RunState(0.6f);
        ASSERT_EQ(lesson->State(), BodyDragState::Intro);
        // A press is only a request: the next RunState acts on it and starts the skip. The test
        // then raises the two fade events itself, out before in, and the lesson reaches YourTurn
        // inside those calls, without another frame.
        lesson->SkipButtonPressed();
        lesson->RunState(0.02f);
        UIManager_InGame::FadeOutComplete.Raise();
        UIManager_InGame::FadeInComplete.Raise();
        ASSERT_EQ(lesson->State(), BodyDragState::YourTurn);
        lesson->ShowMeButtonPressed();
        lesson->RunState(0.02f);
        ASSERT_EQ(lesson->State(), BodyDragState::Normal);
    }
    // Both pointers are to components on objects of mScene; the fixture does not own them.
    KiteSurfManager* coordinator = nullptr;
    Tutorial_BodyDragging* lesson = nullptr;
};

// The collider's tag alone decides. One box is retagged for each case, and the lesson must still
// be in Normal after the four boundary tags for the last touch to count.
TEST_F(BodyDraggingTest, AnyShoreCompletesTheTaskButTheRidingAreaBoxesDoNot) {
    eng::GameObject* touched = mScene->CreateObject("Touched");
    auto* box = touched->AddComponent<eng::BoxCollider>();
    for (const char* tag : {Constants::TAG_TERRAIN_BOUNDARY_ROOT, Constants::TAG_TERRAIN_BOUNDARY_INNER,
                            Constants::TAG_TERRAIN_BOUNDARY_MIDDLE, Constants::TAG_TERRAIN_BOUNDARY_OUTER}) {
        touched->SetTag(tag);
        lesson->OnCharacterCollidedWithTerrain(*box);
        EXPECT_EQ(lesson->State(), BodyDragState::Normal) << tag;
    }
    touched->SetTag(Constants::TAG_TERRAIN_BUOY);  // whatever else the rider meets is the shore
    lesson->OnCharacterCollidedWithTerrain(*box);
    // The touch ends the lesson inside the call itself; no RunState is needed in between.
    EXPECT_EQ(lesson->State(), BodyDragState::End);
    EXPECT_TRUE(lesson->TutorialInEndState());
}

// Both passes use the same lesson, which remembers that the first crash has had its panel. The
// second crash goes from the finished reset straight back to Normal in one frame.
TEST_F(BodyDraggingTest, OnlyTheFirstKiteCrashWaitsOnItsPanelAfterTheReset) {
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first);
        lesson->OnKiteCollidedWithTerrain(Constants::TAG_TERRAIN_LAND);
        EXPECT_EQ(lesson->State(), BodyDragState::ResetAfterCollision);
        // The test plays the coordinator's part by setting its state. While that state is a reset,
        // even a long frame of 0.6 s must not raise the panel.
        coordinator->mActionState = ActionState::ResetCharacterPosition;
        lesson->RunState(0.6f);  // nothing until the reset is done
        EXPECT_FALSE(lesson->ForceNeutralBar());
        coordinator->mActionState = ActionState::Default;
        lesson->RunState(0.02f);
        if (first) {
            EXPECT_EQ(lesson->State(), BodyDragState::ResetAfterCollision);
            EXPECT_TRUE(lesson->ForceNeutralBar());  // the panel is up
            lesson->ShowMeButtonPressed();
            lesson->RunState(0.02f);
        }
        EXPECT_EQ(lesson->State(), BodyDragState::Normal);
        EXPECT_FALSE(lesson->ForceNeutralBar());
    }
    // The failure is recorded for both crashes, although only the first shows a panel.
    EXPECT_EQ(TimesSet("fail_kiteCollision"), 2);
}

// The real lesson from its template, before a session coordinator riding in Default.
class BoardStartsTest : public coretest::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        Profile();
        RegisterWaterLessonTemplates();
        eng::GameObject* session = mScene->CreateObject("Session");
        coordinator = session->AddComponent<KiteSurfManager>();
        coordinator->mActionState = ActionState::Default;
        MakeLesson();
    }
    // Replaces the current lesson with a fresh one on the same coordinator, so a test can run
    // several cases from the start. The old lesson is cleaned up before its object is destroyed;
    // on the first call there is none. The offsets must be set before Initialise, which is where
    // the start position comes in.
    void MakeLesson() {
        if (lesson) {
            lesson->Cleanup();
            mScene->DestroyImmediate(&lesson->GetGameObject());
        }
        eng::GameObject* root = eng::Templates::Instantiate(*mScene, cBoardStartsTemplate);
        ASSERT_NE(root, nullptr);
        lesson = root->GetComponent<Tutorial_BoardStarts>();
        lesson->pFinishLineOffsetRight = {30.0f, 0.0f, 0.0f};
        lesson->pFinishLineOffsetLeft = {-20.0f, 0.0f, 10.0f};
        lesson->pWindWindowPrefab.clear();
        lesson->Initialise(TutorialType::BoardStarts, cStart, coordinator, nullptr, nullptr, nullptr, nullptr,
                           nullptr);
    }

    // From the start-right panel by a skip, through the fade, to the right leg.
    void ToRightLeg() {
        lesson->RunState(0.6f);  // Entry, then the first panel, past the guard on presses
        ASSERT_EQ(lesson->State(), BoardStartState::StartRight);
        // The skip shows as Skipping only after the next frame, while the two fade events change
        // the state as they are raised. YourTurnRight then waits for its own press.
        lesson->SkipButtonPressed();
        lesson->RunState(0.02f);
        ASSERT_EQ(lesson->State(), BoardStartState::Skipping);
        UIManager_InGame::FadeOutComplete.Raise();
        UIManager_InGame::FadeInComplete.Raise();
        ASSERT_EQ(lesson->State(), BoardStartState::YourTurnRight);
        lesson->ShowMeButtonPressed();
        lesson->RunState(0.02f);
        ASSERT_EQ(lesson->State(), BoardStartState::Normal);
    }
    // The rider's trigger meets a line's collider with the rider at `at`.
    void CrossAt(eng::Vector3 at, const char* tag = Constants::TAG_TERRAIN_FINISH_LINE) {
        // The rider's position, not the collider, tells the lines apart: the right line's object
        // is passed even for a crossing at Left(). The tag is changed for this one call and put
        // back afterwards.
        coordinator->RiderTransform().SetPosition(at);
        eng::GameObject* line = lesson->FinishLineRight();
        line->SetTag(tag);
        lesson->OnCharacterOverFinishLine(*line->GetComponent<eng::Collider>());
        line->SetTag(Constants::TAG_TERRAIN_FINISH_LINE);
    }
    // With the offsets above, the right line is at (130, 0, -50) and the left one at (80, 0, -40).
    eng::Vector3 Right() const { return cStart + lesson->pFinishLineOffsetRight; }
    eng::Vector3 Left() const { return cStart + lesson->pFinishLineOffsetLeft; }

    // The start is away from the origin, so a line placed at its bare offset would fail the
    // position checks.
    static constexpr eng::Vector3 cStart{100.0f, 0.0f, -50.0f};
    KiteSurfManager* coordinator = nullptr;
    Tutorial_BoardStarts* lesson = nullptr;
};

TEST_F(BoardStartsTest, TheRidingAreaHoldsBothLinesWithRoomBeyondThem) {
    TerrainBoundary* area = lesson->Boundaries();
    ASSERT_NE(area, nullptr);
    // The lines are 50 m apart in x and 10 m in z, so about 50.99 m along the slant. The middle
    // box must then be about 85.99 m long, centred on (105, 0, -45).
    const float between = (Right() - Left()).Magnitude();
    const eng::Vector3 middle = area->pMiddleCollider->GetTransform().LocalScale();
    EXPECT_NEAR(middle.x, between + 35.0f, 1e-3f);
    EXPECT_NEAR(middle.z, 100.0f, 1e-3f);
    const eng::Vector3 centre = area->GetTransform().Position();
    EXPECT_NEAR((centre - (Right() + Left()) * 0.5f).Magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR(lesson->FinishLineRight()->GetTransform().Position().x, Right().x, 1e-4f);
}

TEST_F(BoardStartsTest, TheLinesCountRightFirstThenLeftAndATieIsTheRight) {
    ToRightLeg();
    CrossAt(Left());  // the left line first: nothing
    // None means that no change of state is waiting for the next frame, so the crossing was
    // ignored and not merely delayed.
    EXPECT_EQ(lesson->NextState(), BoardStartState::None);
    EXPECT_FALSE(lesson->GoneLeft());
    CrossAt(Right(), Constants::TAG_TERRAIN_BUOY);  // not a line's collider
    EXPECT_EQ(lesson->NextState(), BoardStartState::None);
    CrossAt((Right() + Left()) * 0.5f, Constants::TAG_TERRAIN_FINISH_LINE_BUOY);  // as far from both
    // GoneRight is set within the crossing, but the state itself moves to YourTurnLeft only with
    // the next RunState.
    EXPECT_TRUE(lesson->GoneRight());
    EXPECT_EQ(lesson->NextState(), BoardStartState::YourTurnLeft);
    lesson->RunState(0.02f);
    EXPECT_EQ(lesson->State(), BoardStartState::YourTurnLeft);
    CrossAt(Left());  // between the legs the lines are not heard
    EXPECT_FALSE(lesson->GoneLeft());
}

TEST_F(BoardStartsTest, ACoordinatorResetInALegIsABoundaryFailureWithItsPanel) {
    ToRightLeg();
    // Nothing is called on the lesson here: it finds the reset by reading the coordinator's state
    // in its own frame.
    coordinator->mActionState = ActionState::ResetCharacterPosition;
    lesson->RunState(0.02f);
    EXPECT_EQ(lesson->State(), BoardStartState::ResetAfterCollision);
    EXPECT_EQ(FieldsSet("fail_"), (std::vector<std::string>{"fail_terrainBoundaryCrash"}));
    coordinator->mActionState = ActionState::Default;
    lesson->RunState(0.6f);  // the panel goes up once the reset is done
    EXPECT_TRUE(lesson->ForceNeutralBar());
    lesson->ShowMeButtonPressed();
    lesson->RunState(0.02f);
    EXPECT_EQ(lesson->State(), BoardStartState::Normal);
}

// One pending state is held, and a later request overwrites it. The kite crash is therefore a
// request here, unlike in the body-dragging lesson, where it changes the state at once.
TEST_F(BoardStartsTest, OfTwoRequestsBeforeTheNextFrameTheLastIsCarriedOut) {
    const struct Case {
        bool lineLast;
        BoardStartState carriedOut;
    } cases[] = {{true, BoardStartState::YourTurnLeft}, {false, BoardStartState::ResetAfterCollision}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lineLast);
        MakeLesson();
        ToRightLeg();
        if (c.lineLast) {
            lesson->OnKiteCollidedWithTerrain(Constants::TAG_TERRAIN_LAND);
            CrossAt(Right());
        } else {
            // The right line has been counted by now, yet the crash that follows still replaces
            // the move to the left leg.
            CrossAt(Right());
            lesson->OnKiteCollidedWithTerrain(Constants::TAG_TERRAIN_LAND);
        }
        lesson->RunState(0.02f);
        EXPECT_EQ(lesson->State(), c.carriedOut);
    }
}

TEST_F(BoardStartsTest, TheKiteOnAFinishLineIsNoFailure) {
    ToRightLeg();
    lesson->OnKiteCollidedWithTerrain(Constants::TAG_TERRAIN_FINISH_LINE);
    // A frame is run because a failure would appear only once its request was carried out.
    lesson->RunState(0.02f);
    EXPECT_EQ(lesson->State(), BoardStartState::Normal);
    EXPECT_TRUE(FieldsSet("fail_").empty());
}

}  // namespace
