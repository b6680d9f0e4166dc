// Jumps through the stand-in driver: the pop to the launch to the landing, the wipeouts, the landing
// headings, grabs, the take-off factors and the guards on bad tricks and authored zeros.
#include <cmath>

#include "game/QVA/QVAMath.h"
#include "tests/game/KiteSurf/Character/RiderFixture.h"

namespace ridertest {
namespace {

using eng::Vector3;
using Action = ridertest::RideDriver::Action;

class Jumps : public RiderFixture {
protected:
    Jumps() { physics->OnKiteSessionStarted(); }

    // Heelside at 10 m/s toward +x (or toeside toward -x), the kite on the travel side; loads for
    // `loadSeconds` and releases `trick`.
    void Pop(AirTrickType trick, bool towardMinusX = false, float loadSeconds = 0.5f) {
        const float side = towardMinusX ? -1.0f : 1.0f;
        SetKite({10.0f * side, 8.0f, 14.0f}, {side, 0.0f, 0.0f}, 0.8f, 0.6f);
        RideAt(towardMinusX ? 180.0f : 0.0f, 10.0f);
        driver->PressTrick();
        ASSERT_EQ(driver->CurrentAction(), Action::Load);
        Steps(static_cast<int>(loadSeconds / cStep));
        driver->ReleaseTrick(trick, kiteData);
        ASSERT_EQ(driver->CurrentAction(), Action::Pop);
    }
    // Steps until the ride is back in Default; returns the steps taken.
    int RideOut(int maxSteps = 600) {
        int n = 0;
        while (n < maxSteps && (n == 0 || driver->CurrentAction() != Action::Default)) {
            Step();
            ++n;
        }
        return n;
    }
    float LandingHeading() const {
        return QVAMath::Vector3_AngleXZ(physics->GetJumpData()->LandingRotation() * Vector3::Right());
    }
};

TEST_F(Jumps, PopLaunchesAndLandsCleanlyRecordingTheJumpOnce) {
    Pop(AirTrickType::JUMP);
    EXPECT_EQ(physics->GetJumpData()->JumpStatus(), JumpState::Pop);
    RideOut();
    const auto& counts = driver->GetCounts();
    EXPECT_EQ(counts.airTimeStarted, 1);
    EXPECT_EQ(counts.jumpsLanded, 1);
    EXPECT_EQ(counts.wipeouts, 0);
    const JumpData* j = physics->GetJumpData();
    ASSERT_NE(j, nullptr);
    EXPECT_TRUE(j->HasLanded());
    EXPECT_EQ(j->Wipeout(), WipeoutType::None);
    EXPECT_GT(j->MaxHeight(), 1.0f);
    EXPECT_GT(j->TimeInAir(), 0.5f);
    EXPECT_TRUE(physics->RiderIsUpOnBoard());
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FLOAT_EQ(Rider().Position().y, 0.0f);
    // The rider rides on along the landing heading with the landing's horizontal speed.
    EXPECT_GT(physics->Speed(), 1.0f);
    const SessionStats& stats = *physics->GetSessionStats();
    EXPECT_EQ(stats.TotalJumpsAttempted(), 1);
    EXPECT_EQ(stats.TotalJumpsLanded(), 1);
    EXPECT_FLOAT_EQ(stats.MaxJumpHeight(), j->MaxHeight());
    Steps(100);
    EXPECT_EQ(stats.TotalJumpsLanded(), 1);
    EXPECT_EQ(stats.TotalJumpsAttempted(), 1);
    // The landing absorption ran and settled.
    EXPECT_FLOAT_EQ(landing->AbsorbtionPerc(), 0.0f);
    EXPECT_GT(landing->TargetAbsorbtionPerc(), 0.0f);
}

// Touching down before the landing turn is always under-rotated; a grab held at touchdown is a grab
// wipeout; both together are both. Each lasts at least the 0.6 s slide and ends back on the board.
TEST_F(Jumps, EachWipeoutType) {
    struct Case {
        AirTrickType trick;
        bool weakPop;   // too little pop to turn before touching down
        bool holdGrab;  // a grab pressed during the pop and never released
        WipeoutType expected;
    } cases[] = {
        {AirTrickType::BACK_540, true, false, WipeoutType::UnderRotation},
        {AirTrickType::JUMP, false, true, WipeoutType::Grabbing},
        {AirTrickType::BACK_360, true, true, WipeoutType::UnderRotationAndGrabbing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.trick));
        tuning.ApplyTo(*jump);
        if (c.weakPop) jump->pInitialPopForce = {15.0f, 15.0f};
        Pop(c.trick);
        if (c.holdGrab) driver->PressGrab(BoardGrabType::BACK_INDY);
        const int before = driver->GetCounts().wipeouts;
        int n = 0;
        while (driver->CurrentAction() != Action::Wipeout && n < 600) {
            Step();
            ++n;
        }
        ASSERT_EQ(driver->CurrentAction(), Action::Wipeout);
        EXPECT_EQ(driver->GetCounts().wipeouts, before + 1);
        EXPECT_EQ(physics->GetJumpData()->Wipeout(), c.expected);
        EXPECT_EQ(physics->GetJumpData()->JumpStatus(), JumpState::Wipeout);
        EXPECT_EQ(driver->State(), CharacterState::Wipeout);
        const int wipeoutSteps = RideOut();
        EXPECT_GE(wipeoutSteps, 30);  // 0.6 s
        EXPECT_LE(wipeoutSteps, 32);
        EXPECT_EQ(driver->State(), CharacterState::OnBoard);
        EXPECT_FALSE(physics->RiderIsUpOnBoard());
        EXPECT_FLOAT_EQ(physics->GetJumpData()->LandingSpeed(), 0.0f);
        EXPECT_EQ(physics->GetSessionStats()->TotalJumpsLanded(), 0);
        EXPECT_TRUE(physics->GetSessionStats()->HasWipedOut());
    }
}

// Travelling toward +x the landing heading stays at least 30 degrees downwind of across the wind;
// toward -x it lies between -150 and -90.
TEST_F(Jumps, LandingHeadingsKeepDownwindOfAcrossTheWind) {
    for (bool minusX : {false, true}) {
        SCOPED_TRACE(minusX);
        Pop(AirTrickType::JUMP, minusX);
        RideOut();
        ASSERT_EQ(driver->GetCounts().jumpsLanded, minusX ? 2 : 1);
        const float h = LandingHeading();
        if (minusX) {
            EXPECT_GE(h, -150.001f);
            EXPECT_LE(h, -90.0f);
        } else {
            EXPECT_LE(h, -29.999f);
            EXPECT_GE(h, -90.0f);
        }
        EXPECT_NEAR(physics->RightFootAngle(), h, 10.0f);
    }
}

// A grab counts while held; a second press while holding is refused and keeps the first grab.
TEST_F(Jumps, GrabHeldAndReleased) {
    Pop(AirTrickType::JUMP);
    while (driver->CurrentAction() != Action::Jump) Step();
    Steps(5);
    driver->PressGrab(BoardGrabType::BACK_TAIL);
    eng::LogCapture log;
    driver->PressGrab(BoardGrabType::FRONT_MUTE);
    EXPECT_TRUE(log.Contains("Grab button pressed but no grab available or already doing a grab!!"));
    EXPECT_EQ(physics->GetJumpData()->CurrentGrab(), BoardGrabType::BACK_TAIL);
    Steps(15);
    EXPECT_TRUE(driver->RiderIsGrabbingBoard());
    driver->ReleaseGrab();
    EXPECT_EQ(physics->GetJumpData()->CurrentGrab(), BoardGrabType::NONE);
    RideOut();
    EXPECT_EQ(driver->GetCounts().jumpsLanded, 1);
    EXPECT_NEAR(physics->GetJumpData()->TimeGrabbing(), 15.0f * cStep, 1.5f * cStep);
    EXPECT_NEAR(physics->GetSessionStats()->MaxGrabTime(), 15.0f * cStep, 1.5f * cStep);
}

TEST_F(Jumps, GrabOnATrickWithoutGrabsIsRefused) {
    Pop(AirTrickType::BACK_540);
    eng::LogCapture log;
    driver->PressGrab(BoardGrabType::BACK_TAIL);
    EXPECT_TRUE(log.Contains("Grab button pressed but no grab available or already doing a grab!!"));
    EXPECT_EQ(physics->GetJumpData()->CurrentGrab(), BoardGrabType::NONE);
}

// A straight jump gets no spin; the kite sent high with a boost lifts the rider higher and longer.
TEST_F(Jumps, KiteSentHighAddsHeightAndHangTime) {
    Pop(AirTrickType::JUMP);
    RideOut();
    const float lowHeight = physics->GetJumpData()->MaxHeight();
    const float lowAir = physics->GetJumpData()->TimeInAir();
    EXPECT_FLOAT_EQ(physics->GetJumpData()->RotationAchieved(), 0.0f);

    Pop(AirTrickType::JUMP);
    // Steer the kite overhead for the flight: high, under tension, with its boost.
    SetKite({2.0f, 18.0f, 7.0f}, Vector3::Right(), 0.8f, 0.7f);
    kiteData.mBoost = 0.8f;
    RideOut();
    EXPECT_GT(physics->GetJumpData()->MaxHeight(), lowHeight + 0.5f);
    EXPECT_GT(physics->GetJumpData()->TimeInAir(), lowAir + 0.3f);
}

// The take-off's multipliers, one row per condition.
TEST_F(Jumps, TakeoffFactors) {
    const float unlocked = 375.0f / 3500.0f;
    struct Case {
        WindSpeed wind;
        float speed;  // m/s at the pop
        bool toeside;
        float capGap;  // degrees below the upwind cap
        float xp;      // normalised XP
        float popWind, boostWind, speedFactor, upwind, xpFactor;
    } cases[] = {
        {WindSpeed::kt16, 12.0f, false, 10.0f, 1.0f, 0.9f, 0.8f, 1.0f, 1.0f, 1.0f},
        {WindSpeed::kt24, 12.0f, false, 10.0f, 1.0f, 1.0f, 0.925f, 1.0f, 1.0f, 1.0f},
        {WindSpeed::kt32, 12.0f, false, 10.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
        {WindSpeed::kt32, 5.0f, false, 10.0f, 1.0f, 1.0f, 1.0f, 0.25f, 1.0f, 1.0f},
        {WindSpeed::kt32, 12.0f, false, 45.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f - 15.0f * 0.022333331f, 1.0f},
        {WindSpeed::kt32, 12.0f, false, 60.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.33f, 1.0f},
        {WindSpeed::kt32, 12.0f, true, 10.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
        {WindSpeed::kt32, 12.0f, false, 10.0f, unlocked, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f},
        {WindSpeed::kt32, 12.0f, false, 10.0f, 0.5f * (1.0f + unlocked), 1.0f, 1.0f, 1.0f, 1.0f, 0.5f},
    };
    for (const Case& c : cases) {
        jump->Initialise(board, kite, {c.wind, c.xp, unlocked});
        const Vector3 dir = c.toeside ? Vector3::Left() : Vector3::Right();
        // The kite overhead and a little downwind: no spoiling of the boost by its direction.
        SetKite({0.0f, 18.0f, 6.0f}, Vector3::Right(), 0.8f);
        kiteData.mBoost = 0.6f;
        ASSERT_TRUE(jump->PrepareToJump(AirTrickType::JUMP, kiteData, dir, c.speed, -40.0f, 0.9f));
        const TakeoffFactors f = jump->CalculateTakeoffFactors(kiteData, dir, c.capGap);
        const float side = c.toeside ? 0.85f : 1.0f;
        EXPECT_FLOAT_EQ(f.popWind, c.popWind);
        EXPECT_FLOAT_EQ(f.boostWind, c.boostWind);
        EXPECT_NEAR(f.speed, c.speedFactor, 1e-5f);
        EXPECT_NEAR(f.upwind, c.upwind, 1e-5f);
        EXPECT_NEAR(f.xp, c.xpFactor, 1e-5f);
        EXPECT_NEAR(f.popTerm, 0.81f * side, 1e-5f);
        EXPECT_NEAR(f.boostTerm, 0.6f * side, 1e-5f);
        EXPECT_FLOAT_EQ(f.direction, 1.0f);
        EXPECT_NEAR(f.pop,
                    c.upwind * c.speedFactor * c.popWind * f.popTerm * jump->BoardPop() *
                        jump->pPopScoreXP.ScaledValue(c.xpFactor),
                    1e-5f);
    }
    // A kite low ahead of the travel spoils the boost.
    SetKite({15.0f, 3.0f, 2.0f}, Vector3::Right(), 0.8f);
    ASSERT_TRUE(jump->PrepareToJump(AirTrickType::JUMP, kiteData, Vector3::Right(), 10.0f, -40.0f, 1.0f));
    EXPECT_FLOAT_EQ(jump->CalculateTakeoffFactors(kiteData, Vector3::Right(), 0.0f).direction, 0.0f);
}

// The kite's pull in flight is 0.75 of its 32-knot value at 16 knots and 0.9 at 24.
TEST_F(Jumps, KitePullScalesWithTheWind) {
    jump->Initialise(board, kite, {WindSpeed::kt32, 1.0f, 0.1f});
    const float full = jump->KiteloopPull();
    ASSERT_GT(full, 0.0f);
    jump->Initialise(board, kite, {WindSpeed::kt24, 1.0f, 0.1f});
    EXPECT_FLOAT_EQ(jump->KiteloopPull(), 0.9f * full);
    jump->Initialise(board, kite, {WindSpeed::kt16, 1.0f, 0.1f});
    EXPECT_FLOAT_EQ(jump->KiteloopPull(), 0.75f * full);
}

// While the kite lies in the water the flight has gravity alone; the record still follows.
TEST_F(Jumps, KiteDownLeavesOnlyGravity) {
    Pop(AirTrickType::JUMP);
    while (driver->CurrentAction() != Action::Jump) Step();
    Steps(3);
    kiteData.mInCollisionWithWater = true;
    kiteData.mPower = 0.0f;
    const float airBefore = physics->GetJumpData()->TimeInAir();
    Step();
    const Vector3 v0 = body->Velocity();
    Step();
    const Vector3 v1 = body->Velocity();
    EXPECT_NEAR(v1.x, v0.x, 1e-5f);
    EXPECT_NEAR(v1.z, v0.z, 1e-5f);
    EXPECT_NEAR(v1.y, v0.y + eng::PhysicsWorld::Gravity().y * cStep, 1e-4f);
    EXPECT_NEAR(physics->GetJumpData()->TimeInAir(), airBefore + 2.0f * cStep, 1e-5f);
}

// Tricks without a descriptor are refused with a log line and no record.
TEST_F(Jumps, TricksOutsideTheDescriptorsAreRefused) {
    eng::LogCapture log;
    for (AirTrickType t : {AirTrickType::ALL, AirTrickType::NONE, static_cast<AirTrickType>(-1)}) {
        EXPECT_FALSE(physics->PrepareToJump(t, kiteData));
    }
    EXPECT_EQ(physics->GetJumpData(), nullptr);
    jump->pAirTrickDescriptions.resize(3);
    EXPECT_FALSE(physics->PrepareToJump(AirTrickType::BACK_540, kiteData));
    EXPECT_TRUE(physics->PrepareToJump(AirTrickType::BACK_180, kiteData));
    EXPECT_EQ(log.Count("Air trick has no descriptor"), 4);
}

// A zero tilt speed makes the turn to the jump axis count as done: no ease, no NaN, an early launch.
TEST_F(Jumps, ZeroAxisSpeedLaunchesAtOnce) {
    auto straight = std::make_shared<AirTrickDescriptor>(*jump->pAirTrickDescriptions[0]);
    straight->pRotateToAxisSpeed = 0.0f;
    jump->pAirTrickDescriptions[0] = straight;
    Pop(AirTrickType::JUMP);
    EXPECT_FLOAT_EQ(jump->RotateToJumpAxisTime(), 0.0f);
    // The first pop step puts the rider on the axis (the reach test reads the rider before it turns);
    // the second launches.
    Step();
    EXPECT_EQ(driver->LastRequest(), CharacterRequest::None);
    Step();
    EXPECT_EQ(driver->LastRequest(), CharacterRequest::InAirStart);
    for (int i = 0; i < 100; ++i) {
        Step();
        const eng::Quaternion q = Rider().LocalRotation();
        ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.w));
    }
}

// A still take-off launches straight up with the landing sign -1; its wipeout has no slide to lie
// along, so the lying rotation falls back to the rider's own heading.
TEST_F(Jumps, StillTakeoffWipesOutWithoutASlide) {
    jump->pInitialPopForce = {15.0f, 15.0f};
    ASSERT_TRUE(physics->PrepareToJump(AirTrickType::JUMP, kiteData));
    CharacterRequest r = CharacterRequest::None;
    for (int i = 0; i < 100 && r != CharacterRequest::InAirStart; ++i) r = StepAs(CharacterState::Popping);
    ASSERT_EQ(r, CharacterRequest::InAirStart);
    EXPECT_FLOAT_EQ(physics->GetJumpData()->LandingSpeed(), -1.0f);
    EXPECT_FLOAT_EQ(physics->GetJumpData()->Velocity().x, 0.0f);
    for (int i = 0; i < 100 && r != CharacterRequest::InAirEndWipeout; ++i) r = StepAs(CharacterState::InAir);
    ASSERT_EQ(r, CharacterRequest::InAirEndWipeout);
    EXPECT_EQ(physics->GetJumpData()->Wipeout(), WipeoutType::UnderRotation);
    for (int i = 0; i < 100 && r != CharacterRequest::WipeoutEnd; ++i) r = StepAs(CharacterState::Wipeout);
    ASSERT_EQ(r, CharacterRequest::WipeoutEnd);
    const Vector3 forward = Rider().LocalRotation() * Vector3::Forward();
    EXPECT_TRUE(std::isfinite(forward.x) && std::isfinite(forward.y) && std::isfinite(forward.z));
    EXPECT_NEAR(std::fabs(forward.y), 1.0f, 1e-3f);  // lying flat
}

// Gravity alone: back to the sea in the time the record predicts.
TEST(JumpTimeToLand, BallisticPrediction) {
    const float g = -eng::PhysicsWorld::Gravity().y;
    EXPECT_NEAR(JumpPhysics::TimeToLand(0.0f, 0.5f * g, 0.0f), 1.0f, 1e-4f);
    EXPECT_NEAR(JumpPhysics::TimeToLand(g, 0.0f, 0.0f), 2.0f, 1e-4f);
    EXPECT_NEAR(JumpPhysics::TimeToLand(-g, 1.5f * g, 0.0f), 1.0f, 1e-4f);
}

class Absorption : public RiderFixture {};

// Softer than the range's minimum gives the minimum dip and times, harder the maximum ones; a range of
// no width and phases of no length stay finite.
TEST_F(Absorption, DepthAndTimesFollowTheLandingSpeed) {
    const LandingTuning& l = tuning.landing;
    struct Case {
        float vy;
        float depth;
    } cases[] = {{-0.5f, l.pAbsorbtionMinMax.min}, {-20.0f, l.pAbsorbtionMinMax.max}};
    for (const Case& c : cases) {
        landing->InitiatePostLanding({0.0f, c.vy, 5.0f});
        EXPECT_FLOAT_EQ(landing->TargetAbsorbtionPerc(), c.depth);
        float peak = 0.0f;
        for (int i = 0; i < 100; ++i) {
            landing->FixedUpdatePostLanding();
            peak = eng::mathf::Max(peak, landing->AbsorbtionPerc());
        }
        EXPECT_NEAR(peak, c.depth, 1e-4f);
        EXPECT_FLOAT_EQ(landing->AbsorbtionPerc(), 0.0f);
    }
    landing->pLandingVelocityMinMax = {4.0f, 4.0f};
    landing->pTimeToAbsorbtionMinMax = {0.0f, 0.0f};
    landing->pTimeFromAbsorbtionMinMax = {0.0f, 0.0f};
    landing->pTimeStayAbsorbtionMinMax = {0.0f, 0.0f};
    landing->InitiatePostLanding({0.0f, -4.0f, 0.0f});
    for (int i = 0; i < 5; ++i) {
        landing->FixedUpdatePostLanding();
        EXPECT_TRUE(std::isfinite(landing->AbsorbtionPerc()));
    }
    EXPECT_FLOAT_EQ(landing->LandingHardness(4.0f), 1.0f);
    EXPECT_FLOAT_EQ(landing->LandingHardness(3.9f), 0.0f);
}

}  // namespace
}  // namespace ridertest
