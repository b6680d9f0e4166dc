// The state machine the lessons share: where a change runs the entered state's entry (what the entry
// sees of the state and its timer, and whether a state it asks for survives), the instruction panel
// whose show-me starts a demonstration part and whose skip skips, and the failure path driven by a
// lesson's table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/Core/CoreTestSupport.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Tutorials/VZLLesson.h"

namespace {

enum class ProbeState { None, Entry, Part, Next, Restarting, Skipping };

// A lesson whose entries record what they see; the part's entry asks for Next.
template <LessonEntryOrder cOrder>
class ProbeLesson : public VZLLesson<ProbeState, cOrder> {
public:
    struct Seen {
        ProbeState state;  // the lesson's state while the entry runs
        float timer;       // s
    };
    std::vector<Seen> entries;
    int hides = 0;  // the part's panel hidden

    void Go(ProbeState next) { this->ChangeTutorialState(next); }
    void Age(float seconds) { this->mStateTimer += seconds; }
    void Latch(bool showMe, bool skip) {
        this->mShowMeButtonPressed = showMe;
        this->mSkipButtonPressed = skip;
    }
    bool TryPart() {
        return this->StartPart([this] { ++hides; });
    }
    ProbeState Now() const { return this->mState; }
    ProbeState Asked() const { return this->mNextState; }
    float Timer() const { return this->mStateTimer; }
    bool Started() const { return this->mCutsceneStarted; }

private:
    void EnterState(ProbeState state) override {
        entries.push_back({this->mState, this->mStateTimer});
        if (state == ProbeState::Part) this->mNextState = ProbeState::Next;
    }
    void ExitState(ProbeState /*state*/) override {}
    void RunCurrentState(float /*frameTime*/) override {}
};

struct ChangeSeen {
    ProbeState entrySawState;
    float entrySawTimer;
    ProbeState askedAfter;  // the state the part's entry asked for, once the change is done
    ProbeState stateAfter;
    float timerAfter;
};

// Entry for 1.5 s, then the part.
template <LessonEntryOrder cOrder>
ChangeSeen ChangeAfterAWhile(eng::Scene& scene) {
    auto* lesson = scene.CreateObject("Lesson")->AddComponent<ProbeLesson<cOrder>>();
    lesson->Go(ProbeState::Entry);
    lesson->Age(1.5f);
    lesson->Go(ProbeState::Part);
    const auto& seen = lesson->entries.back();
    return {seen.state, seen.timer, lesson->Asked(), lesson->Now(), lesson->Timer()};
}

class LessonStateMachineTest : public coretest::CoreFixture {};

TEST_F(LessonStateMachineTest, EachEntryOrderShowsTheEntryWhatItsLessonsAlwaysSaw) {
    const struct Case {
        const char* order;
        ChangeSeen (*change)(eng::Scene&);
        ChangeSeen expected;
    } cases[] = {
        // Taken first: the entry sees the new state at 0 s, and what it asks for stands.
        {"AfterChange",
         &ChangeAfterAWhile<LessonEntryOrder::AfterChange>,
         {ProbeState::Part, 0.0f, ProbeState::Next, ProbeState::Part, 0.0f}},
        // The state first, the timer after: the old state's 1.5 s, and its ask is cleared.
        {"BeforeTimer",
         &ChangeAfterAWhile<LessonEntryOrder::BeforeTimer>,
         {ProbeState::Part, 1.5f, ProbeState::None, ProbeState::Part, 0.0f}},
        // Before either: the state it leaves, and its ask is cleared.
        {"BeforeChange",
         &ChangeAfterAWhile<LessonEntryOrder::BeforeChange>,
         {ProbeState::Entry, 1.5f, ProbeState::None, ProbeState::Part, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        const ChangeSeen seen = c.change(*mScene);
        EXPECT_EQ(seen.entrySawState, c.expected.entrySawState);
        EXPECT_EQ(seen.entrySawTimer, c.expected.entrySawTimer);
        EXPECT_EQ(seen.askedAfter, c.expected.askedAfter);
        EXPECT_EQ(seen.stateAfter, c.expected.stateAfter);
        EXPECT_EQ(seen.timerAfter, c.expected.timerAfter);
    }
}

TEST_F(LessonStateMachineTest, AChangeToTheCurrentStateRunsNoEntry) {
    auto* lesson = mScene->CreateObject("Lesson")->AddComponent<ProbeLesson<LessonEntryOrder::AfterChange>>();
    lesson->Go(ProbeState::Entry);
    lesson->Age(1.0f);
    lesson->Go(ProbeState::Entry);
    EXPECT_EQ(lesson->entries.size(), 1u);
    EXPECT_EQ(lesson->Timer(), 1.0f);  // nor restarts the state's time
}

TEST_F(LessonStateMachineTest, APartStartsOnShowMeSkipsOnSkipAndWaitsOtherwise) {
    const struct Case {
        bool showMe, skip;
        bool started;      // StartPart's answer and the part's latch
        int hides;         // the panel hidden
        ProbeState after;  // the lesson's state
        float timer;       // s: the part's time from its start
    } cases[] = {
        {false, false, false, 0, ProbeState::Part, 2.0f},  // the panel waits
        {true, false, true, 1, ProbeState::Part, 0.0f},    // show-me: the part's time from now
        {false, true, false, 1, ProbeState::Skipping, 0.0f},
        {true, true, true, 1, ProbeState::Part, 0.0f},  // show-me wins over a skip
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "show-me " << c.showMe << ", skip " << c.skip);
        auto* lesson =
            mScene->CreateObject("Lesson")->AddComponent<ProbeLesson<LessonEntryOrder::AfterChange>>();
        lesson->Go(ProbeState::Part);
        lesson->Age(2.0f);
        lesson->Latch(c.showMe, c.skip);
        EXPECT_EQ(lesson->TryPart(), c.started);
        EXPECT_EQ(lesson->Started(), c.started);
        EXPECT_EQ(lesson->hides, c.hides);
        EXPECT_EQ(lesson->Now(), c.after);
        EXPECT_EQ(lesson->Timer(), c.timer);
    }
}

// Panels that note what they were told.
struct FailPanels {
    std::vector<std::string> calls;
    void Crash(bool show, bool /*immediately*/) { calls.push_back(show ? "+crash" : "-crash"); }
    void Buoy(bool show, bool /*immediately*/) { calls.push_back(show ? "+buoy" : "-buoy"); }
    void Kite(bool show, bool /*immediately*/) { calls.push_back(show ? "+kite" : "-kite"); }
};

// Crash before buoy before kite: the kite row is the table's most general.
constexpr LessonFailureRow<FailPanels> cProbeFailures[] = {
    {LessonFailure::TerrainCollision, FailureReport::TerrainBoundary, &FailPanels::Crash},
    {LessonFailure::CourseBoundary, FailureReport::CourseBoundary, &FailPanels::Buoy},
    {LessonFailure::KiteCollision, FailureReport::KiteCollision, &FailPanels::Kite},
};

class FailProbe : public ProbeLesson<LessonEntryOrder::AfterChange> {
public:
    void Record(LessonFailure reason) { Fail(cProbeFailures, reason); }
    void Show(FailPanels& ui, bool show) const { ShowFailurePanel(&ui, cProbeFailures, show); }
    void Clear() { ClearFailures(); }
    void Enter() { EnterFailure(); }
    bool Run(FailPanels& ui) { return RunFailure(&ui, cProbeFailures); }
    bool Neutral() const { return mForceNeutralBar; }
};

class LessonFailureTest : public coretest::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        Profile();
        coordinator = mScene->CreateObject("Session")->AddComponent<KiteSurfManager>();
        coordinator->mActionState = ActionState::Default;
        lesson = mScene->CreateObject("Lesson")->AddComponent<FailProbe>();
        lesson->Initialise(TutorialType::CarvingTurns, {}, coordinator, nullptr, nullptr, nullptr, nullptr,
                           nullptr);
        mAnalytics.Clear();
    }
    KiteSurfManager* coordinator = nullptr;
    FailProbe* lesson = nullptr;
    FailPanels ui;
};

