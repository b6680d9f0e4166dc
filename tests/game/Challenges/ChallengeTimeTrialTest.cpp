// The time trial in the real main scene, with a course of the test's own and the rider's contacts
// raised by the test: gates counted only in order, the arrows and markers that lead on, the finish
// opened after the last gate, judging on whole seconds, the power-up's pause and a restart. The shipped
// template runs once with its real course pieces.
#include "game/Challenges/Challenge_TimeTrial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analytics/Analytics.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/Challenges/ChallengeManager.h"
#include "game/Challenges/ChallengeTemplates.h"
#include "game/Challenges/Panel_ChallengeFailedScore.h"
#include "game/Challenges/Panel_ChallengeFailedTime.h"
#include "game/Challenges/Panel_ChallengeSuccess.h"
#include "game/Challenges/TimeTrialGate.h"
#include "game/Challenges/VZLChallenge_UI.h"
#include "game/Core/GameManager.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/QVA/QVA321Go.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/QVA/QVAMeshCombinerAllChildren.h"
#include "game/QVA/QVAObjectMarker.h"
#include "game/QVA/QVAOffscreenMarker.h"
#include "game/QVA/QVAStopWatch.h"
#include "game/Shared/Constants.h"
#include "game/Shared/Pallix.h"
#include "game/Types/GameParameters.h"
#include "tests/game/Challenges/ChallengeFlowFixture.h"

namespace {

using eng::Vector3;

// The interface with a power-up the test runs.
class ScriptedUI : public VZLChallenge_UI {
public:
    // Tests flip this flag between steps, and the challenge sees it through the virtual call
    // below, so no points have to be scored to start a power-up.
    bool powerUp = false;
    bool PowerUpInProgress() const override { return powerUp; }
};

// Markers that tell what they point at.
class SeenObjectMarker : public QVAObjectMarker {
public:
    // Returns the bare pointer, so a test can compare it with the gate or finish line it expects.
    const eng::GameObject* Marked() const { return mObjectToMark.Get(); }
    bool Shown() const { return mEnabled; }
};
class SeenOffscreenMarker : public QVAOffscreenMarker {
public:
    const eng::GameObject* Target() const {
        // With no target set this gives null, so a comparison fails cleanly instead of
        // dereferencing nothing.
        return TargetTransform() ? &TargetTransform()->GetGameObject() : nullptr;
    }
    bool Shown() const { return mEnabled; }
};

// Far out from the rider's start, so the ride itself never touches it.
TimeTrialCourse Course(int gates) {
    // Gates step 40 along x while z alternates between 300 and 325, so the way from one gate to
    // the next keeps turning. Three gates stand at (300, 300), (340, 325) and (380, 300) in x and
    // z, and the finish at (300, 420).
    TimeTrialCourse c;
    for (int i = 0; i < gates; ++i)
        c.gates.push_back(
            {300.0f + 40.0f * static_cast<float>(i), 0.0f, 300.0f + 25.0f * static_cast<float>(i % 2)});
    c.finish = {300.0f, 0.0f, 420.0f};
    return c;
}

// The descriptor is built by hand so a test can alter a single mark or flag before handing it to
// Ride, independent of the shipped table.
ChallengeDescriptor TimeTrialRow(bool powerUpPausesTime = false) {
    ChallengeDescriptor d;
    d.challengeID = ChallengeID::Challenge3;
    d.challengeType = ChallengeType::TimeTrial;
    // Fewer seconds are better, so the one-star mark is the largest of the three and the first
    // that a slow run misses.
    d.oneStarPtsOrSecs = 59, d.twoStarPtsOrSecs = 50, d.threeStarPtsOrSecs = 40;
    d.scoreIsPointsNotTime = d.highestIsBest = false;
    d.useStopwatch = true;
    d.powerUpPausesTime = powerUpPausesTime;
    d.isImplemented = true;
    return d;
}

class ChallengeTimeTrialTest : public challengetest::ChallengeFlowFixture {
protected:
    // The templates are registered before a test has chosen its course, so their pCourse functions
    // read this static when they are called. Ride has to fill it before it starts the challenge.
    static inline TimeTrialCourse sCourse;

