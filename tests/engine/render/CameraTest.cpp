// Camera conversions, frustum planes and the oblique projection, on the null renderer.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        obj = scene.CreateObject("Cam");
        cam = obj->AddComponent<Camera>();
        cam->SetFieldOfView(90);  // tan(45°) = 1: edges at |y| = z
        cam->SetNearClipPlane(1);
        cam->SetFarClipPlane(100);
    }
    Scene scene;
    std::unique_ptr<Renderer> renderer = Renderer::CreateNull(800, 600);  // aspect 4/3
    GameObject* obj = nullptr;
    Camera* cam = nullptr;
};

TEST_F(CameraTest, PointsOnTheFrustumEdgesLandOnTheScreenEdges) {
    // Camera at the origin looking down +z: at depth 10 the view spans y ±10 and x ±40/3.
    struct Case {
        Vector3 world;
        Vector3 screen;
    } cases[] = {
        {{0, 0, 10}, {400, 300, 10}},           {{0, 10, 10}, {400, 600, 10}},
        {{0, -10, 10}, {400, 0, 10}},           {{40.0f / 3.0f, 0, 10}, {800, 300, 10}},
        {{-40.0f / 3.0f, -10, 10}, {0, 0, 10}}, {{0, 2.5f, 5}, {400, 450, 5}},
    };
    for (const Case& c : cases) {
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 1e-3f);
        const Vector3 vp = cam->WorldToViewportPoint(c.world);
        ExpectNear(vp, {c.screen.x / 800.0f, c.screen.y / 600.0f, c.screen.z}, 1e-5f);
    }
}

TEST_F(CameraTest, WorldToScreenAndBackAcrossLensesAndPoses) {
    struct Config {
        Vector3 position;
        Vector3 euler;
        bool ortho;
        Rect viewport;
    } configs[] = {
        {{0, 0, 0}, {0, 0, 0}, false, {0, 0, 1, 1}},
        {{3, 7, -20}, {25, -40, 10}, false, {0, 0, 1, 1}},
        {{-5, 2, 8}, {10, 200, 0}, true, {0, 0, 1, 1}},
        {{1, 1, 1}, {-30, 75, 5}, false, {0.5f, 0.25f, 0.5f, 0.5f}},
    };
    const Vector3 local[] = {{0, 0, 5}, {2, -1, 30}, {-6, 4, 80}, {0.3f, 0.2f, 1.5f}};
    for (const Config& cfg : configs) {
        obj->GetTransform().SetPosition(cfg.position);
        obj->GetTransform().SetEulerAngles(cfg.euler);
        cam->SetOrthographic(cfg.ortho);
        cam->SetOrthographicSize(8);
        cam->SetViewportRect(cfg.viewport);
        for (Vector3 l : local) {
            const Vector3 world = obj->GetTransform().TransformPoint(l);
            const Vector3 s = cam->WorldToScreenPoint(world);
            EXPECT_NEAR(s.z, l.z, 1e-3f);  // depth is the camera-space z
            ExpectNear(cam->ScreenToWorldPoint(s), world, 2e-3f);
            ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(world)), world, 2e-3f);
            ExpectNear(cam->ViewportToScreenPoint(cam->ScreenToViewportPoint(s)), s, 1e-3f);
            // The ray through the pixel passes through the point.
            const Ray ray = cam->ScreenPointToRay(s);
            const Vector3 toPoint = world - ray.origin;
            const Vector3 offRay = toPoint - ray.direction * Vector3::Dot(toPoint, ray.direction);
            EXPECT_LT(offRay.Magnitude(), 2e-3f);
            EXPECT_NEAR(cam->WorldToCameraMatrix().MultiplyPoint3x4(ray.origin).z, cam->NearClipPlane(),
                        1e-3f);
        }
    }
}

TEST_F(CameraTest, ViewportRectAndTargetTextureSetThePixelRectAndAspect) {
    cam->SetViewportRect({0.5f, 0, 0.5f, 1});
    EXPECT_EQ(cam->PixelRect(), Rect(400, 0, 400, 600));
    EXPECT_FLOAT_EQ(cam->Aspect(), 400.0f / 600.0f);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {600, 300, 10}, 1e-3f);

    cam->SetViewportRect({0, 0, 1, 1});
    cam->SetTargetTexture(std::make_shared<RenderTexture>(256, 128));
    EXPECT_EQ(cam->PixelWidth(), 256);
    EXPECT_EQ(cam->PixelHeight(), 128);
    EXPECT_FLOAT_EQ(cam->Aspect(), 2.0f);
    ExpectNear(cam->WorldToScreenPoint({0, 10, 10}), {128, 128, 10}, 1e-3f);

    cam->SetAspect(1.0f);
    EXPECT_FLOAT_EQ(cam->Aspect(), 1.0f);
    cam->ResetAspect();
    EXPECT_FLOAT_EQ(cam->Aspect(), 2.0f);

    // A rectangle outside the target is clamped to nothing; conversions stay finite.
    cam->SetViewportRect({1.5f, 0, 1, 1});
    EXPECT_EQ(cam->PixelWidth(), 0);
    EXPECT_FLOAT_EQ(cam->Aspect(), 1.0f);
    const Vector3 p = cam->ScreenToWorldPoint({10, 10, 5});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

