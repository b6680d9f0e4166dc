/*
 * Builds, combines and inverts 4x4 transforms for column vectors. The factories start from the
 * identity or from Zero and write only the cells that differ, mostly through the (row, col)
 * accessor that hides the column-major layout. Products apply the right-hand operand first, so a
 * parent's matrix goes on the left of its child's. Determinant and Inverse share one set of 2x2
 * minors.
 */
#include "engine/math/Matrix4x4.h"

namespace eng {

Matrix4x4 Matrix4x4::Zero() {
    Matrix4x4 r;
    for (float& v : r.m) v = 0.0f;
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    Matrix4x4 r;
    r(0, 3) = t.x;
    r(1, 3) = t.y;
    r(2, 3) = t.z;
    return r;
}

// The columns of a rotation matrix are the images of the three axes, so each axis is turned by q
// and stored as a column.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    const Vector3 c0 = q * Vector3::Right();
    const Vector3 c1 = q * Vector3::Up();
    const Vector3 c2 = q * Vector3::Forward();
    Matrix4x4 r;
    r.SetColumn(0, Vector4(c0, 0.0f));
    r.SetColumn(1, Vector4(c1, 0.0f));
    r.SetColumn(2, Vector4(c2, 0.0f));
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r;
    r(0, 0) = s.x;
    r(1, 1) = s.y;
    r(2, 2) = s.z;
    return r;
}

// Equals Translate * Rotate * Scale without the two products: scaling the columns of the rotation
// makes the scale act first, and the translation, written last, stays unscaled.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4x4 r = Rotate(q);
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= s.x;
        r(row, 1) *= s.y;
        r(row, 2) *= s.z;
    }
    r(0, 3) = t.x;
    r(1, 3) = t.y;
    r(2, 3) = t.z;
    return r;
}

// Row 3 copies view z into w, so the later divide by w gives the perspective. With near 1 and far
// 3, r(2, 2) is 2 and r(2, 3) is -3: z = 1 maps to -1 / 1 = -1 and z = 3 to 3 / 3 = 1. Aspect must
// be non-zero and near must differ from far.
Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
    Matrix4x4 r = Zero();
    const float f = 1.0f / mathf::Tan(fovYDeg * mathf::cDeg2Rad * 0.5f);
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    r(2, 2) = (zFar + zNear) / (zFar - zNear);
    r(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    r(3, 2) = 1.0f;
    return r;
}

// Each axis is scaled to a length of 2 and then shifted to centre on 0, so left maps to -1 and
// right to 1. w stays 1, and opposite bounds must differ.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r;
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

// A column is four adjacent floats, while a row (see SetRow) is spread four floats apart.
void Matrix4x4::SetColumn(int c, Vector4 v) {
    m[c * 4] = v.x;
    m[c * 4 + 1] = v.y;
    m[c * 4 + 2] = v.z;
    m[c * 4 + 3] = v.w;
}

void Matrix4x4::SetRow(int r, Vector4 v) {
    m[r] = v.x;
    m[4 + r] = v.y;
    m[8 + r] = v.z;
    m[12 + r] = v.w;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    // A column at a time, each entry summed from 0 in the order of k as a plain triple loop sums it
    // (the same roundings), in a shape an optimiser keeps in one vector register: the transform
    // chains of an animated rider multiply hundreds of these a frame.
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col) {
        const float* b = o.m + col * 4;
        for (int row = 0; row < 4; ++row)
            r.m[col * 4 + row] =
                (((0.0f + m[row] * b[0]) + m[4 + row] * b[1]) + m[8 + row] * b[2]) + m[12 + row] * b[3];
    }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    Vector4 r;
    for (int row = 0; row < 4; ++row)
        r[row] =
            (*this)(row, 0) * v.x + (*this)(row, 1) * v.y + (*this)(row, 2) * v.z + (*this)(row, 3) * v.w;
    return r;
}

// A w of 0 has no finite point, so the coordinates are returned undivided.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector4 r = (*this) * Vector4(p, 1.0f);
    const float w = r.w != 0.0f ? r.w : 1.0f;
    return {r.x / w, r.y / w, r.z / w};
}

Matrix4x4 Matrix4x4::Transposed() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
    return r;
}

