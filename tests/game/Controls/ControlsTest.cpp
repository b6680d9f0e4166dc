// The controls: tilt axes with their dead zones and sensitivities, finger slots, the bar from tilt
// and its return, the widget scale for the screen, and the edging slider's drag and return.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/BarController.h"
#include "game/Controls/BoardController.h"
#include "game/Controls/BoardController_EdgingSlider.h"
#include "game/Controls/ControlBarTouch.h"
#include "game/Controls/ControlsTemplates.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/InputManager.h"
#include "game/Controls/Panel_BoardEdgingSlider.h"
#include "game/Controls/Panel_ControlSettings.h"
#include "game/Core/CoreTestSupport.h"
#include "game/QVA/UIBuild.h"
#include "game/Shared/ControlParameters.h"
#include "game/Tutorials/VZLTutorial.h"
#include "game/Types/InputData_Replay.h"

namespace {

using eng::Vector2;
using eng::Vector3;

constexpr float cDeg = std::numbers::pi_v<float> / 180.0f;

class ControlsTest : public coretest::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        eng::Input::SetBackend(&device);
        Profile();
        obj = mScene->CreateObject("GameControlsManager");
        input = obj->AddComponent<InputManager>();
        bar = obj->AddComponent<BarController>();
        board = obj->AddComponent<BoardController>();
        manager = obj->AddComponent<GameControlsManager>();
        input->InitialiseInput();
    }
    void TearDown() override {
        eng::Input::SetBackend(nullptr);
        CoreFixture::TearDown();
    }
    ControlParameters& Controls() { return Pallix::instance()->ControlSettings(); }
    // One fresh sample through a re-armed filter, so it passes unchanged.
    Vector3 Axes(Vector3 g) {
        input->InitialiseInput();
        device.SetAcceleration(g);
        input->HandleInput(false, false);
        return input->GetAccelerometer();
    }
    // Sideways tilt x (g) with the device held at the board centre of -135 degrees.
    static Vector3 Sideways(float x) { return {x, -0.6f, -0.6f}; }
    // A twist of t degrees past the board centre of -135 degrees.
    static Vector3 Twist(float t) {
        const float a = (-135.0f + t) * cDeg;
        return {0.0f, 0.9f * std::cos(a), 0.9f * std::sin(a)};
    }
    void Frame() { eng::Input::Poll(0.02f); }

    eng::ScriptedInput device;
    eng::GameObject* obj = nullptr;
    InputManager* input = nullptr;
    BarController* bar = nullptr;
    BoardController* board = nullptr;
    GameControlsManager* manager = nullptr;
};

TEST_F(ControlsTest, TiltAxesAtTheDefaultSensitivities) {
    // Sensitivity 0.5: full steering at 0.3 g past a 0.1 g dead zone; full edging at 15 degrees past 5.
    struct Case {
        float x, steer;
    } steering[] = {{0.1f, 0.0f}, {0.2f, 0.5f}, {0.3f, 1.0f}, {0.5f, 1.0f}, {-0.2f, -0.5f}, {0.05f, 0.0f}};
    for (const Case& c : steering) EXPECT_NEAR(Axes(Sideways(c.x)).x, c.steer, 1e-4f) << c.x;
    struct Twisted {
        float degrees, stored;  // the stored axis is the negated ramp
    } edging[] = {{3, 0.0f},   {5, 0.0f},   {10, -0.5f}, {15, -1.0f},
                  {40, -1.0f}, {-10, 0.5f}, {190, 1.0f}};  // 190 past the centre reads as -170
    for (const Twisted& c : edging) EXPECT_NEAR(Axes(Twist(c.degrees)).y, c.stored, 1e-3f) << c.degrees;
}

