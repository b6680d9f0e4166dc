// The challenge base: the star rule, and an attempt in the real main scene with a stand-in kind: the
// start page, the 3-2-1-go in fixed frames, the run's end, the result's buttons, restarts, the pause,
// a quit, and what the profile is told.
#include "game/Challenges/VZLChallenge.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/Challenges/ChallengeManager.h"
#include "game/Challenges/VZLChallenge_UI.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Core/GameManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/QVA/QVA321Go.h"
#include "game/QVA/QVACountdownTimer.h"
#include "game/Shared/Pallix.h"
#include "game/Types/CommonChallengeMode.h"
#include "game/Types/GameParameters.h"
#include "tests/game/Challenges/ChallengeFlowFixture.h"

namespace {

ChallengeDescriptor Row(bool highestIsBest) {
    ChallengeDescriptor d;
    d.challengeID = ChallengeID::Challenge1;
    d.highestIsBest = highestIsBest;
    d.scoreIsPointsNotTime = highestIsBest;
    if (highestIsBest) {
        d.oneStarPtsOrSecs = 1000, d.twoStarPtsOrSecs = 2000, d.threeStarPtsOrSecs = 3000;
    } else {
        d.oneStarPtsOrSecs = 120, d.twoStarPtsOrSecs = 100, d.threeStarPtsOrSecs = 80;
    }
    return d;
}

// Each threshold is tried one below, on and one above it. For points, 1000 passes with no star and
// 1001 earns the first. For seconds the comparison turns round, so 120 passes with no star and 119
// earns one.
TEST(CommonChallengeMode, StarsNeedEachThresholdBeatenWhileThePassNeedsItMet) {
    struct Case {
        bool points;
        int score;
        int stars;
        bool passes;
    };
    const Case cases[] = {
        {true, 999, 0, false}, {true, 1000, 0, true}, {true, 1001, 1, true}, {true, 2000, 1, true},
        {true, 2001, 2, true}, {true, 3000, 2, true}, {true, 3001, 3, true}, {false, 121, 0, false},
        {false, 120, 0, true}, {false, 119, 1, true}, {false, 100, 1, true}, {false, 99, 2, true},
        {false, 80, 2, true},  {false, 79, 3, true},  {false, 0, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.points ? "points " : "seconds ") << c.score);
        EXPECT_EQ(CommonChallengeMode::StarsForChallengeScore(Row(c.points), c.score), c.stars);
        EXPECT_EQ(CommonChallengeMode::PassesChallenge(Row(c.points), c.score), c.passes);
    }
}

// A kind that judges a score set by the test, as the real kinds judge theirs.
class StandInKind : public VZLChallenge {
public:
    int score = 0;
    int pointsPosted = 0;
    bool newRecord = false;
    // Starting at -1 keeps "never judged" apart from a real result of 0 stars, which a pass
    // exactly on the one-star mark gives.
    int stars = -1, additionalStars = -1;
    using VZLChallenge::mDescriptor;

protected:
    // Counts the calls, so a test can tell points posted once from points posted twice or not at
    // all.
    void PostChallengePoints() override { ++pointsPosted; }
    // The base's end step runs first, then the score is judged. A test that leaves the score at 0
    // on a points row falls below 1000 and takes the failed path, so only tests that set a score
    // reach the success branch.
    void EnterChallengeEnd() override {
        VZLChallenge::EnterChallengeEnd();
        if (CommonChallengeMode::PassesChallenge(mDescriptor, score)) {
            newRecord = PostChallengeSuccess(score, stars, additionalStars);
            mChallengeEndedInSuccess = true;
        } else {
            PostChallengeFailedScore();
        }
    }
};

