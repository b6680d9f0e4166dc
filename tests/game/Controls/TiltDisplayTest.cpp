// The lessons' tilt display: how far the device model turns and which arrow lights for an input, its
// size and place beside the controls, what it does with a spot or parts it cannot use, and the controls
// manager showing it, turning it from a recording and standing it aside for the layout editor.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/AccelerometerDisplay.h"
#include "game/Controls/AccelerometerDisplayLocators.h"
#include "game/Controls/BarController.h"
#include "game/Controls/ControlsTemplates.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/InputManager.h"
#include "game/Controls/TouchBarCamera.h"
#include "game/Controls/TouchBarController.h"
#include "game/Core/CoreTestSupport.h"
#include "game/KiteSurf/Character/EquipmentModels.h"
#include "game/QVA/UIBuild.h"
#include "game/Shared/ControlParameters.h"
#include "game/Types/GameParameters.h"
#include "game/Types/InputData_Replay.h"

namespace {

using eng::Vector3;
using Axis = AccelerometerDisplayAxis;
using Option = CustomUserSetting_Options;
using Spot = ControlLayoutPosition;

constexpr float cDeg = 3.14159265f / 180.0f;

class TiltDisplayTest : public coretest::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        RegisterControlsTemplates();
        device.SetScreenSize(1280, 720);
        device.SetDpi(180.0f);  // a 4-inch screen
        eng::Input::SetBackend(&device);
        eng::Input::Poll(0.02f);
        Profile();
        ui = std::make_unique<eng::UISystem>(*mScene);
        canvas = uibuild::Canvas(*mScene, "InGameInterface", nullptr, 10);
        locators = BuildAccelerometerDisplayLocators(*mScene, canvas);
        ui->UpdateLayout();
        thumbBar = BuildThumbBar(*mScene, nullptr);
        thumbBar.camera->SetScaledPosition(4.0f);
    }
    void TearDown() override {
        ui.reset();
        eng::Input::SetBackend(nullptr);
        CoreFixture::TearDown();
    }
    AccelerometerDisplay* MakeDisplay() {
        eng::GameObject* obj = eng::Templates::Instantiate(*mScene, cAccelerometerDisplayTemplate);
        return obj ? obj->GetComponent<AccelerometerDisplay>() : nullptr;
    }
    float Opacity(const eng::Ref<eng::MeshRenderer>& arrow) const {
        return arrow->SharedMaterial()->GetFloat("_Opacity");
    }
    // The screen point of a world point on the bar plane.
    eng::Vector2 OnScreen(Vector3 world) const {
        const Vector3 s = thumbBar.camera->theCamera()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    eng::Vector2 LocatorOnScreen(Spot spot) const {
        const Vector3 p = locators->pLocators[static_cast<size_t>(spot) - 1]->Position();
        return {p.x, p.y};
    }

    eng::ScriptedInput device;
    std::unique_ptr<eng::UISystem> ui;
    eng::RectTransform* canvas = nullptr;
    AccelerometerDisplayLocators* locators = nullptr;
    ThumbBarParts thumbBar;
};

TEST_F(TiltDisplayTest, TheModelTurnsWithTheInputPastTheDeadZoneAndLightsOneArrow) {
    // On Z a positive input turns the model clockwise as seen (about +z by minus the angle): its right
    // side drops. On X it turns about its own up: +z swings toward +x.
    const struct Case {
        Axis axis;
        float deadZone, value;
        float turn;                   // degrees: b x 30 with b the input past the dead zone
        float up, down, left, right;  // arrow opacities: |b| x 0.5
    } cases[] = {
        {Axis::Z, 0.0f, 1.0f, -30.0f, 0, 0, 0.5f, 0},  {Axis::Z, 0.0f, -0.5f, 15.0f, 0, 0, 0, 0.25f},
        {Axis::Z, 0.2f, 0.6f, -15.0f, 0, 0, 0.25f, 0},  // (0.6 - 0.2) / (1 - 0.2) = 0.5
        {Axis::Z, 0.2f, -0.1f, 0.0f, 0, 0, 0, 0},      {Axis::X, 0.0f, -1.0f, -30.0f, 0.5f, 0, 0, 0},
        {Axis::X, 0.0f, 0.5f, 15.0f, 0, 0.25f, 0, 0},  {Axis::X, 0.2f, -0.6f, -15.0f, 0.25f, 0, 0, 0},
    };
    AccelerometerDisplay* display = MakeDisplay();
    ASSERT_NE(display, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "axis " << static_cast<int>(c.axis) << " value " << c.value);
        display->ResetDisplayRotation();
        display->pDeadZoneX = c.deadZone;
        display->pDeadZoneZ = c.deadZone;
        display->UpdateDisplayRotation(c.axis, c.value);
        const eng::Quaternion q = display->pDisplayModel->GetTransform().LocalRotation();
        const float a = c.turn * cDeg;
        const Vector3 seen = c.axis == Axis::Z ? q * Vector3::Right() : q * Vector3::Forward();
        const Vector3 want = c.axis == Axis::Z ? Vector3{std::cos(a), std::sin(a), 0.0f}
                                               : Vector3{std::sin(a), 0.0f, std::cos(a)};
        EXPECT_NEAR((seen - want).Magnitude(), 0.0f, 1e-4f);
        EXPECT_FLOAT_EQ(Opacity(display->pDisplayArrowUp), c.up);
        EXPECT_FLOAT_EQ(Opacity(display->pDisplayArrowDn), c.down);
        EXPECT_FLOAT_EQ(Opacity(display->pDisplayArrowLeft), c.left);
        EXPECT_FLOAT_EQ(Opacity(display->pDisplayArrowRight), c.right);
    }
}