    // The order matters: the base fixture comes first, then the templates are registered under
    // their test names, and Boot runs last so that each name exists by the time the game asks for
    // it.
    void SetUp() override {
        ChallengeFlowFixture::SetUp();
        eng::Templates::Register("Test/SeenObjectMarker", [](eng::Scene& scene, eng::Transform* parent) {
            eng::GameObject* obj = scene.CreateObject("SeenObjectMarker", parent);
            obj->AddComponent<SeenObjectMarker>();
            return obj;
        });
        eng::Templates::Register("Test/SeenOffscreenMarker", [](eng::Scene& scene, eng::Transform* parent) {
            eng::GameObject* obj = scene.CreateObject("SeenOffscreenMarker", parent);
            obj->AddComponent<SeenOffscreenMarker>();
            return obj;
        });
        // The kind with the real gates and finish line, a bare interface and markers that tell.
        eng::Templates::Register("Test/TimeTrial", [](eng::Scene& scene, eng::Transform* parent) {
            eng::GameObject* root = scene.CreateObject("TimeTrial", parent);
            auto* kind = root->AddComponent<Challenge_TimeTrial>();
            auto* ui = root->AddComponent<ScriptedUI>();
            // The challenge holds the interface as its base type; UI() casts it back to
            // ScriptedUI, which holds only for objects built from this template.
            kind->pUIManager = ui;
            // Gates and finish line come from the real templates, so the colliders that Touch
            // raises carry the real tags.
            kind->pFinishLinePrefab = std::string(cTimeTrialFinishLineTemplate);
            kind->pTimeTrialGate = std::string(cTimeTrialGateTemplate);
            kind->pObjectMarkerPrefab = "Test/SeenObjectMarker";
            kind->pOffscreenMarkerPrefab = "Test/SeenOffscreenMarker";
            // The challenge id is ignored, so whichever row is ridden gets the test's course.
            kind->pCourse = [](ChallengeID) { return sCourse; };
            eng::GameObject* gateRoot = scene.CreateObject("GateRoot", &root->GetTransform());
            // The root gets its own filter and renderer beside the combiner; the shipped
            // template's test finds the merged mesh in the filter on this same object.
            gateRoot->AddComponent<eng::MeshFilter>();
            gateRoot->AddComponent<eng::MeshRenderer>();
            auto* combiner = gateRoot->AddComponent<QVAMeshCombinerAllChildren>();
            combiner->pLocalPosition = combiner->pLocalRotation = {};
            kind->pGateRoot = combiner;
            eng::RectTransform* go = eng::CreateUIElement(scene, "321Go", &root->GetTransform());
            go->GetGameObject().AddComponent<eng::CanvasGroup>();
            ui->p321Go = go->GetGameObject().AddComponent<QVA321Go>();
            eng::RectTransform* watch = eng::CreateUIElement(scene, "Stopwatch", &root->GetTransform());
            ui->pStopwatch = watch->GetGameObject().AddComponent<QVAStopWatch>();
            // The page type is deduced from the reference passed in, so the component that is
            // added always matches the field it fills.
            const auto addPage = [&]<class Page>(eng::Ref<Page>& page) {
                eng::RectTransform* rt = eng::CreateUIElement(scene, "Page", &root->GetTransform());
                rt->GetGameObject().AddComponent<eng::CanvasGroup>();
                page = rt->GetGameObject().AddComponent<Page>();
            };
            addPage(ui->pSuccessPanel);
            addPage(ui->pFailedPanel_Score);
            addPage(ui->pFailedPanel_Time);
            return root;
        });
        // The shipped template on the test's course.
        eng::Templates::Register("Test/ShippedTimeTrial", [](eng::Scene& scene, eng::Transform* parent) {
            // Everything of the shipped template stays as it is except the source of the course,
            // which is replaced after instantiation and only if that succeeded.
            eng::GameObject* root =
                eng::Templates::Instantiate(scene, std::string(cTimeTrialChallengeTemplate), parent);
            if (root)
                root->GetComponent<Challenge_TimeTrial>()->pCourse = [](ChallengeID) { return sCourse; };
            return root;
        });
        Boot();
    }

