// The action camera: where it stands from its two adjusted anchors, its floor above the sea, and the
// background colour chosen by the weather only for values the colour table has.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Cameras/KiteCam.h"

namespace {

using eng::Vector3;

class KiteCamTest : public ::testing::Test {
protected:
    void SetUp() override {
        nearAnchor = scene.CreateObject("Rider");
        farAnchor = scene.CreateObject("Kite");
        eng::GameObject* obj = scene.CreateObject("Kite Camera");
        camera = obj->AddComponent<eng::Camera>();
        cam = obj->AddComponent<KiteCam>();
        cam->pNearPoint = nearAnchor;
        cam->pFarPoint = farAnchor;
        cam->pNearFarDistance = 5.0f;
    }
    eng::Scene scene;
    eng::GameObject* nearAnchor = nullptr;
    eng::GameObject* farAnchor = nullptr;
    eng::Camera* camera = nullptr;
    KiteCam* cam = nullptr;
};

TEST_F(KiteCamTest, StandsOffTowardTheFarPointAboveTheSeaLookingAtTheNearPoint) {
    struct Case {
        const char* what;
        float nearYaw;  // degrees
        Vector3 nearAt, nearAdjust, farAt, farAdjust;
        Vector3 wantPosition;  // where the camera stands
        Vector3 wantLookAt;    // the adjusted near point
    };
    const Case cases[] = {
        // Turned 90 degrees, the anchor's right is -z and its forward +x: (1, 2, 3) in its axes is
        // (3, 2, -1) in the world, so N = (3, 3, -1). F - N = (6, 8, 0): 5 m along it is (3, 4, 0).
        {"adjusted anchors", 90.0f, {0, 1, 0}, {1, 2, 3}, {9, 9, -1}, {0, 2, 0}, {6, 7, -1}, {3, 3, -1}},
        // The rider on the water, the kite's anchor under it: 5 m toward it is (4, -3, 0), held at the
        // 1 m floor, tilted down to the rider.
        {"far anchor under water", 0.0f, {0, 0, 0}, {0, 0, 0}, {8, -6, 0}, {0, 0, 0}, {4, 1, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nearAnchor->GetTransform().SetPositionAndRotation(c.nearAt,
                                                          eng::Quaternion::Euler({0, c.nearYaw, 0}));
        farAnchor->GetTransform().SetPosition(c.farAt);
        cam->pNearPointAdjustment = c.nearAdjust;
        cam->pFarPointAdjustment = c.farAdjust;
        cam->UpdateKiteCam();
        const eng::Transform& t = cam->GetTransform();
        EXPECT_NEAR((t.Position() - c.wantPosition).Magnitude(), 0.0f, 1e-4f);
        const Vector3 toTarget = (c.wantLookAt - c.wantPosition).Normalized();
        EXPECT_NEAR((t.Forward() - toTarget).Magnitude(), 0.0f, 1e-4f);
        EXPECT_NEAR(t.Right().y, 0.0f, 1e-4f);  // the world's up stays up: no roll
        EXPECT_GT(t.Up().y, 0.0f);
    }
}

TEST_F(KiteCamTest, WeatherPicksTheBackgroundOnlyInsideTheTable) {
    cam->pWeatherTimeBackgroundColors = {eng::Color{0.1f, 0, 0, 1}, eng::Color{0.2f, 0, 0, 1},
                                         eng::Color{0.3f, 0, 0, 1}, eng::Color{0.4f, 0, 0, 1},
                                         eng::Color{0.5f, 0, 0, 1}};
    struct Case {
        int weather;
        float wantRed;  // the background's red after the call
        bool logged;
    };
    const Case cases[] = {
        {0, 0.1f, false}, {4, 0.5f, false}, {-1, 0.5f, true},
        {5, 0.5f, true},  {2, 0.3f, false}, {99, 0.3f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weather);
        eng::LogCapture log;
        cam->SetWeatherTime(static_cast<WeatherTime>(c.weather));
        EXPECT_FLOAT_EQ(cam->BackgroundColor().r, c.wantRed);
        EXPECT_FLOAT_EQ(camera->BackgroundColor().r, c.wantRed);
        EXPECT_EQ(log.Contains("Action camera has no colour for this weather"), c.logged);
    }
}

}  // namespace
