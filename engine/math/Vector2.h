/*
 * Two-float vector passed and returned by value, with componentwise arithmetic, lengths,
 * interpolation and angles in degrees. The named helpers return new vectors, while the compound
 * assignments and the mutable index operator write in place. Helpers that divide by a length test
 * it first, so a zero vector gives a defined result; the plain division operators leave a nonzero
 * divisor to the caller.
 */
#pragma once
#include "engine/math/Mathf.h"

namespace eng {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    // Index 0 is x and every other value is y, so callers must keep i to 0 or 1.
    float& operator[](int i) { return i == 0 ? x : y; }
    float operator[](int i) const { return i == 0 ? x : y; }

    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return mathf::Sqrt(SqrMagnitude()); }
    // Unit vector, or zero for a vector too short to have a direction.
    Vector2 Normalized() const {
        const float m = Magnitude();
        return m > 1e-5f ? Vector2(x / m, y / m) : Zero();
    }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).Magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(Vector2 a, Vector2 b) { return {mathf::Min(a.x, b.x), mathf::Min(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {mathf::Max(a.x, b.x), mathf::Max(a.y, b.y)}; }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        const Vector2 d(target.x - current.x, target.y - current.y);
        const float m = d.Magnitude();
        // Returning the target itself lets repeated steps end exactly on it. The zero test still
        // matters for a negative maxDelta, where d / m would be 0 / 0. From (0, 0) to (3, 4) with
        // maxDelta 2, m is 5 and the result is (1.2, 1.6).
        if (m <= maxDelta || m == 0.0f) return target;
        return {current.x + d.x / m * maxDelta, current.y + d.y / m * maxDelta};
    }
    // Unsigned angle in degrees, 0..180; 0 when either vector is zero.
    static float Angle(Vector2 from, Vector2 to) {
        const float denom = mathf::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the cosine of near-parallel vectors just past 1, where acos gives NaN,
        // hence the clamp.
        return mathf::Acos(mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * mathf::cRad2Deg;
    }
    // Signed angle from `from` to `to`, positive counter-clockwise.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The z part of the 3D cross product: (1, 0) to (0, 1) gives 1 and so +90, the reverse
        // -90. Opposite vectors usually give 0, which counts as positive: +180.
        const float s = from.x * to.y - from.y * to.x;
        return Angle(from, to) * (s >= 0.0f ? 1.0f : -1.0f);
    }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
    // Exact comparison; use Approximately helpers for tolerance.
    constexpr bool operator==(const Vector2&) const = default;
};
inline constexpr Vector2 operator*(float s, Vector2 v) {
    return {v.x * s, v.y * s};
}

}  // namespace eng
