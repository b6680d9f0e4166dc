/*
 * Checks the angle, clock, segment-crossing and range helpers against tables of inputs and
 * hand-worked results. Each test loops over its own table and prints the failing input, so a new
 * edge case is usually one more row. The three direction helpers differ in their zero axis, their
 * turning sense and the sign they give a half turn, and the tables pin these down together with
 * what zero vectors, NaN and huge values return.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/QVA/QVAMath.h"
#include "game/QVA/QVAMinMax.h"

using eng::Vector3;

namespace {

constexpr float cNaN = std::numeric_limits<float>::quiet_NaN();

// The tolerance is an absolute gap that does not grow with the values: 100 and 100.00005 match
// just as 0 and 0.00005 do. NaN matches nothing, itself included, so a caller cannot use this to
// detect it.
TEST(QVAMath, ApproximatelyAcceptsAGapOfOneTenThousandth) {
    struct Case {
        float a, b;
        bool expected;
    } cases[] = {
        {0.0f, 0.00005f, true}, {0.0f, 0.0002f, false}, {0.0f, -0.00005f, true}, {100.0f, 100.00005f, true},
        {5.0f, 5.001f, false},  {cNaN, 0.0f, false},    {0.0f, cNaN, false},     {cNaN, cNaN, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QVAMath::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

// Shared by the three direction tables. The vectors need not have unit length, since only their
// direction matters.
struct AngleCase {
    Vector3 v;
    float expected;  // degrees
};

// Zero lies along +x and +z is -90, so the angle grows from +x towards -z. The last row shows the
// snap to the axis: unsnapped, an x of 0.00005 would give about -89.997, which is outside the
// tolerance of 1e-4.
TEST(QVAMath, HeadingXZ) {
    const AngleCase cases[] = {
        {{0, 0, 1}, -90.0f},   {{1, 0, 0}, 0.0f},          {{0, 0, -1}, 90.0f},
        {{-1, 0, 0}, -180.0f},                     // the range is half open: -180 rather than 180
        {{0, 0, 0}, 0.0f},     {{0, 5, 0}, 0.0f},  // straight up has no heading
        {{1, 0, 1}, -45.0f},   {{1, 0, -1}, 45.0f},        {{-1, 0, -1}, 135.0f},
        {{-1, 0, 1}, -135.0f}, {{0.00005f, 0, 1}, -90.0f},  // a tiny x counts as zero
    };
    for (const AngleCase& c : cases)
        EXPECT_NEAR(QVAMath::Vector3_AngleXZ(c.v), c.expected, 1e-4f)
            << c.v.x << "," << c.v.y << "," << c.v.z;
}

TEST(QVAMath, HeadingXZMatchesTheHeadingConvention) {
    // Heading theta is the direction (cos theta, 0, -sin theta); the round trip must hold off the axes.
    for (float theta = -179.0f; theta < 180.0f; theta += 7.0f) {
        const float r = theta / QVAMath::cRadToDeg;
        const Vector3 dir(std::cos(r), 0.0f, -std::sin(r));
        EXPECT_NEAR(QVAMath::Vector3_AngleXZ(dir), theta, 2e-3f) << theta;
    }
}

// Zero lies along +y and +z is 90. Straight down gives +180, whereas the XZ heading gives -180 for
// its half turn, so the two ranges are closed at opposite ends.
TEST(QVAMath, TiltYZ) {
    const AngleCase cases[] = {
        {{0, 1, 0}, 0.0f},  {{0, 0, 1}, 90.0f},        {{0, 0, -1}, -90.0f},   {{0, -1, 0}, 180.0f},
        {{0, 0, 0}, 0.0f},  {{0, 0.00005f, 1}, 90.0f},  // a y of 0.00005 counts as zero
        {{0, 1, 1}, 45.0f}, {{0, -1, 1}, 135.0f},      {{0, -1, -1}, -135.0f}, {{0, 1, -1}, -45.0f},
        {{7, 1, 0}, 0.0f},  // x plays no part
    };
    for (const AngleCase& c : cases)
        EXPECT_NEAR(QVAMath::Vector3_AngleYZ(c.v), c.expected, 1e-4f)
            << c.v.x << "," << c.v.y << "," << c.v.z;
}

// The usual mathematical angle: zero along +x, growing towards +y, with +180 for -x. A vector
// along z has no direction in this plane and gives 0.
TEST(QVAMath, TiltXY) {
    const AngleCase cases[] = {
        {{-1, 0, 0}, 180.0f}, {{0, 1, 0}, 90.0f},     {{0, -1, 0}, -90.0f},
        {{1, 0, 0}, 0.0f},    {{0, 0, 3}, 0.0f},      {{1, 1, 0}, 45.0f},
        {{-1, 1, 0}, 135.0f}, {{-1, -1, 0}, -135.0f}, {{1, -1, 0}, -45.0f},
    };
    for (const AngleCase& c : cases)
        EXPECT_NEAR(QVAMath::Vector3_AngleXY(c.v), c.expected, 1e-4f)
            << c.v.x << "," << c.v.y << "," << c.v.z;
}

TEST(QVAMath, AngleSumsWrapOnce) {
    struct Case {
        float (*op)(float, float);
        float a, b, expected;
    } cases[] = {
        {&QVAMath::Angle_Sub, -170.0f, 20.0f, 170.0f},   {&QVAMath::Angle_Add, 170.0f, 20.0f, -170.0f},
        {&QVAMath::Angle_Add, 300.0f, 300.0f, 240.0f},  // one correction only
        {&QVAMath::Angle_Add, 90.0f, 90.0f, 180.0f},    // 180 itself is not corrected
        {&QVAMath::Angle_Sub, -90.0f, 90.0f, -180.0f},   {&QVAMath::Angle_Sub, 10.0f, 30.0f, -20.0f},
        {&QVAMath::Angle_Sub, -300.0f, 300.0f, -240.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.op(c.a, c.b), c.expected) << c.a << ", " << c.b;
}

// Each fold moves an angle of the wrong sign by a full turn, 90 - 360 = -270 or -90 + 360 = 270,
// and leaves zero and the wanted sign as they are.
TEST(QVAMath, AngleSignFolds) {
    EXPECT_FLOAT_EQ(QVAMath::Angle_AsNegative(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(QVAMath::Angle_AsPositive(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(QVAMath::Angle_AsNegative(90.0f), -270.0f);
    EXPECT_FLOAT_EQ(QVAMath::Angle_AsNegative(-90.0f), -90.0f);
    EXPECT_FLOAT_EQ(QVAMath::Angle_AsPositive(-90.0f), 270.0f);
    EXPECT_FLOAT_EQ(QVAMath::Angle_AsPositive(90.0f), 90.0f);
}

// Fractions are cut towards zero, and a negative time carries its sign in each nonzero part. For
// 3725.9 s, one hour leaves 125.9, which is 2 minutes and 5 seconds; without hours the minutes
// come to 62. NaN gives zeros.
TEST(QVAMath, ClockParts) {
    struct Case {
        float seconds;
        int hours, mins, secs, totalMins;
    } cases[] = {
        {3725.9f, 1, 2, 5, 62}, {-30.0f, 0, 0, -30, 0},  {59.99f, 0, 0, 59, 0},       {60.0f, 0, 1, 0, 1},
        {0.0f, 0, 0, 0, 0},     {7200.0f, 2, 0, 0, 120}, {-3725.9f, -1, -2, -5, -62}, {cNaN, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // No row expects -1, so an output the function failed to write shows up, even where zero
        // is expected.
        int h = -1, m = -1, s = -1;
        QVAMath::SecondsToHoursMinsSecs(c.seconds, h, m, s);
        EXPECT_EQ(h, c.hours) << c.seconds;
        EXPECT_EQ(m, c.mins) << c.seconds;
        EXPECT_EQ(s, c.secs) << c.seconds;
        QVAMath::SecondsToMinsSecs(c.seconds, m, s);
        EXPECT_EQ(m, c.totalMins) << c.seconds;
        EXPECT_EQ(s, c.secs) << c.seconds;
    }
}

// Converting a float that does not fit an int is undefined in C++, so the leading part has to be
// limited to the largest int before the cast. The smaller parts are not checked here.
TEST(QVAMath, ClockPartsOfAnAbsurdTimeDoNotOverflow) {
    int h = 0, m = 0, s = 0;
    QVAMath::SecondsToHoursMinsSecs(std::numeric_limits<float>::max(), h, m, s);
    EXPECT_EQ(h, std::numeric_limits<int>::max());
    QVAMath::SecondsToMinsSecs(std::numeric_limits<float>::max(), m, s);
    EXPECT_EQ(m, std::numeric_limits<int>::max());
}

// Heights are ignored and end points count as part of a segment, so touching is crossing.
// Parallel, collinear and zero-length segments make the denominator zero and answer false, even
// where they overlap: a caller that needs overlaps must test for them separately.
TEST(QVAMath, SegmentCrossingXZ) {
    struct Case {
        const char* what;
        Vector3 p1, p2, p3, p4;
        bool expected;
    } cases[] = {
        {"plain cross", {-1, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, 1}, true},
        {"cross at different heights", {-1, 5, 0}, {1, 5, 0}, {0, -3, -1}, {0, 9, 1}, true},
        {"shared end point", {0, 0, 0}, {1, 0, 1}, {1, 0, 1}, {2, 0, 0}, true},
        {"end touching the middle", {-1, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 3}, true},
        {"collinear overlap", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}, false},
        {"parallel", {0, 0, 0}, {2, 0, 0}, {0, 0, 1}, {2, 0, 1}, false},
        {"lines cross beyond the first", {0, 0, 0}, {1, 0, 0}, {2, 0, -1}, {2, 0, 1}, false},
        {"lines cross beyond the second", {-1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 2}, false},
        {"reversed directions", {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, true},
        {"degenerate first segment", {0, 0, 0}, {0, 0, 0}, {-1, 0, 0}, {1, 0, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QVAMath::FasterLineSegmentIntersectionXZ(c.p1, c.p2, c.p3, c.p4), c.expected) << c.what;
        // Swapping the segments or the ends of one changes the sign of the denominator, not the answer.
        EXPECT_EQ(QVAMath::FasterLineSegmentIntersectionXZ(c.p3, c.p4, c.p1, c.p2), c.expected) << c.what;
        EXPECT_EQ(QVAMath::FasterLineSegmentIntersectionXZ(c.p2, c.p1, c.p3, c.p4), c.expected) << c.what;
    }
}

// The scalar is held to 0..1 and then blended: 2 + 0.25 * (6 - 2) = 3, while 1.5 stops at 6.
TEST(QVAMinMax, ScaledValueClampsAndBlends) {
    const QVAMinMax pair{2.0f, 6.0f};
    struct Case {
        float scalar, expected;
    } cases[] = {{0.25f, 3.0f}, {-1.0f, 2.0f}, {1.5f, 6.0f}, {0.0f, 2.0f}, {1.0f, 6.0f}, {0.5f, 4.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(pair.ScaledValue(c.scalar), c.expected) << c.scalar;

    const QVAMinMax reversed{6.0f, 2.0f};  // nothing requires min below max
    // The blend runs downwards, 6 - 0.25 * 4 = 5, so it is the scalar that must be clamped:
    // clamping the result between min and max would break with the ends reversed.
    EXPECT_FLOAT_EQ(reversed.ScaledValue(0.25f), 5.0f);
    EXPECT_FLOAT_EQ(QVAMinMax{}.ScaledValue(0.7f), 0.0f);
}

}  // namespace