TEST_F(TiltDisplayTest, ItStandsAtItsSpotSizedForTheScreenAndClearOfTheCorner) {
    AccelerometerDisplay* display = MakeDisplay();
    ASSERT_NE(display, nullptr);
    const float boxWidth = display->GetGameObject().GetComponent<eng::BoxCollider>()->Size().x;
    const struct Case {
        Spot spot;
        Axis axis;
        float inches;
        float scale;   // 0.45 x (1 + (h - 2) / 4 x 0.5), held at 1.0 and 1.5 outside 2..6 inches
        float inward;  // +1: the margin moves it right, -1 left
        bool mirrored;
    } cases[] = {
        {Spot::Left, Axis::Z, 4.0f, 0.5625f, 1.0f, false},
        {Spot::Left, Axis::X, 1.0f, 0.45f, 1.0f, true},
        {Spot::Right, Axis::X, 6.0f, 0.5625f + 0.1125f, -1.0f, false},
        {Spot::TopLeft, Axis::X, 9.0f, 0.675f, 1.0f, false},
        {Spot::TopRight, Axis::Z, 2.0f, 0.45f, -1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "spot " << static_cast<int>(c.spot) << " inches " << c.inches);
        // Without a margin it stands right under its locator.
        display->pMarginPercX = {0.0f, 0.0f};
        display->pMarginPercZ = {0.0f, 0.0f};
        display->InitialiseForAxis(c.spot, locators, c.axis, thumbBar.camera, c.inches);
        const Vector3 under = display->GetTransform().Position();
        EXPECT_NEAR((OnScreen(under) - LocatorOnScreen(c.spot)).Magnitude(), 0.0f, 0.01f);
        EXPECT_FLOAT_EQ(under.z, 0.0f);
        const Vector3 s = display->GetTransform().LocalScale();
        EXPECT_FLOAT_EQ(s.x, c.mirrored ? -c.scale : c.scale);
        EXPECT_FLOAT_EQ(s.y, c.scale);

        // Half a model width in from the corner for a share of 1 on the axis shown.
        (c.axis == Axis::X ? display->pMarginPercX : display->pMarginPercZ) = {1.0f, 0.0f};
        display->InitialiseForAxis(c.spot, locators, c.axis, thumbBar.camera, c.inches);
        const Vector3 moved = display->GetTransform().Position();
        EXPECT_NEAR(moved.x - under.x, c.inward * c.scale * boxWidth * 0.5f, 1e-4f);
        EXPECT_FLOAT_EQ(moved.y, under.y);
    }
    // The model hangs under the node of the axis it shows.
    display->InitialiseForAxis(Spot::Left, locators, Axis::X, thumbBar.camera, 4.0f);
    EXPECT_EQ(display->pDisplayModel->GetTransform().Parent(), &display->pRootAxisX->GetTransform());
    display->InitialiseForAxis(Spot::Left, locators, Axis::Z, thumbBar.camera, 4.0f);
    EXPECT_EQ(display->pDisplayModel->GetTransform().Parent(), &display->pRootAxisZ->GetTransform());
}