TEST_F(CameraTest, OrthographicViewSpansItsSize) {
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5);  // half height 5, half width 20/3
    ExpectNear(cam->WorldToScreenPoint({20.0f / 3.0f, 5, 42}), {800, 600, 42}, 1e-3f);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 99}), {400, 300, 99}, 1e-3f);
}

TEST_F(CameraTest, SetMatricesOverrideTheTransformUntilReset) {
    obj->GetTransform().SetPosition({0, 0, -10});
    const Matrix4x4 fromTransform = cam->WorldToCameraMatrix();
    ExpectNear(fromTransform.MultiplyPoint3x4({0, 0, 0}), {0, 0, 10}, 1e-5f);

    const Matrix4x4 custom = Matrix4x4::Translate({0, -2, 0});
    cam->SetWorldToCameraMatrix(custom);
    obj->GetTransform().SetPosition({50, 50, 50});  // ignored while the matrix is set
    EXPECT_EQ(cam->WorldToCameraMatrix(), custom);
    ExpectNear(cam->WorldToScreenPoint({0, 2, 10}), {400, 300, 10}, 1e-3f);
    cam->ResetWorldToCameraMatrix();
    ExpectNear(cam->WorldToCameraMatrix().MultiplyPoint3x4({50, 50, 60}), {0, 0, 10}, 1e-4f);

    const Matrix4x4 proj = Matrix4x4::Perspective(30, 1, 0.5f, 10);
    cam->SetProjectionMatrix(proj);
    cam->SetFieldOfView(120);  // the lens no longer decides
    EXPECT_EQ(cam->ProjectionMatrix(), proj);
    cam->ResetProjectionMatrix();
    EXPECT_EQ(cam->ProjectionMatrix(), Matrix4x4::Perspective(120, 800.0f / 600.0f, 1, 100));
}

TEST_F(CameraTest, FrustumPlanesComeInOrderAndFaceInward) {
    const FrustumPlanes planes = cam->CalculateFrustumPlanes();
    // Near and far are exact; a point inside is on the positive side of all six.
    ExpectNear(planes[4].normal, {0, 0, 1}, 1e-5f);
    EXPECT_NEAR(planes[4].distance, -1.0f, 1e-4f);
    ExpectNear(planes[5].normal, {0, 0, -1}, 1e-5f);
    EXPECT_NEAR(planes[5].distance, 100.0f, 1e-2f);
    for (const Plane& p : planes) EXPECT_GT(p.GetDistanceToPoint({0, 0, 50}), 0.0f);
    // Just outside each side at depth 10 (half extents 40/3 by 10): only that plane is negative.
    const Vector3 outside[6] = {{-13.5f, 0, 10}, {13.5f, 0, 10}, {0, -10.2f, 10},
                                {0, 10.2f, 10},  {0, 0, 0.9f},   {0, 0, 100.5f}};
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            EXPECT_EQ(planes[static_cast<size_t>(j)].GetDistanceToPoint(outside[i]) < 0.0f, i == j)
                << "point " << i << " plane " << j;
}

TEST_F(CameraTest, BoxTestAgainstTheFrustum) {
    const FrustumPlanes planes = cam->CalculateFrustumPlanes();
    struct Case {
        Bounds box;
        bool visible;
    } cases[] = {
        {Bounds({0, 0, 20}, {1, 1, 1}), true},
        {Bounds({0, 0, -5}, {1, 1, 1}), false},      // behind the camera
        {Bounds({0, 0, 150}, {1, 1, 1}), false},     // beyond the far plane
        {Bounds({0, 0, 100}, {1, 1, 1}), true},      // straddles the far plane
        {Bounds({-14, 0, 10}, {2, 2, 2}), true},     // straddles the left plane
        {Bounds({-16, 0, 10}, {2, 2, 2}), false},    // just outside the left plane
        {Bounds({0, 13, 10}, {2, 2, 2}), false},     // above the top plane
        {Bounds({0, 0, 0}, {500, 500, 500}), true},  // swallows the camera
    };
    for (const Case& c : cases)
        EXPECT_EQ(Camera::TestPlanesAABB(planes, c.box), c.visible)
            << c.box.center.x << "," << c.box.center.z;
}