TEST_F(ControlsTest, DeadZonePastTheFullPointGivesFullBeyondItAndStoredSensitivitiesAreHeld) {
    input->pAccelerometerDeadZoneRadiansX = 0.35f;  // past the 0.3 g full point
    input->pAccelerometerDeadZoneDegreesY = 20.0f;  // past the 15 degree full twist
    struct Case {
        Vector3 g;
        Vector3 axes;
    } cases[] = {{Sideways(0.3f), {0, 0, 0}},
                 {Sideways(0.36f), {1, 0, 0}},
                 {Sideways(-0.5f), {-1, 0, 0}},
                 {Twist(18.0f), {0, 0, 0}},
                 {Twist(21.0f), {0, -1, 0}}};
    for (const Case& c : cases) {
        const Vector3 a = Axes(c.g);
        EXPECT_EQ(a.x, c.axes.x);
        EXPECT_EQ(a.y, c.axes.y);
    }
    input->pAccelerometerDeadZoneRadiansX = 0.1f;
    struct Stored {
        float sensitivity, x, steer;
    } stored[] = {
        {std::numeric_limits<float>::quiet_NaN(), 0.2f, 0.5f},  // the default 0.5
        {std::numeric_limits<float>::infinity(), 0.2f, 0.5f},
        {2.0f, 0.2f, 1.0f},    // held at 1: full at 0.2 g
        {-1.0f, 0.25f, 0.5f},  // held at 0: full at 0.4 g
    };
    for (const Stored& c : stored) {
        Controls().SetKiteSensitivity(c.sensitivity);
        EXPECT_NEAR(Axes(Sideways(c.x)).x, c.steer, 1e-4f) << c.sensitivity;
    }
}

TEST_F(ControlsTest, FilterAndTouchProcessingOff) {
    device.SetAcceleration(Sideways(0.2f));
    input->HandleInput(false, false);
    EXPECT_EQ(input->GetAccelerometerUnscaled(), Sideways(0.2f));  // the first sample passes unchanged
    device.SetAcceleration(Sideways(0.0f));
    input->HandleInput(false, false);
    EXPECT_NEAR(input->GetAccelerometerUnscaled().x, 0.1f, 1e-6f);  // half of the new sample
    input->DisableTouches();
    device.SetAcceleration(Sideways(-0.5f));
    input->HandleInput(false, false);
    EXPECT_NEAR(input->GetAccelerometerUnscaled().x, 0.1f, 1e-6f);
}

TEST_F(ControlsTest, FingerSlotsTakeTwoFingersAndFreeThemOnRelease) {
    auto ids = [&] { return std::pair{input->GetTouch(0).FingerID(), input->GetTouch(1).FingerID()}; };
    const int free = Constants::QVA_INPUT_FINGER_NOT_TOUCHING;
    device.SetTouch(0, {100, 100});
    device.SetTouch(1, {200, 100});
    device.SetTouch(2, {300, 100});  // no slot left
    Frame();
    input->HandleInput(false, false);
    EXPECT_EQ(ids(), std::pair(0, 1));
    EXPECT_TRUE(input->NewTouchDetected());
    device.ReleaseTouch(0);
    Frame();
    input->HandleInput(false, false);
    EXPECT_EQ(ids(), std::pair(free, 1));
    device.SetTouch(3, {50, 60});
    device.SetTouch(1, {210, 120});
    Frame();
    input->HandleInput(false, false);
    EXPECT_EQ(ids(), std::pair(3, 1));
    EXPECT_EQ(input->GetTouch(1).Position(), Vector2(210, 120));
    // Ids outside the slots give a free slot, never an index out of range.
    for (int id : {-1, -999, 2, 40}) {
        EXPECT_EQ(input->GetTouch(id).FingerID(), free) << id;
        EXPECT_FALSE(input->GetTouch(id).IsTouching());
    }
    // After a reset the fingers still down are not tracked again.
    input->ResetTouches();
    device.SetTouch(3, {60, 60});
    Frame();
    input->HandleInput(false, false);
    EXPECT_EQ(ids(), std::pair(free, free));
}

