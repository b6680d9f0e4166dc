/*
 * Converts rotations between quaternions, Euler angles, axis-angle and direction vectors, and
 * interpolates between them. Angles are degrees at the interface and radians inside. Since q and
 * -q are the same rotation, the comparing and blending methods first settle the sign so that they
 * take the shorter way round. Degenerate input, such as a zero axis or direction, falls back to
 * the identity, and Normalize clears rounding drift from most computed results.
 */
#include "engine/math/Quaternion.h"

namespace eng {
namespace {
float WrapDegrees360(float d) {
    // fmod keeps the sign, so -30 stays -30 and becomes 330 below. A tiny negative such as -1e-6
    // rounds to exactly 360 when 360 is added, which the last test turns into 0.
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
}
}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    if (n == Vector3::Zero()) return Identity();
    const float half = degrees * mathf::cDeg2Rad * 0.5f;
    // No turn, as sin and cos give it (sin keeps the zero's sign), without calling them: steps turn
    // by zero often.
    if (half == 0.0f) return {n.x * half, n.y * half, n.z * half, 1.0f};
    const float s = mathf::Sin(half);
    return {n.x * s, n.y * s, n.z * s, mathf::Cos(half)};
}

// The rightmost factor acts first: z, then x, then y. EulerAngles relies on this order when it
// reads the angles back.
Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    const Quaternion qx = AngleAxis(xDeg, Vector3::Right());
    const Quaternion qy = AngleAxis(yDeg, Vector3::Up());
    const Quaternion qz = AngleAxis(zDeg, Vector3::Forward());
    return qy * qx * qz;
}

// Matrix entries of the rotation R = Ry * Rx * Rz that are needed to recover the angles; the yaw
// alone needs the fewest, so it is read on its own.
Vector3 Quaternion::EulerAngles() const {
    const float xx = x * x, zz = z * z;
    const float xy = x * y, yz = y * z, wx = w * x, wz = w * z;
    const float m12 = 2.0f * (yz - wx);  // -sin(x)
    float ex, ez;
    // The limit is reached about 0.26 degrees from x = +-90, where m10 and m11 are too small to
    // give a reliable angle. EulerAngleY must use the same limit, or the three angles would not
    // describe one rotation.
    if (mathf::Abs(m12) < 0.99999f) {
        const float m10 = 2.0f * (xy + wz);
        const float m11 = 1.0f - 2.0f * (xx + zz);
        ex = mathf::Asin(-m12);
        ez = mathf::Atan2(m10, m11);
    } else {
        // Gimbal lock: x is +-90, all the yaw folded into y.
        ex = m12 < 0.0f ? mathf::cPi * 0.5f : -mathf::cPi * 0.5f;
        ez = 0.0f;
    }
    return {WrapDegrees360(ex * mathf::cRad2Deg), EulerAngleY(), WrapDegrees360(ez * mathf::cRad2Deg)};
}

float Quaternion::EulerAngleY() const {
    const float xx = x * x, yy = y * y, zz = z * z;
    const float xz = x * z, yz = y * z, wx = w * x, wy = w * y;
    const float m12 = 2.0f * (yz - wx);
    float ey;
    if (mathf::Abs(m12) < 0.99999f) {
        const float m02 = 2.0f * (xz + wy);
        const float m22 = 1.0f - 2.0f * (xx + yy);
        // Both entries carry the factor cos(x), which is not negative here and cancels inside
        // Atan2.
        ey = mathf::Atan2(m02, m22);
    } else {
        const float m00 = 1.0f - 2.0f * (yy + zz);
        const float m20 = 2.0f * (xz - wy);
        // With z taken as 0, this yaw holds the combined turn: Euler(90, 50, 20) reads back as x
        // 90, y 30, z 0.
        ey = mathf::Atan2(-m20, m00);
    }
    return WrapDegrees360(ey * mathf::cRad2Deg);
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    // Makes the angle at most 180: w = -0.5 would give 240 degrees, while the negated form gives
    // 120 about the opposite axis.
    if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
    const float s = mathf::Sqrt(mathf::Max(0.0f, 1.0f - q.w * q.w));
    degrees = 2.0f * mathf::Acos(mathf::Clamp(q.w, -1.0f, 1.0f)) * mathf::cRad2Deg;
    // Almost no turn leaves no usable axis, so an arbitrary unit axis is returned instead of
    // dividing by s.
    if (s < 1e-6f) {
        degrees = 0.0f;
        axis = Vector3::Right();
    } else {
        axis = Vector3(q.x / s, q.y / s, q.z / s);
    }
}

Quaternion Quaternion::Normalize(Quaternion q) {
    const float m = mathf::Sqrt(Dot(q, q));
    if (m < 1e-6f) return Identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

// Expects unit quaternions. The absolute dot treats q and -q as equal, so the result lies in
// 0..180, and differences under about 0.16 degrees count as 0.
float Quaternion::Angle(Quaternion a, Quaternion b) {
    const float d = mathf::Min(mathf::Abs(Dot(a, b)), 1.0f);
    if (d > 1.0f - 1e-6f) return 0.0f;
    return 2.0f * mathf::Acos(d) * mathf::cRad2Deg;
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = mathf::Clamp01(t);
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Normalize(
        {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float c = Dot(a, b);
    if (c < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        c = -c;
    }
    // Below about 3.6 degrees of turn Sin(theta) nears zero and the division loses precision, so a
    // normalised straight blend is used.
    if (c > 0.9995f) {
        return Normalize(
            {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
    }
    const float theta = mathf::Acos(c);
    const float s = mathf::Sin(theta);
    const float wa = mathf::Sin((1.0f - t) * theta) / s;
    const float wb = mathf::Sin(t * theta) / s;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Snaps to the exact goal and avoids dividing by zero. Otherwise, 90 degrees apart with a step
    // of 30 gives t = 1/3, and the cap of 1 prevents overshoot.
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, mathf::Min(1.0f, maxDegrees / angle));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
    const float c = Vector3::Dot(a, b);
    if (c < -0.999999f) {
        // Half turn about any axis perpendicular to `from`.
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        // The first cross product vanishes when `from` lies along the x axis, so the up axis is
        // used there.
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 axis = Vector3::Cross(a, b);
    // The cross product has length sin(angle) and 1 + c is 1 + cos(angle), which stand in the
    // ratio sin(half) to cos(half); normalising gives the quaternion without trigonometry. Both
    // vanish for opposite vectors, hence the branch above.
    return Normalize({axis.x, axis.y, axis.z, 1.0f + c});
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    Vector3 r = Vector3::Cross(up, f);
    // When up is zero or parallel to forward it cannot fix the roll, so the shortest turn from the
    // forward axis is used.
    if (r.SqrMagnitude() < 1e-10f) return FromToRotation(Vector3::Forward(), f);
    r = r.Normalized();
    // Recomputed so the three axes are perpendicular even when the given up is tilted.
    const Vector3 u = Vector3::Cross(f, r);
    // Columns of the rotation matrix are r, u, f.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by the root of a component that is large enough, keeping s away from
    // zero. Looking backwards with up on y gives a diagonal of -1, 1, -1, so the y branch runs
    // with s = 4 and q = (0, 1, 0, 0).
    if (trace > 0.0f) {
        const float s = mathf::Sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = mathf::Sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = mathf::Sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = mathf::Sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Normalize(q);
}

}  // namespace eng
