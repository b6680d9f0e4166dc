/*
 * The longer Vector3 operations: stepping, clamping, projection, angles and spherical
 * interpolation. They are pure functions of their arguments, and each checks for a length or angle
 * too small to divide by before it divides.
 */
#include "engine/math/Vector3.h"

#include <cstring>

namespace eng {

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    const Vector3 d = target - current;
    const float m = d.Magnitude();
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    const float sq = v.SqrMagnitude();
    // Squared lengths are compared so that the square root is taken just for vectors that need
    // shortening. The sign of maxLength is lost in the square, so it must not be negative.
    if (sq > maxLength * maxLength) return v.Normalized() * maxLength;
    return v;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    const float sq = Dot(onNormal, onNormal);
    if (sq < mathf::cEpsilon) return Zero();
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) on (2, 0, 0) gives 6
    // / 4 = 1.5, so (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sq);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    // A near-zero normal projects to zero, which leaves v unchanged.
    return v - Project(v, planeNormal);
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    const float denom = mathf::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    const float c = mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return mathf::Acos(c) * mathf::cRad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    const float unsignedAngle = Angle(from, to);
    const float s = Dot(axis, Cross(from, to));
    return s < 0.0f ? -unsignedAngle : unsignedAngle;
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = mathf::Clamp01(t);
    // The same unit vector twice (a flat sea's normal): what the steps below give (the vector, a
    // negative zero made positive) without their acos.
    if (t >= 0.0f && std::memcmp(&a, &b, sizeof a) == 0 && a.SqrMagnitude() == 1.0f)
        return {a.x + 0.0f, a.y + 0.0f, a.z + 0.0f};
    const float la = a.Magnitude();
    const float lb = b.Magnitude();
    if (la < 1e-5f || lb < 1e-5f) return LerpUnclamped(a, b, t);
    const Vector3 na = a / la;
    const Vector3 nb = b / lb;
    const float c = mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
    const float theta = mathf::Acos(c);
    const float len = la + (lb - la) * t;
    // Nearly parallel directions would divide by a sine close to zero below; a straight blend is
    // as good at this angle.
    if (theta < 1e-4f) return LerpUnclamped(na, nb, t).Normalized() * len;
    Vector3 dir;
    if (theta > mathf::cPi - 1e-4f) {
        // Opposite directions: turn about any axis perpendicular to a.
        Vector3 axis = Cross(na, Vector3::Up());
        // When a points along y its cross product with Up vanishes, so Right supplies the axis
        // instead.
        if (axis.SqrMagnitude() < 1e-8f) axis = Cross(na, Vector3::Right());
        axis = axis.Normalized();
        const float ang = theta * t;
        const Vector3 perp = Cross(axis, na);
        dir = na * mathf::Cos(ang) + perp * mathf::Sin(ang);
    } else {
        const float s = mathf::Sin(theta);
        // The weights keep the blend at unit length: for perpendicular directions at t = 0.5 both
        // are about 0.707.
        dir = na * (mathf::Sin((1.0f - t) * theta) / s) + nb * (mathf::Sin(t * theta) / s);
    }
    return dir * len;
}

}  // namespace eng
