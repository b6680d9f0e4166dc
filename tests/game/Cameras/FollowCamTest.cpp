// The follow camera: the band fitted to the screen, the margin set per mode, the pose that frames the
// band, and the horizon roll with tilt steering.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/Cameras/FollowCam.h"
#include "game/Core/CoreTestSupport.h"
#include "game/Shared/ControlParameters.h"
#include "game/Types/GameParameters.h"
#include "game/Types/KiteData.h"

namespace {

using eng::Vector3;

// A screen that reports no size, as a minimised window can.
class NoScreen : public eng::InputBackend {
public:
    NoScreen() {
        mScreenWidth = 0;
        mScreenHeight = 0;
    }
    void Poll(float) override {}
};

class FollowCamTest : public coretest::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        eng::Input::SetBackend(&input);
        input.SetScreenSize(1920, 720);
        Profile();
        rider = mScene->CreateObject("Rider");
        eng::GameObject* obj = mScene->CreateObject("Follow Camera");
        obj->AddComponent<eng::Camera>();
        cam = obj->AddComponent<FollowCam>();
        cam->pTarget = rider;
        cam->pAboveKiteMarginBeach = 5;
        cam->pBelowSeaMarginBeach = 1;
        cam->pSideKiteMarginBeach = 3;
        cam->pAboveKiteMarginClock = 7;
        cam->pBelowSeaMarginClock = 4;
        cam->pSideKiteMarginClock = 6;
    }
    void TearDown() override {
        eng::Input::SetBackend(nullptr);
        CoreFixture::TearDown();
    }
    void Settings(GameMode mode, TutorialType tutorial = TutorialType::None) {
        auto settings = std::make_shared<GameParameters>();
        settings->SetGameMode(mode);
        settings->SetTutorial(tutorial);
        Pallix::instance()->SetGameSettings(settings);
    }
    static float RollOf(const eng::Quaternion& q) {
        float z = q.EulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }

    eng::ScriptedInput input;
    eng::GameObject* rider = nullptr;
    FollowCam* cam = nullptr;
    KiteData kite{{}, {}, 0, 0, 0, 0, 0, 0, 20.0f, false};  // 20 m lines: framing height 18 m
};

const float cTanHalfFov = std::tan(32.5f * std::numbers::pi_v<float> / 180.0f);

TEST_F(FollowCamTest, BandFitsTheScreenWithoutDividingByAZeroSize) {
    // Normal margins 2 m: the band is 18 + 2 + 2 = 22 m tall and wants a half-width of 18 + 2 = 20 m.
    struct Case {
        int width, height;
        float topBottom;  // 2 x 20 / (W / S) - 22 when the width decides
    } cases[] = {
        {1920, 720, 0.0f},                                // 20 / 960 is below 22 / 720: the height decides
        {1280, 720, 40.0f / (1280.0f / 720.0f) - 22.0f},  // 22.5 - 22
        {720, 1280, 40.0f / (720.0f / 1280.0f) - 22.0f},  // portrait
    };
    Settings(GameMode::Freeride);
    for (const Case& c : cases) {
        input.SetScreenSize(c.width, c.height);
        cam->InitialiseCamera(kite);
        EXPECT_NEAR(cam->TopBottomMargin(), c.topBottom, 1e-4f) << c.width;
        EXPECT_FLOAT_EQ(cam->MaxTargetHeight(), 22.0f);
        EXPECT_NEAR(cam->TargetFloorHeight(), -0.5f * c.topBottom - 2.0f, 1e-4f) << c.width;
    }
    NoScreen none;
    eng::Input::SetBackend(&none);
    eng::LogCapture log;
    cam->InitialiseCamera(kite);
    EXPECT_TRUE(log.Contains("Screen has no size: the follow camera fits the band by its height"));
    EXPECT_EQ(cam->TopBottomMargin(), 0.0f);
    EXPECT_EQ(cam->TargetFloorHeight(), -2.0f);
    cam->UpdateCamera(kite, {}, HorizonTilt::Off);
    EXPECT_TRUE(std::isfinite(cam->GetTransform().Position().z));
}

TEST_F(FollowCamTest, MarginSetFollowsTheModeAndLesson) {
    struct Case {
        GameMode mode;
        TutorialType tutorial;
        float above, below;  // m; the band's height is 18 + above + below
    } cases[] = {
        {GameMode::Freeride, TutorialType::None, 2, 2},
        {GameMode::Tutorial, TutorialType::KiteControl, 5, 1},   // beach
        {GameMode::Tutorial, TutorialType::BodyDragging, 7, 4},  // clock
        {GameMode::Tutorial, TutorialType::BoardStarts, 7, 4},
        {GameMode::Tutorial, TutorialType::BoardControl, 7, 4},
        {GameMode::Tutorial, TutorialType::FirstJumps, 2, 2},
        {GameMode::ChallengeMode, TutorialType::None, 7, 2},  // the clock's above-kite margin only
    };
    for (const Case& c : cases) {
        Settings(c.mode, c.tutorial);
        cam->InitialiseCamera(kite);
        EXPECT_FLOAT_EQ(cam->MaxTargetHeight(), 18.0f + c.above + c.below) << static_cast<int>(c.tutorial);
        EXPECT_FLOAT_EQ(cam->TargetFloorHeight(), -c.below) << static_cast<int>(c.tutorial);
    }
}

