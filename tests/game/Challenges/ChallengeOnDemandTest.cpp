// The on-demand challenge in the real main scene, with the rider it sees scripted: requests met and
// missed, the points for the time left, the pause between requests, the ends of the run, judging and
// what the profile is told. The shipped template runs the real thing once.
#include "game/Challenges/Challenge_OnDemand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loc/Localization.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/Challenges/ChallengeManager.h"
#include "game/Challenges/VZLChallenge_UI.h"
#include "game/Core/GameManager.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/QVA/QVA321Go.h"
#include "game/QVA/QVACountdownTimer.h"
#include "game/Shared/Pallix.h"
#include "game/Types/AirTrickDescriptor.h"
#include "game/Types/GameParameters.h"
#include "game/Types/JumpData.h"
#include "tests/game/Challenges/ChallengeFlowFixture.h"

namespace {

// The on-demand kind with the rider it reads set by the test.
class ScriptedOnDemand : public Challenge_OnDemand {
public:
    // The challenge sees a new value when it next asks through RiderActionState, so a test sets
    // this and then steps frames for the change to be noticed.
    ActionState riderState = ActionState::Default;
    bool grabbing = false;
    // One record is reused for all flights. RiderJump gives out its address, so the challenge gets
    // a valid pointer even before the first Fly.
    JumpData jump;

