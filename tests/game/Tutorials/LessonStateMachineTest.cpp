// The state machine the lessons share: where a change runs the entered state's entry (what the entry
// sees of the state and its timer, and whether a state it asks for survives), and the instruction
// panel whose show-me starts a demonstration part and whose skip skips.
#include <gtest/gtest.h>

#include <vector>

#include "game/Core/CoreTestSupport.h"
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

}  // namespace