TEST_F(ControlsTest, AFingerLiftedWhileTheControlsWereOffDoesNotSteer) {
    manager->EnableGameControls();
    device.SetTouch(0, {100, 100});
    Frame();
    manager->UpdateGameControls(false);
    EXPECT_TRUE(input->GetTouch(0).IsTouching());
    manager->DisableGameControls();
    device.ReleaseTouch(0);  // its end is never seen: the input does not run while the controls are off
    Frame();
    manager->UpdateGameControls(true);  // the ride's pass holds the bar while the controls are off
    Frame();
    manager->EnableGameControls();
    manager->UpdateGameControls(false);
    EXPECT_FALSE(input->GetTouch(0).IsTouching());
    EXPECT_EQ(input->GetTouch(0).FingerID(), Constants::QVA_INPUT_FINGER_NOT_TOUCHING);
}

TEST_F(ControlsTest, BarFollowsTheTiltAndReturnsLinearly) {
    Controls().SetKiteControlSetting(CustomUserSetting_Options::KiteControl_Accelerometer);
    bar->PrepareControllerForGame();
    Axes(Sideways(0.2f));  // steering axis 0.5
    bar->UpdateController(input, false, 0.1f);
    EXPECT_FLOAT_EQ(bar->BarAngle(), -27.5f);
    EXPECT_FALSE(bar->BarInNeutral());

    // Released at 40 degrees (no finger controls the bar): 0.5 s back to 0 in steady 0.1 s frames.
    Controls().SetKiteControlSetting(CustomUserSetting_Options::KiteControl_ThumbBar);
    bar->UpdateControllerFromReplay(InputData_Replay(40.0f, 0.0f));
    const float expected[] = {40, 30, 20, 10, 0};
    for (float angle : expected) {
        bar->UpdateController(input, false, 0.1f);
        EXPECT_NEAR(bar->BarAngle(), angle, 1e-3f);
        EXPECT_TRUE(bar->BarGoingToNeutral() || bar->BarInNeutral());
    }
    bar->UpdateController(input, false, 0.1f);
    EXPECT_TRUE(bar->BarInNeutral());
    EXPECT_FALSE(bar->BarGoingToNeutral());
    EXPECT_EQ(bar->BarAngle(), 0.0f);

    // Forced while neutral: a return of 0 degrees runs, and the bar stays neutral.
    bar->UpdateController(input, true, 0.1f);
    EXPECT_TRUE(bar->BarGoingToNeutral());
    EXPECT_TRUE(bar->BarInNeutral());
    EXPECT_TRUE(bar->BarForcedToNeutral());
}

TEST_F(ControlsTest, BarSteersByTheKiteControlChosenWhileItWasOff) {
    Controls().SetKiteControlSetting(CustomUserSetting_Options::KiteControl_ThumbBar);
    bar->PrepareControllerForGame();
    Axes(Sideways(0.2f));  // steering axis 0.5
    bar->UpdateController(input, false, 0.1f);
    EXPECT_EQ(bar->BarAngle(), 0.0f);  // no finger on the thumb bar

    obj->SetActive(false);
    Controls().SetKiteControlSetting(CustomUserSetting_Options::KiteControl_Accelerometer);
    obj->SetActive(true);
    bar->UpdateController(input, false, 0.1f);
    EXPECT_FLOAT_EQ(bar->BarAngle(), -27.5f);
}

TEST_F(ControlsTest, WidgetScaleFollowsTheScreenHeight) {
    struct Case {
        float pixels, dpi, scale;
    } cases[] = {
        {720, 0, 0.975f},   // no dpi: taken as 2.25 inches, 1 - 0.25 x 0.1
        {720, 360, 1.0f},   // 2 inches
        {1440, 360, 0.8f},  // 4 inches
        {2160, 360, 0.6f},  // 6 inches
        {3600, 360, 0.6f},  // 10 inches
        {360, 360, 1.0f},   // 1 inch
    };
    for (const Case& c : cases)
        EXPECT_NEAR(GameControlsManager::WidgetScaleForScreen(c.pixels, c.dpi, 2, 6, 1.0f, 0.6f), c.scale,
                    1e-5f)
            << c.pixels << " " << c.dpi;
}