TEST_F(FollowCamTest, LevelCameraSitsHalfTheBandUpAndFarEnoughBack) {
    Settings(GameMode::Freeride);
    cam->InitialiseCamera(kite);  // wide screen: band from -2 m, 22 m + the rider's height tall
    for (Vector3 r : {Vector3{0, 0, 0}, Vector3{12, 0, -30}, Vector3{-4, 6, 50}}) {
        rider->GetTransform().SetPosition(r);
        cam->UpdateCamera(kite, {0.7f, 0, 0}, HorizonTilt::Off);  // tilt is ignored without a roll
        const float h = 0.5f * (22.0f + r.y);
        const Vector3 p = cam->GetTransform().Position();
        EXPECT_NEAR(p.x, r.x, 1e-4f);
        EXPECT_NEAR(p.y, -2.0f + h, 1e-4f);
        EXPECT_NEAR(p.z, r.z - h / cTanHalfFov, 1e-3f);
        EXPECT_TRUE(cam->GetTransform().Rotation() == eng::Quaternion::Euler(0, 0, 0));
    }
}

TEST_F(FollowCamTest, PitchedCameraKeepsTheBandEdgeOnTheView) {
    // Pitched up, the band's top lies on the view's upper edge; pitched down, its floor on the lower.
    Settings(GameMode::Freeride);
    for (float tilt : {8.0f, -8.0f}) {
        cam->pCameraTilt = tilt;
        cam->InitialiseCamera(kite);
        rider->GetTransform().SetPosition({3, 0, 10});
        cam->UpdateCamera(kite, {}, HorizonTilt::Off);
        const eng::Transform& t = cam->GetTransform();
        EXPECT_TRUE(t.Rotation() == eng::Quaternion::Euler(-tilt, 0, 0));
        const Vector3 edge = tilt > 0 ? Vector3{3, 20, 10} : Vector3{3, -2, 10};
        const Vector3 local = t.InverseTransformDirection(edge - t.Position());
        EXPECT_NEAR(std::fabs(local.y) / local.z, cTanHalfFov, 1e-4f) << tilt;
        EXPECT_NEAR(local.x, 0.0f, 1e-4f);
    }
}

TEST_F(FollowCamTest, HorizonRollsATenthOfTheWayPerFrameWithTiltSteering) {
    Settings(GameMode::Freeride);
    cam->InitialiseCamera(kite);
    cam->GetTransform().SetRotation(eng::Quaternion::Identity());
    const eng::Quaternion target = eng::Quaternion::AngleAxis(-90.0f, Vector3::Forward());
    float lastRoll = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        const eng::Quaternion before = cam->GetTransform().Rotation();
        cam->UpdateCamera(kite, {1.0f, 0, 0}, HorizonTilt::Screen);
        const eng::Quaternion after = cam->GetTransform().Rotation();
        EXPECT_LT(eng::Quaternion::Angle(after, eng::Quaternion::Lerp(before, target, 0.1f)), 1e-2f);
        const float roll = RollOf(after);
        EXPECT_LT(roll, lastRoll) << frame;  // toward -90, never past it
        EXPECT_GT(roll, -90.0f) << frame;
        if (frame == 0) {
            EXPECT_NEAR(roll, -9.0f, 1.0f);
        }
        lastRoll = roll;
    }
    EXPECT_NEAR(lastRoll, -90.0f, 0.5f);
    // No tilt (a replay) blends back toward level.
    cam->UpdateCamera(kite, {}, HorizonTilt::Screen);
    EXPECT_GT(RollOf(cam->GetTransform().Rotation()), lastRoll);

    // Rider mode turns about the line from the camera to the rider.
    cam->GetTransform().SetRotation(eng::Quaternion::Identity());
    rider->GetTransform().SetPosition({0, 0, 0});
    cam->UpdateCamera(kite, {-1.0f, 0, 0}, HorizonTilt::Rider);
    const Vector3 axis = (Vector3{0, 0, 0} - cam->GetTransform().Position()).Normalized();
    const eng::Quaternion riderTarget = eng::Quaternion::AngleAxis(90.0f, axis);
    EXPECT_LT(eng::Quaternion::Angle(cam->GetTransform().Rotation(),
                                     eng::Quaternion::Lerp(eng::Quaternion::Identity(), riderTarget, 0.1f)),
              1e-2f);

    // A stored value outside the three logs each frame and leaves the rotation alone.
    const eng::Quaternion kept = cam->GetTransform().Rotation();
    eng::LogCapture log;
    rider->GetTransform().SetPosition({5, 0, 5});
    cam->UpdateCamera(kite, {1.0f, 0, 0}, static_cast<HorizonTilt>(7));
    EXPECT_TRUE(log.Contains("Invalid Horizon Tilt Setting", eng::LogLevel::Error));
    EXPECT_TRUE(cam->GetTransform().Rotation() == kept);
    EXPECT_NEAR(cam->GetTransform().Position().x, 5.0f, 1e-4f);  // placed all the same
}

}  // namespace
