// The rider on the board: drag by point of sail, carving and the upwind caps, coasting, the water start
// and the fall with their hysteresis, the in-water turn and the pop score.
#include <cmath>
#include <vector>

#include "game/QVA/QVAMath.h"
#include "tests/game/KiteSurf/Character/RiderFixture.h"

namespace ridertest {
namespace {

using eng::Vector3;

class OnBoard : public RiderFixture {};

// The board's table at 24 kt with mid ratings: folded headings pick the segment, the first that holds
// the angle when it sits exactly on an entry.
TEST_F(OnBoard, DragFollowsTheFoldedHeadingThroughTheTable) {
    const auto& t = onBoard->DragTable();
    auto lerp = [&](int i, float a) {
        return t[i].drag + (t[i + 1].drag - t[i].drag) / (t[i + 1].angle - t[i].angle) * (a - t[i].angle);
    };
    struct Case {
        float heading;  // degrees of the travel
        float folded;   // expected fold
        int segment;
    } cases[] = {
        {0.0f, 0.0f, 2},              // across the wind: the end of segment 2 (20..0) comes first
        {10.0f, 10.0f, 2},            // a little upwind
        {170.0f, 10.0f, 2},           // the other tack folds onto the same angle
        {-135.0f, -45.0f, 3},         // broad reach on the other tack, exactly on an entry
        {90.0f, 90.0f, 0},            // straight upwind
        {-90.0f, -90.0f, 4},          // dead run
        {t[1].angle, t[1].angle, 0},  // exactly an entry: the first segment that holds it
    };
    for (const Case& c : cases) {
        const float drag = onBoard->CalculateDragOnBoard(HeadingDir(c.heading) * 5.0f);
        EXPECT_NEAR(drag, lerp(c.segment, c.folded), 1e-5f) << c.heading;
        EXPECT_EQ(onBoard->CurrentPointOfSail(), static_cast<PointsOfSail>(c.segment)) << c.heading;
    }
    // A still board counts as across the wind; tricks are offered down to -60 folded.
    EXPECT_NEAR(onBoard->CalculateDragOnBoard(Vector3::Zero()), lerp(2, 0.0f), 1e-5f);
    onBoard->CalculateDragOnBoard(HeadingDir(-59.0f));
    EXPECT_TRUE(onBoard->CanShowTrickSelector());
    onBoard->CalculateDragOnBoard(HeadingDir(-61.0f));
    EXPECT_FALSE(onBoard->CanShowTrickSelector());
}

// Sums between the two thresholds change nothing: a rider in the water stays in, one up stays up.
TEST_F(OnBoard, WaterStartAndFallHaveAHysteresis) {
    const float pull = onBoard->pPullUpScoreThreshold;
    const float fall = onBoard->pFallDnScoreThreshold;
    ASSERT_LT(fall, pull);
    const float m = onBoard->MaxLeanAngle();
    auto setSum = [&](float s) {
        onBoard->pPullUpScore.ResetScore();
        onBoard->pPullUpScore.AddScore(s, cStep);
    };
    float target = 0.0f;
    bool reset = false;

    setSum(0.5f * (pull + fall));
    EXPECT_TRUE(onBoard->PullUpOnBoardRequired(0.0f, -90.0f, target, reset));
    EXPECT_FLOAT_EQ(target, -onBoard->pInWaterLeanAngle);
    EXPECT_FALSE(onBoard->IsUpOnBoard());

    // Enough pull: the target is the riding lean, and the rider stands once within 5 degrees of it.
    setSum(pull + 1.0f);
    EXPECT_TRUE(onBoard->PullUpOnBoardRequired(0.0f, -(m + 6.0f), target, reset));
    EXPECT_FLOAT_EQ(target, -m);
    EXPECT_FALSE(onBoard->IsUpOnBoard());
    EXPECT_FALSE(onBoard->PullUpOnBoardRequired(0.0f, -(m + 5.0f), target, reset));
    EXPECT_TRUE(onBoard->IsUpOnBoard());

    setSum(0.5f * (pull + fall));
    EXPECT_FALSE(onBoard->PullUpOnBoardRequired(0.0f, -m, target, reset));
    EXPECT_TRUE(onBoard->IsUpOnBoard());

    setSum(fall - 1.0f);
    EXPECT_TRUE(onBoard->PullUpOnBoardRequired(0.0f, -m, target, reset));
    EXPECT_FALSE(onBoard->IsUpOnBoard());
    EXPECT_FLOAT_EQ(target, -onBoard->pInWaterLeanAngle);
    EXPECT_FALSE(reset);
}

// Lying back with lean exactly 0 counts as leaning back; a lean forward in the water asks for the turn.
TEST_F(OnBoard, LeanSignInTheWaterDecidesTheInWaterTurn) {
    float target = 0.0f;
    bool reset = true;
    onBoard->PullUpOnBoardRequired(0.0f, 0.0f, target, reset);
    EXPECT_FLOAT_EQ(target, -onBoard->pInWaterLeanAngle);
    EXPECT_FALSE(reset);
    onBoard->PullUpOnBoardRequired(0.0f, 89.0f, target, reset);
    EXPECT_FLOAT_EQ(target, onBoard->pInWaterLeanAngle);
    EXPECT_TRUE(onBoard->IsInWater());
    EXPECT_TRUE(reset);
}

// Steady pull stands the rider up after a couple of seconds; the bar forced to neutral drops it back.
TEST_F(OnBoard, WaterStartTakesSteadyPowerAndTheFallFollowsItsLoss) {
    int steps = 0;
    while (!physics->RiderIsUpOnBoard() && steps < 500) {
        Step();
        ++steps;
    }
    const float seconds = static_cast<float>(steps) * cStep;
    EXPECT_GT(seconds, 1.2f);
    EXPECT_LT(seconds, 3.0f);
    EXPECT_FALSE(physics->RiderIsInWater());

    Steps(100);
    ASSERT_TRUE(physics->RiderIsUpOnBoard());
    Controls(0.0f, true);
    int fallSteps = 0;
    while (physics->RiderIsUpOnBoard() && fallSteps < 500) {
        Step();
        ++fallSteps;
    }
    // The window keeps the rider up for a while after the pull stops, then it drops.
    EXPECT_GT(fallSteps, 10);
    EXPECT_LT(fallSteps, 100);
}

// With the bar forced to neutral the kite gives no force: the board coasts, losing drag x dt of its
// speed each step.
TEST_F(OnBoard, CoastsUnderDragWithTheBarForcedToNeutral) {
    RideAt(0.0f, 8.0f);
    ASSERT_TRUE(physics->RiderIsUpOnBoard());
    Controls(0.0f, true);
    for (int i = 0; i < 20; ++i) {
        const float v = physics->Speed();
        const float drag = onBoard->CalculateDragOnBoard(physics->Velocity());
        Step();
        ASSERT_TRUE(physics->RiderIsUpOnBoard());
        EXPECT_NEAR(physics->Speed(), (1.0f - drag * cStep) * v, 1e-4f) << i;
    }
}

// Below 10 m/s the carve is proportional to the speed; still, edging turns nothing.
TEST_F(OnBoard, CarveRateScalesWithSpeedBelowTheFullCarveSpeed) {
    const float fullRate = onBoard->MaxCarveSpeed() * cStep;  // degrees per step at full edging
    struct Case {
        float speed;
        float share;
    } cases[] = {{0.0f, 0.0f}, {2.5f, 0.25f}, {5.0f, 0.5f}, {10.0f, 1.0f}, {12.0f, 1.0f}};
    for (const Case& c : cases) {
        float ang = 0.0f;
        float speed = 0.0f;
        onBoard->Reset();
        GameControlsData edging(0.0f, false, false, false, 0.5f);
        onBoard->CalculateSpeedAndDirection(CharacterState::OnBoard, kiteData, edging, false,
                                            HeadingDir(-20.0f), c.speed, -40.0f, ang, speed);
        EXPECT_NEAR(ang - (-20.0f), 0.5f * c.share * fullRate, 1e-4f) << c.speed;
    }
}

// Heelside the heading carves up to the cap and no further; a heading above the cap by more than 1
// degree is carved back at the full rate; toeside has its own, lower cap.
TEST_F(OnBoard, UpwindCapsHoldTheHeading) {
    const float heel = onBoard->MaxUpwindAngleHeel();
    const float toe = onBoard->MaxUpwindAngleToe();
    EXPECT_GT(heel, toe);
    EXPECT_GE(heel, 30.0f);
    EXPECT_LE(heel, 40.0f);
    EXPECT_GE(toe, 25.0f);

    RideAt(0.0f, 9.0f);
    Controls(1.0f);
    float highest = -180.0f;
    for (int i = 0; i < 150; ++i) {
        Step();
        highest = eng::mathf::Max(highest, physics->RightFootAngle());
    }
    EXPECT_NEAR(highest, heel, 1e-3f);
    EXPECT_NEAR(physics->RightFootAngle(), heel, 1e-3f);

    // Above the cap by 10 degrees: turned back by the full carve rate for the speed.
    float ang = 0.0f;
    float speed = 0.0f;
    GameControlsData none(0.0f, false, false, false, 0.0f);
    const float v = 9.0f;
    onBoard->CalculateSpeedAndDirection(CharacterState::OnBoard, kiteData, none, false,
                                        HeadingDir(heel + 10.0f), v, -40.0f, ang, speed);
    EXPECT_NEAR(ang, heel + 10.0f - 0.9f * onBoard->MaxCarveSpeed() * cStep, 1e-3f);

    // Toeside (right foot toward -x), carving upwind with the toes: held at 180 - toe cap.
    onBoard->CalculateSpeedAndDirection(CharacterState::OnBoard, kiteData,
                                        GameControlsData(0.0f, false, false, false, -1.0f), false,
                                        HeadingDir(180.0f - toe + 0.5f), v, 40.0f, ang, speed);
    EXPECT_NEAR(QVAMath::Angle_AsPositive(ang), 180.0f - toe, 1e-3f);
}

// A board that may not switch toeside nor go into overrun keeps between -cap and +cap heelside.
TEST_F(OnBoard, BoardThatCannotGoToesideStopsAtTheDownwindLimit) {
    physics->Initialise(&kite, &board, false, false, conditions);
    const float heel = onBoard->MaxUpwindAngleHeel();
    float ang = 0.0f;
    float speed = 0.0f;
    onBoard->CalculateSpeedAndDirection(CharacterState::OnBoard, kiteData,
                                        GameControlsData(0.0f, false, false, false, -1.0f), false,
                                        HeadingDir(-heel + 0.2f), 9.0f, -40.0f, ang, speed);
    EXPECT_NEAR(ang, -heel, 1e-3f);
}

// Lying in the water for over a second the board swings to across the wind at 40 degrees/s, from
// either side.
TEST_F(OnBoard, LyingInTheWaterSwingsTheBoardAcrossTheWind) {
    for (float start : {30.0f, -30.0f}) {
        physics->Reset({}, false, false);
        driver->Reset({}, false, false);
        SetKite({0.0f, 20.0f, 1.0f}, {0.0f, 0.0f, 1.0f}, 0.0f);
        physics->SetPhysicsDataFromReplay(HeadingDir(start), 0.0f);
        Steps(51);  // past one second lying back
        const float before = physics->RightFootAngle();
        Step();
        EXPECT_NEAR(physics->RightFootAngle(), before - eng::mathf::Sign(start) * 40.0f * cStep, 1e-3f)
            << start;
        Steps(100);
        EXPECT_NEAR(physics->RightFootAngle(), 0.0f, 1e-4f) << start;
    }
}

// The turn eases over 1.5 s: complete at the 75th step after it starts, never past 180 degrees.
TEST_F(OnBoard, InWaterTurnCompletesAfterSeventyFiveSteps) {
    float angle = 0.0f;
    float lean = 0.0f;
    bool complete = false;
    float last = 0.0f;
    for (int k = 0; k <= 75; ++k) {
        onBoard->CalculateResetAngle(static_cast<float>(k) * cStep, true, angle, complete, lean);
        EXPECT_GE(angle, last);
        EXPECT_LE(angle, 180.0f);
        EXPECT_EQ(complete, k == 75) << k;
        last = angle;
    }
    EXPECT_FLOAT_EQ(angle, 180.0f);
    EXPECT_FLOAT_EQ(lean, -90.0f);
    onBoard->CalculateResetAngle(0.0f, false, angle, complete, lean);
    EXPECT_FLOAT_EQ(lean, 90.0f);
    onBoard->CalculateResetAngle(0.75f, false, angle, complete, lean);
    EXPECT_NEAR(angle, -90.0f, 1e-3f);
    onBoard->CalculateResetAngle(3.0f, false, angle, complete, lean);
    EXPECT_FLOAT_EQ(angle, -180.0f);
}

// The pop score ramps to 1 over the first half second whatever the rider does, holds while the rider
// carves upwind hard, and otherwise decays to 0 in a second, then asks to cancel the load.
TEST_F(OnBoard, PopScoreRampsHoldsAndDecays) {
    int cancels = 0;
    OnBoardPhysics::CancelLoadRequest.Add(this, [&cancels] { ++cancels; });
    onBoard->ResetPopScore();
    const Vector3 along = Vector3::Right() * 8.0f;
    std::vector<float> scores;
    for (int k = 0; k <= 50; ++k) {
        onBoard->UpdatePopScore(along, 0.0f, 1.0f, 0.0f);
        scores.push_back(onBoard->PopScore());
    }
    EXPECT_FLOAT_EQ(scores[0], 0.0f);       // the first loading step
    EXPECT_NEAR(scores[12], 0.48f, 1e-4f);  // 0.24 s
    EXPECT_NEAR(scores[13], 0.52f, 1e-4f);  // 0.26 s: halfway at 0.25 s
    EXPECT_NEAR(scores[25], 1.0f, 0.021f);  // 0.5 s
    for (float s : scores) EXPECT_LE(s, 1.0f);
    // Then the timer runs at half the step rate: 1 - 0.25 s / 0.5 s after 25 more steps (0.5 s).
    EXPECT_NEAR(scores[50], 0.5f, 0.021f);
    EXPECT_EQ(cancels, 0);
    // Zero a second after the ramp ended, cancelling at every step from then on.
    int step = 50;
    while (onBoard->PopScore() > 0.0f && step < 200) {
        onBoard->UpdatePopScore(along, 0.0f, 1.0f, 0.0f);
        ++step;
    }
    EXPECT_NEAR(static_cast<float>(step - 25) * cStep, 1.0f, 0.03f);
    EXPECT_EQ(cancels, 1);
    onBoard->UpdatePopScore(along, 0.0f, 1.0f, 0.0f);
    EXPECT_EQ(cancels, 2);

    // Carving upwind at the loading rate restores 1 at once after the window fills.
    const float rate = onBoard->pMaxCarvePowerLoad * onBoard->MaxCarveSpeed() * cStep;
    for (int k = 0; k < 50; ++k) onBoard->UpdatePopScore(along, rate, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(onBoard->PopScore(), 1.0f);
    OnBoardPhysics::CancelLoadRequest.Remove(this);
}

// Turning downwind scores nothing; toward the wind counts for the direction of travel.
TEST_F(OnBoard, TurningUpwindDependsOnTheTravelDirection) {
    EXPECT_TRUE(OnBoardPhysics::TurningUpwind(Vector3::Right(), 1.0f, 1.0f));
    EXPECT_FALSE(OnBoardPhysics::TurningUpwind(Vector3::Right(), -1.0f, 1.0f));
    EXPECT_TRUE(OnBoardPhysics::TurningUpwind(Vector3::Left(), -1.0f, 1.0f));
    EXPECT_FALSE(OnBoardPhysics::TurningUpwind(Vector3::Left(), 1.0f, 1.0f));
}

// Authored zeros where the model divides leave every output finite.
TEST_F(OnBoard, ZeroCarveSettingsNeverGiveNaN) {
    onBoard->pMinSpeedForMaxCarve = 0.0f;
    onBoard->pMaxCarvePowerLoad = 0.0f;
    onBoard->pTimeForMaxPop = 0.0f;
    float ang = 0.0f;
    float speed = 0.0f;
    for (bool loading : {false, true}) {
        onBoard->CalculateSpeedAndDirection(CharacterState::OnBoard, kiteData,
                                            GameControlsData(0.0f, false, false, false, 1.0f), loading,
                                            HeadingDir(0.0f), 6.0f, -40.0f, ang, speed);
        EXPECT_TRUE(std::isfinite(ang));
        EXPECT_TRUE(std::isfinite(speed));
        EXPECT_TRUE(std::isfinite(onBoard->NormalisedCarveSpeed()));
    }
    onBoard->ResetPopScore();
    for (int k = 0; k < 10; ++k) onBoard->UpdatePopScore(Vector3::Right(), 1.0f, 1.0f, 0.0f);
    EXPECT_TRUE(std::isfinite(onBoard->PopScore()));
}

}  // namespace
}  // namespace ridertest
