#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/InputBackend.h"
#include "engine/input/TiltEmulator.h"

using namespace eng;

namespace {

// Angle of the y-z part from +y toward +z, degrees, as the board axis reads it.
float AngleYZ(Vector3 v) {
    return std::atan2(v.z, v.y) * 57.2957795f;
}

TEST(TiltEmulatorTest, RestsInTheNeutralHold) {
    TiltEmulator tilt;
    const Vector3 g = tilt.Step(1.0f / 60.0f);
    EXPECT_NEAR(g.x, InputBackend::cNeutralAcceleration.x, 1e-6f);
    EXPECT_NEAR(g.y, InputBackend::cNeutralAcceleration.y, 1e-6f);
    EXPECT_NEAR(g.z, InputBackend::cNeutralAcceleration.z, 1e-6f);
    EXPECT_NEAR(AngleYZ(g), -135.0f, 1e-3f);
}

TEST(TiltEmulatorTest, KeysTiltTheDeviceGraduallyToTheirFullPose) {
    struct Case {
        float x, y;
        float expectX;      // g across the screen at the full pose
        float expectAngle;  // degrees in the y-z plane at the full pose
    };
    // Full roll: sin(25 deg) = 0.4226 g, leaving the y-z angle alone. Full pitch moves -135 by 25 degrees.
    const Case cases[] = {
        {1, 0, 0.4226f, -135.0f}, {-1, 0, -0.4226f, -135.0f}, {0, 1, 0.0f, -110.0f},
        {0, -1, 0.0f, -160.0f},   {3, 0, 0.4226f, -135.0f},  // clamped
    };
    for (const Case& c : cases) {
        TiltEmulator tilt;
        tilt.SetTarget(c.x, c.y);
        const Vector3 first = tilt.Step(1.0f / 60.0f);
        // Eased: one frame covers 1 - exp(-(1/60)/0.12) = 13% of the way.
        EXPECT_NEAR(tilt.RollDegrees(),
                    0.1297f * mathf::Clamp(c.x, -1.0f, 1.0f) * TiltEmulator::cMaxRollDegrees, 0.01f);
        EXPECT_LT(std::fabs(first.x), std::fabs(c.expectX) * 0.2f + 1e-6f);
        Vector3 g;
        for (int i = 0; i < 120; ++i) g = tilt.Step(1.0f / 60.0f);
        EXPECT_NEAR(g.x, c.expectX, 1e-3f) << c.x << "," << c.y;
        EXPECT_NEAR(AngleYZ(Vector3(0, g.y, g.z)), c.expectAngle, 0.05f) << c.x << "," << c.y;
        EXPECT_NEAR(g.Magnitude(), 1.0f, 1e-5f);
    }
}

TEST(TiltEmulatorTest, ReleasedKeysEaseBackAndResetSnaps) {
    TiltEmulator tilt;
    tilt.SetTarget(1, 1);
    for (int i = 0; i < 60; ++i) tilt.Step(1.0f / 60.0f);
    tilt.SetTarget(0, 0);
    const float before = tilt.RollDegrees();
    tilt.Step(1.0f / 60.0f);
    EXPECT_LT(tilt.RollDegrees(), before);
    EXPECT_GT(tilt.RollDegrees(), 0.0f);
    tilt.SetTarget(NAN, 1);  // a bad stick reading counts as centred
    tilt.Reset();
    EXPECT_EQ(tilt.RollDegrees(), 0.0f);
    EXPECT_EQ(tilt.PitchDegrees(), 0.0f);
}

}  // namespace
