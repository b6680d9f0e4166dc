#include "game/QVA/QVAMath.h"

#include <cmath>
#include <cstdint>

#include "engine/math/Mathf.h"

namespace {
// The wrap applies once: an input already beyond a turn is left beyond it.
float WrapOnce(float angle) {
    if (angle > 180.0f) return angle - 360.0f;
    if (angle < -180.0f) return angle + 360.0f;
    return angle;
}

// Angle of (a, b) from the a axis toward the b axis in (-180, 180]. A one-argument arctangent with
// the quadrant set by hand: the near-zero cases and the sides of the axes are decided as below.
float AngleFromAxis(float a, float b) {
    const bool aZero = QVAMath::Approximately(a, 0.0f);
    const bool bZero = QVAMath::Approximately(b, 0.0f);
    if (aZero && bZero) return 0.0f;
    if (bZero) return a > 0.0f ? 0.0f : 180.0f;
    if (aZero) return b >= 0.0f ? 90.0f : -90.0f;
    float angle = eng::mathf::Atan(b / a) * QVAMath::cRadToDeg;
    if (a < 0.0f) angle += b > 0.0f ? 180.0f : -180.0f;
    return angle;
}
}  // namespace

bool QVAMath::Approximately(float floatVal, float targetVal) {
    return std::fabs(targetVal - floatVal) <= cTolerance;
}

float QVAMath::Vector3_AngleXZ(eng::Vector3 vec3) {
    const bool xZero = Approximately(vec3.x, 0.0f);
    const bool zZero = Approximately(vec3.z, 0.0f);
    if (xZero && zZero) return 0.0f;
    float h;
    if (zZero) {
        h = vec3.x > 0.0f ? 90.0f : -90.0f;
    } else if (xZero) {
        h = vec3.z > 0.0f ? 0.0f : 180.0f;
    } else {
        h = eng::mathf::Atan(vec3.x / vec3.z) * cRadToDeg;
        if (vec3.z < 0.0f) h += vec3.x > 0.0f ? 180.0f : -180.0f;
    }
    float heading = h - 90.0f;
    if (heading < -180.0f) heading += 360.0f;
    return heading;
}

float QVAMath::Vector3_AngleYZ(eng::Vector3 vec3) {
    return AngleFromAxis(vec3.y, vec3.z);
}

float QVAMath::Vector3_AngleXY(eng::Vector3 vec3) {
    return AngleFromAxis(vec3.x, vec3.y);
}

float QVAMath::Angle_Add(float ang1, float ang2) {
    return WrapOnce(ang1 + ang2);
}

float QVAMath::Angle_Sub(float ang1, float ang2) {
    return WrapOnce(ang1 - ang2);
}

float QVAMath::Angle_AsNegative(float angle) {
    return angle > 0.0f ? angle - 360.0f : angle;
}

float QVAMath::Angle_AsPositive(float angle) {
    return angle < 0.0f ? angle + 360.0f : angle;
}

void QVAMath::SecondsToHoursMinsSecs(float seconds, int& hours, int& mins, int& secs) {
    // TruncToInt saturates and maps NaN to 0, so a corrupt time reads as a large or zero clock.
    hours = eng::mathf::TruncToInt(seconds / 3600.0f);
    const float rest = seconds - static_cast<float>(static_cast<int64_t>(hours) * 3600);
    mins = eng::mathf::TruncToInt(rest / 60.0f);
    secs = eng::mathf::TruncToInt(std::fmod(rest, 60.0f));
}

void QVAMath::SecondsToMinsSecs(float seconds, int& mins, int& secs) {
    int hours = 0;
    SecondsToHoursMinsSecs(seconds, hours, mins, secs);
    const int64_t total = static_cast<int64_t>(mins) + static_cast<int64_t>(hours) * 60;
    mins = total > INT32_MAX ? INT32_MAX : (total < INT32_MIN ? INT32_MIN : static_cast<int>(total));
}

bool QVAMath::FasterLineSegmentIntersectionXZ(eng::Vector3 p1, eng::Vector3 p2, eng::Vector3 p3,
                                              eng::Vector3 p4) {
    // With A = p2 - p1, B = p3 - p4 and Q = p1 - p3, the crossing is at p1 + A * alpha / d on the first
    // segment and p3 - B * beta / d on the second; both fractions must lie in 0..1. Comparing the
    // numerators against d avoids the two divisions.
    const float ax = p2.x - p1.x, az = p2.z - p1.z;
    const float bx = p3.x - p4.x, bz = p3.z - p4.z;
    const float qx = p1.x - p3.x, qz = p1.z - p3.z;
    const float d = az * bx - ax * bz;
    if (d == 0.0f) return false;
    const float alpha = bz * qx - bx * qz;
    const float beta = ax * qz - az * qx;
    if (d > 0.0f) return alpha >= 0.0f && alpha <= d && beta >= 0.0f && beta <= d;
    return alpha <= 0.0f && alpha >= d && beta <= 0.0f && beta >= d;
}