    // Describes a flight without starting one: only the jump record changes. The challenge gathers
    // from it once riderState is Jump and frames are stepped, which FlyAndLand does, so Fly has to
    // come first.
    void Fly(AirTrickType type, bool toeside, float maxHeight, BoardGrabType grab = BoardGrabType::NONE) {
        auto trick = std::make_shared<AirTrickDescriptor>();
        trick->pTrickType = type;
        jump.Reinitialise(trick, {1.0f, 0.0f, 0.0f}, 10.0f, 0.5f, toeside);
        // The setters follow Reinitialise so that the side, height and grab asked for stand,
        // whatever the reset wrote into the record.
        jump.SetToesideTakeoff(toeside);
        jump.SetMaxHeight(maxHeight);
        jump.SetCurrentGrab(grab);
    }

protected:
    // The challenge asks for the rider through these three virtuals. Overriding them lets a test
    // decide what it sees without steering the real character in the scene.
    ActionState RiderActionState() const override { return riderState; }
    const JumpData* RiderJump() const override { return &jump; }
    bool RiderGrabbingBoard() const override { return grabbing; }
};

// A heelside request with 10 s on its clock. Points come from the time left, 1000 for a second, so
// landing with 4.25 s left earns 4250 and one request can't bring more than 10000.
ChallengeTrickRequirement Request(AirTrickType jump, BoardGrabType grab, float minHeight) {
    return {
        .jumpType = jump, .grabType = grab, .fromToeside = false, .timeLimit = 10.0f, .minHeight = minHeight};
}

ChallengeDescriptor OnDemandRow() {
    ChallengeDescriptor d;
    d.challengeID = ChallengeID::Challenge4;
    d.challengeType = ChallengeType::OnDemand;
    // With two requests of 10 s each the run can bring at most 20000, so all three marks are
    // within reach. The first mark is also the pass mark: 5 s left on a single request is worth
    // 5000.
    d.oneStarPtsOrSecs = 5000, d.twoStarPtsOrSecs = 10000, d.threeStarPtsOrSecs = 15000;
    d.scoreIsPointsNotTime = d.highestIsBest = true;
    d.useCountdownTimer = d.useTimeScoreboard = true;
    // The two requests differ on purpose. The first asks for no grab, so the trick, side and
    // height alone meet it; the second also needs a grab. Tests rely on this order when they fly a
    // BACK_360 first.
    d.tricksRequired = std::make_shared<std::vector<ChallengeTrickRequirement>>(
        std::vector{Request(AirTrickType::BACK_360, BoardGrabType::NONE, 3.0f),
                    Request(AirTrickType::JUMP, BoardGrabType::FRONT_MUTE, 1.0f)});
    d.isImplemented = true;
    return d;
}

class ChallengeOnDemandTest : public challengetest::ChallengeFlowFixture {
protected:
    void SetUp() override {
        ChallengeFlowFixture::SetUp();
        // The name must match the one the tests hand to Ride, which puts it into the challenge
        // manager as the prefab to build. AddStartWidgets also sets pUIManager, which Clock()
        // reads through.
        eng::Templates::Register("Test/ScriptedOnDemand", [](eng::Scene& scene, eng::Transform* parent) {
            eng::GameObject* root = scene.CreateObject("ScriptedOnDemand", parent);
            auto* kind = root->AddComponent<ScriptedOnDemand>();
            challengetest::AddStartWidgets(scene, root, kind);
            return root;
        });
        Boot();
    }
    // Puts the given template and row in place before the session is built. The row goes into slot
    // 3 because the table counts from 0 while the challenge ids count from 1, so Challenge4 picks
    // it.
    void Ride(const char* prefab, const ChallengeDescriptor& row) {
        Challenges()->pChallengePrefab_OnDemand = prefab;
        Challenges()->pChallenges[3] = row;
        // A failed ASSERT inside RideChallenge returns from that function alone. The wrapper makes
        // Ride return too, instead of stepping a game that never reached the ride.
        ASSERT_NO_FATAL_FAILURE(RideChallenge(ChallengeID::Challenge4));
        harness->Step(2);
    }
    // From the start page into the run, the first request started.
    void ToTheRun() {
        // Calls the OK handler directly, so there is no need to wait for the start page to fade
        // in. The start count then has up to 400 frames to finish before the first request must be
        // waiting.
        Kind()->OkButtonPressed();
        ASSERT_TRUE(harness->StepUntil([&] { return Kind()->AwaitingTrickFulfillment(); }, 400));
        ASSERT_EQ(Kind()->State(), ChallengeState::Challenge);
    }
    // A flight of a few frames in Jump, then the clean landing, with `left` seconds on the request's clock.
    void FlyAndLand(float left = -1.0f) {
        // The challenge gathers what the flight meets during the three frames in Jump. No frame is
        // stepped after the return to Default, so the landing is judged on exactly what those
        // frames gathered.
        Kind()->riderState = ActionState::Jump;
        harness->Step(3);
        Kind()->riderState = ActionState::Default;
        // A negative value leaves the clock as it runs. Otherwise the clock is restarted at that
        // value right before the landing, and as no frame passes in between the points are exact:
        // 2.0 s gives 2000.
        if (left >= 0.0f) {
            Clock()->SetTimer(left);
            Clock()->StartCountdown();
        }
        // Raises the game's own landing event by hand, with the height Fly stored. Whatever
        // listens to it has run by the time the call returns, so tests can check the score at
        // once.
        CharacterManager::AirTimeEndedInSuccess.Raise(Kind()->jump.MaxHeight(), 1.0f);
    }
    // Looked up afresh on each call and not kept, because some tests tear the game down and boot
    // it again, after which an old pointer would dangle.
    ScriptedOnDemand* Kind() const { return harness->FindObjectOfType<ScriptedOnDemand>(); }
    QVACountdownTimer* Clock() const { return Kind()->pUIManager->pCountdownTimer.Get(); }
};

TEST_F(ChallengeOnDemandTest, AMetRequestEarnsTheTimeLeftThenTheNextFollowsAfterThePause) {
    Ride("Test/ScriptedOnDemand", OnDemandRow());
    ToTheRun();
    EXPECT_TRUE(Clock()->IsRunning());
    EXPECT_NEAR(Clock()->SecondsRemaining(), 10.0f, 0.05f);

    Kind()->Fly(AirTrickType::BACK_360, false, 3.5f);
    FlyAndLand(4.25f);
    // 4.25 s left at 1000 points a second. The score and the request index change within the
    // landing event itself, before another frame is stepped.
    EXPECT_EQ(Kind()->TotalScore(), 4250);
    EXPECT_EQ(Kind()->TrickRequestIndex(), 1);
    EXPECT_FALSE(Kind()->AllRequirementsMet());  // cleared: a landing in the pause counts nothing
    harness->Step();
    EXPECT_FALSE(Clock()->IsRunning());
    // Kept to show that the clock stands still through the pause: a running clock would read lower
    // after the 30 frames below.
    const float held = Clock()->SecondsRemaining();
    CharacterManager::AirTimeEndedInSuccess.Raise(3.5f, 1.0f);
    EXPECT_EQ(Kind()->TrickRequestIndex(), 1);

    // After the 1 s pause the next request is shown and its own clock starts.
    harness->Step(30);
    EXPECT_EQ(Clock()->SecondsRemaining(), held);
    ASSERT_TRUE(harness->StepUntil([&] { return Clock()->IsRunning(); }, 60));
    EXPECT_NEAR(Clock()->SecondsRemaining(), 10.0f, 0.05f);
}

TEST_F(ChallengeOnDemandTest, EachPartOfARequestMustBeMetInTheFlight) {
    struct Case {
        const char* name;
        AirTrickType type;
        float maxHeight;
        bool toeside;
        ActionState grabbedIn;  // None: no grab held
        bool met;
    };
    // Request 1: a heelside JUMP with FRONT_MUTE above 1 m.
    const std::vector<Case> cases = {
        {"all of it", AirTrickType::JUMP, 1.5f, false, ActionState::Jump, true},
        {"landed without the grab", AirTrickType::JUMP, 1.5f, false, ActionState::None, false},
        {"the grab held only in the pop", AirTrickType::JUMP, 1.5f, false, ActionState::Pop, false},
        {"height equal to the minimum", AirTrickType::JUMP, 1.0f, false, ActionState::Jump, false},
        {"the wrong side", AirTrickType::JUMP, 1.5f, true, ActionState::Jump, false},
        {"the wrong trick", AirTrickType::BACK_180, 1.5f, false, ActionState::Jump, false},
    };
    Ride("Test/ScriptedOnDemand", OnDemandRow());
    ToTheRun();
    Kind()->Fly(AirTrickType::BACK_360, false, 3.5f);  // request 0 needs no grab: the trick alone meets it
    FlyAndLand();
    ASSERT_EQ(Kind()->TrickRequestIndex(), 1);
    // Waits out the pause until the second request's clock runs, since a landing before that would
    // count for nothing.
    ASSERT_TRUE(harness->StepUntil([&] { return Clock()->IsRunning(); }, 120));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = Kind()->TotalScore();
        Kind()->Fly(c.type, c.toeside, c.maxHeight, BoardGrabType::FRONT_MUTE);
        Kind()->grabbing = c.grabbedIn != ActionState::None;
        if (c.grabbedIn == ActionState::Pop) {
            Kind()->riderState = ActionState::Pop;
            harness->Step(3);
            Kind()->grabbing = false;
        }
        FlyAndLand();
        Kind()->grabbing = false;
        EXPECT_EQ(Kind()->TotalScore() > before, c.met);
        EXPECT_FALSE(Kind()->AllRequirementsMet());  // met or not, the flags start afresh
        if (c.met) break;                            // the last request: the run is over
    }
    EXPECT_EQ(Kind()->State(), ChallengeState::ChallengeEnd);  // at once, without the pause
}