class VZLChallengeTest : public challengetest::ChallengeFlowFixture {
protected:
    void SetUp() override {
        ChallengeFlowFixture::SetUp();
        eng::Templates::Register("Test/StandInChallenge", [](eng::Scene& scene, eng::Transform* parent) {
            eng::GameObject* root = scene.CreateObject("StandInChallenge", parent);
            auto* kind = root->AddComponent<StandInKind>();
            challengetest::AddStartWidgets(scene, root, kind);
            return root;
        });
        Boot();
        Challenges()->pChallengePrefab_Dblitz = "Test/StandInChallenge";
    }
    // The event is static and a test's handler holds a reference to a local counter. Left
    // subscribed, it would write to a dead variable when a later test's attempt ends.
    void TearDown() override {
        VZLChallenge::CurrentChallengeEnded.RemoveAll(this);  // also after a failed assertion
        ChallengeFlowFixture::TearDown();
    }
    // Puts the row in the first slot, rides that slot's challenge and leaves the attempt waiting
    // on its start page. The row has to be in place before the ride starts.
    void Ride(const ChallengeDescriptor& row) {
        Challenges()->pChallenges[0] = row;
        // A fatal failure inside a helper returns only from that helper, so this wrapper is what
        // stops the ride here as well.
        ASSERT_NO_FATAL_FAILURE(RideChallenge(ChallengeID::Challenge1));
        ASSERT_NE(Kind(), nullptr);
        harness->Step(2);
        ASSERT_EQ(Kind()->State(), ChallengeState::Entry);
    }
    // OK on the start page, then frames until the run starts; the frames it took.
    int ToTheRun() {
        Kind()->OkButtonPressed();
        int frames = 0;
        // The cap of 600 frames, 10 s at 60 a second, keeps a count that never finishes from
        // hanging the test.
        while (Kind()->State() != ChallengeState::Challenge && frames < 600) {
            harness->Step();
            ++frames;
        }
        return frames;
    }
    // Looks the object up on each call, so no pointer outlives a clean-up between two uses.
    StandInKind* Kind() const { return harness->FindObjectOfType<StandInKind>(); }
    // Read through the interface: a hidden widget's object is switched off.
    QVA321Go* Go() const { return Kind()->pUIManager->p321Go.Get(); }
    // A points row with a time limit: the limit decides when the run ends, and the score alone
    // decides the stars.
    static ChallengeDescriptor Timed(float seconds) {
        ChallengeDescriptor d = Row(true);
        d.challengeType = ChallengeType::DownwindBlitz;
        d.useCountdownTimer = d.hasTimeLimit = true;
        d.timeLimit = seconds;
        d.isImplemented = true;
        return d;
    }
};

TEST_F(VZLChallengeTest, OkStartsTheCountGoFreesTheRiderAndTheRunFollows) {
    Ride(Timed(30.0f));
    EXPECT_FALSE(Controls()->GameControlsEnabled());  // disabled behind the start page
    EXPECT_EQ(Pallix::instance()->GameSettings()->GameMode(), GameMode::ChallengeMode);
    Kind()->OkButtonPressed();
    harness->Step();
    ASSERT_EQ(Kind()->State(), ChallengeState::ChallengeStart);
    EXPECT_TRUE(Kind()->ForceNeutralBar());
    EXPECT_FALSE(Coordinator()->KiteSessionRunning());

    // Both stay at -1 until first seen, so an event that never happens fails the range checks
    // below.
    int goFrame = -1, runFrame = -1;
    for (int frame = 1; frame <= 300 && runFrame < 0; ++frame) {
        harness->Step();
        // The kite session starting marks Go. The state is still the start state then, because the
        // run only follows half a second later.
        if (goFrame < 0 && Coordinator()->KiteSessionRunning()) {
            goFrame = frame;
            EXPECT_TRUE(Controls()->GameControlsEnabled());
            EXPECT_FALSE(Kind()->ForceNeutralBar());
            EXPECT_EQ(Kind()->State(), ChallengeState::ChallengeStart);
        }
        if (Kind()->State() == ChallengeState::Challenge) runFrame = frame;
    }
    // 0.5 s before the count starts, Go 3 s into it and the end 3.5 s: 3.5 s and 4.0 s after OK.
    EXPECT_NEAR(goFrame, 210, 3);
    // At 60 frames a second, 3.5 s is 210 frames and 4.0 s is 240.
    EXPECT_NEAR(runFrame, 240, 3);
    EXPECT_TRUE(Kind()->ChallengeSessionInProgress());
}

