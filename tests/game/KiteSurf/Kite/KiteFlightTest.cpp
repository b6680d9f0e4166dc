// The kite's flight step: window power by depth, tension from the pull and the board's course,
// flagging in the air, overspeed limits around a jump, power with the bar forced to neutral, boost.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/math/Mathf.h"
#include "tests/game/KiteSurf/Kite/KiteFixture.h"

namespace kitetest {
namespace {

using eng::Vector3;

class KiteFlight : public KiteFixture {};

TEST_F(KiteFlight, WindowPowerRisesSmoothlyWithDepth) {
    // Depth (m) -> window power: 0 up to 2 m, half at the middle 6.75 m, full from 11.5 m.
    const struct {
        float depth, power;
    } cases[] = {{0.5f, 0.0f},      {2.0f, 0.0f},  {4.375f, 0.1464f}, {6.75f, 0.5f},
                 {9.125f, 0.8536f}, {11.5f, 1.0f}, {15.0f, 1.0f}};
    for (const auto& c : cases) {
        PlaceAtDepth(c.depth);
        EXPECT_NEAR(Depth(), c.depth, 1e-3f);
        EXPECT_NEAR(kite->CalculateWindowPower(), c.power, 1e-3f) << "depth " << c.depth;
    }
}

TEST_F(KiteFlight, DriveAndSteeringScaleWithWindowPower) {
    // Bar hard over: the steering target is full at window power 0 and nothing at window power 1.
    HoldBar(55.0f);
    PlaceAtDepth(1.0f);
    Step();
    EXPECT_EQ(kite->mWindowPower, 0.0f);
    EXPECT_FLOAT_EQ(kite->mDriveSpeed, kite->mDriveSpeedMin * kite->mDriveOverspeedFromTension);
    // One step of steering acceleration toward (0.95 - small kite share) x 16 degrees/s.
    EXPECT_NEAR(kite->mSteeringVelocity, kite->mMaxSteeringAcceleration * cStep, 1e-5f);

    PlaceAtDepth(12.0f);
    kite->mSteeringVelocity = 0.0f;
    Step();
    EXPECT_EQ(kite->mWindowPower, 1.0f);
    EXPECT_EQ(kite->mSteeringVelocity, 0.0f);
    EXPECT_FLOAT_EQ(kite->mDriveSpeed, kite->mDriveSpeedMax * kite->mDriveOverspeedFromTension);
}

// A kite that does not move: no pull from air speed, so tension follows the board's course alone.
class StillKite : public KiteFixture {
protected:
    void SetUp() override {
        kite->mDriveSpeedMin = kite->mDriveSpeedMax = 0.0f;
        kite->mAngularVelocityMin = kite->mAngularVelocityMax = 0.0f;
        kite->mMaxSteeringVelocity = 0.0f;
        kite->mMaxDriveOverspeedPercOnBoard = 1.0f;
        PlaceAtDepth(12.0f);
    }
};

TEST_F(StillKite, TensionFollowsTheBoardsCourse) {
    // Normalised speed and heading -> target 0.35 x (course + 1) / 2 with course = clamp(-2 s cos).
    const struct {
        float speed;
        Vector3 heading;
        float target;
    } cases[] = {{0.5f, {0, 0, -1}, 0.35f}, {1.0f, {0, 0, -1}, 0.35f}, {0.5f, {0, 0, 1}, 0.0f},
                 {0.0f, {0, 0, 0}, 0.175f}, {0.8f, {1, 0, 0}, 0.175f}, {0.25f, {0, 0, -1}, 0.2625f}};
    for (const auto& c : cases) {
        kite->mTension = 0.0f;
        normalisedSpeed = c.speed;
        boardVelocity = c.heading * 8.0f;
        Step(60);  // 0.8^60: the blend has closed in
        EXPECT_NEAR(kite->mTension, c.target, 1e-4f) << c.speed << " " << c.heading.z;
    }
}

TEST_F(KiteFlight, TensionAddsThePullOfAFastKite) {
    // A kite deep in the window driving at full speed pulls; heading upwind adds the course share.
    PlaceAtDepth(14.0f);
    HoldBar(20.0f);
    normalisedSpeed = 0.6f;
    boardVelocity = {0, 0, -6};
    Step(40);
    const float maxPull = 1.2f * kite->CalculateMaxAirSpeed();
    const float v = std::fmin(kite->CalculateAirSpeed(cStep), maxPull);
    EXPECT_GT(kite->mTension, 0.35f);
    EXPECT_LE(kite->mTension, 0.35f + 0.65f * v * v / (maxPull * maxPull) + 0.02f);
}

// An airborne rider with the kite low downwind, facing upwind, and the board running downwind.
class Flagging : public StillKite {
protected:
    void SetUp() override {
        StillKite::SetUp();
        PlaceKite(30.0f);  // 60 degrees from downwind seen from the harness... at 30 elevation
        state = CharacterState::InAir;
        normalisedSpeed = 0.6f;
        boardVelocity = {0, 0, 8};  // course -1
        jumpRecord = std::make_unique<JumpData>(nullptr, Vector3{1, 0, 0}, 8.0f, 0.5f, false);
        jumpRecord->mTimeToLand = 1.0f;
        jump = jumpRecord.get();
        kite->mTension = 0.6f;
    }
    std::unique_ptr<JumpData> jumpRecord;
};

TEST_F(Flagging, LowFallingKiteFlagsUntilTheLanding) {
    Step();
    EXPECT_TRUE(kite->mKiteIsFlagging);
    EXPECT_NEAR(kite->mTension, 0.48f, 1e-5f);  // Lerp(0.6, 0, 0.2)

    // Flight time left above 0.3 s keeps it flagging (the start needed 0.5 s).
    jumpRecord->mTimeToLand = 0.4f;
    Step();
    EXPECT_TRUE(kite->mKiteIsFlagging);

    // Near the landing it ends, and the tension target comes back (0.35 with the board now upwind).
    jumpRecord->mTimeToLand = 0.25f;
    boardVelocity = {0, 0, -8};
    const float before = kite->mTension;
    Step();
    EXPECT_FALSE(kite->mKiteIsFlagging);
    EXPECT_NEAR(kite->mTension, 0.8f * before + 0.2f * 0.35f, 1e-5f);
}

TEST_F(Flagging, NeedsEveryCondition) {
    const struct {
        const char* what;
        float timeToLand;
        Vector3 velocity;
        CharacterState state;
        bool withRecord;
    } cases[] = {{"too little flight left", 0.45f, {0, 0, 8}, CharacterState::InAir, true},
                 {"board heading across", 1.0f, {8, 0, 0}, CharacterState::InAir, true},
                 {"on the board", 1.0f, {0, 0, 8}, CharacterState::OnBoard, true},
                 {"no jump record in the air", 1.0f, {0, 0, 8}, CharacterState::InAir, false}};
    for (const auto& c : cases) {
        kite->mKiteIsFlagging = false;
        jumpRecord->mTimeToLand = c.timeToLand;
        boardVelocity = c.velocity;
        state = c.state;
        jump = c.withRecord ? jumpRecord.get() : nullptr;
        Step();
        EXPECT_FALSE(kite->mKiteIsFlagging) << c.what;
    }
}

TEST_F(Flagging, HighKiteNeverFlags) {
    PlaceKite(60.0f);
    Step();
    EXPECT_FALSE(kite->mKiteIsFlagging);
}

// Distinct on-board and in-air limits, tension kept above the overspeed threshold.
class Overspeed : public StillKite {
protected:
    void SetUp() override {
        StillKite::SetUp();
        kite->mMaxDriveOverspeedPercOnBoard = 1.1f;
        kite->mMaxAngularOverspeedPercOnBoard = 1.2f;
        kite->mMaxDriveOverspeedPercInAir = 1.5f;
        kite->mMaxAngularOverspeedPercInAir = 2.0f;
        jumpRecord = std::make_unique<JumpData>(nullptr, Vector3{1, 0, 0}, 8.0f, 0.5f, false);
    }
    // One step at full tension; gives the limits the factors were made from.
    void StepAtFullTension(float& driveLimit, float& turnLimit) {
        kite->mTension = 1.0f;
        Step();
        const float share = (kite->mTension - 0.4f) / 0.6f;
        driveLimit = (kite->mDriveOverspeedFromTension - 1.0f) / share + 1.0f;
        turnLimit = (kite->mAngularOverspeedFromTension - 1.0f) / share + 1.0f;
    }
    std::unique_ptr<JumpData> jumpRecord;
};

TEST_F(Overspeed, LimitsBlendBackOverTheFirstThirdOfASecondAfterALanding) {
    state = CharacterState::OnBoard;
    jump = jumpRecord.get();
    // Seconds since the landing -> share of the way from the in-air to the on-board limits.
    for (const float since : {0.0f, 0.1f, 0.2f, 0.3f, 1.0f}) {
        jumpRecord->mTimeLanded = gameTime + cStep - since;  // the step's game time is gameTime + cStep
        float drive, turn;
        StepAtFullTension(drive, turn);
        const float t = std::fmin(since / 0.3f, 1.0f);
        EXPECT_NEAR(drive, 1.5f + (1.1f - 1.5f) * t, 1e-3f) << since;
        EXPECT_NEAR(turn, 2.0f + (1.2f - 2.0f) * t, 1e-3f) << since;
    }
}

TEST_F(Overspeed, LimitsBlendToTheInAirOnesOverTheFirstPartOfAPop) {
    state = CharacterState::Popping;
    float drive = 0, turn = 0;
    for (int i = 1; i <= 25; ++i) {
        StepAtFullTension(drive, turn);
        const float t = std::fmin(static_cast<float>(i) * cStep / 0.4f, 1.0f);
        if (static_cast<float>(i) * cStep > 0.4f + 1e-4f) {
            ASSERT_NEAR(drive, 1.5f, 1e-3f) << i;
        } else {
            ASSERT_NEAR(drive, 1.1f + 0.4f * t, 2e-3f) << i;
        }
    }
    EXPECT_NEAR(turn, 2.0f, 1e-3f);
    // Back on the board without a jump record: the on-board limits at once.
    state = CharacterState::OnBoard;
    StepAtFullTension(drive, turn);
    EXPECT_NEAR(drive, 1.1f, 1e-3f);
    EXPECT_EQ(kite->mTensionTimeFromPopStart, 0.0f);
}

TEST_F(Overspeed, SlackLinesNeverOverspeed) {
    state = CharacterState::InAir;
    kite->mTension = 0.3f;
    Step();
    EXPECT_EQ(kite->mDriveOverspeedFromTension, 1.0f);
    EXPECT_EQ(kite->mAngularOverspeedFromTension, 1.0f);
}

TEST_F(KiteFlight, ForcedNeutralBarGivesNoPowerAnywhereInTheWindow) {
    for (const float depth : {1.0f, 6.0f, 11.0f, 16.0f}) {
        PlaceAtDepth(depth);
        controls.UpdateGameControlsData(30.0f, false, false, true, 0.0f);
        Step(5);
        EXPECT_EQ(kite->mKitePower, 0.0f) << depth;
        EXPECT_EQ(kite->GetKiteData(cStep).Power(), 0.0f);
    }
    // Let go of the force deep in the window and the kite pulls.
    PlaceAtDepth(14.0f);
    HoldBar(30.0f);
    Step(5);
    EXPECT_GT(kite->mKitePower, 0.3f);
}

TEST_F(KiteFlight, BoostAfterAResetCountsTheWholeElevation) {
    kite->mBoostStat = 0.5f;
    PlaceKite(75.0f);
    kite->mLastElevationAngle = 0.0f;  // as a reset leaves it
    Step();
    // 75 degrees gained in one sample is far beyond 1.85: the boost reads its maximum.
    EXPECT_FLOAT_EQ(kite->mBoostScore, 0.8f + 0.2f * 0.5f);
    // Low in the window the samples weigh nothing; the big one ages out after 1 s. A let-go kite
    // climbs, so it is held low for each sample.
    for (int i = 0; i < 51; ++i) {
        PlaceKite(20.0f);
        Step();
    }
    EXPECT_FLOAT_EQ(kite->mBoostScore, 0.0f);
}

TEST_F(KiteFlight, ResetStartsJustDownwindOfTheZenithAndKeepsTheCarryOver) {
    PlaceAtDepth(10.0f);
    HoldBar(40.0f);
    Step(30);
    const float windowPower = kite->mWindowPower;
    const float boost = kite->pBoostScore.GetScore();
    kite->Reset();
    // 2 atan(1.5 / 20) about +x: the kite 20 sin(8.58 deg) = 2.98 m downwind.
    EXPECT_NEAR(Depth(), 2.984f, 1e-2f);
    EXPECT_NEAR(kite->Position().y, harness.y + 20.0f * std::cos(2.0f * std::atan(1.5f / 20.0f)), 1e-3f);
    EXPECT_EQ(kite->mDriveSpeed, 0.0f);
    EXPECT_EQ(kite->mTension, 0.0f);
    EXPECT_EQ(kite->mSteeringAxis, Vector3::Zero());
    EXPECT_EQ(kite->mWindWindows[0].mCurrentEdgeAng, 90.0f);
    EXPECT_TRUE(kite->mWindWindows[1].mIsPositive);
    // Carried over on purpose.
    EXPECT_EQ(kite->mWindowPower, windowPower);
    EXPECT_EQ(kite->pBoostScore.GetScore(), boost);
}

TEST_F(KiteFlight, RecordIsOneObjectRefreshedAtEachRead) {
    KiteData& first = kite->GetKiteData(cStep);
    PlaceAtDepth(10.0f);
    HoldBar(30.0f);
    Step(10);
    KiteData& second = kite->GetKiteData(cStep);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.Speed(), kite->mDriveSpeed);
    EXPECT_EQ(first.Position(), kite->Position());
    EXPECT_EQ(first.LineLength(), 20.0f);
    EXPECT_EQ(first.mAngleFromHarnessXZ, 0.0f);
    EXPECT_NEAR(first.Orientation().Magnitude(), 1.0f, 1e-5f);
    // The live refresh never writes the recorded rotations.
    EXPECT_EQ(first.KiteRotation(), eng::Quaternion(0, 0, 0, 0));
}

// The step keeps the pose it leaves for the reads that follow; any move of the rig after the step
// must show in them, as the rig's transforms give it.
TEST_F(KiteFlight, ReadsAfterAStepFollowEveryMoveOfTheRig) {
    eng::Transform& rig = kite->GetTransform();
    eng::Transform& lines = kite->pLinesRoot->GetTransform();
    eng::Transform& model = *lines.GetChild(0);
    const eng::Transform* right = lines.Find("RightNode");
    ASSERT_NE(right, nullptr);
    eng::Transform& holder = scene.CreateObject("Holder")->GetTransform();
    holder.SetLocalRotation(eng::Quaternion::AngleAxis(30.0f, Vector3::Up()));
    const struct Move {
        const char* what;
        std::function<void()> apply;
    } moves[] = {
        {"lines root turned", [&] { lines.RotateLocal(eng::Quaternion::AngleAxis(5.0f, Vector3::Right())); }},
        {"rig turned", [&] { rig.SetLocalRotation(eng::Quaternion::AngleAxis(20.0f, Vector3::Up())); }},
        {"lines root raised",
         [&] {
             lines.SetLocalPosition({0.0f, 0.5f, 0.0f});
         }},
        {"lines root stretched",
         [&] {
             lines.SetLocalScale({1.0f, 2.0f, 1.0f});
         }},
        {"kite model turned",
         [&] { model.RotateLocal(eng::Quaternion::AngleAxis(10.0f, Vector3::Forward())); }},
        {"rig put under a turned holder", [&] { rig.SetParent(&holder, false); }},
    };
    PlaceAtDepth(10.0f);
    HoldBar(20.0f);
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        Step();
        kite->GetKiteData(cStep);  // the kept pose, read once as the camera reads it
        m.apply();
        const Vector3 h = lines.Position();
        const Vector3 k = model.Position();
        const Vector3 orientation = Vector3::Cross(k - h, right->Position() - h).Normalized();
        const Vector3 read = kite->GetKiteData(cStep).Orientation();
        EXPECT_NEAR(read.x, orientation.x, 1e-4f);
        EXPECT_NEAR(read.y, orientation.y, 1e-4f);
        EXPECT_NEAR(read.z, orientation.z, 1e-4f);
        EXPECT_NEAR(kite->CalculateElevation(), 90.0f - Vector3::Angle(Vector3::Up(), k - rig.Position()),
                    1e-3f);
    }
}

}  // namespace
}  // namespace kitetest