    // Course, prefab and row are all in place before the ride begins, since starting it creates
    // the challenge from them. Row index 2 belongs to Challenge3, as ids are one above their
    // index. On return the challenge waits on its entry page, two steps after it was found.
    void Ride(const ChallengeDescriptor& row, int gates, const char* prefab = "Test/TimeTrial") {
        sCourse = Course(gates);
        Challenges()->pChallengePrefab_TimeTrial = prefab;
        Challenges()->pChallenges[2] = row;
        ASSERT_NO_FATAL_FAILURE(RideChallenge(ChallengeID::Challenge3));
        ASSERT_NE(Kind(), nullptr);
        harness->Step(2);
        ASSERT_EQ(Kind()->State(), ChallengeState::Entry);
    }
    // OK on the entry page does not start the run at once, so this steps until the Challenge state
    // is reached and fails after 600 steps.
    void ToTheRun() {
        Kind()->OkButtonPressed();
        ASSERT_TRUE(harness->StepUntil([&] { return Kind()->State() == ChallengeState::Challenge; }, 600));
    }
    Challenge_TimeTrial* Kind() const { return harness->FindObjectOfType<Challenge_TimeTrial>(); }
    // The cast is unchecked and valid only for challenges from Test/TimeTrial. With the shipped
    // template, go through pUIManager instead, as the last test does.
    ScriptedUI* UI() const { return static_cast<ScriptedUI*>(Kind()->pUIManager.Get()); }
    QVAStopWatch* Watch() const { return UI()->pStopwatch.Get(); }
    // The index must be below the number of gates laid; there is no check here.
    const eng::GameObject* Gate(int i) const {
        return &Kind()->Gates()[static_cast<size_t>(i)]->GetGameObject();
    }
    // The rider's trigger meeting the object's collider.
    static void Touch(const eng::GameObject* obj) {
        ASSERT_NE(obj, nullptr);
        const auto* collider = obj->GetComponent<eng::Collider>();
        ASSERT_NE(collider, nullptr);
        // Raises the rider's contact event directly, without moving the rider. The tests read the
        // new state right after this call with no step between, so they rely on listeners
        // answering inside Raise.
        CharacterManager::CharacterCollidedWithTerrain.Raise(*collider);
    }
    using GameFlowFixture::Touch;
    // Both markers aim at `target`, and are shown or not.
    void ExpectMarkersOn(const eng::GameObject* target, bool shown) const {
        // The markers are found by their test-only types, so the search cannot pick up a marker
        // that belongs to another part of the scene.
        auto* object = harness->FindObjectOfType<SeenObjectMarker>();
        auto* offscreen = harness->FindObjectOfType<SeenOffscreenMarker>();
        ASSERT_NE(object, nullptr);
        ASSERT_NE(offscreen, nullptr);
        // Both markers have to agree on the target even while hidden, so a test can check where
        // they aim before the run starts.
        EXPECT_EQ(object->Marked(), target);
        EXPECT_EQ(offscreen->Target(), target);
        EXPECT_EQ(object->Shown(), shown);
        EXPECT_EQ(offscreen->Shown(), shown);
    }
};

// Walks through each wrong order before the right one: a later gate too early, a gate already
// passed, and the finish both before the first gate and before the last. None of them may move the
// count or end the run.
TEST_F(ChallengeTimeTrialTest, GatesCountOnlyInOrderAndTheLastOpensTheFinish) {
    Ride(TimeTrialRow(), 3);
    ASSERT_EQ(Kind()->Gates().size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Kind()->Gates()[static_cast<size_t>(i)]->GateID(), i);
    ExpectMarkersOn(Gate(0), false);  // shown only in the run
    ToTheRun();
    ExpectMarkersOn(Gate(0), true);
    EXPECT_FALSE(Kind()->FinishLineArmed());

    Touch(Gate(1));  // gate 2 of the course while gate 1 is due
    EXPECT_EQ(Kind()->CurrentGate(), 0);
    ExpectMarkersOn(Gate(0), true);
    // The finish line stands in the scene from the start, so touching it while it is not armed has
    // to be ignored rather than be impossible.
    Touch(Kind()->FinishLine());
    EXPECT_EQ(Kind()->State(), ChallengeState::Challenge);

    Touch(Gate(0));
    EXPECT_EQ(Kind()->CurrentGate(), 1);
    ExpectMarkersOn(Gate(1), true);
    Touch(Gate(0));  // again: nothing
    EXPECT_EQ(Kind()->CurrentGate(), 1);
    Touch(Gate(1));
    // Gates 0 and 1 are done and gate 2 is still due, so two out of three must not be enough.
    Touch(Kind()->FinishLine());  // before the last gate: the run goes on
    EXPECT_EQ(Kind()->State(), ChallengeState::Challenge);
    EXPECT_FALSE(Kind()->FinishLineArmed());

    Touch(Gate(2));
    // After the last gate the counter is 3, one past the last index, so it must not be used to
    // look up a gate from here on.
    EXPECT_EQ(Kind()->CurrentGate(), 3);
    EXPECT_TRUE(Kind()->FinishLineArmed());
    ExpectMarkersOn(Kind()->FinishLine(), true);
    Touch(Kind()->FinishLine());
    EXPECT_EQ(Kind()->State(), ChallengeState::ChallengeEnd);
    // Ending the run hides the markers but leaves them aimed at the finish.
    ExpectMarkersOn(Kind()->FinishLine(), false);
}

TEST_F(ChallengeTimeTrialTest, EachGatesArrowsPointLevelAtWhatComesNext) {
    Ride(TimeTrialRow(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TimeTrialGate& gate = *Kind()->Gates()[static_cast<size_t>(i)];
        // Gates 0 and 1 aim at the gate after them; gate 2 has none and aims at the finish.
        const Vector3 next = i < 2 ? sCourse.gates[static_cast<size_t>(i + 1)] : sCourse.finish;
        EXPECT_NEAR(gate.GetTransform().Position().x, sCourse.gates[static_cast<size_t>(i)].x, 1e-3f);
        for (const eng::GameObject* arrow : {gate.pArrow1.Get(), gate.pArrow2.Get()}) {
            ASSERT_NE(arrow, nullptr);
            // The direction is taken from each arrow's own place, not from the gate's centre, so
            // the two arrows of a gate may differ slightly and both have to be right.
            const Vector3 at = arrow->GetTransform().Position();
            const Vector3 forward = arrow->GetTransform().Rotation() * Vector3::Forward();
            Vector3 want = next - at;
            want.y = 0.0f;  // the arrows stand above the sea but aim level
            // The height is dropped before normalizing, so the expected vector has length 1 in the
            // horizontal plane and can be compared with the arrow's forward part by part.
            want = want.Normalized();
            EXPECT_NEAR(forward.x, want.x, 1e-3f);
            EXPECT_NEAR(forward.y, 0.0f, 1e-3f);
            EXPECT_NEAR(forward.z, want.z, 1e-3f);
        }
    }
}

// With one gate the first is also the last, so a single touch opens the finish. With none there is
// nothing to count, and the finish must be open when the run starts.
TEST_F(ChallengeTimeTrialTest, ShortCoursesOpenTheFinishAfterTheirOneGateOrAtOnce) {
    struct Case {
        int gates;
        bool armedAtStart;
    };
    for (const Case c : {Case{1, false}, Case{0, true}}) {
        SCOPED_TRACE(c.gates);
        // Each case gets a fresh game inside one test. The pair runs in this order because the
        // framework has already called SetUp once and will call TearDown once more at the end.
        TearDown();
        SetUp();
        eng::LogCapture log;
        Ride(TimeTrialRow(), c.gates);
        ToTheRun();
        EXPECT_EQ(Kind()->FinishLineArmed(), c.armedAtStart);
        if (c.gates == 1) {
            ExpectMarkersOn(Gate(0), true);
            Touch(Gate(0));
        } else {
            EXPECT_TRUE(log.Contains("Time trial course has no gates: the finish is open"));
        }
        EXPECT_TRUE(Kind()->FinishLineArmed());
        ExpectMarkersOn(Kind()->FinishLine(), true);
        Touch(Kind()->FinishLine());
        EXPECT_EQ(Kind()->State(), ChallengeState::ChallengeEnd);
        // The run lasted only moments, far below the 59 second mark, so reaching the finish counts
        // as a success.
        EXPECT_TRUE(Kind()->ChallengeEndedInSuccess());
    }
}

// The run is stopped between 59.9 and 60 seconds, which counts as 59. Against a mark of 59 it
// passes, since equal is enough, and against 58 it fails. Rounding to 60 would fail the first
// case.
TEST_F(ChallengeTimeTrialTest, TheTimeIsJudgedInWholeSecondsFewerBeingBetter) {
    struct Case {
        int oneStarMark;
        bool passed;
    };
    for (const Case c : {Case{59, true}, Case{58, false}}) {
        SCOPED_TRACE(c.oneStarMark);
        TearDown();
        SetUp();
        ChallengeDescriptor row = TimeTrialRow();
        row.oneStarPtsOrSecs = c.oneStarMark;
        Ride(row, 0);
        // Captured from before the run starts until the case ends, so the result event sent at the
        // finish is in the list.
        eng::AnalyticsCapture analytics;
        ToTheRun();
        ASSERT_TRUE(harness->StepUntil([&] { return Watch()->SecondsCounted() >= 59.9f; }, 4000));
        // One step too far would reach 60 and change the whole second being judged, so the window
        // is checked before the finish is touched.
        ASSERT_LT(Watch()->SecondsCounted(), 60.0f);
        Touch(Kind()->FinishLine());
        ASSERT_EQ(Kind()->State(), ChallengeState::ChallengeEnd);
        EXPECT_EQ(Kind()->ChallengeEndedInSuccess(), c.passed);
        EXPECT_EQ(UI()->pSuccessPanel->IsShowing(), c.passed);
        // Too slow a finish shows the score page, even though the score here is a time; the
        // separate time page has to stay hidden.
        EXPECT_EQ(UI()->pFailedPanel_Score->IsShowing(), !c.passed);
        EXPECT_FALSE(UI()->pFailedPanel_Time->IsShowing());
        bool failTime = false;
        // Looks through all captured events, since others may have been sent during the run, and
        // accepts only a Challenge3 event whose fail_time field is 1.
        for (const eng::AnalyticsEvent& e : analytics.Events())
            for (const auto& [field, value] : e.fields)
                if (e.name == "Challenge3" && field == "fail_time" && value == 1) failTime = true;
        EXPECT_EQ(failTime, !c.passed);
        if (c.passed) {
            // A pass stores the whole seconds both in the descriptor and in Pallix, and the two
            // have to agree.
            EXPECT_EQ(Kind()->Descriptor().bestScore, 59);
            EXPECT_EQ(Kind()->Descriptor().bestScoreStars, 0);
            EXPECT_EQ(Pallix::instance()->ChallengeScore(ChallengeID::Challenge3), 59);
        }
        // OK hides the page the judging showed.
        harness->Step(40);
        Kind()->OkButtonPressed();
        harness->Step();
        EXPECT_FALSE(UI()->pSuccessPanel->IsShowing());
        EXPECT_FALSE(UI()->pFailedPanel_Score->IsShowing());
    }
}

// The run is 1 s plain, 2 s with the power-up and 1 s plain. A row that pauses time counts 1 + 1 =
// 2 s, any other row 1 + 2 + 1 = 4 s. The course has no gates, so the finish is open whenever the
// test wants to end the run.
TEST_F(ChallengeTimeTrialTest, ARunningPowerUpStopsTheStopwatchOnlyWhenTheRowSaysSo) {
    for (const bool pauses : {true, false}) {
        SCOPED_TRACE(pauses);
        TearDown();
        SetUp();
        Ride(TimeTrialRow(pauses), 0);
        ToTheRun();
        harness->StepSeconds(1.0f);
        UI()->powerUp = true;
        harness->StepSeconds(2.0f);
        UI()->powerUp = false;
        harness->StepSeconds(1.0f);
        EXPECT_NEAR(Watch()->SecondsCounted(), pauses ? 2.0f : 4.0f, 0.1f);
        Touch(Kind()->FinishLine());
        EXPECT_EQ(Kind()->Descriptor().bestScore, pauses ? 2 : 4);
    }
}

TEST_F(ChallengeTimeTrialTest, ARestartBeginsAtTheFirstGateWithTheFinishClosed) {
    Ride(TimeTrialRow(), 2);
    ToTheRun();
    Touch(Gate(0));
    Touch(Gate(1));
    // The finish has to be open before the restart; otherwise finding it closed afterwards would
    // prove nothing.
    ASSERT_TRUE(Kind()->FinishLineArmed());
    // The restart is asked for from the in-game menu, so the menu is opened first and given a
    // step.
    Game()->InGameMenusRequested();
    harness->Step();
    Game()->RestartGameRequested();
    ASSERT_TRUE(harness->StepUntil([&] { return Kind()->State() == ChallengeState::Entry; }, 600));
    // The finish must be closed already on the entry page, not only once the new run starts.
    EXPECT_FALSE(Kind()->FinishLineArmed());
    ToTheRun();
    EXPECT_EQ(Kind()->CurrentGate(), 0);
    ExpectMarkersOn(Gate(0), true);
    // Touching the finish proves that it is closed in effect and not just reported so.
    Touch(Kind()->FinishLine());
    EXPECT_EQ(Kind()->State(), ChallengeState::Challenge);
    EXPECT_LT(Watch()->SecondsCounted(), 1.0f);  // the stopwatch began afresh
}

TEST_F(ChallengeTimeTrialTest, TheShippedTemplateLaysTheCourseAndRunsTheStopwatch) {
    // Captures from before the template is created, so errors while the course is being laid count
    // as well.
    eng::LogCapture log;
    Ride(TimeTrialRow(), 2, "Test/ShippedTimeTrial");
    ASSERT_EQ(Kind()->Gates().size(), 2u);
    // The rider's trigger meets the tagged course pieces; the meshes are merged into one.
    for (const eng::GameObject* piece :
         {Gate(0), static_cast<const eng::GameObject*>(Kind()->FinishLine())}) {
        const auto* collider = piece->GetComponent<eng::Collider>();
        ASSERT_NE(collider, nullptr);
        // Gates and finish are triggers, so the rider passes through them and is not stopped.
        EXPECT_TRUE(collider->IsTrigger());
        EXPECT_EQ(piece->Layer(), 0);
    }
    EXPECT_EQ(Gate(0)->Tag(), Constants::TAG_TERRAIN_TIME_TRIAL_GATE);
    EXPECT_EQ(Kind()->FinishLine()->Tag(), Constants::TAG_TERRAIN_FINISH_LINE);
    int gateBuoys = 0, finishBuoys = 0;
    for (const eng::Collider* c :
         Kind()->pGateRoot->GetGameObject().GetComponentsInChildren<eng::Collider>()) {
        // Each comparison adds 1 when the tag matches. Two gates with two buoys each give 4, and
        // the finish line adds 2 of its own kind.
        gateBuoys += c->Tag() == Constants::TAG_TERRAIN_TIME_TRIAL_GATE_BUOY;
        finishBuoys += c->Tag() == Constants::TAG_TERRAIN_FINISH_LINE_BUOY;
    }
    EXPECT_EQ(gateBuoys, 4);
    EXPECT_EQ(finishBuoys, 2);
    // The arrows' tips lie along their forward axis, the way the gate turns them.
    const TimeTrialGate& gate = *Kind()->Gates()[0];
    for (const eng::GameObject* arrow : {gate.pArrow1.Get(), gate.pArrow2.Get()}) {
        const auto* filter = arrow->GetComponent<eng::MeshFilter>();
        ASSERT_TRUE(filter && filter->SharedMesh());
        // Starts from the first vertex and keeps the one with the largest z, in the mesh's own
        // space, where z is forward.
        Vector3 tip = filter->SharedMesh()->Vertices().front();
        for (const Vector3& v : filter->SharedMesh()->Vertices())
            if (v.z > tip.z) tip = v;
        EXPECT_NEAR(tip.x, 0.0f, 1e-4f);  // the foremost point is the tip, on the axis
    }
    const auto* merged = Kind()->pGateRoot->GetGameObject().GetComponent<eng::MeshFilter>();
    ASSERT_NE(merged->SharedMesh(), nullptr);
    EXPECT_GT(merged->SharedMesh()->VertexCount(), 0);

    harness->Step(40);  // the start page fades in
    // Goes through the button by its name rather than calling OkButtonPressed, so the wiring of
    // the shipped start page is tested too.
    ASSERT_TRUE(Press("ChallengeStart OK"));
    ASSERT_TRUE(harness->StepUntil([&] { return Kind()->State() == ChallengeState::Challenge; }, 400));
    harness->StepSeconds(1.0f);
    // Read through pUIManager, because the interface here is not the ScriptedUI that Watch()
    // expects.
    EXPECT_NEAR(Kind()->pUIManager->GetStopwatchTime(), 1.0f, 0.05f);
    // Only lines of level Error and above fail the test; lower ones are allowed.
    for (const eng::LogLine& line : log.Lines())
        if (line.level >= eng::LogLevel::Error) ADD_FAILURE() << line.text;
}

}  // namespace
