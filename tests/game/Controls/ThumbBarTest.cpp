// The thumb bar: its camera's distance for the screen's size, which finger takes the bar and the
// angle it gives, the far side drawn translucent, the stored layout, and the bar camera's claims.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Controls/BarController.h"
#include "game/Controls/ControlsTemplates.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/InputManager.h"
#include "game/Controls/TouchBarCamera.h"
#include "game/Controls/TouchBarController.h"
#include "game/Core/CoreTestSupport.h"
#include "game/KiteSurf/Character/EquipmentModels.h"
#include "game/Shared/ControlParameters.h"
#include "game/Types/BarTransforms.h"

namespace {

using eng::Vector2;
using eng::Vector3;
using Option = CustomUserSetting_Options;

class ThumbBarTest : public coretest::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        RegisterEquipmentModels();
        device.SetScreenSize(1280, 720);
        eng::Input::SetBackend(&device);
        Frame();
        Profile();
        Controls().SetKiteControlSetting(Option::KiteControl_ThumbBar);
        Controls().SetBoardControlSetting_ThumbBar(Option::BoardControl_EdgingSlider);
        eng::GameObject* obj = mScene->CreateObject("GameControlsManager");
        input = obj->AddComponent<InputManager>();
        bar = obj->AddComponent<BarController>();
        manager = obj->AddComponent<GameControlsManager>();
        parts = BuildThumbBar(*mScene, nullptr);
        bar->pTouchBar = parts.bar;
        manager->pTouchBarCamera = parts.camera;
        parts.camera->SetScaledPosition(3.0f);
        input->InitialiseInput();
    }
    void TearDown() override {
        eng::Input::SetBackend(nullptr);
        CoreFixture::TearDown();
    }
    ControlParameters& Controls() { return Pallix::instance()->ControlSettings(); }
    void Frame() { eng::Input::Poll(0.02f); }
    TouchBarController& Thumb() { return *parts.bar; }
    // Finger `id` down (or moved) over a point of the bar's plane, seen by the slots and the bar.
    void FingerAt(int id, Vector3 world) {
        const Vector3 s = parts.camera->theCamera()->WorldToScreenPoint(world);
        device.SetTouch(id, {s.x, s.y});
        Frame();
        input->HandleInput(false, false);
        Thumb().UpdateTouches(input, parts.camera);
    }
    void Lift(int id) {
        device.ReleaseTouch(id);
        Frame();
        input->HandleInput(false, false);
        Thumb().UpdateTouches(input, parts.camera);
    }
    Vector3 Ideal() { return Thumb().IdealBarTouchTransform()->Position(); }
    Vector3 Pivot() { return Thumb().Model().handlebarRoot->Position(); }
    int ModelsOnBarLayer() {
        int n = 0;
        for (eng::MeshRenderer* r : mScene->FindObjectsOfType<eng::MeshRenderer>(true))
            n += r->GetGameObject().Layer() == TouchBarCamera::cBarLayer ? 1 : 0;
        return n;
    }
    // The part drawn at `node`: its own mesh, or the one hung under it (a line's short stroke).
    bool Translucent(const eng::Transform* node) {
        const eng::MeshRenderer* r = node->GetGameObject().GetComponent<eng::MeshRenderer>();
        if (!r) r = node->GetGameObject().GetComponentInChildren<eng::MeshRenderer>(true);
        return r && r->SharedMaterial() == Thumb().FarSideMaterial();
    }

    eng::ScriptedInput device;
    InputManager* input = nullptr;
    BarController* bar = nullptr;
    GameControlsManager* manager = nullptr;
    ThumbBarParts parts;
};