TEST_F(ControlsTest, HorizonRollIsChosenOnlyWithTiltSteering) {
    struct Case {
        CustomUserSetting_Options kite;
        HorizonTilt stored, chosen;
    } cases[] = {
        {CustomUserSetting_Options::KiteControl_ThumbBar, HorizonTilt::Screen, HorizonTilt::Off},
        {CustomUserSetting_Options::KiteControl_ThumbBar, HorizonTilt::Rider, HorizonTilt::Off},
        {CustomUserSetting_Options::KiteControl_Accelerometer, HorizonTilt::Off, HorizonTilt::Off},
        {CustomUserSetting_Options::KiteControl_Accelerometer, HorizonTilt::Rider, HorizonTilt::Rider},
        {CustomUserSetting_Options::KiteControl_Accelerometer, HorizonTilt::Screen, HorizonTilt::Screen},
    };
    for (const Case& c : cases) {
        Controls().SetKiteControlSetting(c.kite);
        Controls().SetHorizonTilt(c.stored);
        EXPECT_EQ(manager->HorizonTiltChoice(), c.chosen)
            << static_cast<int>(c.kite) << " " << static_cast<int>(c.stored);
    }
}

class EdgingSliderTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        ui = std::make_unique<eng::UISystem>(*mScene);
        canvas = uibuild::Canvas(*mScene, "InGameInterface", nullptr, 10);
        panel = BuildBoardEdgingSlider(*mScene, canvas);
        board->pBoardEdgingSlider = panel;
        knob = panel->pBoardController.Get();
        Controls().SetKiteControlSetting(CustomUserSetting_Options::KiteControl_Accelerometer);
        Controls().SetBoardControlSetting_Accelerometer(CustomUserSetting_Options::BoardControl_EdgingSlider);
        board->PrepareControllerForGame();
        board->ShowController(false);
        ui->UpdateLayout();
    }
    std::unique_ptr<eng::UISystem> ui;
    eng::RectTransform* canvas = nullptr;
    Panel_BoardEdgingSlider* panel = nullptr;
    BoardController_EdgingSlider* knob = nullptr;
};

TEST_F(EdgingSliderTest, AStoredControlChoiceSwapsTheShowingBoardControl) {
    // The event the pause menu's control settings raise is the one the controls manager hears.
    ASSERT_TRUE(panel->GetGameObject().IsActiveSelf());
    Controls().SetBoardControlSetting_Accelerometer(CustomUserSetting_Options::BoardControl_EdgingButtons);
    Panel_ControlSettings::ControlSettingsChanged.Raise(CustomUserSetting::BoardControl_KiteAccelerometer);
    EXPECT_FALSE(panel->GetGameObject().IsActiveSelf());  // the buttons' turn; this rig has none
    Controls().SetBoardControlSetting_Accelerometer(CustomUserSetting_Options::BoardControl_EdgingSlider);
    Panel_ControlSettings::ControlSettingsChanged.Raise(CustomUserSetting::BoardControl_KiteAccelerometer);
    EXPECT_TRUE(panel->GetGameObject().IsActiveSelf());
}

TEST_F(EdgingSliderTest, DraggingDownEdgesHeelSideAndTheKnobComesBack) {
    EXPECT_FLOAT_EQ(knob->MaxTravel(), 64.0f);  // 0.4 x (200 - 40)
    Vector2 centre;
    ASSERT_TRUE(ui->ElementScreenCentre(BoardController_EdgingSlider::cKnobName, centre));
    device.SetTouch(0, centre);
    Frame();
    eng::PointerEventData press;
    press.pointerId = 0;
    press.pressPosition = centre;
    knob->OnDragStart(press);
    EXPECT_EQ(knob->DragFingerID(), 0);
    device.SetTouch(0, centre - Vector2{0, 32});  // 32 pixels = 32 canvas units at 720 high
    Frame();
    knob->OnDrag();
    board->UpdateController(input, true);
    EXPECT_FLOAT_EQ(board->EdgeForce(), 0.5f);
    device.SetTouch(0, centre - Vector2{0, 300});  // held at the travel
    Frame();
    knob->OnDrag();
    board->UpdateController(input, true);
    EXPECT_FLOAT_EQ(board->EdgeForce(), 1.0f);

    // Released at full travel: 15% of the way back each frame, 54.4 then 46.24 units out.
    device.ReleaseTouch(0);
    Frame();
    knob->OnDragEnd();
    for (float out : {54.4f, 46.24f}) {
        board->UpdateController(input, true);
        EXPECT_NEAR(board->EdgeForce(), out / 64.0f, 1e-5f);
        EXPECT_NEAR(eng::RectTransform::Of(knob->GetGameObject())->AnchoredPosition().y, -out, 1e-3f);
    }
    for (int i = 0; i < 60; ++i) board->UpdateController(input, true);
    EXPECT_EQ(board->EdgeForce(), 0.0f);  // snapped to the centre
}

