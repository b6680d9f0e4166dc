#pragma once
// A camera: its lens, what it clears to, which layers it sees and where it draws (the screen or a
// render texture), with the conversions between world, viewport and screen.
//
// Conventions: camera space is the camera object's local frame without scale (+z forward, +y up,
// left-handed). Screen points are pixels of the render target with y up from the bottom and z the
// camera-space depth in metres. Viewport points run 0..1 across the camera's own rectangle.
#include <array>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene/Component.h"

namespace eng {

class RenderTexture;
class Material;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
enum class DepthTextureMode { None, Depth };

// Frustum planes in the order left, right, bottom, top, near, far; normals point inward.
using FrustumPlanes = std::array<Plane, 6>;

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    // The first active, enabled camera on an object tagged "MainCamera"; null when none.
    static Camera* Main();
    // The camera being rendered (innermost when renders nest); null outside rendering.
    static Camera* Current();
    // Every live camera, in creation order.
    static const std::vector<Camera*>& All();

    // --- Lens ---------------------------------------------------------------------------------
    float FieldOfView() const { return mFieldOfView; }  // vertical, degrees
    void SetFieldOfView(float degrees);
    float NearClipPlane() const { return mNear; }  // metres
    float FarClipPlane() const { return mFar; }    // metres
    void SetNearClipPlane(float metres);
    void SetFarClipPlane(float metres);
    bool Orthographic() const { return mOrthographic; }
    void SetOrthographic(bool o) { mOrthographic = o; }
    float OrthographicSize() const { return mOrthoSize; }  // half the view height, metres
    void SetOrthographicSize(float metres) { mOrthoSize = metres; }
    // Width over height of the pixel rectangle unless set.
    float Aspect() const;
    void SetAspect(float aspect);
    void ResetAspect() { mAspectSet = false; }

    // --- Clearing and order -------------------------------------------------------------------
    CameraClearFlags ClearFlags() const { return mClearFlags; }
    void SetClearFlags(CameraClearFlags f) { mClearFlags = f; }
    Color BackgroundColor() const { return mBackground; }
    void SetBackgroundColor(Color c) { mBackground = c; }
    // Cameras draw in ascending depth; equal depths in creation order.
    float Depth() const { return mDepth; }
    void SetDepth(float d) { mDepth = d; }
    // Bit n set: objects on layer n are drawn. -1 is every layer.
    int CullingMask() const { return mCullingMask; }
    void SetCullingMask(int mask) { mCullingMask = mask; }
    bool SeesLayer(int layer) const {
        return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mCullingMask) >> layer) & 1u) != 0;
    }

    // --- Target -------------------------------------------------------------------------------
    // Normalised rectangle of the target (0..1) the camera draws into; clamped to the target.
    Rect ViewportRect() const { return mRect; }
    void SetViewportRect(Rect r) { mRect = r; }
    // The rectangle in target pixels.
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    // Null draws to the screen.
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return mTarget; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> t) { mTarget = std::move(t); }
    // Depth makes the camera keep its depth buffer as _CameraDepthTexture for the shaders that read it.
    DepthTextureMode GetDepthTextureMode() const { return mDepthMode; }
    void SetDepthTextureMode(DepthTextureMode m) { mDepthMode = m; }

    // --- Matrices -----------------------------------------------------------------------------
    // World to camera space; follows the transform unless set (then it stays until reset).
    Matrix4x4 WorldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const Matrix4x4& m);
    void ResetWorldToCameraMatrix() { mViewSet = false; }
    Matrix4x4 CameraToWorldMatrix() const { return WorldToCameraMatrix().Inverse(); }
    // Camera space to clip space (z from −w at the near plane to +w at the far one); follows the
    // lens unless set.
    Matrix4x4 ProjectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& m);
    void ResetProjectionMatrix() { mProjectionSet = false; }
    // The projection with its near plane replaced by `clipPlane` (camera space: a, b, c, d with
    // a x + b y + c z + d >= 0 on the side that stays), the far corners kept.
    Matrix4x4 CalculateObliqueMatrix(Vector4 clipPlane) const;

    // --- Conversions --------------------------------------------------------------------------
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // z of `screen` is the camera-space depth (metres) of the point wanted.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the point.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    // --- Frustum ------------------------------------------------------------------------------
    FrustumPlanes CalculateFrustumPlanes() const;
    static FrustumPlanes CalculateFrustumPlanes(const Matrix4x4& worldToClip);
    // True when the box is inside or crosses every plane (it may be drawn).
    static bool TestPlanesAABB(const FrustumPlanes& planes, const Bounds& box);

    // --- Rendering ----------------------------------------------------------------------------
    // Renders now into the target, also when the camera is disabled (reflections, on demand).
    // Allowed from inside another camera's OnWillRender.
    void Render();

private:
    friend class Renderer;
    static void PushCurrent(Camera* c);
    static void PopCurrent(Camera* c);
    Vector2 TargetSize() const;
    Vector3 ClipToScreen(Vector4 clip, float depth) const;
    Vector3 CameraPointAt(float ndcX, float ndcY, float depth) const;

    float mFieldOfView = 60.0f;  // degrees
    float mNear = 0.3f;          // metres
    float mFar = 1000.0f;        // metres
    bool mOrthographic = false;
    float mOrthoSize = 5.0f;  // metres
    float mAspect = 1.0f;
    bool mAspectSet = false;
    CameraClearFlags mClearFlags = CameraClearFlags::Skybox;
    Color mBackground{0.19f, 0.3f, 0.47f, 1.0f};
    float mDepth = 0.0f;
    int mCullingMask = -1;
    Rect mRect{0, 0, 1, 1};
    std::shared_ptr<RenderTexture> mTarget;
    DepthTextureMode mDepthMode = DepthTextureMode::None;
    Matrix4x4 mView;
    bool mViewSet = false;
    Matrix4x4 mProjection;
    bool mProjectionSet = false;
};

// The sky a camera draws when it clears to the sky box (on the camera's object).
class Skybox final : public Component {
public:
    const std::shared_ptr<Material>& GetMaterial() const { return mMaterial; }
    void SetMaterial(std::shared_ptr<Material> m) { mMaterial = std::move(m); }

private:
    std::shared_ptr<Material> mMaterial;
};

}  // namespace eng