TEST_F(ThumbBarTest, TheCameraShowsAFixedSpanPerInchOfScreen) {
    const struct Case {
        float inches, unitsPerInch;
    } cases[] = {{1.0f, 0.75f}, {2.0f, 0.75f}, {4.0f, 0.6125f}, {6.0f, 0.475f}, {9.0f, 0.475f}};
    TouchBarCamera& camera = *parts.camera;
    const float halfFov = camera.theCamera()->FieldOfView() * 0.5f * 3.14159265f / 180.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inches);
        camera.SetScaledPosition(c.inches);
        EXPECT_NEAR(camera.GetTransform().Position().z,
                    -(c.unitsPerInch * c.inches * 0.5f / std::tan(halfFov)), 1e-4f);
        const Vector2 view = camera.GetViewSize();
        EXPECT_NEAR(view.y, c.unitsPerInch * c.inches, 1e-4f);
        EXPECT_NEAR(view.x, view.y * 1280.0f / 720.0f, 1e-4f);
    }
}

TEST_F(ThumbBarTest, AFingerNearTheLineTakesTheBarAndKeepsItWhereverItGoes) {
    bar->PrepareControllerForGame(cBarModelPath, nullptr, parts.camera);
    ASSERT_TRUE(Thumb().BarLoaded());
    EXPECT_LT(Thumb().GetTransform().Position().x, 0.0f);  // bottom left by default
    EXPECT_EQ(Thumb().IdealBarTouchTransform(), Thumb().Model().barLeftLine);

    FingerAt(0, Ideal() + Vector3{2.1f, 0.0f, 0.0f});
    EXPECT_FALSE(Thumb().BarIsBeingControlled());
    Lift(0);
    FingerAt(0, Ideal() + Vector3{1.9f, 0.0f, 0.0f});
    EXPECT_TRUE(Thumb().Touch(0).mTouchIsControlling);
    FingerAt(0, Ideal() + Vector3{0.0f, 3.0f, 0.0f});
    EXPECT_TRUE(Thumb().Touch(0).mTouchIsControlling);
    // A second finger nearer the line does not take over.
    FingerAt(1, Ideal());
    EXPECT_TRUE(Thumb().Touch(0).mTouchIsControlling);
    EXPECT_FALSE(Thumb().Touch(1).mTouchIsControlling);
    Lift(0);
    Lift(1);
    EXPECT_FALSE(Thumb().BarIsBeingControlled());

    // Both down together: the nearer valid one takes it.
    device.SetTouch(0, {5.0f, 700.0f});
    FingerAt(1, Ideal() + Vector3{0.5f, 0.0f, 0.0f});
    EXPECT_FALSE(Thumb().Touch(0).mTouchIsControlling);
    EXPECT_TRUE(Thumb().Touch(1).mTouchIsControlling);
}