// The knob stays under the thumb however the slider is drawn: shrunk to fit a narrow screen's row of
// controls, or grown by the player's size setting, a drag of half the drawn travel edges half way
// and one to the drawn track's end edges fully.
TEST_F(EdgingSliderTest, TheKnobFollowsTheThumbAtEverySize) {
    for (const float scale : {0.55f, 1.0f, 1.4f}) {
        SCOPED_TRACE(scale);
        panel->SetScale(scale);
        ui->UpdateLayout();
        Vector2 centre;
        ASSERT_TRUE(ui->ElementScreenCentre(BoardController_EdgingSlider::cKnobName, centre));
        const float travel = 64.0f * scale;  // px drawn each way
        device.SetTouch(0, centre);
        Frame();
        eng::PointerEventData press;
        press.pointerId = 0;
        press.pressPosition = centre;
        knob->OnDragStart(press);
        for (const float share : {0.5f, 1.0f}) {
            device.SetTouch(0, centre - Vector2{0, share * travel});
            Frame();
            knob->OnDrag();
            board->UpdateController(input, true);
            EXPECT_NEAR(board->EdgeForce(), share, 1e-3f);
            ui->UpdateLayout();
            Vector2 drawn;
            ASSERT_TRUE(ui->ElementScreenCentre(BoardController_EdgingSlider::cKnobName, drawn));
            EXPECT_NEAR(drawn.y, centre.y - share * travel, 0.5f);
        }
        device.ReleaseTouch(0);
        Frame();
        knob->OnDragEnd();
        for (int i = 0; i < 60; ++i) board->UpdateController(input, true);
    }
}

// Through the interface's own routing: a thumb pressed on the knob that is already past the knob's
// edge when it has moved far enough to drag still holds the knob, for any finger.
TEST_F(EdgingSliderTest, AQuickThumbFromTheKnobKeepsIt) {
    ui->SetPointerSource([](std::vector<eng::PointerSample>& out) {
        for (const eng::Touch& t : eng::Input::Touches())
            out.push_back({t.fingerId, static_cast<eng::PointerPhase>(t.phase), t.position});
    });
    Vector2 centre;
    ASSERT_TRUE(ui->ElementScreenCentre(BoardController_EdgingSlider::cKnobName, centre));
    for (int finger : {0, 4}) {
        SCOPED_TRACE(finger);
        device.SetTouch(finger, centre);
        Frame();
        ui->ProcessPointers();
        device.SetTouch(finger, centre - Vector2{0, 32});  // 12 past the knob's lower edge in one frame
        Frame();
        ui->ProcessPointers();
        board->UpdateController(input, true);
        EXPECT_EQ(knob->DragFingerID(), finger);
        EXPECT_FLOAT_EQ(board->EdgeForce(), 0.5f);
        device.ReleaseTouch(finger);
        Frame();
        ui->ProcessPointers();
        for (int i = 0; i < 60; ++i) board->UpdateController(input, true);
        EXPECT_EQ(knob->DragFingerID(), -1);
        EXPECT_EQ(board->EdgeForce(), 0.0f);
    }
}

