#include <cmath>

#include "QVAMarkerScene.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/QVA/QVAOffscreenMarker2D.h"
#include "game/QVA/QVAOffscreenMarker3D.h"

using eng::Vector3;

namespace {

// At depth 10 the view spans y ±10 and, on an 800 x 600 screen, x ±40/3.
class QVAOffscreenMarker2DTest : public QVAMarkerScene {
protected:
    QVAOffscreenMarker2D* MakeMarker(eng::Transform* target) {
        eng::GameObject* obj = Make("Marker2D");
        auto* marker = obj->AddComponent<QVAOffscreenMarker2D>();
        eng::GameObject* groupObj = Make("ArrowGroup");
        groupObj->AddComponent<eng::CanvasGroup>();
        group = groupObj->AddComponent<QVACanvasGroup>();
        arrow = Make("Arrow", &groupObj->GetTransform());
        marker->pCanvasGroup = group;
        marker->pMarker = arrow;
        marker->SetOrigin(rider);
        marker->SetTarget(target);
        marker->ShowMarker(true);
        return marker;
    }
    eng::Vector3 ArrowPosition() const { return group->GetTransform().Position(); }
    float ArrowAngle() const { return arrow->GetTransform().EulerAngles().z; }

    eng::Transform* rider = Point("Rider", {0.0f, 0.0f, 10.0f});  // the middle of the screen
    QVACanvasGroup* group = nullptr;
    eng::GameObject* arrow = nullptr;
};

TEST_F(QVAOffscreenMarker2DTest, ArrowSitsSixteenPixelsInsideTheEdgeOnTheLineToTheTarget) {
    struct Case {
        const char* what;
        Vector3 target;
        Vector3 arrow;  // px
        float angle;    // degrees, read back in 0..360
    } cases[] = {
        // Straight right: the right edge at the rider's height, turned to point right.
        {"right", {50, 0, 10}, {784, 300, 0}, 180.0f},
        {"left", {-50, 0, 10}, {16, 300, 0}, 0.0f},
        // Up and left with a steep line: the line crosses the top at x = 400 - 284 / 3.
        {"up-left, steep", {-20, 60, 10}, {400.0f - 284.0f / 3.0f, 584, 0}, 360.0f - 71.56505f},
        // Down and right, shallow: reaches the right side first, 384 px along, 96 px down.
        {"down-right, shallow", {80, -20, 10}, {784, 300.0f - 96.0f, 0}, 180.0f - 14.036243f},
    };
    for (const Case& c : cases) {
        QVAOffscreenMarker2D* marker = MakeMarker(Target(c.target));
        Step(1);
        ExpectNear(ArrowPosition(), c.arrow, 0.05f, c.what);
        EXPECT_NEAR(ArrowAngle(), c.angle, 0.01f) << c.what;
        EXPECT_TRUE(group->IsShowing()) << c.what;
        scene.DestroyImmediate(&marker->GetGameObject());
        scene.DestroyImmediate(&group->GetGameObject());
    }
}

TEST_F(QVAOffscreenMarker2DTest, ArrowFadesOutWhenTheTargetComesOnScreenOrTheMarkerIsOff) {
    eng::Transform* target = Target({50, 0, 10});
    QVAOffscreenMarker2D* marker = MakeMarker(target);
    Step(40);
    EXPECT_TRUE(group->IsShowing());
    EXPECT_FALSE(group->IsFading());
    target->SetPosition({5, 0, 10});
    Step(1);
    EXPECT_FALSE(group->IsShowing());
    EXPECT_TRUE(group->IsFading());  // a fade, not a cut
    Step(40);
    EXPECT_FALSE(group->GetGameObject().IsActiveSelf());

    target->SetPosition({50, 0, 10});
    Step(40);
    EXPECT_TRUE(group->IsShowing());
    marker->ShowMarker(false);
    Step(1);
    EXPECT_FALSE(group->IsShowing());
}

TEST_F(QVAOffscreenMarker2DTest, ATargetWithoutAColliderIsRefused) {
    eng::LogCapture log;
    QVAOffscreenMarker2D* marker = MakeMarker(Point("Bare", {50, 0, 10}));
    EXPECT_TRUE(log.Contains("Offscreen marker target needs a collider", eng::LogLevel::Error));
    EXPECT_FALSE(marker->IsMarkerEnabled());
    Step(40);
    EXPECT_FALSE(group->IsShowing());
}

class QVAOffscreenMarker3DTest : public QVAMarkerScene {
protected:
    QVAOffscreenMarker3D* MakeMarker(bool frustum) {
        eng::GameObject* obj = Make("Marker3D");
        scene.BeginBuild();
        auto* marker = obj->AddComponent<QVAOffscreenMarker3D>();
        marker->pUseCameraFrustrum = frustum;
        marker->pPivot = MakePivot(&obj->GetTransform());
        scene.EndBuild();
        return marker;
    }
    QVAOffscreenMarker3D* Aim(QVAOffscreenMarker3D* marker, Vector3 target,
                              Vector3 origin = Vector3::Zero()) {
        originT = Point("Rider", origin);
        marker->SetOrigin(originT);
        targetT = Target(target);
        marker->SetTarget(targetT);
        marker->ShowMarker(true);
        return marker;
    }
    Vector3 Pointer(const QVAOffscreenMarker3D* m) const { return m->GetTransform().Position(); }
    float Scale(const QVAOffscreenMarker3D* m) const { return m->GetTransform().LocalScale().x; }