TEST_F(ChallengeOnDemandTest, AFallOrAResetInFlightClearsWhatWasGathered) {
    for (ActionState interruption : {ActionState::Wipeout, ActionState::CrashIntoTerrain,
                                     ActionState::ResetCharacterPosition, ActionState::ResetAfterFall}) {
        SCOPED_TRACE(static_cast<int>(interruption));
        // The test framework has already booted the game once, so each case first tears that down
        // and boots anew. Ending on a SetUp leaves the framework's own final TearDown something to
        // take down.
        TearDown();
        SetUp();
        Ride("Test/ScriptedOnDemand", OnDemandRow());
        ToTheRun();
        Kind()->Fly(AirTrickType::BACK_360, false, 3.5f);
        Kind()->riderState = ActionState::Jump;
        harness->Step(3);
        // Proves the flight had met the whole request. Without this the check after the
        // interruption could pass simply because nothing had been gathered.
        ASSERT_TRUE(Kind()->AllRequirementsMet());
        Kind()->riderState = interruption;
        // One frame in the interrupting state is enough to clear the flags; no landing event is
        // needed.
        harness->Step();
        EXPECT_FALSE(Kind()->AllRequirementsMet());
        // The next clean landing, of a jump that met nothing, earns nothing.
        Kind()->Fly(AirTrickType::JUMP, false, 0.5f);
        // The new flight is never stepped in Jump, and a JUMP of 0.5 m doesn't match the BACK_360
        // above 3 m anyway. Any points from this landing could only come from flags kept from the
        // broken flight.
        Kind()->riderState = ActionState::Default;
        CharacterManager::AirTimeEndedInSuccess.Raise(0.5f, 1.0f);
        EXPECT_EQ(Kind()->TotalScore(), 0);
        EXPECT_TRUE(Clock()->IsRunning());  // the request's clock runs on
    }
}

