#pragma once
// Engine-internal: conversions between engine maths and Bullet. Never include from game code.
#include <btBulletCollisionCommon.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace eng::physics_internal {

static_assert(sizeof(btScalar) == sizeof(float), "the engine expects single-precision Bullet");

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

// 3x3 matrix for inertia in world axes.
struct Mat3 {
    float m[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    Vector3 operator*(Vector3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    // R diag(d) R^T for the rotation q: a body-axis diagonal tensor seen in world axes.
    static Mat3 Rotated(Quaternion q, Vector3 d) {
        const Vector3 c0 = q * Vector3::Right(), c1 = q * Vector3::Up(), c2 = q * Vector3::Forward();
        const Vector3 cols[3] = {c0, c1, c2};
        const float dd[3] = {d.x, d.y, d.z};
        Mat3 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                float s = 0.0f;
                for (int k = 0; k < 3; ++k) s += cols[k][i] * dd[k] * cols[k][j];
                r.m[i][j] = s;
            }
        return r;
    }
};

}  // namespace eng::physics_internal
