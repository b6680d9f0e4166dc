// The rider physics driver: resets, body dragging, heading bookkeeping across +-180, trick offers and
// the crash.
#include <cmath>
#include <vector>

#include "game/QVA/QVAMath.h"
#include "tests/game/KiteSurf/Character/RiderFixture.h"

namespace ridertest {
namespace {

using eng::Vector3;

class Driver : public RiderFixture {};

TEST_F(Driver, ResetPlacesTheRiderForItsStart) {
    struct Case {
        bool standing, bodyDragging;
        float height;   // m after the reset
        Vector3 foot;   // right-foot direction
        float heading;  // degrees
        float lean;     // degrees
    } cases[] = {
        {false, false, 0.0f, Vector3::Right(), 0.0f, -90.0f},
        {true, false, 3.0f, Vector3::Right(), 0.0f, 0.0f},
        {false, true, -2.0f, Vector3::Forward(), -90.0f, 75.0f},
    };
    for (const Case& c : cases) {
        physics->Reset({5.0f, 3.0f, -4.0f}, c.standing, c.bodyDragging);
        const Vector3 p = Rider().Position();
        EXPECT_FLOAT_EQ(p.x, 5.0f);
        EXPECT_FLOAT_EQ(p.y, c.height);
        EXPECT_FLOAT_EQ(p.z, -4.0f);
        EXPECT_EQ(physics->RightFootDirection(), c.foot);
        EXPECT_FLOAT_EQ(physics->RightFootAngle(), c.heading);
        EXPECT_FLOAT_EQ(physics->LeanAngle(), c.lean);
        EXPECT_FLOAT_EQ(physics->Speed(), 0.0f);
        EXPECT_TRUE(body->IsKinematic());
        EXPECT_TRUE(box->IsTrigger());
        EXPECT_EQ(physics->GetJumpData(), nullptr);
    }
}

class BodyDrag : public RiderFixture {
protected:
    BodyDrag() {
        physics->Reset({}, false, true);
        driver->Reset({}, false, true);
    }
    // One body-drag step from speed v with the kite at `power`, the rider heading straight at it.
    float SpeedAfter(float v, float power, bool kiteDown = false) {
        kiteData.mPower = power;
        kiteData.mInCollisionWithWater = kiteDown;
        kiteData.mPosition = Rider().Position() + Vector3(0.0f, 5.0f, 15.0f);
        float ang = 0.0f;
        float speed = 0.0f;
        bodyDrag->CalculateSpeedAndDirection(kiteData, Vector3::Forward(), v, ang, speed);
        return speed;
    }
    float DragAt(float v) const { return bodyDrag->CalculateDragOnCharacter(Vector3::Forward() * v); }
};

// Pull is (power - 0.25) x 12 m/s^2 before drag; a slack kite gives none and the body coasts down.
TEST_F(BodyDrag, PullGrowsWithPowerAboveTheThreshold) {
    struct Case {
        float v, power, expected;
    } cases[] = {
        {0.0f, 1.25f, 12.0f * cStep * (1.0f - DragAt(0.0f) * cStep)},
        {0.0f, 0.25f, 0.0f},
        {4.0f, 0.1f, (1.0f - DragAt(4.0f) * cStep) * 4.0f},
        {4.0f, 0.75f,
         0.5f * 12.0f * cStep * (1.0f - DragAt(4.0f) * cStep) + (1.0f - DragAt(4.0f) * cStep) * 4.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(SpeedAfter(c.v, c.power), c.expected, 1e-5f) << c.power;
}

// Above the limit the body is not clamped: it loses 11 m/s per second; a kite in the water makes the
// limit 0, so the rider slows at that rate until stopped.
TEST_F(BodyDrag, SpeedLimitSlowsWithoutClamping) {
    const float v = 18.0f;
    const float free = (1.0f - DragAt(v) * cStep) * v + 0.75f * 12.0f * cStep * (1.0f - DragAt(v) * cStep);
    EXPECT_NEAR(SpeedAfter(v, 1.0f), free - 11.0f * cStep, 1e-4f);
    EXPECT_GT(SpeedAfter(v, 1.0f), 15.0f);

    float speed = 2.0f;
    int steps = 0;
    while (speed > 0.0f && steps < 100) {
        speed = SpeedAfter(speed, 0.0f, true);  // a kite down has no power
        ++steps;
    }
    EXPECT_FLOAT_EQ(speed, 0.0f);
    EXPECT_LE(steps, 10);  // 2 m/s at about 11 m/s^2 plus drag
}

// The body points at the kite at once; a heading outside the table is logged and has no drag.
TEST_F(BodyDrag, HeadingFollowsTheKiteAndAShortTableHasNoDrag) {
    kiteData.mPosition = Rider().Position() + Vector3(10.0f, 5.0f, 10.0f);
    float ang = 0.0f;
    float speed = 0.0f;
    bodyDrag->CalculateSpeedAndDirection(kiteData, Vector3::Forward(), 3.0f, ang, speed);
    EXPECT_NEAR(ang, -45.0f, 1e-4f);

    bodyDrag->pPosDrag = {{PointsOfSail::NoGo, 80.0f, 2.0f},        {PointsOfSail::UpwindNoGo, 45.0f, 1.0f},
                          {PointsOfSail::UpwindBeam, 20.0f, 1.0f},  {PointsOfSail::BeamReach, 0.0f, 1.0f},
                          {PointsOfSail::BroadReach, -45.0f, 1.0f}, {PointsOfSail::DeadRun, -80.0f, 1.0f}};
    eng::LogCapture log;
    EXPECT_FLOAT_EQ(bodyDrag->CalculateDragOnCharacter(Vector3::Forward() * 3.0f), 0.0f);
    EXPECT_TRUE(log.Contains("No point of sail found with a velocity of", eng::LogLevel::Error));
}

// On the beach the speed is 0 from the first step while the heading still follows the kite; the box
// becomes solid.
TEST_F(BodyDrag, OnTheBeachTheRiderStops) {
    SetKite({10.0f, 5.0f, 10.0f}, Vector3::Forward(), 1.0f);
    StepAs(CharacterState::BodyDragging);
    StepAs(CharacterState::BodyDragging);
    ASSERT_GT(physics->Speed(), 0.0f);
    StepAs(CharacterState::BodyDraggingOnBeach);
    EXPECT_FLOAT_EQ(physics->Speed(), 0.0f);
    EXPECT_NEAR(physics->RightFootAngle(), -45.0f, 0.5f);
    EXPECT_FALSE(box->IsTrigger());
    EXPECT_FLOAT_EQ(physics->LeanAngle(), 75.0f);  // body dragging asks for no lean
}

// Toeside near +-180 the heading crosses the seam: the step's change is the short way round, so the
// pop score and the carve speed see a small turn, while the turn applied is the same.
TEST_F(Driver, HeadingChangeAcrossTheSeamIsWrapped) {
    SetKite({-10.0f, 8.0f, 14.0f}, Vector3::Left(), 0.8f);
    physics->Reset({}, false, false);
    driver->Reset({}, false, false);
    physics->SetPhysicsDataFromReplay(HeadingDir(-179.8f), 8.0f);
    const eng::Quaternion before = Rider().LocalRotation();
    Controls(-1.0f);  // toeside the toes carve upwind: across the seam to +179.x
    StepAs(CharacterState::OnBoard);
    const float delta = physics->RightFootAngleDelta();
    EXPECT_LT(std::fabs(delta), 5.0f);
    EXPECT_GT(std::fabs(delta), 0.0f);
    EXPECT_GT(physics->RightFootAngle(), 170.0f);
    EXPECT_LT(onBoard->NormalisedCarveSpeed(), 1.0f);
    // The yaw applied is the wrapped delta (the lean part aside, the rider turned by less than 5 degrees).
    EXPECT_LT(eng::Quaternion::Angle(before, Rider().LocalRotation()), 6.0f);
    StepAs(CharacterState::Loading);
    EXPECT_TRUE(std::isfinite(physics->PopScore()));
}

// Up on the board the offered set follows the right foot; airborne it is Grab when the trick has grabs.
TEST_F(Driver, TrickOffersFollowTheStateAndTheTrick) {
    RideAt(0.0f, 8.0f);
    Step();
    ASSERT_TRUE(physics->RiderIsUpOnBoard());
    EXPECT_EQ(physics->TrickAvailabilityBasedOnPhysics(CharacterState::OnBoard), TrickSelectionType::Heel);
    EXPECT_EQ(physics->TrickAvailabilityBasedOnPhysics(CharacterState::Wipeout), TrickSelectionType::None);
    EXPECT_EQ(physics->TrickAvailabilityBasedOnPhysics(CharacterState::InAir), TrickSelectionType::None);
    ASSERT_TRUE(physics->PrepareToJump(AirTrickType::JUMP, kiteData));
    EXPECT_EQ(physics->TrickAvailabilityBasedOnPhysics(CharacterState::Popping), TrickSelectionType::Grab);
    ASSERT_TRUE(physics->PrepareToJump(AirTrickType::BACK_540, kiteData));
    EXPECT_EQ(physics->TrickAvailabilityBasedOnPhysics(CharacterState::InAir), TrickSelectionType::None);
}

// A crash makes the body dynamic with the board's velocity, and the driver stops placing the rider.
TEST_F(Driver, CrashHandsTheRiderToThePhysicsWorld) {
    RideAt(0.0f, 8.0f);
    const Vector3 velocity = physics->Velocity();
    StepAs(CharacterState::Crashing);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_FALSE(box->IsTrigger());
    EXPECT_TRUE(physics->InCollisionWithTerrain());
    EXPECT_NEAR(body->Velocity().x, velocity.x + eng::PhysicsWorld::Gravity().x * cStep, 1e-3f);
    const float heading = physics->RightFootAngle();
    const eng::Quaternion rotation = Rider().LocalRotation();
    StepAs(CharacterState::Crashing);
    EXPECT_FLOAT_EQ(physics->RightFootAngle(), heading);
    EXPECT_EQ(Rider().LocalRotation(), rotation);
    physics->Reset({}, false, false);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(physics->InCollisionWithTerrain());
}

// A rider state of InAir with no jump record rides on instead of failing.
TEST_F(Driver, AirborneStateWithoutAJumpRecordIsGuarded) {
    RideAt(0.0f, 8.0f);
    EXPECT_EQ(StepAs(CharacterState::InAir), CharacterRequest::None);
    EXPECT_EQ(StepAs(CharacterState::Popping), CharacterRequest::None);
    EXPECT_TRUE(std::isfinite(Rider().Position().x));
    EXPECT_GT(physics->Speed(), 0.0f);
}

// The session statistics count speed only in OnBoard and nothing without a record.
TEST_F(Driver, StatisticsFollowTheSession) {
    physics->OnKiteSessionStarted();
    EXPECT_TRUE(physics->KiteSessionRunning());
    RideAt(0.0f, 8.0f);
    for (int i = 0; i < 10; ++i) StepAs(CharacterState::Loading);
    const SessionStats* stats = physics->GetSessionStats();
    ASSERT_NE(stats, nullptr);
    EXPECT_GT(stats->KilometresCovered(), 0.0f);
    physics->KiteDropped();
    EXPECT_TRUE(stats->HasDroppedKite());
    physics->OnKiteSessionEnded();
    EXPECT_FALSE(physics->KiteSessionRunning());
}

// The models are set up from the chosen board's record, never from one an earlier session left.
TEST(SessionBoard, ChosenBoardOrTheFirstOrTheDefaults) {
    std::vector<BoardSettings> boards(3);
    for (size_t i = 0; i < boards.size(); ++i) boards[i].pPop = 0.1f * static_cast<float>(i + 1);
    EXPECT_FLOAT_EQ(CharacterPhysics::SessionBoardSettings(boards, 2).Pop(), 0.3f);
    eng::LogCapture log;
    EXPECT_FLOAT_EQ(CharacterPhysics::SessionBoardSettings(boards, 7).Pop(), 0.1f);
    EXPECT_FLOAT_EQ(CharacterPhysics::SessionBoardSettings(boards, -1).Pop(), 0.1f);
    EXPECT_EQ(log.Count("Board id out of range - using the first board"), 2);
    EXPECT_FLOAT_EQ(CharacterPhysics::SessionBoardSettings({}, 0).Pop(), BoardSettings().Pop());
}

}  // namespace
}  // namespace ridertest
