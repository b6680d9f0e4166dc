/*
 * Checks the vector, quaternion, matrix and plane maths against worked values, in a left-handed
 * frame with +x right, +y up and +z forward and with angles in degrees. The tests share no state.
 * Rotations are mostly judged by where they carry the axes, since different quaternions or Euler
 * triples can describe one rotation. Degenerate input such as a zero vector, equal ends or a
 * singular matrix is held to a fixed answer.
 */
#include <gtest/gtest.h>

#include "engine/math/Geometry.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"

using eng::Matrix4x4;
using eng::Quaternion;
using eng::Vector3;
namespace mathf = eng::mathf;

namespace {

// The tolerance is absolute and applies to each component, so large vectors or values in degrees
// may need a wider one than the default.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// The handedness rule: each positive quarter turn carries one axis onto the next.
TEST(Quaternion, QuarterTurnsFollowTheAxisRule) {
    struct Case {
        Vector3 axis, in, out;
    } cases[] = {
        {Vector3::Up(), Vector3::Forward(), Vector3::Right()},
        {Vector3::Right(), Vector3::Up(), Vector3::Forward()},
        {Vector3::Forward(), Vector3::Right(), Vector3::Up()},
        {Vector3::Up(), Vector3::Right(), Vector3::Back()},
    };
    for (const Case& c : cases) ExpectNear(Quaternion::AngleAxis(90.0f, c.axis) * c.in, c.out);
}

TEST(Quaternion, ProductAppliesRightOperandFirstInLeftFrame) {
    const Quaternion yaw = Quaternion::AngleAxis(90.0f, Vector3::Up());
    const Quaternion pitch = Quaternion::AngleAxis(90.0f, Vector3::Right());
    // pitch first turns +z to -y; the yaw leaves -y alone.
    ExpectNear((yaw * pitch) * Vector3::Forward(), Vector3::Down());
    // yaw first turns +z to +x; the pitch leaves +x alone.
    ExpectNear((pitch * yaw) * Vector3::Forward(), Vector3::Right());
}

// The angles read back are unique here because every pitch lies within 90 degrees of level: 300 is
// -60. A pitch of 100 would come back as a different triple for the same rotation. Negative input
// wraps, so -10 reads as 350.
TEST(Quaternion, EulerAppliesZThenXThenYAndReadsBackIn0To360) {
    struct Case {
        Vector3 in, readBack;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},     {{10, 20, 30}, {10, 20, 30}},     {{-10, -20, -30}, {350, 340, 330}},
        {{0, 370, 0}, {0, 10, 0}},  {{45, 180, 0}, {45, 180, 0}},     {{80, 270, 15}, {80, 270, 15}},
        {{0, 0, 359}, {0, 0, 359}}, {{300, 90, 200}, {300, 90, 200}},
    };
    for (const Case& c : cases) {
        const Vector3 e = Quaternion::Euler(c.in).EulerAngles();
        ExpectNear(e, c.readBack, 2e-3f);
        EXPECT_GE(e.x, 0.0f);
        EXPECT_LT(e.y, 360.0f);
    }
    const Quaternion q = Quaternion::Euler(30, 40, 50);
    // The rightmost factor acts first, so this product rolls about z, then pitches about x, then
    // yaws about y.
    const Quaternion manual = Quaternion::AngleAxis(40, Vector3::Up()) *
                              Quaternion::AngleAxis(30, Vector3::Right()) *
                              Quaternion::AngleAxis(50, Vector3::Forward());
    // q and -q are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(q, manual)), 1.0f, 1e-6f);
}

// At a pitch of 90 the yaw and roll turn about the same line, so 30 and 40 cannot be told apart
// again. The test compares two rotated axes, which together fix the whole rotation, and not the
// angles.
TEST(Quaternion, EulerAtGimbalLockStillRotatesTheSame) {
    const Quaternion q = Quaternion::Euler(90, 30, 40);
    const Quaternion back = Quaternion::Euler(q.EulerAngles());
    ExpectNear(back * Vector3::Forward(), q * Vector3::Forward(), 1e-3f);
    ExpectNear(back * Vector3::Up(), q * Vector3::Up(), 1e-3f);
}

TEST(Quaternion, LookRotation) {
    struct Case {
        Vector3 forward, up;
    } cases[] = {
        {{1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}}, {{1, 1, 1}, {0, 1, 0}}, {{0, -1, 0.01f}, {0, 1, 0}}};
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        ExpectNear(q * Vector3::Forward(), c.forward.Normalized());
        // `up` is a hint and need not be perpendicular to `forward`, so the result's up axis only
        // has to lean to its side. For the nearly vertical forward the dot product is just about
        // 0.01.
        EXPECT_GE(Vector3::Dot(q * Vector3::Up(), c.up), -1e-4f);
    }
    // Degenerate input has a defined answer.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    // Forward is parallel to the default up, which leaves the roll open; only the forward axis is
    // checked.
    ExpectNear(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up());
    ExpectNear(Quaternion::LookRotation(Vector3::Down()) * Vector3::Forward(), Vector3::Down());
}

