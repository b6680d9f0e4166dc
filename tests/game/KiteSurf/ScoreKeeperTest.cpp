// The trick scorer fed scripted jumps through the coordinator's events, step by step: the points of
// each source, the factors, the repeat decay per side and grab, and how a trick closes.
#include "game/KiteSurf/ScoreKeeper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "game/Challenges/VZLChallenge.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Types/AirTrickDescriptor.h"
#include "game/Types/JumpData.h"

namespace {

enum class Ending { Land, WipeOut, Crash, Reset, LeaveArea, RunEnded };

struct Jump {
    AirTrickType type = AirTrickType::JUMP;
    bool toeside = false;
    BoardGrabType grab = BoardGrabType::NONE;
    int grabSteps = 0;  // the last steps of the flight held in the grab
    Ending ending = Ending::Land;
};

// The scripted flight: 75 steps of 0.02 s (1.5 s, 150 air points), climbing 0.05 m in each of the
// first 40 (2 m, 200 height points) and falling 0.05 m in the rest. 0.02f x 100 and 0.05f x 100
// round to exactly 2 and 5, so every sum is exact: the base is 350 points at the landing.
constexpr int cFlightSteps = 75;
constexpr int cClimbSteps = 40;

class ScoreKeeperTest : public ::testing::Test {
protected:
    ScoreKeeperTest() {
        keeper = scene.CreateObject("KiteSurfer")->AddComponent<ScoreKeeper>();
        keeper->Initialise();
        ScoreKeeper::TrickScoreStarted.Add(this, [this] { heard.push_back("Started"); });
        ScoreKeeper::TrickScoreCancelled.Add(this, [this] { heard.push_back("Cancelled"); });
        ScoreKeeper::TrickScoreEndedSuccess.Add(
            this, [this](int total) { heard.push_back("Success " + std::to_string(total)); });
        ScoreKeeper::TrickScoreEndedFail.Add(
            this, [this](int total) { heard.push_back("Fail " + std::to_string(total)); });
    }
    ~ScoreKeeperTest() override {
        ScoreKeeper::TrickScoreStarted.RemoveAll(this);
        ScoreKeeper::TrickScoreCancelled.RemoveAll(this);
        ScoreKeeper::TrickScoreEndedSuccess.RemoveAll(this);
        ScoreKeeper::TrickScoreEndedFail.RemoveAll(this);
        keeper->Cleanup();
    }

    void StartJump(const Jump& jump) {
        auto trick = std::make_shared<AirTrickDescriptor>();
        trick->pTrickType = jump.type;
        data.Reinitialise(trick, {1.0f, 0.0f, 0.0f}, 10.0f, 0.5f, jump.toeside);
        data.SetToesideTakeoff(jump.toeside);
        data.SetCurrentGrab(jump.grab);
    }
    void Fly(int step, const Jump& jump, float deltaRotation = 0.0f) {
        data.SetDeltaRotation(deltaRotation);
        data.SetDeltaHeight(step < cClimbSteps ? 0.05f : -0.05f);
        keeper->UpdateJumpScore(&data, step >= cFlightSteps - jump.grabSteps, true);
    }
    static void End(Ending ending) {
        switch (ending) {
            case Ending::Land:
                KiteSurfManager::JumpLandedInSuccess.Raise();
                break;
            case Ending::WipeOut:
                KiteSurfManager::JumpLandedInWipeout.Raise();
                break;
            case Ending::Crash:
                KiteSurfManager::CollidingWithTerrain.Raise();
                break;
            case Ending::Reset:
                KiteSurfManager::ResettingCharacterPosition.Raise();
                break;
            case Ending::LeaveArea:
                break;  // the flight's last update fails it
            case Ending::RunEnded:
                VZLChallenge::CurrentChallengeEnded.Raise();
                break;
        }
    }
    // A whole trick: some load steps, the flight, its ending. Returns the total it was scored with.
    int Ride(const Jump& jump) {
        StartJump(jump);
        for (int i = 0; i < 3; ++i) KiteSurfManager::LoadingForJump.Raise(0.5f, true);
        for (int step = 0; step < cFlightSteps; ++step) Fly(step, jump);
        if (jump.ending == Ending::LeaveArea) keeper->UpdateJumpScore(&data, false, false);
        End(jump.ending);
        return keeper->TrickTotal();
    }