TEST_F(ChallengeOnDemandTest, TheRunEndsAndIsJudgedOnThePointsEarned) {
    struct Case {
        const char* name;
        float firstLeft;  // s left when request 0 is met; < 0: never met
        bool passed;
    };
    // Against the pass mark of 5000: 6.0 s left gives 6000 and passes, 4.0 s gives 4000 and fails,
    // and no landing gives 0.
    const std::vector<Case> cases = {
        {"time up with nothing met", -1.0f, false},
        {"time up after enough points", 6.0f, true},
        {"time up short of the pass mark", 4.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Ride("Test/ScriptedOnDemand", OnDemandRow());
        // Both totals are read before the run starts, so the checks at the end measure only what
        // this run adds to the profile.
        const int landingsBefore = Pallix::instance()->TotalOnDemandTricksLanded();
        const int pointsBefore = Pallix::instance()->TotalChallengePoints();
        ToTheRun();
        if (c.firstLeft >= 0.0f) {
            Kind()->Fly(AirTrickType::BACK_360, false, 3.5f);
            FlyAndLand(c.firstLeft);
            // The next request must have started its clock first, so that the 0.1 s set below cuts
            // short that request and not the pause before it.
            ASSERT_TRUE(harness->StepUntil([&] { return Clock()->IsRunning(); }, 120));
        }
        // Shortens the wait: the clock runs out by itself a few frames later, instead of after the
        // request's full 10 s.
        Clock()->SetTimer(0.1f);
        Clock()->StartCountdown();
        ASSERT_TRUE(harness->StepUntil([&] { return Kind()->ChallengeInEndState(); }, 30));
        EXPECT_EQ(Kind()->ChallengeEndedInSuccess(), c.passed);
        const int met = c.firstLeft >= 0.0f ? 1 : 0;
        // Running out of time doesn't move the index on, so it equals the number of requests met.
        EXPECT_EQ(Kind()->TrickRequestIndex(), met);
        // Landings and points reach the profile whether the run passes or not: the case with 4.0 s
        // left fails, yet adds one landing and 4000 points.
        EXPECT_EQ(Pallix::instance()->TotalOnDemandTricksLanded(), landingsBefore + met);
        EXPECT_EQ(Pallix::instance()->TotalChallengePoints(), pointsBefore + Kind()->TotalScore());
    }
}

TEST_F(ChallengeOnDemandTest, AQuitPostsTheRequestsMetSoFar) {
    Ride("Test/ScriptedOnDemand", OnDemandRow());
    const int landingsBefore = Pallix::instance()->TotalOnDemandTricksLanded();
    ToTheRun();
    Kind()->Fly(AirTrickType::BACK_360, false, 3.5f);
    FlyAndLand(2.0f);
    // The quit goes through the in-game menu, as a player's would: the menu is requested, gets a
    // frame to take effect, and then the game is ended from there.
    Game()->InGameMenusRequested();
    harness->Step();
    Game()->EndGameRequested();
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 600));
    EXPECT_EQ(Pallix::instance()->TotalOnDemandTricksLanded(), landingsBefore + 1);
    // 2.0 s left gives 2000. Unlike the landings this is compared with a fixed total, so it holds
    // only while the profile starts the test with no challenge points.
    EXPECT_EQ(Pallix::instance()->TotalChallengePoints(), 2000);
}

TEST_F(ChallengeOnDemandTest, TheShippedTemplateRunsTheFirstOnDemandChallenge) {
    // Created before the ride so that it also catches errors logged while the template is being
    // built.
    eng::LogCapture log;
    // Hands the manager's own prefab and row back to Ride, so its two writes change nothing and
    // the shipped data is what runs.
    Ride(Challenges()->pChallengePrefab_OnDemand.c_str(), Challenges()->pChallenges[3]);
    // Searched for by the base type, because the shipped template holds no ScriptedOnDemand and
    // Kind() would find nothing.
    auto* kind = harness->FindObjectOfType<Challenge_OnDemand>();
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->State(), ChallengeState::Entry);
    harness->Step(40);  // the start page fades in
    ASSERT_TRUE(Press("ChallengeStart OK"));
    ASSERT_TRUE(harness->StepUntil([&] { return kind->AwaitingTrickFulfillment(); }, 400));
    EXPECT_TRUE(Coordinator()->KiteSessionRunning());
    // Warnings are let through; errors and worse fail the test. ADD_FAILURE doesn't stop the loop,
    // so every such line is reported in one run.
    for (const eng::LogLine& line : log.Lines())
        if (line.level >= eng::LogLevel::Error) ADD_FAILURE() << line.text;
}

}  // namespace

namespace {

TEST(ChallengeOnDemandTerms, TheCountAndRequestTermsExistInEveryLanguage) {
    ASSERT_TRUE(eng::Localization::Load());
    // The current language is shared by the whole test program, so it is remembered here and put
    // back at the end.
    const std::string before = eng::Localization::CurrentLanguage();
    for (const std::string& language : eng::Localization::Languages()) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(eng::Localization::SetCurrentLanguage(language));
        for (const char* key : {"ChallengeMode/Go", "ChallengeMode/OnDemandHeelside",
                                "ChallengeMode/OnDemandToeside", "ChallengeMode/TrickScoreboardTitle",
                                "ChallengeMode/TimeScoreboardTitle", "ChallengeMode/PowerUpTitle"}) {
            EXPECT_TRUE(eng::Localization::HasTerm(key)) << key;
            const std::string text = eng::Localization::Translate(key);
            EXPECT_FALSE(text.empty()) << key;
            // A text equal to its key would put the raw key on the screen, so it counts as missing
            // even though it isn't empty.
            EXPECT_NE(text, key);
        }
    }
    // Adding or dropping a language means changing this count as well.
    EXPECT_EQ(eng::Localization::Languages().size(), 9u);
    eng::Localization::SetCurrentLanguage(before);
    eng::Localization::Reset();
}

}  // namespace