TEST_F(LessonFailureTest, EachReasonIsReportedUnderItsRowsKeyEveryTime) {
    lesson->Record(LessonFailure::KiteCollision);
    lesson->Record(LessonFailure::TerrainCollision);
    lesson->Record(LessonFailure::CourseBoundary);
    lesson->Record(LessonFailure::TerrainCollision);
    EXPECT_EQ(FieldsSet("fail_"),
              (std::vector<std::string>{"fail_kiteCollision", "fail_terrainBoundaryCrash",
                                        "fail_courseBoundary", "fail_terrainBoundaryCrash"}));
}

TEST_F(LessonFailureTest, AReasonTheTableLacksIsLoggedAndNotReported) {
    eng::LogCapture log;
    lesson->Record(LessonFailure::SatDown);
    EXPECT_TRUE(log.Contains("Failure missing from the lesson's table", eng::LogLevel::Error));
    EXPECT_TRUE(FieldsSet("fail_").empty());
}

TEST_F(LessonFailureTest, TheFirstRecordedRowInTableOrderNamesThePanel) {
    const struct Case {
        const char* name;
        std::vector<LessonFailure> recorded;
        const char* shown;
    } cases[] = {
        {"one reason", {LessonFailure::CourseBoundary}, "+buoy"},
        {"kite then crash", {LessonFailure::KiteCollision, LessonFailure::TerrainCollision}, "+crash"},
        {"buoy then kite", {LessonFailure::CourseBoundary, LessonFailure::KiteCollision}, "+buoy"},
        {"none: the last row", {}, "+kite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lesson->Clear();
        for (LessonFailure reason : c.recorded) lesson->Record(reason);
        EXPECT_EQ(lesson->AnyFailure(), !c.recorded.empty());
        ui.calls.clear();
        lesson->Show(ui, true);
        EXPECT_EQ(ui.calls, std::vector<std::string>{c.shown});
    }
}

TEST_F(LessonFailureTest, TheFailureStateWaitsForTheRiderShowsItsPanelOnceThenGoesOnOnShowMe) {
    lesson->Record(LessonFailure::CourseBoundary);
    lesson->Latch(true, false);
    lesson->Enter();
    EXPECT_FALSE(lesson->ShowMeLatched());  // a press before the panel does not count
    coordinator->mActionState = ActionState::ResetCharacterPosition;
    EXPECT_FALSE(lesson->Run(ui));
    EXPECT_TRUE(ui.calls.empty());
    coordinator->mActionState = ActionState::Default;
    EXPECT_FALSE(lesson->Run(ui));
    EXPECT_TRUE(lesson->Neutral());
    EXPECT_FALSE(lesson->Run(ui));
    EXPECT_EQ(ui.calls, std::vector<std::string>{"+buoy"});
    lesson->Latch(true, false);
    EXPECT_TRUE(lesson->Run(ui));
}

TEST_F(LessonFailureTest, AFailureStateEnteredWithNoReasonIsLogged) {
    eng::LogCapture log;
    lesson->Enter();
    EXPECT_TRUE(log.Contains("What fail message should be displayed?", eng::LogLevel::Error));
    lesson->Record(LessonFailure::KiteCollision);
    log.Clear();
    lesson->Enter();
    EXPECT_FALSE(log.Contains("What fail message"));
}

}  // namespace
