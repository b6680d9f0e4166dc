/*
 * Keeps the list of live cameras and turns a camera's lens, pose and target rectangle into
 * matrices, points, rays and frustum planes. Nothing is cached: matrices and the pixel rectangle
 * are worked out on each call, so a moved transform or a resized target shows in the next result.
 * Points go from world to camera space, to clip space, to pixels; the way back inverts the
 * projection and cuts the line through the pixel at the wanted depth. Unless overridden, the
 * projection depends on the aspect, and that on the pixel rectangle.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace eng {
namespace {

// A local static is built on first use, so a camera constructed during static initialisation still
// finds the list ready.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> sCameras;
    return sCameras;
}

std::vector<Camera*>& CurrentStack() {
    static std::vector<Camera*> sStack;
    return sStack;
}

float SignOf(float v) {
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}

}  // namespace

Camera::Camera() {
    Registry().push_back(this);
}

Camera::~Camera() {
    std::erase(Registry(), this);
    // Both lists hold raw pointers, so the camera must leave them before its memory goes. Erasing
    // by value removes every entry, also when nested renders pushed the same camera twice.
    std::erase(CurrentStack(), this);
}

Camera* Camera::Main() {
    for (Camera* c : Registry())
        if (c->IsActiveAndEnabled() && c->GetGameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

Camera* Camera::Current() {
    return CurrentStack().empty() ? nullptr : CurrentStack().back();
}

// This is the live list itself, not a copy: creating or destroying a camera while looping over it
// invalidates the iterators.
const std::vector<Camera*>& Camera::All() {
    return Registry();
}

void Camera::PushCurrent(Camera* c) {
    CurrentStack().push_back(c);
}

void Camera::PopCurrent(Camera* c) {
    // A camera destroyed during its own render has already left the stack.
    if (!CurrentStack().empty() && CurrentStack().back() == c) CurrentStack().pop_back();
}

void Camera::SetFieldOfView(float degrees) {
    // The tangent of half the angle is zero at 0 degrees and unbounded at 180, so neither end is
    // reachable; 200 becomes 179.
    mFieldOfView = mathf::Clamp(degrees, 0.01f, 179.0f);
}

void Camera::SetNearClipPlane(float metres) {
    // Written as a negated comparison so that NaN is refused too; `metres <= 0` would let it
    // through.
    if (!(metres > 0.0f)) {
        log::Warning("render", "Camera near plane must be positive; kept");
        return;
    }
    mNear = metres;
}

void Camera::SetFarClipPlane(float metres) {
    if (!(metres > 0.0f)) {
        log::Warning("render", "Camera far plane must be positive; kept");
        return;
    }
    mFar = metres;
}

void Camera::SetAspect(float aspect) {
    if (!(aspect > 0.0f)) {
        log::Warning("render", "Camera aspect must be positive; kept");
        return;
    }
    mAspect = aspect;
    mAspectSet = true;
}

Vector2 Camera::TargetSize() const {
    if (mTarget) return {static_cast<float>(mTarget->Width()), static_cast<float>(mTarget->Height())};
    return {static_cast<float>(Renderer::ScreenWidth()), static_cast<float>(Renderer::ScreenHeight())};
}

Rect Camera::PixelRect() const {
    const Vector2 size = TargetSize();
    // The edges are clamped rather than the size, so a rectangle hanging over the target loses
    // just the part outside. With x 0.75 and width 0.5 on an 800 pixel target, the edges are 0.75
    // and 1, giving x 600 and width 200. A negative width ends as 0.
    const float x0 = mathf::Clamp01(mRect.x), y0 = mathf::Clamp01(mRect.y);
    const float x1 = mathf::Clamp01(mRect.x + mRect.width), y1 = mathf::Clamp01(mRect.y + mRect.height);
    return {x0 * size.x, y0 * size.y, mathf::Max(0.0f, x1 - x0) * size.x, mathf::Max(0.0f, y1 - y0) * size.y};
}

int Camera::PixelWidth() const {
    return mathf::RoundToInt(PixelRect().width);
}
int Camera::PixelHeight() const {
    return mathf::RoundToInt(PixelRect().height);
}

float Camera::Aspect() const {
    if (mAspectSet) return mAspect;
    // Uses the unrounded rectangle: the left half of a 1920 by 1080 target gives 960 / 1080, about
    // 0.89. An empty rectangle gives 1, which avoids a division by zero here and a zero aspect in
    // the projection.
    const Rect r = PixelRect();
    return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    if (mViewSet) return mView;
    // Inverse of the rigid pose: rotation transposed, translation brought back through it.
    const Transform& t = GetTransform();
    const Matrix4x4 r = Matrix4x4::Rotate(t.Rotation()).Transposed();
    // The position is rotated into camera axes before it is negated. An unrotated camera at z -10
    // gets +10 in the last column, so the world origin lies at depth 10.
    const Vector3 p = r.MultiplyVector(t.Position());
    Matrix4x4 m = r;
    m(0, 3) = -p.x;
    m(1, 3) = -p.y;
    m(2, 3) = -p.z;
    return m;
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4& m) {
    mView = m;
    mViewSet = true;
}

Matrix4x4 Camera::ProjectionMatrix() const {
    if (mProjectionSet) return mProjection;
    const float aspect = Aspect();
    // The size is half the height, so the aspect widens only x: size 5 at aspect 2 spans -10 to 10
    // across and -5 to 5 up.
    if (mOrthographic)
        return Matrix4x4::Ortho(-mOrthoSize * aspect, mOrthoSize * aspect, -mOrthoSize, mOrthoSize, mNear,
                                mFar);
    return Matrix4x4::Perspective(mFieldOfView, aspect, mNear, mFar);
}

void Camera::SetProjectionMatrix(const Matrix4x4& m) {
    mProjection = m;
    mProjectionSet = true;
}

Matrix4x4 Camera::CalculateObliqueMatrix(Vector4 plane) const {
    // New third row r2' = a C − r3: the near plane (r2' + r3 >= 0) becomes C >= 0. The far plane
    // (r3 − r2') is made to pass through the frustum corner q opposite the plane, so the depth
    // range stays as tight as it can: a = 2 (r3 · q) / (C · q).
    Matrix4x4 p = ProjectionMatrix();
    // A zero plane component picks the middle of that axis. For the plane (0, 0, 1, -2), which
    // keeps z >= 2, the corner is the centre of the far plane.
    const Vector4 corner(SignOf(plane.x), SignOf(plane.y), 1.0f, 1.0f);
    const Vector4 q = p.Inverse() * corner;
    const Vector4 r3 = p.GetRow(3);
    const float cq = Vector4::Dot(plane, q);
    if (mathf::Abs(cq) < 1e-12f) {
        log::Warning("render", "Oblique clip plane passes through the far corner; projection kept");
        return p;
    }
    // Scaling the plane by a positive factor scales cq alike and cancels in `plane * a`, so the
    // plane need not have unit length.
    const float a = 2.0f * Vector4::Dot(r3, q) / cq;
    p.SetRow(2, plane * a - r3);
    return p;
}

Vector3 Camera::ClipToScreen(Vector4 clip, float depth) const {
    // Points behind the camera still divide (mirrored), as callers expect from a projection.
    const float w = clip.w != 0.0f ? clip.w : 1e-7f;
    const Rect r = PixelRect();
    // Maps -1..1 onto the rectangle: x / w of 0.5 in a rectangle at 100, 800 wide, gives 0.75 *
    // 800 + 100 = 700.
    return {r.x + (clip.x / w * 0.5f + 0.5f) * r.width, r.y + (clip.y / w * 0.5f + 0.5f) * r.height, depth};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 c = WorldToCameraMatrix().MultiplyPoint3x4(world);
    // Passes the camera-space z, not the clip z, because ScreenToWorldPoint expects that depth
    // back. It is negative behind the camera.
    return ClipToScreen(ProjectionMatrix() * Vector4(c, 1.0f), c.z);
}

Vector3 Camera::CameraPointAt(float ndcX, float ndcY, float depth) const {
    // The camera-space line through this pixel, from near to far, cut at the wanted depth. It works
    // for perspective, orthographic and oblique projections alike.
    const Matrix4x4 inv = ProjectionMatrix().Inverse();
    const Vector4 a4 = inv * Vector4(ndcX, ndcY, -1.0f, 1.0f);
    const Vector4 b4 = inv * Vector4(ndcX, ndcY, 1.0f, 1.0f);
    const Vector3 a = a4.w != 0.0f ? a4.XYZ() / a4.w : a4.XYZ();
    const Vector3 b = b4.w != 0.0f ? b4.XYZ() / b4.w : b4.XYZ();
    if (mathf::Abs(b.z - a.z) < 1e-12f) return a;
    // Unclamped, so depths before the near plane or past the far one still give a point on the
    // line.
    return Vector3::LerpUnclamped(a, b, (depth - a.z) / (b.z - a.z));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Rect r = PixelRect();
    // Undoes the mapping in ClipToScreen: pixel 700 in a rectangle at 100, 800 wide, gives 0.5. An
    // empty rectangle falls back to the centre.
    const float nx = r.width > 0.0f ? (screen.x - r.x) / r.width * 2.0f - 1.0f : 0.0f;
    const float ny = r.height > 0.0f ? (screen.y - r.y) / r.height * 2.0f - 1.0f : 0.0f;
    return CameraToWorldMatrix().MultiplyPoint3x4(CameraPointAt(nx, ny, screen.z));
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    return ScreenToViewportPoint(WorldToScreenPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return CameraToWorldMatrix().MultiplyPoint3x4(
        CameraPointAt(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f, viewport.z));
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Rect r = PixelRect();
    return {r.width > 0.0f ? (screen.x - r.x) / r.width : 0.0f,
            r.height > 0.0f ? (screen.y - r.y) / r.height : 0.0f, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const Rect r = PixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    const Matrix4x4 inv = ProjectionMatrix().Inverse();
    const float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f;
    const Vector4 a4 = inv * Vector4(nx, ny, -1.0f, 1.0f);
    const Vector4 b4 = inv * Vector4(nx, ny, 1.0f, 1.0f);
    const Matrix4x4 toWorld = CameraToWorldMatrix();
    const Vector3 a = toWorld.MultiplyPoint3x4(a4.XYZ() / (a4.w != 0.0f ? a4.w : 1.0f));
    const Vector3 b = toWorld.MultiplyPoint3x4(b4.XYZ() / (b4.w != 0.0f ? b4.w : 1.0f));
    // The ray starts on the near plane, not at the camera's position, and viewport.z plays no
    // part.
    return Ray(a, b - a);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

FrustumPlanes Camera::CalculateFrustumPlanes() const {
    // The view matrix applies first, so the planes come out in world space, ready for world-space
    // boxes.
    return CalculateFrustumPlanes(ProjectionMatrix() * WorldToCameraMatrix());
}

FrustumPlanes Camera::CalculateFrustumPlanes(const Matrix4x4& m) {
    // Each plane is a sum or difference of the last row with another (clip −w <= x, y, z <= w).
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    const Vector4 eq[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    FrustumPlanes out;
    for (int i = 0; i < 6; ++i) {
        // The offset is divided by the normal's length as well, which makes plane distances true
        // lengths that TestPlanesAABB can compare with box extents. A row without a normal gets a
        // stand-by plane instead of a division by zero.
        const float len = eq[i].XYZ().Magnitude();
        out[static_cast<size_t>(i)] =
            len > 0.0f ? Plane(eq[i].XYZ() / len, eq[i].w / len) : Plane(Vector3::Up(), 0.0f);
    }
    return out;
}

bool Camera::TestPlanesAABB(const FrustumPlanes& planes, const Bounds& box) {
    for (const Plane& p : planes) {
        const Vector3 n = p.normal;
        // The box's half-size along the normal. With extents (1, 2, 3) and an upward normal it is
        // 2: a centre 1.5 behind the plane still crosses it, one 2.5 behind is out. A box beyond a
        // frustum corner but not wholly behind one plane still passes.
        const float reach = mathf::Abs(n.x) * box.extents.x + mathf::Abs(n.y) * box.extents.y +
                            mathf::Abs(n.z) * box.extents.z;
        if (p.GetDistanceToPoint(box.center) + reach < 0.0f) return false;
    }
    return true;
}

void Camera::Render() {
    Renderer* r = Renderer::Current();
    if (!r) {
        log::Warning("render", "Camera render without a renderer; skipped");
        return;
    }
    r->RenderCamera(*this);
}

}  // namespace eng