TEST_F(VZLChallengeTest, APauseFreezesTheCountAndResumingGoesOn) {
    Ride(Timed(30.0f));
    Kind()->OkButtonPressed();
    harness->Step(90);  // 1 s into the count
    ASSERT_TRUE(Go()->IsRunning());
    Game()->InGameMenusRequested();
    harness->Step();
    const float left = Go()->SecondsLeft();
    // Two more seconds of frames would clearly lower a count still running, so exact equality
    // shows that it is frozen.
    harness->Step(120);
    EXPECT_EQ(Go()->SecondsLeft(), left);
    EXPECT_FALSE(Go()->IsCounting());
    Game()->ResumeGameRequested();
    harness->Step(5);
    EXPECT_TRUE(Go()->IsCounting());
    EXPECT_LT(Go()->SecondsLeft(), left);
    EXPECT_TRUE(harness->StepUntil([&] { return Kind()->State() == ChallengeState::Challenge; }, 400));
}

TEST_F(VZLChallengeTest, TheRunEndsOnTimeAndOkLeavesWithTheAttemptStillEnded) {
    Ride(Timed(1.0f));
    int ended = 0;
    VZLChallenge::CurrentChallengeEnded.Add(this, [&ended] { ++ended; });
    const int sessionsBefore = Pallix::instance()->TotalSessions();
    ToTheRun();
    // 120 frames are 2 s, enough for the 1 s limit to run out.
    ASSERT_TRUE(harness->StepUntil([&] { return Kind()->ChallengeInEndState(); }, 120));
    EXPECT_EQ(Kind()->State(), ChallengeState::ChallengeEnd);
    EXPECT_TRUE(Kind()->TimeRunOut());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Kind()->pointsPosted, 1);
    EXPECT_FALSE(Coordinator()->KiteSessionRunning());
    EXPECT_FALSE(Controls()->GameControlsShowing());
    EXPECT_EQ(Pallix::instance()->TotalSessions(), sessionsBefore + 1);

    Kind()->OkButtonPressed();
    harness->Step();
    EXPECT_TRUE(Kind()->LeaveCompletedChallenge());
    EXPECT_TRUE(StepUntilState(GameState::OutGameMenus, 600));
    EXPECT_EQ(Pallix::instance()->TotalSessions(), sessionsBefore + 1);  // the clean-up ends nothing again
}

TEST_F(VZLChallengeTest, ButtonPressesOutsideTheirStatesAreIgnored) {
    Ride(Timed(1.0f));
    ToTheRun();
    Kind()->OkButtonPressed();  // during the run: not latched
    Kind()->RetryButtonPressed();
    ASSERT_TRUE(harness->StepUntil([&] { return Kind()->ChallengeInEndState(); }, 120));
    // Gives a press wrongly remembered from the run a few frames to act before the checks.
    harness->Step(5);
    EXPECT_FALSE(Kind()->LeaveCompletedChallenge());
    EXPECT_EQ(Kind()->State(), ChallengeState::ChallengeEnd);
}