// Turned upright the screen is too narrow for the model at its size for the screen's height: it is
// made smaller, to a share of the width, at its spot as before; a wide screen leaves it alone.
TEST_F(TiltDisplayTest, OnANarrowScreenTheModelTakesNoMoreThanItsShareOfTheWidth) {
    AccelerometerDisplay* display = MakeDisplay();
    ASSERT_NE(display, nullptr);
    const float boxWidth = display->GetGameObject().GetComponent<eng::BoxCollider>()->Size().x;
    const struct Case {
        int width, height;
        bool held;  // smaller than the height alone makes it
    } cases[] = {{1280, 720, false}, {540, 960, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        device.SetScreenSize(c.width, c.height);
        eng::Input::Poll(0.02f);
        ui->UpdateLayout();
        display->InitialiseForAxis(Spot::Left, locators, Axis::Z, thumbBar.camera, 9.0f);
        const Vector3 at = display->GetTransform().Position();
        const float scale = display->GetTransform().LocalScale().y;
        const float drawn = (OnScreen(at + Vector3{0.5f * boxWidth * scale, 0.0f, 0.0f}) -
                             OnScreen(at - Vector3{0.5f * boxWidth * scale, 0.0f, 0.0f}))
                                .x;
        if (c.held) {
            EXPECT_LT(scale, display->ScaleForScreen(9.0f));
            EXPECT_NEAR(drawn, display->pMaxWidthShare * static_cast<float>(c.width), 1.0f);
        } else {
            EXPECT_FLOAT_EQ(scale, display->ScaleForScreen(9.0f));
            EXPECT_LT(drawn, display->pMaxWidthShare * static_cast<float>(c.width));
        }
        EXPECT_NEAR(OnScreen(at).y, LocatorOnScreen(Spot::Left).y, 0.5f);
    }
}

TEST_F(TiltDisplayTest, WithoutASpotOrItsPartsItLogsAndKeepsItsPlace) {
    AccelerometerDisplay* display = MakeDisplay();
    ASSERT_NE(display, nullptr);
    display->InitialiseForAxis(Spot::Right, locators, Axis::Z, thumbBar.camera, 4.0f);
    const Vector3 placed = display->GetTransform().Position();
    const Vector3 scale = display->GetTransform().LocalScale();
    display->UpdateDisplayRotation(Axis::Z, 1.0f);

    AccelerometerDisplayLocators three;
    three.pLocators = {locators->pLocators[0], locators->pLocators[1], locators->pLocators[2]};
    const struct Case {
        const char* why;
        Spot spot;
        const AccelerometerDisplayLocators* locators;
        TouchBarCamera* camera;
        const char* line;
    } cases[] = {
        {"no spot", Spot::None, locators, thumbBar.camera, "Tilt display has no screen spot"},
        {"past the last spot", static_cast<Spot>(5), locators, thumbBar.camera,
         "Tilt display has no screen spot"},
        {"three locators", Spot::TopRight, &three, thumbBar.camera, "Failed to find controller camera"},
        {"no camera", Spot::Left, locators, nullptr, "Failed to find controller camera"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        eng::LogCapture log;
        display->InitialiseForAxis(c.spot, c.locators, Axis::Z, c.camera, 9.0f);
        EXPECT_EQ(log.Count(c.line), 1);
        EXPECT_EQ(display->GetTransform().Position(), placed);
        EXPECT_EQ(display->GetTransform().LocalScale(), scale);
        // Still reset for the new axis, as when it is placed.
        EXPECT_FLOAT_EQ(Opacity(display->pDisplayArrowLeft), 0.0f);
    }

    eng::GameObject* bare = mScene->CreateObject("Bare");
    auto* noBox = bare->AddComponent<AccelerometerDisplay>();
    bare->SetActive(true);
    eng::LogCapture log;
    noBox->InitialiseForAxis(Spot::Left, locators, Axis::Z, thumbBar.camera, 4.0f);
    EXPECT_EQ(log.Count("No bounding box on accelerometer display"), 1);
    EXPECT_EQ(noBox->GetTransform().Position(), Vector3::Zero());
}

class TiltDisplayManagerTest : public TiltDisplayTest {
protected:
    void SetUp() override {
        TiltDisplayTest::SetUp();
        RegisterEquipmentModels();
        Controls().SetKiteControlSetting(Option::KiteControl_Accelerometer);
        Controls().SetBoardControlSetting_Accelerometer(Option::BoardControl_EdgingSlider);
        Settings().SetGameMode(GameMode::Tutorial);
        Settings().SetTutorial(TutorialType::KiteControl);
        eng::GameObject* obj = mScene->CreateObject("GameControlsManager");
        obj->AddComponent<InputManager>();
        bar = obj->AddComponent<BarController>();
        manager = obj->AddComponent<GameControlsManager>();
        bar->pTouchBar = thumbBar.bar;
        manager->pTouchBarCamera = thumbBar.camera;
        manager->pAccelerometerDisplayPrefab = cAccelerometerDisplayTemplate;
        manager->pAccelerometerDisplayUILocators = locators;
    }
    ControlParameters& Controls() { return Pallix::instance()->ControlSettings(); }
    GameParameters& Settings() { return *Pallix::instance()->GameSettings(); }
    bool CameraOn() const { return thumbBar.camera->GetGameObject().IsActiveSelf(); }
    float LeftArrow() const { return Opacity(manager->TiltDisplay()->pDisplayArrowLeft); }

    BarController* bar = nullptr;
    GameControlsManager* manager = nullptr;
};

TEST_F(TiltDisplayManagerTest, ALessonsDisplayShowsFollowsTheRecordingAndLeavesWithTheSession) {
    manager->InitialiseGameControls(cBarModelPath, nullptr);
    AccelerometerDisplay* display = manager->TiltDisplay();
    ASSERT_NE(display, nullptr);
    EXPECT_FALSE(display->GetGameObject().IsActiveSelf());  // made hidden

    manager->ShowAccelerometerDisplay();
    EXPECT_TRUE(display->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(CameraOn());
    // A recorded bar at half its reach steers by half: the left arrow at 0.5 x 0.5.
    manager->UpdateGameControlsFromReplay(InputData_Replay(27.5f, 0.0f), true);
    EXPECT_FLOAT_EQ(LeftArrow(), 0.25f);
    manager->UpdateGameControlsFromReplay(InputData_Replay(55.0f, 0.0f), false);
    EXPECT_FLOAT_EQ(LeftArrow(), 0.25f);

    // The layout editor stands it aside and brings it back.
    manager->ShowGameControlsForLayout();
    EXPECT_FALSE(display->GetGameObject().IsActiveSelf());
    manager->HideGameControlsForLayout();
    EXPECT_TRUE(display->GetGameObject().IsActiveSelf());

    manager->HideAccelerometerDisplay();
    EXPECT_FALSE(display->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(CameraOn());  // the kite is steered by tilt: no bar holds the camera

    manager->ShowAccelerometerDisplay();
    manager->CleanupGameControls();
    EXPECT_EQ(manager->TiltDisplay(), nullptr);
    EXPECT_FALSE(CameraOn());
}

TEST_F(TiltDisplayManagerTest, WhereTheDisplayGoesAndWhenItStaysHidden) {
    // Kite by bar and board edged on screen: nothing is tilted, so nothing to show.
    Controls().SetKiteControlSetting(Option::KiteControl_ThumbBar);
    Controls().SetBoardControlSetting_ThumbBar(Option::BoardControl_EdgingSlider);
    Settings().SetBoardCanCarve(true);
    manager->InitialiseGameControls(cBarModelPath, nullptr);
    manager->ShowAccelerometerDisplay();
    EXPECT_FALSE(manager->TiltDisplay()->GetGameObject().IsActiveSelf());
    // Board by tilt, and the board may carve: the edging axis.
    Controls().SetBoardControlSetting_ThumbBar(Option::BoardControl_Accelerometer);
    manager->ShowAccelerometerDisplay();
    EXPECT_TRUE(manager->TiltDisplay()->GetGameObject().IsActiveSelf());
    EXPECT_EQ(manager->TiltDisplay()->pDisplayModel->GetTransform().Parent(),
              &manager->TiltDisplay()->pRootAxisX->GetTransform());
    // The jumping lessons keep it for tilt steering only.
    Settings().SetTutorial(TutorialType::FirstJumps);
    {
        eng::LogCapture log;
        EXPECT_EQ(manager->AccelerometerDisplayLayoutPosition(), Spot::Left);
        EXPECT_EQ(log.Count("Accelerometer should NOT be being used in this instance"), 1);
    }
    manager->CleanupGameControls();

    // Outside the kite school no display is made, and asking where it goes logs.
    Settings().SetGameMode(GameMode::Freeride);
    manager->InitialiseGameControls(cBarModelPath, nullptr);
    EXPECT_EQ(manager->TiltDisplay(), nullptr);
    eng::LogCapture log;
    EXPECT_EQ(manager->AccelerometerDisplayLayoutPosition(), Spot::Left);
    EXPECT_EQ(log.Count("Accelerometer display being sued for something not a tutorial"), 1);
}

}  // namespace