    eng::Scene scene;
    ScoreKeeper* keeper = nullptr;
    JumpData data;
    std::vector<std::string> heard;
};

TEST_F(ScoreKeeperTest, ScriptedJumpsScoreExactlyWithTheirFactorsAndRepeatDecay) {
    struct Case {
        const char* name;
        std::vector<Jump> jumps;
        std::vector<int> totals;  // of each jump, in order
    };
    const Jump heel{};
    const Jump toe{.toeside = true};
    // 350 x 1.5 = 525; toeside trunc(1.15f x 525) = trunc(603.74998) = 603. The repeats score
    // trunc(0.85f x 525) = 446 and trunc(0.85f x 0.85f x 525) = 379 heelside, trunc(0.925f x 525 x
    // 1.15f) = 558 toeside.
    const std::vector<Case> cases = {
        {"heelside JUMP", {heel}, {525}},
        {"toeside JUMP", {toe}, {603}},
        {"heelside repeats decay", {heel, heel, heel}, {525, 446, 379}},
        {"a toeside jump between keeps its own factor", {heel, toe, heel, toe}, {525, 603, 446, 558}},
        {"a failed jump decays too", {{.ending = Ending::WipeOut}, heel}, {525, 446}},
        {"hooked raley", {{.type = AirTrickType::HOOKED_RALEY}}, {700}},
        {"spins score the base",
         {{.type = AirTrickType::BACK_540}, {.type = AirTrickType::FRONT_180}},
         {350, 350}},
        {"each jump type decays alone", {heel, {.type = AirTrickType::BACK_180}, heel}, {525, 350, 446}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keeper->Cleanup();
        keeper->Initialise();
        int banked = 0;
        for (size_t i = 0; i < c.jumps.size(); ++i) {
            EXPECT_EQ(Ride(c.jumps[i]), c.totals[i]) << "jump " << i;
            if (c.jumps[i].ending == Ending::Land) banked += c.totals[i];
        }
        EXPECT_EQ(keeper->SessionTotal(), banked);
    }
}

TEST_F(ScoreKeeperTest, RotationCountsEveryDegreeTurned) {
    const Jump spin{.type = AirTrickType::BACK_360};
    StartJump(spin);
    KiteSurfManager::LoadingForJump.Raise(0.5f, true);
    for (int step = 0; step < cFlightSteps; ++step) Fly(step, spin, 4.0f);  // 300 degrees, 30,000 points
    KiteSurfManager::JumpLandedInSuccess.Raise();
    EXPECT_EQ(keeper->SessionTotal(), 30350);
}

TEST_F(ScoreKeeperTest, AHeldGrabGrowsTheMultiplierAndDecaysOncePerTrick) {
    // 100 steps held of FRONT_MUTE: 1 + 100 x (1 x 0.02 x 1.5 x 1.0) = 4.0.
    const Jump mute{.grab = BoardGrabType::FRONT_MUTE, .grabSteps = 100};
    StartJump(mute);
    KiteSurfManager::LoadingForJump.Raise(0.5f, true);
    for (int step = 0; step < 100; ++step) keeper->UpdateJumpScore(&data, true, true);
    EXPECT_NEAR(keeper->JumpMultiplier(), 4.0f, 1e-4f);
    EXPECT_FLOAT_EQ(keeper->JumpScore(), 300.0f);  // 200 air points x 1.5, no climb
    KiteSurfManager::JumpLandedInSuccess.Raise();
    EXPECT_FLOAT_EQ(keeper->GrabFrequency(BoardGrabType::FRONT_MUTE), 0.85f);
    EXPECT_FLOAT_EQ(keeper->GrabFrequency(BoardGrabType::BACK_TAIL), 1.0f);

    // The next trick with it grows at 0.85 of the rate; a back grab has factor 1.
    StartJump(mute);
    KiteSurfManager::LoadingForJump.Raise(0.5f, true);
    for (int step = 0; step < 100; ++step) keeper->UpdateJumpScore(&data, true, true);
    EXPECT_NEAR(keeper->JumpMultiplier(), 1.0f + 3.0f * 0.85f, 1e-4f);
    KiteSurfManager::JumpLandedInSuccess.Raise();
    EXPECT_FLOAT_EQ(keeper->GrabFrequency(BoardGrabType::FRONT_MUTE), 0.85f * 0.85f);

    const Jump tail{.grab = BoardGrabType::BACK_TAIL};
    StartJump(tail);
    KiteSurfManager::LoadingForJump.Raise(0.5f, true);
    for (int step = 0; step < 50; ++step) keeper->UpdateJumpScore(&data, true, true);
    EXPECT_NEAR(keeper->JumpMultiplier(), 2.0f, 1e-4f);
}

TEST_F(ScoreKeeperTest, EachEndingReportsAndBanksAsItShould) {
    struct Case {
        const char* name;
        Ending ending;
        std::vector<std::string> heard;
        int banked;
        float nextFactor;  // of the next heelside JUMP
    };
    const std::vector<Case> cases = {
        {"clean landing", Ending::Land, {"Started", "Success 525"}, 525, 0.85f},
        {"wipeout", Ending::WipeOut, {"Started", "Fail 525"}, 0, 0.85f},
        {"crash", Ending::Crash, {"Started", "Fail 525"}, 0, 0.85f},
        {"reset", Ending::Reset, {"Started", "Fail 525"}, 0, 0.85f},
        {"leaving the area in the air", Ending::LeaveArea, {"Started", "Fail 525"}, 0, 0.85f},
        {"the run's end cancels", Ending::RunEnded, {"Started", "Cancelled"}, 0, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keeper->Cleanup();
        keeper->Initialise();
        heard.clear();
        Ride({.ending = c.ending});
        End(Ending::Land);  // a landing after the close finds nothing open
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(keeper->SessionTotal(), c.banked);
        EXPECT_FLOAT_EQ(keeper->JumpFrequency(AirTrickType::JUMP, false), c.nextFactor);
    }
}

TEST_F(ScoreKeeperTest, LoadsThatNeverFlyDecayNothing) {
    // A load given up, and one that leaves the area, cancel without decay.
    KiteSurfManager::LoadingForJump.Raise(0.5f, true);
    KiteSurfManager::LoadingForJumpCancelled.Raise();
    KiteSurfManager::LoadingForJump.Raise(0.5f, true);
    KiteSurfManager::LoadingForJump.Raise(0.5f, false);
    EXPECT_EQ(heard, (std::vector<std::string>{"Started", "Cancelled", "Started", "Cancelled"}));
    // A failure before the first update scores under a point: reported as cancelled, no decay.
    KiteSurfManager::LoadingForJump.Raise(0.5f, true);
    KiteSurfManager::JumpLandedInWipeout.Raise();
    EXPECT_EQ(heard.back(), "Cancelled");
    EXPECT_EQ(Ride({}), 525);

    // A load under the warning opens nothing; the jump after it is not scored at all.
    heard.clear();
    StartJump({});
    KiteSurfManager::LoadingForJump.Raise(0.5f, false);
    for (int step = 0; step < cFlightSteps; ++step) Fly(step, {});
    KiteSurfManager::JumpLandedInSuccess.Raise();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(keeper->SessionTotal(), 525);
}

TEST_F(ScoreKeeperTest, ThePowerUpDoublesFromItsStepOn) {
    struct Case {
        const char* name;
        int onFromStep;   // -1: never
        int offFromStep;  // -1: never
        int total;
    };
    const std::vector<Case> cases = {
        {"on for the last step", cFlightSteps - 1, -1, 1050},
        {"on, then off before the landing", 10, cFlightSteps - 1, 525},
        {"on for the whole flight", 0, -1, 1050},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keeper->Cleanup();
        keeper->Initialise();
        StartJump({});
        KiteSurfManager::LoadingForJump.Raise(0.5f, true);
        for (int step = 0; step < cFlightSteps; ++step) {
            if (step == c.onFromStep) keeper->PowerUpMultiplier = 2;
            if (step == c.offFromStep) keeper->PowerUpMultiplier = 1;
            Fly(step, {});
        }
        KiteSurfManager::JumpLandedInSuccess.Raise();
        EXPECT_EQ(keeper->SessionTotal(), c.total);
    }
}

TEST_F(ScoreKeeperTest, ARestartStartsTheSessionAfresh) {
    Ride({});
    Ride({.grab = BoardGrabType::FRONT_NOSE, .grabSteps = 10});
    keeper->PowerUpMultiplier = 2;
    keeper->Cleanup();
    keeper->Initialise();
    EXPECT_EQ(keeper->SessionTotal(), 0);
    EXPECT_EQ(keeper->PowerUpMultiplier, 1);
    EXPECT_FLOAT_EQ(keeper->JumpFrequency(AirTrickType::JUMP, false), 1.0f);
    EXPECT_FLOAT_EQ(keeper->GrabFrequency(BoardGrabType::FRONT_NOSE), 1.0f);
    EXPECT_EQ(Ride({}), 525);
}

TEST_F(ScoreKeeperTest, TrickTypesPastTheRepeatTablesScoreWithFactorOneAndDecayNothing) {
    for (AirTrickType type : {AirTrickType::ALL, AirTrickType::NONE}) {
        SCOPED_TRACE(static_cast<int>(type));
        keeper->Cleanup();
        keeper->Initialise();
        eng::LogCapture log;
        EXPECT_EQ(Ride({.type = type}), 350);
        EXPECT_EQ(Ride({.type = type}), 350);
        EXPECT_EQ(log.Count("Trick type has no repeat factor - scoring it with factor 1"),
                  2);  // once a trick
        for (int scored = 0; scored < 8; ++scored) {
            EXPECT_FLOAT_EQ(keeper->JumpFrequency(static_cast<AirTrickType>(scored), false), 1.0f);
            EXPECT_FLOAT_EQ(keeper->JumpFrequency(static_cast<AirTrickType>(scored), true), 1.0f);
        }
    }
}

TEST_F(ScoreKeeperTest, TheGrabAllGrowsAtFactorOneAndDecaysNothing) {
    eng::LogCapture log;
    const Jump any{.type = AirTrickType::BACK_180, .grab = BoardGrabType::ALL};
    for (int trick = 0; trick < 2; ++trick) {
        StartJump(any);
        KiteSurfManager::LoadingForJump.Raise(0.5f, true);
        for (int step = 0; step < 50; ++step) keeper->UpdateJumpScore(&data, true, true);
        EXPECT_NEAR(keeper->JumpMultiplier(), 2.0f, 1e-4f);  // 1 + 50 x 0.02 x 1 x 1
        KiteSurfManager::JumpLandedInSuccess.Raise();
    }
    EXPECT_EQ(log.Count("Grab type has no repeat factor - scoring it with factor 1"), 2);
    for (int grab = 0; grab < 12; ++grab)
        EXPECT_FLOAT_EQ(keeper->GrabFrequency(static_cast<BoardGrabType>(grab)), 1.0f);
    EXPECT_FLOAT_EQ(keeper->GrabFrequency(BoardGrabType::ALL), 1.0f);
}

}  // namespace
