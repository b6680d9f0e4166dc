#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace eng {

// 4x4 matrix for column vectors (M * v), stored column-major so it uploads to GL as is.
// View space looks down +z (left-handed); Perspective maps z in [near, far] to NDC [-1, 1].
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& operator()(int row, int col) { return m[col * 4 + row]; }
    float operator()(int row, int col) const { return m[col * 4 + row]; }

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 Zero();
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 s);
    static Matrix4x4 TRS(Vector3 t, Quaternion q, Vector3 s);
    // fovYDeg: vertical field of view in degrees.
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    Vector4 GetColumn(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
    Vector4 GetRow(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }
    void SetColumn(int c, Vector4 v);
    void SetRow(int r, Vector4 v);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    // Point with perspective divide.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Point through the affine part only (no divide). Inline, as (M * (p, 1)).xyz term for term:
    // transforms map points all through a step.
    Vector3 MultiplyPoint3x4(Vector3 p) const { return Rows3(p, 1.0f); }
    Vector3 MultiplyVector(Vector3 v) const { return Rows3(v, 0.0f); }
    Matrix4x4 Transposed() const;
    // General inverse; a singular matrix gives the zero matrix.
    Matrix4x4 Inverse() const;
    float Determinant() const;
    bool operator==(const Matrix4x4& o) const;

private:
    Vector3 Rows3(Vector3 v, float w) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * w,
                m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * w,
                m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * w};
    }
};

}  // namespace eng