TEST(Quaternion, InterpolationClampsAndTakesTheShortArc) {
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::AngleAxis(90, Vector3::Up());
    // t = 2 is held to 1 and gives b, and t = -1 below is held to 0 and gives a, with no
    // extrapolation.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, 2.0f), b), 0.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, -1.0f), a), 0.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, 0.5f), a), 45.0f, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(a, b, 3.0f), b), 0.0f, 1e-3f);
    // The same rotation with a flipped sign must not send the blend the long way round.
    const Quaternion negB(-b.x, -b.y, -b.z, -b.w);
    // The dot product of a and negB is about -0.71. Without a sign flip the blend would cover the
    // 270 degree way round and stand at 135 degrees halfway, not 45.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(a, negB, 0.5f), a), 45.0f, 0.5f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, negB, 0.5f), a), 45.0f, 1e-2f);
}

// A flat sea's normal is slerped toward itself every step: it must stay exactly where it is.
TEST(Vector3, SlerpOfADirectionWithItselfStaysOnIt) {
    // The angle between the ends is 0, where the usual slerp formula divides by sin 0. The last
    // vector has length 5, so the length must be kept as well as the direction.
    for (const Vector3 d : {Vector3::Up(), Vector3::Back(), Vector3(-0.0f, 1.0f, 0.0f),
                            Vector3(0.6f, 0.8f, 0.0f), Vector3(0.0f, 3.0f, 4.0f)})
        for (const float t : {0.0f, 0.2f, 1.0f}) ExpectNear(Vector3::Slerp(d, d, t), d, 1e-6f);
}

TEST(Vector3, AngleNormaliseAndSignedAngle) {
    EXPECT_FLOAT_EQ(Vector3::Angle({1, 0, 0}, {0, 0, 1}), 90.0f);
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {-1, 0, 0}), 180.0f, 1e-3f);
    // A zero vector has no direction; the angle is defined as 0 and not NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::Zero(), {1, 0, 0}), 0.0f);
    // A length of 1e-6 counts as zero, so normalising gives the zero vector and not a unit one.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).Normalized(), Vector3::Zero());
    ExpectNear(Vector3(3, 0, 4).Normalized(), {0.6f, 0, 0.8f});
    // Left-handed: turning +z to +x is positive about +y.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f, 1e-4f);
    ExpectNear(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    ExpectNear(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 1.5f), {10, 0, 0});
}

TEST(Mathf, ScalarHelpers) {
    EXPECT_EQ(mathf::Lerp(2, 4, -1), 2);
    EXPECT_EQ(mathf::Lerp(2, 4, 0.5f), 3);
    EXPECT_EQ(mathf::InverseLerp(2, 4, 5), 1);
    // Equal ends would divide by zero; the answer is 0 even though 5 lies past them.
    EXPECT_EQ(mathf::InverseLerp(3, 3, 5), 0);
    EXPECT_FLOAT_EQ(mathf::Repeat(-30, 360), 330);
    // The signed short way round: 350 to 10 crosses zero and is +20, not -340.
    EXPECT_FLOAT_EQ(mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(mathf::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_EQ(mathf::TruncToInt(-2.7f), -2);
    // Converting NaN or an out-of-range float to int is undefined in C++, so the helper must catch
    // both: NaN gives 0 and 1e20 gives the largest int.
    EXPECT_EQ(mathf::TruncToInt(NAN), 0);
    EXPECT_EQ(mathf::TruncToInt(1e20f), INT32_MAX);
}

TEST(Matrix4x4, TrsInverseAndProjection) {
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
    const Vector3 p(0.5f, -1, 4);
    ExpectNear(m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
    ExpectNear(m.MultiplyPoint3x4(Vector3::Zero()), {1, 2, 3});
    // A singular matrix has no inverse; the zero matrix is returned in its place.
    EXPECT_EQ(Matrix4x4::Zero().Inverse(), Matrix4x4::Zero());
    const Matrix4x4 proj = Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000);
    // Depth runs from -1 at the near plane to 1 at the far plane, and points in front of the
    // camera have positive z.
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, 0.3f}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, 1000}).z, 1.0f, 1e-3f);
    // A point on the upper edge of the vertical field of view lands on y = 1.
    EXPECT_NEAR(proj.MultiplyPoint({0, std::tan(30 * mathf::cDeg2Rad) * 10, 10}).y, 1.0f, 1e-4f);
}

TEST(Geometry, PlaneRaycastAndBounds) {
    const eng::Plane water(Vector3::Up(), Vector3(0, -0.08f, 0));
    float enter = 0;
    EXPECT_TRUE(water.Raycast(eng::Ray({0, 10, 0}, {0, -1, 0}), enter));
    // From y = 10 down to the plane at y = -0.08 is 10.08 along a unit ray. A ray pointing away
    // and one parallel to the plane both miss.
    EXPECT_NEAR(enter, 10.08f, 1e-4f);
    EXPECT_FALSE(water.Raycast(eng::Ray({0, 10, 0}, {0, 1, 0}), enter));
    EXPECT_FALSE(water.Raycast(eng::Ray({0, 10, 0}, {1, 0, 0}), enter));
    eng::Bounds b({0, 0, 0}, {2, 2, 2});
    // The box is given by centre and size, so it starts at -1 to 1 on each axis. Taking in x = 3
    // moves only the maximum x, and 2.5, outside before, is then inside.
    b.Encapsulate(Vector3(3, 0, 0));
    ExpectNear(b.Max(), {3, 1, 1});
    EXPECT_TRUE(b.Contains({2.5f, 0, 0}));
}

}  // namespace