TEST_F(EdgingSliderTest, DisabledControlsGiveNothingAndANoTravelKnobNeverDivides) {
    board->SetEdgeForce(1.0f);
    board->UpdateController(input, false);
    EXPECT_LT(board->EdgeForce(), 1.0f);  // returning, not held

    // A knob as tall as its panel has no travel; one without a parent rectangle travels 48.
    eng::RectTransform::Of(knob->GetGameObject())->SetSizeDelta({96, 200});
    knob->Initialise(false);
    EXPECT_EQ(knob->MaxTravel(), 0.0f);
    board->SetEdgeForce(0.7f);
    board->UpdateController(input, true);
    EXPECT_EQ(board->EdgeForce(), 0.0f);
    eng::GameObject* loose = mScene->CreateObject("Loose");
    auto* lone = loose->AddComponent<BoardController_EdgingSlider>();
    lone->Initialise(false);
    EXPECT_EQ(lone->MaxTravel(), 48.0f);
}

// In a demonstration the finger sits on the knob whenever the edge shown is beyond a tenth either
// way, with its trail behind it; shown for play, or once the lesson restarts, it stays off.
TEST_F(EdgingSliderTest, ADemonstrationShowsTheFingerOnTheKnobPastATenth) {
    RegisterControlsTemplates();
    panel->Initialise(true);
    ControlBarTouch* finger = knob->pMovingTouch.Get();
    ASSERT_NE(finger, nullptr);
    EXPECT_EQ(finger->Tracers().size(), 4u);
    board->ShowController(true);
    EXPECT_FALSE(finger->GetGameObject().IsActiveSelf());  // nothing edged yet
    eng::RectTransform* knobRect = eng::RectTransform::Of(knob->GetGameObject());
    const struct Case {
        float edge;
        bool shown;
    } cases[] = {{0.5f, true}, {0.1f, false}, {-0.11f, true}, {0.0f, false}, {1.0f, true}, {-0.1f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        board->SetEdgeForce(c.edge);
        EXPECT_EQ(finger->GetGameObject().IsActiveSelf(), c.shown);
        EXPECT_NEAR(knobRect->AnchoredPosition().y, -64.0f * c.edge, 1e-4f);
        EXPECT_EQ(finger->GetTransform().Position(), knobRect->Position());  // on the knob, shown or not
    }
    // The lesson restarting ends the demonstration: the marker goes and edges no longer bring it.
    VZLTutorial::RestartCurrentTutorial.Raise(TutorialType{});
    EXPECT_FALSE(finger->GetGameObject().IsActiveSelf());
    board->SetEdgeForce(-0.8f);
    EXPECT_FALSE(finger->GetGameObject().IsActiveSelf());
    // Shown again for a demonstration the marker comes back for the edge last shown; for play it goes.
    board->ShowController(true);
    EXPECT_TRUE(finger->GetGameObject().IsActiveSelf());
    board->ShowController(false);
    EXPECT_FALSE(finger->GetGameObject().IsActiveSelf());
    board->SetEdgeForce(0.8f);
    EXPECT_FALSE(finger->GetGameObject().IsActiveSelf());
    // Cleaned up after a demonstration: off, and its trail gone.
    panel->Cleanup(true);
    EXPECT_FALSE(finger->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(finger->Tracers().empty());
}

TEST_F(EdgingSliderTest, TiltEdgingKeepsItsValueWhileTheInputIsNotRead) {
    Controls().SetKiteControlSetting(CustomUserSetting_Options::KiteControl_ThumbBar);
    Controls().SetBoardControlSetting_ThumbBar(CustomUserSetting_Options::BoardControl_Accelerometer);
    manager->EnableGameControls();
    device.SetAcceleration(Twist(10));
    manager->UpdateGameControls(false);
    EXPECT_NEAR(manager->GameControllerData().BoardEdgeForce(), -0.5f, 1e-3f);
    manager->DisableGameControls();
    device.SetAcceleration(Twist(-15));
    manager->UpdateGameControls(true);  // the ride's pass holds the bar while the controls are off
    EXPECT_NEAR(manager->GameControllerData().BoardEdgeForce(), -0.5f, 1e-3f);
    EXPECT_TRUE(manager->GameControllerData().BarForcedToNeutral());
}

}  // namespace