TEST_F(VZLChallengeTest, SuccessPostsStarsAndXPOnlyWhenNewlyEarned) {
    struct Case {
        const char* name;
        int storedBest;  // -1: never completed
        int score;
        int stars;
        int additional;
        bool newRecord;
        int xp;
    };
    // Additional stars are those beyond the stored best's: 1500 had earned one and 3100 earns
    // three, so two are new. 3200 after 3500 adds none and sets no record.
    const std::vector<Case> cases = {
        {"a first two-star success", -1, 2500, 2, 2, true, 50},
        {"at the one-star mark: a pass without stars", -1, 1000, 0, 0, true, 0},
        {"a repeat three-star result", 3500, 3200, 3, 0, false, 0},
        {"better than a one-star best", 1500, 3100, 3, 2, true, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the fixture for each case, so one case's best score cannot reach the next. The
        // framework's own set-up and tear-down still pair up around the loop.
        TearDown();
        SetUp();
        if (c.storedBest >= 0) {
            ChallengeDescriptor first = Timed(1.0f);
            Pallix::instance()->OnChallengeSuccess(first, c.storedBest, 0);
        }
        // Read after the earlier best is stored, so that success does not count towards the
        // difference.
        const int xpBefore = Pallix::instance()->XP();
        Ride(Timed(1.0f));
        Kind()->score = c.score;
        ToTheRun();
        ASSERT_TRUE(harness->StepUntil([&] { return Kind()->ChallengeInEndState(); }, 120));
        EXPECT_TRUE(Kind()->ChallengeEndedInSuccess());
        EXPECT_EQ(Kind()->stars, c.stars);
        EXPECT_EQ(Kind()->additionalStars, c.additional);
        EXPECT_EQ(Kind()->newRecord, c.newRecord);
        EXPECT_EQ(Pallix::instance()->XP() - xpBefore, c.xp);
        EXPECT_EQ(Kind()->Descriptor().bestScore, c.newRecord ? c.score : c.storedBest);
    }
}

TEST_F(VZLChallengeTest, RetryRestartsTheAttemptAndEndsTheSessionOnce) {
    Ride(Timed(1.0f));
    const int sessionsBefore = Pallix::instance()->TotalSessions();
    ToTheRun();
    ASSERT_TRUE(harness->StepUntil([&] { return Kind()->ChallengeInEndState(); }, 120));
    // The attempt has already ended here, so the restart must not add a second session or post
    // points again.
    Kind()->RetryButtonPressed();
    harness->Step();
    EXPECT_TRUE(Kind()->ChallengeIsRestarting());
    EXPECT_FALSE(Go()->IsRunning());
    ASSERT_TRUE(harness->StepUntil([&] { return Kind()->State() == ChallengeState::Entry; }, 600));
    EXPECT_FALSE(Kind()->ChallengeInEndState());
    EXPECT_EQ(Kind()->pointsPosted, 1);  // only at the attempt's end
    EXPECT_EQ(Pallix::instance()->TotalSessions(), sessionsBefore + 1);

    // A restart from the pause menu during the run ends that attempt's session, and posts no points.
    ToTheRun();
    Game()->InGameMenusRequested();
    harness->Step();
    Game()->RestartGameRequested();
    ASSERT_TRUE(harness->StepUntil([&] { return Kind()->State() == ChallengeState::Entry; }, 600));
    EXPECT_EQ(Pallix::instance()->TotalSessions(), sessionsBefore + 2);
    EXPECT_EQ(Kind()->pointsPosted, 1);
}

TEST_F(VZLChallengeTest, AQuitEndsTheSessionOnceAndPostsThePoints) {
    struct Case {
        const char* name;
        bool afterGo;
    };
    for (const Case& c : {Case{"during the run", true}, Case{"before Go", false}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Ride(Timed(30.0f));
        const int sessionsBefore = Pallix::instance()->TotalSessions();
        // Without the run, 60 frames after OK is 1 s, half a second into the count and well before
        // Go at 3.5 s.
        if (c.afterGo)
            ToTheRun();
        else
            Kind()->OkButtonPressed(), harness->Step(60);
        Game()->InGameMenusRequested();
        harness->Step();
        StandInKind* kind = Kind();
        Game()->EndGameRequested();
        int posted = kind->pointsPosted;  // read before the clean-up destroys the kind
        EXPECT_EQ(posted, 1);
        ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 600));
        // The quit counts as one session even before Go, when the kite session has not started,
        // and the clean-up adds no second one.
        EXPECT_EQ(Pallix::instance()->TotalSessions(), sessionsBefore + 1);
    }
}

}  // namespace
