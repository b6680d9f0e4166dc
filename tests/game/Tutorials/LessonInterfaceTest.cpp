// A lesson's interface: the clock digits switched off under the control over the wind window, or
// standing clear above it, and the instruction panels' skip button offered or not.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/QVA/UIBuild.h"
#include "game/Tutorials/VZLTutorial.h"
#include "game/Tutorials/VZLTutorialPanel.h"
#include "game/Tutorials/VZLTutorial_UI.h"
#include "game/Tutorials/WindowClockFace.h"

namespace {

class ClockLesson : public VZLTutorial {
public:
    using VZLTutorial::ApplyClockFaceDigits;
};

class LessonInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::GameObject* canvas = scene.CreateObject("Canvas");
        clock = canvas->AddComponent<WindowClockFace>();
        eng::Ref<eng::Label>* labels[] = {&clock->p9, &clock->p10, &clock->p11, &clock->p12,
                                          &clock->p1, &clock->p2,  &clock->p3};
        for (eng::Ref<eng::Label>* label : labels)
            *label = scene.CreateObject("Digit", &canvas->GetTransform())->AddComponent<eng::Label>();
        ui = canvas->AddComponent<VZLTutorial_UI>();
        ui->pClockFace = clock;
        lesson = canvas->AddComponent<ClockLesson>();
        lesson->pUIManager = ui;
    }

    eng::Scene scene;
    WindowClockFace* clock = nullptr;
    VZLTutorial_UI* ui = nullptr;
    ClockLesson* lesson = nullptr;
};

TEST_F(LessonInterfaceTest, TheDigitUnderTheControlOverTheWindowIsSwitchedOff) {
    using Pos = ControlLayoutPosition;
    using Kite = CustomUserSetting_Options;
    const struct Case {
        const char* name;
        Kite kite;
        bool yourTurn;
        Pos tiltDisplay, bar;
        bool on3, on9;
    } cases[] = {
        {"bar right", Kite::KiteControl_ThumbBar, false, Pos::Left, Pos::Right, false, true},
        {"bar left, the player's turn", Kite::KiteControl_ThumbBar, true, Pos::Right, Pos::Left, true, false},
        {"tilt, demonstrated: its display right", Kite::KiteControl_Accelerometer, false, Pos::Right,
         Pos::Left, false, true},
        {"tilt in the player's turn", Kite::KiteControl_Accelerometer, true, Pos::Right, Pos::Left, true,
         true},
        {"tilt display top left", Kite::KiteControl_Accelerometer, false, Pos::TopLeft, Pos::None, true,
         true},
        {"no kite scheme", Kite::Invalid, false, Pos::Left, Pos::Right, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both off first: the digits are switched on again, not merely left alone.
        clock->SwitchDigitOnOff(3, false);
        clock->SwitchDigitOnOff(9, false);
        lesson->ApplyClockFaceDigits(VZLTutorial::CoveredClockSide(c.kite, c.yourTurn, c.tiltDisplay, c.bar));
        EXPECT_EQ(clock->DigitShowing(3), c.on3);
        EXPECT_EQ(clock->DigitShowing(9), c.on9);
        EXPECT_TRUE(clock->DigitShowing(12));  // only 3 and 9 are ever covered
    }
}

TEST_F(LessonInterfaceTest, UnusedDigitsStayOffAndUnknownDigitsAreIgnored) {
    clock->pShow10 = false;
    clock->pShow2 = false;
    ui->InitialiseClockFace(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    for (const int digit : {9, 11, 12, 1, 3}) EXPECT_TRUE(clock->DigitShowing(digit)) << digit;
    EXPECT_FALSE(clock->DigitShowing(10));
    EXPECT_FALSE(clock->DigitShowing(2));
    clock->SwitchDigitOnOff(5, true);
    EXPECT_FALSE(clock->DigitShowing(5));
    // Without a clock face the lesson's clock calls do nothing.
    ui->pClockFace = nullptr;
    lesson->ApplyClockFaceDigits(ControlLayoutPosition::Right);
    EXPECT_TRUE(clock->DigitShowing(3));
}

// A digit under a control drawn over the window stands just above it instead: lifted no further than
// that, never back down while the control sways lower, back over its locator when placed back, and
// refused where the screen has no room above the control.
TEST(ClockFaceDigit, StandsClearAboveAControlOverIt) {
    eng::Scene scene;
    eng::UISystem ui(scene);
    ui.SetScreenSize({1280.0f, 720.0f});  // the canvas's reference height: a pixel a canvas unit
    eng::RectTransform* canvas = uibuild::Canvas(scene, "Canvas", nullptr, 10);
    eng::RectTransform* face = uibuild::Rect(scene, "Clock", canvas, uibuild::Fill());
    face->GetGameObject().AddComponent<eng::CanvasGroup>();
    auto* clock = face->GetGameObject().AddComponent<WindowClockFace>();
    clock->pCanvas = canvas;
    // The 9 low at the left, its box 60 x 50 from 50,110 to 110,160 on the screen.
    clock->p9 = uibuild::Text(scene, "Nine", face,
                              {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-560.0f, -225.0f}, {60.0f, 50.0f}},
                              "9", 34.0f, uibuild::cSand);
    clock->InitialiseClockFace(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    ui.UpdateLayout();
    const auto foot = [&] { return eng::RectTransform::Of(clock->p9->GetGameObject())->ScreenRect().y; };
    ASSERT_FLOAT_EQ(foot(), 110.0f);

    EXPECT_TRUE(clock->KeepClearOf(9, {0.0f, 0.0f, 300.0f, 200.0f}));
    ui.UpdateLayout();
    EXPECT_FLOAT_EQ(foot(), 206.0f) << "its foot a gap over the control's top";
    EXPECT_TRUE(clock->KeepClearOf(9, {0.0f, 0.0f, 300.0f, 180.0f}));
    ui.UpdateLayout();
    EXPECT_FLOAT_EQ(foot(), 206.0f) << "it came back down as the control swayed lower";
    EXPECT_TRUE(clock->KeepClearOf(9, {600.0f, 0.0f, 300.0f, 400.0f})) << "a control elsewhere";
    ui.UpdateLayout();
    EXPECT_FLOAT_EQ(foot(), 206.0f);
    clock->ReturnToPlace(9);
    ui.UpdateLayout();
    EXPECT_FLOAT_EQ(foot(), 110.0f);
    EXPECT_FALSE(clock->KeepClearOf(9, {0.0f, 0.0f, 300.0f, 690.0f})) << "no room above it";
    EXPECT_FALSE(clock->KeepClearOf(5, {0.0f, 0.0f, 300.0f, 200.0f})) << "no such digit";
}

TEST_F(LessonInterfaceTest, SkipIsOfferedByTheDoubleButtonGroupOnly) {
    auto* panel = scene.CreateObject("Panel")->AddComponent<VZLTutorialPanel>();
    panel->pSingleButton = scene.CreateObject("Single");
    panel->pDoubleButton = scene.CreateObject("Double");
    for (const bool skip : {true, false}) {
        panel->SetSkipAvailability(skip);
        EXPECT_EQ(panel->pDoubleButton->IsActiveSelf(), skip);
        EXPECT_EQ(panel->pSingleButton->IsActiveSelf(), !skip);
    }
}

}  // namespace