namespace kitetest {
namespace {

// The kite's bearing from downwind (degrees, positive toward +x).
float Bearing(const KiteManager& k) {
    const Vector3 p = k.KiteOffset();
    return std::atan2(p.x, p.z) * eng::mathf::cRad2Deg;
}

TEST_F(KiteFlight, KiteOutsideAnEdgeIsPushedBackIn) {
    // A fast rider toward +x has closed the positive edge to 20 degrees from downwind; the kite sits
    // 60 degrees out on that side.
    WindWindow& edge = kite->mWindWindows[KiteManager::POSITIVE_WINDOW];
    edge.mCurrentEdgeAng = 20.0f;
    edge.mCurrentNormal = {-std::cos(20.0f * eng::mathf::cDeg2Rad), 0.0f,
                           std::sin(20.0f * eng::mathf::cDeg2Rad)};
    normalisedSpeed = 1.0f;
    boardVelocity = {9, 0, 0};
    PlaceKite(30.0f, 60.0f);
    ReleaseBar();
    Step(125);
    EXPECT_LT(Bearing(*kite), 30.0f);
    EXPECT_GT(kite->CalculateElevation(), 30.0f);  // back in by climbing, not by diving
}

TEST_F(KiteFlight, LetGoTheKiteParksHighInTheWindow) {
    // With the bar in neutral the kite rests where the two edges' pushes cancel the drive:
    // 2 x 0.75 (parallel edges) x w0 = 1 gives w0 = 2/3, 20 degrees inside the edge planes (reach 60).
    // With L = 20 that is y = 18.3 m up and z = 1.5 + y tan 20 = 8.2 m downwind: elevation 66 degrees,
    // window power about 0.72: depowered, not parked deep.
    ReleaseBar();
    Step(250);
    const float elevation = kite->CalculateElevation();
    Step(250);
    EXPECT_NEAR(kite->CalculateElevation(), elevation, 0.5f);
    EXPECT_NEAR(std::fabs(Bearing(*kite)), 0.0f, 1.0f);
    EXPECT_NEAR(elevation, 66.0f, 1.0f);
    EXPECT_NEAR(kite->mWindowPower, 0.72f, 0.05f);
}

// Degrees of the kite inside an edge's plane (negative beyond it).
float InsideEdge(const KiteManager& k, Vector3 harness, const WindWindow& edge) {
    const Vector3 fromPlane = k.Position() - (harness + Vector3::Forward() * k.pWindWindowZ);
    return 90.0f - Vector3::Angle(fromPlane, edge.Normal());
}

struct PushCase {
    float elevation;     // degrees, bearing 0 so that turning and steering start at rest
    float negativeEdge;  // degrees from downwind
    float positiveEdge;
};

constexpr PushCase cPushCases[] = {
    {81.4f, 90.0f, 90.0f},                                                 // the reset pose
    {60.0f, 90.0f, 90.0f},  {30.0f, 90.0f, 90.0f}, {10.0f, 90.0f, 90.0f},  // deep: both edges far behind
    {45.0f, 170.0f, 10.0f},  // a fast rider's narrow window: the kite beyond both edges
    {70.0f, 120.0f, 20.0f},
};

TEST_F(KiteFlight, EachEdgePushesAtMostItsWeightOfTheDrive) {
    // In one step from rest the kite turns by the drive and the two pushes, so by at most
    // drive dt (1 + s (w0- + w0+)), with w0 = 1 - inside / reach (above 1 beyond the plane). Pushes
    // scaled by the line length would throw the reset kite some 13 degrees in this first step.
    ReleaseBar();
    for (const PushCase& c : cPushCases) {
        kite->Reset();
        const float angles[2] = {c.negativeEdge, c.positiveEdge};
        for (int i = 0; i < 2; ++i) {
            const float r = angles[i] * eng::mathf::cDeg2Rad;
            kite->mWindWindows[i].mCurrentEdgeAng = angles[i];
            kite->mWindWindows[i].mCurrentNormal = {-std::cos(r), 0.0f, std::sin(r)};
        }
        PlaceKite(c.elevation);
        const Vector3 before = kite->KiteOffset();
        Step();
        const float reach = kite->mMaxWindowInfluenceAngle;
        float w0Sum = 0.0f;
        for (const WindWindow& edge : kite->mWindWindows) {
            const float inside = InsideEdge(*kite, harness, edge);
            w0Sum += inside <= reach ? 1.0f - inside / reach : 0.0f;
        }
        const float between = Vector3::Angle(kite->mWindWindows[0].Normal(), kite->mWindWindows[1].Normal());
        const float s = between < reach
                            ? kite->pWindowInfluenceMin +
                                  between * (kite->pWindowInfluenceMax - kite->pWindowInfluenceMin) / reach
                            : 1.0f;
        const float drive = kite->mDriveSpeed * cStep;
        // A little slack for the pose having moved between the reading and the push.
        EXPECT_LE(Vector3::Angle(before, kite->KiteOffset()), drive * (1.0f + s * w0Sum) * 1.05f + 1e-3f)
            << "elevation " << c.elevation << " edges " << c.negativeEdge << " " << c.positiveEdge;
    }
}

}  // namespace
}  // namespace kitetest