    eng::Transform* originT = nullptr;
    eng::Transform* targetT = nullptr;
};

TEST_F(QVAOffscreenMarker3DTest, NearestDistanceAndSmallestScaleFollowTheScreenShape) {
    struct Case {
        int width, height;
        float distance, scale;
    } cases[] = {
        {1330, 1000, 8.0f, 0.8f},
        {1800, 1000, 3.75f, 0.66f},
        {1565, 1000, 5.875f, 0.73f},
        {1000, 1000, 10.984f, 0.898f},  // narrower than 1.33: extrapolated, not clamped
    };
    for (const Case& c : cases) {
        SetScreen(c.width, c.height);
        QVAOffscreenMarker3D* marker = MakeMarker(true);
        marker->SetOrigin(Point("Rider", Vector3::Zero()));
        EXPECT_NEAR(marker->MarkerDistanceMin(), c.distance, 2e-3f) << c.width;
        EXPECT_NEAR(marker->MarkerScaleMin(), c.scale, 2e-3f) << c.width;
    }
}

TEST_F(QVAOffscreenMarker3DTest, FrustumMethodScalesByTheCameraDistanceOfThePoint) {
    // Targets on screen straight ahead, kept up: the pointer goes toward the target itself.
    struct Case {
        int width;
        float targetZ, scale, pointerZ;
    } cases[] = {
        {1330, 6.0f, 0.8f, 6.0f},       // at or below 8 m: the smallest scale
        {1330, 8.0f, 1.0f, 8.0f},       // at 8 m: the largest
        {1330, 20.0f, 1.0f, 8.0f},      // distance capped at 8 m
        {1800, 5.875f, 0.83f, 5.875f},  // half-way between 3.75 and 8
    };
    for (const Case& c : cases) {
        SetScreen(c.width, 1000);
        QVAOffscreenMarker3D* marker = Aim(MakeMarker(true), {0, 0, c.targetZ});
        marker->ShowWhenTargetOnScreen(true);
        Step(1);
        EXPECT_NEAR(Scale(marker), c.scale, 1e-4f) << c.width << " " << c.targetZ;
        ExpectNear(Pointer(marker), {0, 0, c.pointerZ}, 1e-4f);
        EXPECT_TRUE(marker->pPivot->IsShowing());
        scene.DestroyImmediate(&marker->GetGameObject());
    }
}

TEST_F(QVAOffscreenMarker3DTest, FrustumMethodPointsAtWhereTheLineLeavesTheView) {
    SetScreen(800, 600);
    // From the rider in the middle at depth 10 toward a target far to the right: the line leaves the
    // view at x = 40/3, more than 8 m away, so the pointer stands 8 m to the right, looking right.
    QVAOffscreenMarker3D* marker = Aim(MakeMarker(true), {50, 0, 10}, {0, 0, 10});
    Step(1);
    ExpectNear(Pointer(marker), {8, 0, 10}, 1e-4f);
    ExpectNear(marker->GetTransform().Forward(), {1, 0, 0}, 1e-5f);
    EXPECT_FLOAT_EQ(Scale(marker), 1.0f);  // the crossing is 16.7 m from the camera
    EXPECT_TRUE(pivotRenderer->IsEnabled());

    targetT->SetPosition({5, 0, 10});  // on screen, not kept up: fades down
    Step(1);
    EXPECT_FALSE(marker->pPivot->IsShowing() && !marker->pPivot->IsFading());
    Step(80);
    EXPECT_FALSE(marker->pPivot->IsShowing());
    EXPECT_FALSE(pivotRenderer->IsEnabled());
}

TEST_F(QVAOffscreenMarker3DTest, ViewDirectionMethodBlendsByTheAngleFromForward) {
    struct Case {
        int width;
        float angle;  // degrees between +z and the line to the target
        float scale, distance;
    } cases[] = {
        {1330, 180.0f, 0.8f, 8.0f},    {1330, 130.5f, 0.9f, 8.0f},   {1330, 150.0f, 0.8f, 8.0f},
        {1800, 130.5f, 0.83f, 5.875f}, {1800, 170.0f, 0.66f, 3.75f}, {1800, 111.0f, 1.0f, 8.0f},
    };
    for (const Case& c : cases) {
        SetScreen(c.width, 1000);
        const float r = c.angle * eng::mathf::cDeg2Rad;
        const Vector3 dir(std::sin(r), 0.0f, std::cos(r));  // behind the camera: off screen
        QVAOffscreenMarker3D* marker = Aim(MakeMarker(false), dir * 30.0f);
        Step(1);
        EXPECT_NEAR(Scale(marker), c.scale, 1e-4f) << c.width << " " << c.angle;
        ExpectNear(Pointer(marker), dir * c.distance, 1e-3f);
        scene.DestroyImmediate(&marker->GetGameObject());
    }
}

TEST_F(QVAOffscreenMarker3DTest, HidingFadesThePointerWhereItStands) {
    SetScreen(1330, 1000);
    QVAOffscreenMarker3D* marker = Aim(MakeMarker(false), {0, 0, -30});
    Step(60);
    EXPECT_NEAR(PivotOpacity(), 0.425f, 1e-5f);
    marker->ShowMarker(false);
    EXPECT_TRUE(marker->pPivot->IsFading());
    originT->SetPosition({0, 0, 2});
    Step(1);
    ExpectNear(Pointer(marker), {0, 0, -6}, 1e-4f);  // still placed while fading
    Step(60);
    EXPECT_FALSE(pivotRenderer->IsEnabled());
    originT->SetPosition({0, 0, 4});
    Step(1);
    ExpectNear(Pointer(marker), {0, 0, -6}, 1e-4f);  // faded out: left alone
}

TEST_F(QVAOffscreenMarker3DTest, ClampedHeightAndBob) {
    SetScreen(1330, 1000);
    QVAOffscreenMarker3D* marker = MakeMarker(false);
    marker->pClampY = true;
    marker->pAnimatePointer = true;
    Aim(marker, {0, 0, -30}, {0, 1.5f, 0});
    originT->SetPosition({0, 4.0f, 0});  // the height was taken when the origin was set
    // Bob: 4 s period, 2 m travel; after 1 s the pivot is 1 m back along the pointer, after 2 s 2 m.
    Step(60);
    EXPECT_NEAR(Pointer(marker).y, 1.5f, 1e-5f);
    EXPECT_NEAR(marker->pPivot->GetTransform().LocalPosition().z, -1.0f, 1e-3f);
    Step(60);
    EXPECT_NEAR(marker->pPivot->GetTransform().LocalPosition().z, -2.0f, 1e-3f);
    Step(120);
    EXPECT_NEAR(marker->pPivot->GetTransform().LocalPosition().z, 0.0f, 1e-3f);
}

TEST_F(QVAOffscreenMarker3DTest, ShowingNeedsATargetAndAnOrigin) {
    QVAOffscreenMarker3D* marker = MakeMarker(false);
    marker->ShowMarker(true);
    EXPECT_FALSE(marker->IsMarkerEnabled());
    marker->SetOrigin(Point("Rider", Vector3::Zero()));
    marker->ShowMarker(true);
    EXPECT_FALSE(marker->IsMarkerEnabled());
    eng::Transform* target = Target({0, 0, -30});
    marker->SetTarget(target);
    marker->ShowMarker(true);
    EXPECT_TRUE(marker->IsMarkerEnabled());
    Step(10);
    scene.DestroyImmediate(&target->GetGameObject());  // gone mid-show: no crash, nothing placed
    Step(10);
}

}  // namespace