TEST_F(CameraTest, ObliqueProjectionMovesTheNearPlaneOntoTheClipPlane) {
    // Keep y > -1 + 0.2 x (camera space): plane (−0.2, 1, 0, 1) before normalising.
    const Vector3 n = Vector3(-0.2f, 1, 0).Normalized();
    const float d = 1.0f / Vector3(-0.2f, 1, 0).Magnitude();
    const Vector4 plane(n, d);
    const Matrix4x4 p = cam->ProjectionMatrix();
    const Matrix4x4 o = cam->CalculateObliqueMatrix(plane);
    for (int r : {0, 1, 3}) EXPECT_EQ(o.GetRow(r), p.GetRow(r)) << "row " << r;

    auto ndcZ = [&](Vector3 v) {
        const Vector4 c = o * Vector4(v, 1);
        return c.z / c.w;
    };
    // On the plane: the new near plane. On its kept side: inside the depth range. Beyond: clipped.
    EXPECT_NEAR(ndcZ({0, -1, 5}), -1.0f, 1e-4f);
    EXPECT_NEAR(ndcZ({5, 0, 20}), -1.0f, 1e-4f);
    for (Vector3 kept : {Vector3(0, 0, 5), Vector3(3, 4, 50), Vector3(-2, 1, 90)}) {
        EXPECT_GT(ndcZ(kept), -1.0f);
        EXPECT_LE(ndcZ(kept), 1.0f + 1e-4f);
    }
    for (Vector3 gone : {Vector3(0, -1.5f, 5), Vector3(-3, -3, 40)}) EXPECT_LT(ndcZ(gone), -1.0f);
    // The far corner across from the plane stays on the far plane.
    const Vector4 q = p.Inverse() * Vector4(-1, 1, 1, 1);
    const Vector4 cq = o * q;
    EXPECT_NEAR(cq.z / cq.w, 1.0f, 1e-3f);
}

TEST_F(CameraTest, ObliqueReflectionCameraDropsWhatIsBelowTheWater) {
    // The sea's reflection: mirror the view in the water plane y = 0 and cut at the plane, so that
    // only what is above the water shows in the mirrored image.
    obj->GetTransform().SetPosition({0, 4, -10});
    obj->GetTransform().SetEulerAngles({15, 0, 0});
    const Vector3 n = Vector3::Up(), p = Vector3::Zero();
    Matrix4x4 r;
    r(1, 1) = -1.0f;  // I − 2 n nᵀ for n = +y, d = 0
    GameObject* reflObj = scene.CreateObject("Refl");
    Camera* refl = reflObj->AddComponent<Camera>();
    refl->SetWorldToCameraMatrix(cam->WorldToCameraMatrix() * r);
    const Matrix4x4 view = refl->WorldToCameraMatrix();
    const Vector3 cp = view.MultiplyPoint3x4(p);
    const Vector3 cn = view.MultiplyVector(n).Normalized();
    refl->SetProjectionMatrix(cam->CalculateObliqueMatrix(Vector4(cn, -Vector3::Dot(cp, cn))));
    const Matrix4x4 clip = refl->ProjectionMatrix() * view;
    auto drawn = [&](Vector3 world) {
        const Vector4 c = clip * Vector4(world, 1);
        return c.z >= -c.w && c.z <= c.w;
    };
    EXPECT_TRUE(drawn({0, 2, 10}));  // above the water: seen mirrored
    EXPECT_TRUE(drawn({-3, 0.5f, 30}));
    EXPECT_FALSE(drawn({0, -1, 10}));  // under the water: cut away
    EXPECT_FALSE(drawn({2, -0.3f, 25}));
}

TEST_F(CameraTest, MainAndCurrentCameras) {
    EXPECT_EQ(Camera::Main(), nullptr);
    obj->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), cam);
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::Current(), nullptr);
}

TEST_F(CameraTest, BadLensValuesAreRefused) {
    LogCapture log;
    cam->SetNearClipPlane(0);
    cam->SetFarClipPlane(-5);
    cam->SetAspect(0);
    EXPECT_FLOAT_EQ(cam->NearClipPlane(), 1.0f);
    EXPECT_FLOAT_EQ(cam->FarClipPlane(), 100.0f);
    EXPECT_FLOAT_EQ(cam->Aspect(), 800.0f / 600.0f);
    EXPECT_EQ(log.Count("must be positive"), 3);
    cam->SetFieldOfView(500);
    EXPECT_FLOAT_EQ(cam->FieldOfView(), 179.0f);
}

}  // namespace