// The bar is full over where its line is drawn to end (0.4 of a unit above the handle at the middle
// size and no shape scale), at any bar size and drawn shrunk for a narrow screen.
TEST_F(ThumbBarTest, AngleFollowsTheFingerAboveTheHandleSignedByTheSide) {
    bar->PrepareControllerForGame(cBarModelPath, nullptr, parts.camera);
    const struct Case {
        const char* name;
        float size;   // stored 0..1
        float shape;  // the controls manager's scale for the screen's shape
        float above;  // world units above the pivot
        bool flipped;
        float angle;
    } cases[] = {
        {"left, half up", 0.5f, 1.0f, 0.2f, false, -27.5f},
        {"right, half up", 0.5f, 1.0f, 0.2f, true, 27.5f},
        {"left, half down", 0.5f, 1.0f, -0.2f, false, 27.5f},
        {"left, to the line's end", 0.5f, 1.0f, 0.4f, false, -55.0f},
        {"largest bar, to the line's end", 1.0f, 1.0f, 0.5f, false, -55.0f},
        {"largest bar, far past it", 1.0f, 1.0f, 4.0f, false, -55.0f},
        {"largest bar, half up", 1.0f, 1.0f, 0.25f, false, -27.5f},
        {"shrunk upright, to the line's end", 0.5f, 0.35f, 0.14f, false, -55.0f},
        {"shrunk upright, half down", 0.5f, 0.35f, -0.07f, false, 27.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Thumb().SetShapeScale(c.shape);
        Thumb().LoadUserDefinedProperties();
        Thumb().ScaleBar(c.size);
        if (c.flipped) Thumb().FlipPosition();
        ASSERT_EQ(Thumb().BarOnLeftSide(), !c.flipped);
        FingerAt(0, Ideal());
        ASSERT_TRUE(Thumb().BarIsBeingControlled());
        FingerAt(0, {Ideal().x, Pivot().y + c.above, 0.0f});
        EXPECT_NEAR(Thumb().CalculateBarAngleFromTouches(), c.angle, 1e-3f);
        Lift(0);
    }
    // No reach steers nothing rather than dividing by it.
    Thumb().GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(Thumb().CalculateBarAngleFromTouches(), 0.0f);
}

TEST_F(ThumbBarTest, TheFarLineAndHandleHalfAreTranslucentAndSwapWithTheSide) {
    bar->PrepareControllerForGame(cBarModelPath, nullptr, parts.camera);
    const ThumbBarModel& m = Thumb().Model();
    ASSERT_TRUE(Thumb().FarSideMaterial());
    EXPECT_FLOAT_EQ(Thumb().FarSideMaterial()->GetFloat("_Opacity"), 0.25f);
    EXPECT_TRUE(Translucent(m.barRightLine));
    EXPECT_TRUE(Translucent(m.handlebarRight));
    EXPECT_FALSE(Translucent(m.barLeftLine));
    EXPECT_FALSE(Translucent(m.handlebarRoot));
    Thumb().FlipPosition();
    EXPECT_GT(Thumb().GetTransform().Position().x, 0.0f);
    EXPECT_EQ(Thumb().LayoutPosition(), ControlLayoutPosition::Right);
    EXPECT_TRUE(Translucent(m.barLeftLine));
    EXPECT_TRUE(Translucent(m.handlebarRoot));
    EXPECT_FALSE(Translucent(m.barRightLine));
    EXPECT_FALSE(Translucent(m.handlebarRight));
}

TEST_F(ThumbBarTest, ASecondLoadLogsAndLeavesNoModelBehindAndTheNextOneLoads) {
    bar->PrepareControllerForGame(cBarModelPath, nullptr, parts.camera);
    const int one = ModelsOnBarLayer();
    ASSERT_GT(one, 0);
    eng::LogCapture log;
    bar->PrepareControllerForGame(cBarModelPath, nullptr, parts.camera);
    EXPECT_TRUE(
        log.Contains("A bar is already loaded - probably it hasn't been destroyed after the last session"));
    EXPECT_FALSE(Thumb().BarLoaded());
    EXPECT_EQ(ModelsOnBarLayer(), 0);
    bar->PrepareControllerForGame(cBarModelPath, nullptr, parts.camera);
    EXPECT_TRUE(Thumb().BarLoaded());
    EXPECT_EQ(ModelsOnBarLayer(), one);
    bar->Cleanup();
    EXPECT_EQ(ModelsOnBarLayer(), 0);
}

// The chosen kite's bar shows its thumb-bar parts and none of the held bar's long lines; a model that
// cannot be loaded logs and leaves a plain bar that still steers.
TEST_F(ThumbBarTest, TheKitesBarModelShowsItsThumbBarPartsOrAPlainBarWhenMissing) {
    bar->PrepareControllerForGame(cBarModelPath, nullptr, parts.camera);
    const ThumbBarModel& m = Thumb().Model();
    ASSERT_TRUE(Thumb().BarLoaded());
    const BarTransforms* model = m.root->GetComponent<BarTransforms>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(m.barLeftLine, &model->leftLine.Get()->GetTransform());
    EXPECT_EQ(m.handlebarRoot, &model->handlebarRoot.Get()->GetTransform());
    int grips = 0;
    for (const eng::MeshRenderer* r : m.root->GetComponentsInChildren<eng::MeshRenderer>(true)) {
        EXPECT_NE(r->GetGameObject().Name(), "LineMesh");
        grips += r->GetGameObject().Name() == "ThumbBarGrip" ? 1 : 0;
    }
    EXPECT_EQ(grips, 2);
    // Seen by the bar camera the left line is on the left and both rise above the handle.
    EXPECT_LT(m.barLeftLine->Position().x, m.barRightLine->Position().x);
    EXPECT_LT(m.uiBoundaryBL->Position().x, m.uiBoundaryTR->Position().x);
    EXPECT_LT(m.uiBoundaryBL->Position().y, m.uiBoundaryTR->Position().y);
    bar->Cleanup();

    eng::LogCapture log;
    bar->PrepareControllerForGame("Bars/Models/NoSuchBar", nullptr, parts.camera);
    EXPECT_TRUE(log.Contains("Thumb bar model missing or incomplete: plain bar shown"));
    ASSERT_TRUE(Thumb().BarLoaded());
    EXPECT_EQ(Thumb().Model().root->GetComponent<BarTransforms>(), nullptr);
    EXPECT_NE(Thumb().IdealBarTouchTransform(), nullptr);
}

// Every bar model, on a small phone, the screen that reports no dpi and a tablet: the default place
// puts the bar's bounds into the view's bottom-left corner, the bar leaves most of the view to the
// ride (the left half across, the lower two thirds up), and its neutral is mid-bar.
TEST_F(ThumbBarTest, TheDefaultPlacePutsEveryBarModelIntoTheBottomLeftCorner) {
    const char* models[] = {cBarModelPath, cTrainerBarModelPath, "Bars/Models/Bar_20m",
                            "Bars/Models/Bar_24m"};
    const float screens[] = {2.0f, GameControlsManager::cUnknownScreenHeightInches, 6.0f};  // inches high
    for (const char* model : models)
        for (float inches : screens) {
            SCOPED_TRACE(std::string(model) + " on a screen " + std::to_string(inches) + " inches high");
            parts.camera->SetScaledPosition(inches);
            bar->PrepareControllerForGame(model, nullptr, parts.camera);
            bar->SetDefaultPositionAndScale();  // the place stored on the last screen is that screen's
            ASSERT_TRUE(Thumb().Model().uiBoundaryBL);
            const eng::Camera& camera = *parts.camera->theCamera();
            const Vector3 bl = camera.WorldToViewportPoint(Thumb().uiBoundsBL()->Position());
            const Vector3 tr = camera.WorldToViewportPoint(Thumb().uiBoundsTR()->Position());
            EXPECT_NEAR(bl.x, 0.0f, 1e-3f);
            EXPECT_NEAR(bl.y, 0.0f, 1e-3f);
            EXPECT_GT(tr.x, 0.05f);
            EXPECT_LT(tr.x, 0.5f);
            EXPECT_GT(tr.y, 0.1f);
            EXPECT_LT(tr.y, 0.67f);
            EXPECT_EQ(Thumb().LayoutPosition(), ControlLayoutPosition::Left);
            // Neutral (the handle) in the middle third of the bar's height: from the bottom of the
            // screen a thumb can still pull either way.
            const float pivot = camera.WorldToViewportPoint(Thumb().Model().handlebarRoot->Position()).y;
            EXPECT_GT(pivot, bl.y + (tr.y - bl.y) / 3.0f);
            EXPECT_LT(pivot, bl.y + (tr.y - bl.y) * 2.0f / 3.0f);
            bar->Cleanup();
        }
}

TEST_F(ThumbBarTest, EachBoardSchemeKeepsItsOwnLayoutAndAnUnsetSizeIsNotStored) {
    bar->PrepareControllerForGame(cBarModelPath, nullptr, parts.camera);
    // The first load of a scheme stores its default place.
    EXPECT_TRUE(Controls().userDefinedPosition_TB_BB());
    EXPECT_EQ(Controls().position_TB_BB(), Thumb().DefaultPosition());
    EXPECT_NEAR(Thumb().GetTransform().LocalScale().x, 1.0f, 1e-6f);

    bar->TouchBar_SetScale(1.0f);
    Thumb().FlipPosition();
    Thumb().SetUserDefinedProperties();
    EXPECT_FLOAT_EQ(Controls().size_TB_BB(), 1.0f);
    EXPECT_GT(Controls().position_TB_BB().x, 0.0f);
    Controls().SetBoardControlSetting_ThumbBar(Option::BoardControl_Accelerometer);
    bar->LoadUserDefinedProperties();
    EXPECT_LT(Thumb().GetTransform().Position().x, 0.0f);
    EXPECT_NEAR(Thumb().GetTransform().LocalScale().x, 1.0f, 1e-6f);
    Controls().SetBoardControlSetting_ThumbBar(Option::BoardControl_EdgingButtons);
    bar->LoadUserDefinedProperties();
    EXPECT_GT(Thumb().GetTransform().Position().x, 0.0f);
    EXPECT_NEAR(Thumb().GetTransform().LocalScale().x, 1.25f, 1e-6f);
    EXPECT_EQ(bar->LayoutPosition(), ControlLayoutPosition::Right);
    Controls().SetKiteControlSetting(Option::KiteControl_Accelerometer);
    EXPECT_EQ(bar->LayoutPosition(), ControlLayoutPosition::None);

    // A bar never scaled has no size to store: logged, and the stored size stays.
    Controls().SetKiteControlSetting(Option::KiteControl_ThumbBar);
    eng::GameObject* fresh = mScene->CreateObject("Fresh TouchBar");
    auto* unscaled = fresh->AddComponent<TouchBarController>();
    eng::LogCapture log;
    unscaled->SetUserDefinedProperties();
    EXPECT_TRUE(log.Contains("BarSize is invalid!"));
    EXPECT_FLOAT_EQ(Controls().size_TB_BB(), 1.0f);
}

TEST_F(ThumbBarTest, AThumbSteersTheControlRecordAndTheBarReturnsWhenLifted) {
    manager->InitialiseGameControls(cBarModelPath, nullptr);
    manager->EnableGameControls();
    manager->ShowGameControls(false);
    EXPECT_TRUE(parts.camera->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(Thumb().Showing());

    FingerAt(0, Ideal());
    bar->UpdateController(input, false, 0.1f, parts.camera);
    FingerAt(0, {Ideal().x, Pivot().y + 0.5f * Thumb().FullTurnReach(), 0.0f});  // half way up the line
    bar->UpdateController(input, false, 0.1f, parts.camera);
    EXPECT_NEAR(bar->BarAngle(), -27.5f, 1e-3f);
    // The controls' own pass, the finger held, makes the record from the bar.
    manager->UpdateGameControls(false);
    EXPECT_NEAR(manager->GameControllerData().BarAngle(), -27.5f, 1e-3f);
    EXPECT_FALSE(manager->GameControllerData().BarInNeutral());
    // The handle turns with the bar.
    EXPECT_NEAR(Thumb().Model().handlebarRoot->LocalRotation().EulerAngles().y, 27.5f, 1e-2f);
    Lift(0);
    bar->UpdateController(input, false, 0.1f, parts.camera);  // the return starts
    EXPECT_TRUE(bar->BarGoingToNeutral());
    for (int i = 0; i < 5; ++i) bar->UpdateController(input, false, 0.1f, parts.camera);
    EXPECT_TRUE(bar->BarInNeutral());
    EXPECT_EQ(bar->BarAngle(), 0.0f);

    manager->HideGameControls();
    EXPECT_FALSE(parts.camera->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(Thumb().Showing());
    // Steered by tilt, the bar and its camera stay off.
    Controls().SetKiteControlSetting(Option::KiteControl_Accelerometer);
    manager->ShowGameControls(false);
    EXPECT_FALSE(parts.camera->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(Thumb().Showing());
}

}  // namespace