namespace {
// The 2x2 minors of the upper and lower halves, shared by the determinant and the inverse.
struct Minors {
    // b00 to b05 come from columns 0 and 1, b06 to b11 from columns 2 and 3. Inverse unpacks these
    // fields by position, so their order must stay as declared.
    float b00, b01, b02, b03, b04, b05, b06, b07, b08, b09, b10, b11;
    explicit Minors(const float* a)
        : b00(a[0] * a[5] - a[1] * a[4]),
          b01(a[0] * a[6] - a[2] * a[4]),
          b02(a[0] * a[7] - a[3] * a[4]),
          b03(a[1] * a[6] - a[2] * a[5]),
          b04(a[1] * a[7] - a[3] * a[5]),
          b05(a[2] * a[7] - a[3] * a[6]),
          b06(a[8] * a[13] - a[9] * a[12]),
          b07(a[8] * a[14] - a[10] * a[12]),
          b08(a[8] * a[15] - a[11] * a[12]),
          b09(a[9] * a[14] - a[10] * a[13]),
          b10(a[9] * a[15] - a[11] * a[13]),
          b11(a[10] * a[15] - a[11] * a[14]) {}
    float Determinant() const {
        // Expansion by complementary minors: each minor of the first two columns multiplies the
        // one from the other two columns that uses the remaining two rows, with alternating sign
        // by row pair.
        return b00 * b11 - b01 * b10 + b02 * b09 + b03 * b08 - b04 * b07 + b05 * b06;
    }
};
}  // namespace

float Matrix4x4::Determinant() const {
    return Minors(m).Determinant();
}

Matrix4x4 Matrix4x4::Inverse() const {
    const float* a = m;
    const Minors mi(a);
    const auto [b00, b01, b02, b03, b04, b05, b06, b07, b08, b09, b10, b11] = mi;
    const float det = mi.Determinant();
    // The self-comparison catches NaN. Only an exact zero counts as singular, so a nearly singular
    // matrix still gets an inverse, with very large entries.
    if (det == 0.0f || !(det == det)) return Zero();
    const float inv = 1.0f / det;
    Matrix4x4 r;
    float* o = r.m;
    // Adjugate divided by the determinant: each output is a signed 3x3 cofactor, already
    // transposed, built from three of the shared minors.
    o[0] = (a[5] * b11 - a[6] * b10 + a[7] * b09) * inv;
    o[1] = (a[2] * b10 - a[1] * b11 - a[3] * b09) * inv;
    o[2] = (a[13] * b05 - a[14] * b04 + a[15] * b03) * inv;
    o[3] = (a[10] * b04 - a[9] * b05 - a[11] * b03) * inv;
    o[4] = (a[6] * b08 - a[4] * b11 - a[7] * b07) * inv;
    o[5] = (a[0] * b11 - a[2] * b08 + a[3] * b07) * inv;
    o[6] = (a[14] * b02 - a[12] * b05 - a[15] * b01) * inv;
    o[7] = (a[8] * b05 - a[10] * b02 + a[11] * b01) * inv;
    o[8] = (a[4] * b10 - a[5] * b08 + a[7] * b06) * inv;
    o[9] = (a[1] * b08 - a[0] * b10 - a[3] * b06) * inv;
    o[10] = (a[12] * b04 - a[13] * b02 + a[15] * b00) * inv;
    o[11] = (a[9] * b02 - a[8] * b04 - a[11] * b00) * inv;
    o[12] = (a[5] * b07 - a[4] * b09 - a[6] * b06) * inv;
    o[13] = (a[0] * b09 - a[1] * b07 + a[2] * b06) * inv;
    o[14] = (a[13] * b01 - a[12] * b03 - a[14] * b00) * inv;
    o[15] = (a[8] * b03 - a[9] * b01 + a[10] * b00) * inv;
    return r;
}

// Exact comparison without tolerance: 0 equals -0, and a matrix holding NaN is not equal even to
// itself.
bool Matrix4x4::operator==(const Matrix4x4& o) const {
    for (int i = 0; i < 16; ++i)
        if (m[i] != o.m[i]) return false;
    return true;
}

}  // namespace eng
