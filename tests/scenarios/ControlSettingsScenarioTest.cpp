// The control settings and the layout editor reached from a ride's pause menu by taps and drags: the
// scheme chosen on the screen, the calibration centred, the bar and the fan dragged across the
// middle and the bar resized; the ride takes them up at once and a second run of the game on the
// same data folder keeps them. The same from the menus, on the way to a free ride chosen page by page.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/BarController.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/InputManager.h"
#include "game/Controls/MoveableGameControl.h"
#include "game/Controls/Panel_ControlLayouts.h"
#include "game/Controls/Panel_ControlSettings.h"
#include "game/Controls/QVATouchSlider.h"
#include "game/Controls/TouchBarCamera.h"
#include "game/Controls/TouchBarController.h"
#include "game/Shared/ControlParameters.h"
#include "game/UI/InGame/InGameMenuState.h"
#include "game/UI/OutGame/EquipmentSwipeItem.h"
#include "game/UI/OutGame/OutGameControlPages.h"
#include "game/UI/OutGame/Panel_EquipmentSwipeView.h"
#include "game/UI/OutGame/Panel_KiteSelection3D.h"
#include "game/UI/OutGame/UIManager_OutGame.h"
#include "tests/support/TempTree.h"
#include "tests/support/TiltRideFixture.h"

namespace flowtest {
namespace {
using Option = CustomUserSetting_Options;
using S = InGameMenuState;

struct Heard {
    std::vector<CustomUserSetting> settings;
    int layoutsEnded = 0;
    void Setting(CustomUserSetting s) { settings.push_back(s); }
    void Ended() { ++layoutsEnded; }
    Heard() {
        Panel_ControlSettings::ControlSettingsChanged.Add(this, &Heard::Setting);
        Panel_ControlLayouts::ControlLayoutEnded.Add(this, &Heard::Ended);
    }
    ~Heard() {
        Panel_ControlSettings::ControlSettingsChanged.Remove(this, &Heard::Setting);
        Panel_ControlLayouts::ControlLayoutEnded.Remove(this, &Heard::Ended);
    }
};

class ControlSettingsScenario : public TiltRideFixture {
protected:
    ControlParameters& Scheme() { return Pallix::instance()->ControlSettings(); }
    eng::UISystem& Screen() { return harness->GetEngine().GetUI(); }
    eng::Vector2 Centre(const std::string& name) {
        eng::Vector2 at;
        EXPECT_TRUE(Screen().ElementScreenCentre(name, at)) << name;
        return at;
    }
    template <class T>
    T* On(const char* name) {
        eng::GameObject* obj = harness->Find(name);
        return obj ? obj->GetComponent<T>() : nullptr;
    }
    // Booted on `data` to the home page, the loading screen's halves gone.
    void BootToHome(const std::string& data) {
        Boot(false, 1.0f / 60.0f, data);
        ToMenus();
        harness->StepSeconds(0.6f);
    }
    void PressAndStep(const char* name) {
        Press(name);
        harness->Step();
    }
    bool BarShown() { return Controls()->Bar()->pTouchBar->Showing(); }
    eng::Vector3 BarPosition() { return Controls()->Bar()->TouchBar_Transform()->Position(); }
    eng::Vector2 FanPosition() { return Controls()->TrickSelector_Transform()->AnchoredPosition(); }
};

TEST_F(ControlSettingsScenario, ChosenInThePauseMenuDraggedInTheEditorRiddenAndKeptAfterARestart) {
    test::TempTree data;
    BootToHome(data.Path());
    Scheme().SetKiteControlSetting(Option::KiteControl_ThumbBar);
    Scheme().SetBoardControlSetting_ThumbBar(Option::BoardControl_Accelerometer);
    ASSERT_TRUE(ToFreeRide());
    UIManager_InGame* ui = InGameUI();

    // Pause, settings: the board is edged by tilt, so the calibration is live and centres on a tap.
    PressAndStep("InGameMenuButton");
    ASSERT_EQ(ui->MenuState(), S::MenuPause_Freeride);
    PressAndStep("SettingsButton");
    ASSERT_EQ(ui->MenuState(), S::MenuSettings);
    harness->Input().SetAcceleration({0.0f, -0.5f, -0.866f});
    harness->Step(30);
    const float centreBefore = Controls()->Input()->AccelerometerCentre();
    PressAndStep("AccelerometerReCenterButton");
    EXPECT_NE(Controls()->Input()->AccelerometerCentre(), centreBefore);
    harness->Input().SetAcceleration({0.0f, 0.0f, -1.0f});

    // Controls: the kite to tilt and back, the board to the buttons.
    PressAndStep("SettingsControlOptionsButton");
    ASSERT_EQ(ui->MenuState(), S::MenuControlSettings);
    ASSERT_TRUE(BarShown());
    {
        Heard heard;
        PressAndStep("KiteControl Tilt");
        EXPECT_EQ(Scheme().kiteControlSetting(), Option::KiteControl_Accelerometer);
        EXPECT_EQ(heard.settings, std::vector<CustomUserSetting>{CustomUserSetting::KiteControl});
        EXPECT_FALSE(BarShown());
        EXPECT_FALSE(Controls()->pTouchBarCamera->GetGameObject().IsActiveSelf());
    }
    PressAndStep("KiteControl ThumbBar");
    PressAndStep("BoardControl ThumbBar Buttons");
    EXPECT_EQ(Scheme().kiteControlSetting(), Option::KiteControl_ThumbBar);
    EXPECT_EQ(Scheme().boardControlSetting_ThumbBar(), Option::BoardControl_EdgingButtons);
    EXPECT_TRUE(BarShown());

    // The editor: a handle for the bar, the buttons and the fan, and none for a slider.
    PressAndStep("ControlSettingsLayoutButton");
    ASSERT_EQ(ui->MenuState(), S::MenuControlLayout);
    auto* barHandle = On<MoveableGameControl_3D>("TouchBarPositioner");
    auto* fanHandle = On<MoveableGameControl_2D>("TrickSelectorPositioner");
    ASSERT_NE(barHandle, nullptr);
    ASSERT_NE(fanHandle, nullptr);
    EXPECT_NE(harness->Find("EdgeButtonsPositioner"), nullptr);
    EXPECT_EQ(harness->Find("EdgeSliderPositioner"), nullptr);

    // The bar and the fan across the middle.
    const float width = Screen().ScreenSize().x;
    const eng::Vector2 barFrom = Centre("TouchBarPositioner");
    const eng::Vector2 barTo{width - barFrom.x, barFrom.y + 20.0f};
    const bool sliderOnRight = barHandle->ScalePanelOnRight();
    Drag(barFrom, barTo);
    EXPECT_NEAR(Centre("TouchBarPositioner").x, barTo.x, 2.0f);
    EXPECT_NE(barHandle->ScalePanelOnRight(), sliderOnRight);
    const bool fanOnLeft = Scheme().TrickSelectorOnLeft();
    const eng::Vector2 fanFrom = Centre("TrickSelectorPositioner");
    const eng::Vector2 fanTo{width - fanFrom.x, fanFrom.y};
    Drag(fanFrom, fanTo);
    EXPECT_NE(Scheme().TrickSelectorOnLeft(), fanOnLeft);  // mirrored at the next frame's check

    // Past the bottom edge the fan's handle stops there with its down arrow off; back up, it lights.
    const eng::Vector2 fanAt = Centre("TrickSelectorPositioner");
    Drag(fanAt, {fanAt.x, -400.0f});
    const eng::RectTransform* fanRect = fanHandle->pPositioner.Get();
    EXPECT_FLOAT_EQ(fanRect->AnchoredPosition().y, fanRect->SizeDelta().y * 0.5f);
    EXPECT_EQ(fanHandle->pArrowDn->GetColor(), fanHandle->pArrowColorOff);
    EXPECT_EQ(fanHandle->pArrowUp->GetColor(), fanHandle->pArrowColorOn);
    const eng::Vector2 fanLow = Centre("TrickSelectorPositioner");
    Drag(fanLow, fanAt);
    EXPECT_EQ(fanHandle->pArrowDn->GetColor(), fanHandle->pArrowColorOn);

    // The bar's size: a tap at 30 % along its gauge scales it to 0.9 and refits the handle.
    auto* size = On<QVATouchSlider>(Panel_ControlLayouts::cBarSizeSliderName);
    ASSERT_NE(size, nullptr);
    const eng::Rect gauge = size->pGaugeBarRectTransform->ScreenRect();
    const eng::Vector2 handleSize = barHandle->pPositioner->SizeDelta();
    harness->TapScreenPoint({gauge.x + gauge.width * 0.3f, gauge.y + gauge.height * 0.5f});
    harness->Step(2);
    EXPECT_NEAR(size->Value(), 0.3f, 0.01f);
    EXPECT_NEAR(Controls()->Bar()->TouchBar_Transform()->LocalScale().x, 0.9f, 0.01f);
    EXPECT_LT(barHandle->pPositioner->SizeDelta().x, handleSize.x);
    const eng::Vector3 barDragged = BarPosition();
    const eng::Vector2 fanDragged = FanPosition();
    const bool fanLeftDragged = Scheme().TrickSelectorOnLeft();

    // Back: announced once; the editor stays until the menus move on at the next frame.
    {
        Heard heard;
        Press("ControlLayoutsBackButton");
        EXPECT_EQ(heard.layoutsEnded, 1);
        EXPECT_TRUE(ui->pControlLayouts->GetGameObject().IsActiveSelf());
        harness->Step();
        EXPECT_EQ(ui->MenuState(), S::MenuControlSettings);
        EXPECT_FALSE(ui->pControlLayouts->GetGameObject().IsActiveSelf());
    }
    PressAndStep("ControlSettingsBackButton");
    PressAndStep("SettingsDoneButton");
    PressAndStep("ResumeButton");
    ASSERT_EQ(State(), GameState::InGame);
    FlyFor(1.0f);
    EXPECT_TRUE(BarShown());
    EXPECT_LT((BarPosition() - barDragged).Magnitude(), 1e-3f);
    EXPECT_LT((FanPosition() - fanDragged).Magnitude(), 0.5f);
    EXPECT_EQ(Scheme().TrickSelectorOnLeft(), fanLeftDragged);
    EXPECT_NEAR(Scheme().size_TB_BB(), 0.3f, 0.01f);

    // The game again on the same data: the ride lays the controls out where they were dragged.
    harness.reset();
    ResetStatics();
    BootToHome(data.Path());
    EXPECT_EQ(Scheme().boardControlSetting_ThumbBar(), Option::BoardControl_EdgingButtons);
    ASSERT_TRUE(ToFreeRide());
    EXPECT_LT((BarPosition() - barDragged).Magnitude(), 1e-3f);
    EXPECT_NEAR(Controls()->Bar()->TouchBar_Transform()->LocalScale().x, 0.9f, 0.01f);
    EXPECT_LT((FanPosition() - fanDragged).Magnitude(), 0.5f);
    EXPECT_EQ(Controls()->TrickSelectorLayoutPosition(),
              fanLeftDragged ? ControlLayoutPosition::Left : ControlLayoutPosition::Right);
}

// In the menus the same pages open by one call each: a choice is stored and nothing is announced, Flip
// and Reset move every control with its handle, and the editor's Back returns to the control
// settings screen.
TEST_F(ControlSettingsScenario, TheMenusOpenTheScreenAndTheEditorFlipAndResetAndHearNothingOfAChoice) {
    test::TempTree data;
    BootToHome(data.Path());
    StoreThumbBarScheme();
    auto* pages = harness->FindObjectOfType<OutGameControlPages>();
    ASSERT_NE(pages, nullptr);
    pages->OpenControlSettings();
    harness->Step();
    EXPECT_NE(harness->Find("ControlSettingsLayoutButton"), nullptr);  // on the page, as in game
    {
        Heard heard;
        PressAndStep("KiteControl Tilt");
        EXPECT_EQ(Scheme().kiteControlSetting(), Option::KiteControl_Accelerometer);
        EXPECT_TRUE(heard.settings.empty());
        PressAndStep("KiteControl ThumbBar");
        EXPECT_TRUE(heard.settings.empty());
    }
    pages->OpenControlLayouts();
    harness->Step();
    EXPECT_EQ(harness->Find("ControlSettingsPage"), nullptr);
    EXPECT_NE(harness->Find("TouchBarPositioner"), nullptr);
    EXPECT_NE(harness->Find("EdgeButtonsPositioner"), nullptr);
    EXPECT_NE(harness->Find("TrickSelectorPositioner"), nullptr);
    EXPECT_TRUE(BarShown());

    // Flip mirrors every control and Reset puts them back; the handles follow each time.
    const auto fanCentre = [&] {
        const eng::Rect r = Controls()->TrickSelector_Transform()->ScreenRect();
        return eng::Vector2{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    };
    const float width = Screen().ScreenSize().x;
    const eng::Vector2 fanDefault = fanCentre();
    const bool fanLeft = Scheme().TrickSelectorOnLeft();
    PressAndStep("ControlLayoutsFlipButton");
    EXPECT_NEAR(fanCentre().x, width - fanDefault.x, 1.0f);
    EXPECT_NE(Scheme().TrickSelectorOnLeft(), fanLeft);
    EXPECT_NEAR(Centre("TrickSelectorPositioner").x, fanCentre().x, 1.0f);
    PressAndStep("ControlLayoutsResetButton");
    EXPECT_NEAR(fanCentre().x, fanDefault.x, 1.0f);
    EXPECT_NEAR(Centre("TrickSelectorPositioner").x, fanDefault.x, 1.0f);
    EXPECT_NEAR(Centre("TrickSelectorPositioner").y, fanDefault.y, 1.0f);

    PressAndStep("ControlLayoutsBackButton");
    EXPECT_EQ(harness->Find("ControlLayoutsPage"), nullptr);
    EXPECT_NE(harness->Find("ControlSettingsPage"), nullptr);
    EXPECT_FALSE(BarShown());
    PressAndStep("ControlSettingsBackButton");
    EXPECT_EQ(harness->Find("ControlSettingsPage"), nullptr);
    EXPECT_NE(harness->Find("FreerideButton"), nullptr);
}

// A new player's road, from the home page with free riding open, by taps and drags only: the scheme
// chosen from the profile's settings, the bar and the fan dragged across the middle in the editor (a
// drag past its top stops at the boundary) and the bar resized; back home, a free ride chosen through
// the conditions' arrows, a swipe and a colour on the kite page and the board page's arrow. The ride
// holds every choice and lays the bar and the mirrored fan out where they were dragged; a second run
// of the game on the same data keeps the layout.
TEST_F(ControlSettingsScenario, SetUpFromTheMenusThenAFreeRideChosenPageByPageAndKeptAfterARestart) {
    test::TempTree data;
    BootToHome(data.Path());
    for (const char* tap :
         {"ProfileButton", "PreferencesButton", "PreferencesControlsButton", "KiteControl ThumbBar",
          "BoardControl ThumbBar Buttons", "ControlSettingsLayoutButton"})
        PressAndStep(tap);
    ASSERT_EQ(Menus()->MenuState(), OutGameMenuState::MenuControlLayouts);
    EXPECT_EQ(Scheme().kiteControlSetting(), Option::KiteControl_ThumbBar);
    EXPECT_EQ(Scheme().boardControlSetting_ThumbBar(), Option::BoardControl_EdgingButtons);
    auto* barHandle = On<MoveableGameControl_3D>("TouchBarPositioner");
    ASSERT_NE(barHandle, nullptr);

    // The bar across the middle, then up past the boundary: it stops inside, its up arrow off.
    const eng::Vector2 screen = Screen().ScreenSize();
    const eng::Vector2 barFrom = Centre("TouchBarPositioner");
    const eng::Vector2 barTo{screen.x - barFrom.x, barFrom.y + 20.0f};
    Drag(barFrom, barTo);
    EXPECT_NEAR(Centre("TouchBarPositioner").x, barTo.x, 2.0f);
    Drag(barTo, {barTo.x, screen.y * 1.5f});
    const eng::Rect barRect = barHandle->pPositioner->ScreenRect();
    EXPECT_LE(barRect.YMax(), screen.y * MoveableGameControl::cBoundaryHeightShare + 0.5f);
    EXPECT_EQ(barHandle->pArrowUp->GetColor(), barHandle->pArrowColorOff);
    Drag(Centre("TouchBarPositioner"), barTo);
    EXPECT_EQ(barHandle->pArrowUp->GetColor(), barHandle->pArrowColorOn);
    const bool fanOnLeft = Scheme().TrickSelectorOnLeft();
    const eng::Vector2 fanFrom = Centre("TrickSelectorPositioner");
    Drag(fanFrom, {screen.x - fanFrom.x, fanFrom.y});
    EXPECT_NE(Scheme().TrickSelectorOnLeft(), fanOnLeft);
    auto* size = On<QVATouchSlider>(Panel_ControlLayouts::cBarSizeSliderName);
    ASSERT_NE(size, nullptr);
    const eng::Rect gauge = size->pGaugeBarRectTransform->ScreenRect();
    harness->TapScreenPoint({gauge.x + gauge.width * 0.3f, gauge.y + gauge.height * 0.5f});
    harness->Step(2);
    EXPECT_NEAR(size->Value(), 0.3f, 0.01f);
    const eng::Vector2 barOnScreen = Centre("TouchBarPositioner");
    for (const char* tap : {"ControlLayoutsBackButton", "ControlSettingsBackButton", "PreferencesBackButton",
                            "ProfileBackButton"})
        PressAndStep(tap);
    ASSERT_EQ(Menus()->MenuState(), OutGameMenuState::MenuHome);

    // The free ride's pages.
    PressAndStep("FreerideButton");
    for (const char* tap : {"WeatherTimeNextButton", "WindDirectionNextButton", "WindSpeedNextButton"})
        PressAndStep(tap);
    const WeatherTime weather = Settings().WeatherTime();
    const WindDirection direction = Settings().WindDirection();
    const WindSpeed wind = Settings().WindSpeed();
    PressAndStep("ConditionsNextButton");
    Panel_KiteSelection3D* kites = Menus()->pPanelKiteSelection.Get();
    ASSERT_EQ(Menus()->MenuState(), OutGameMenuState::MenuKiteSelect);
    Drag({screen.x * 0.7f, screen.y * 0.5f}, {screen.x * 0.4f, screen.y * 0.5f});
    harness->StepSeconds(0.5f);  // the pages slide
    const int kite = kites->CurrentKiteID();
    EXPECT_EQ(kite, kites->OfferedIDs().at(1));
    const eng::Transform* colour =
        kites->pSwipeView->CurrentPage()->GetGameObject().GetTransform().Find("ColorButton1");
    ASSERT_NE(colour, nullptr);
    harness->TapScreenPoint(eng::RectTransform::Of(colour->GetGameObject())->ScreenRect().Center());
    harness->Step(3);
    EXPECT_EQ(kites->CurrentColorID(), 1);
    PressAndStep("KiteContinueButton");
    PressAndStep("BoardSwipeViewNextButton");
    harness->StepSeconds(0.5f);
    EXPECT_EQ(Settings().BoardID(), 1);
    PressAndStep("BoardContinueButton");
    ASSERT_TRUE(harness->StepUntil([&] { return LoadingScreen()->PlayButtonShowing(); }, 900));
    const struct {
        const char* name;
        int got, chosen;
    } held[] = {
        {"kite", Settings().KiteID(), kite},
        {"colour", Settings().KiteColorID(), 1},
        {"board", Settings().BoardID(), 1},
        {"weather", static_cast<int>(Settings().WeatherTime()), static_cast<int>(weather)},
        {"direction", static_cast<int>(Settings().WindDirection()), static_cast<int>(direction)},
        {"wind", static_cast<int>(Settings().WindSpeed()), static_cast<int>(wind)},
        {"kite control", static_cast<int>(Scheme().kiteControlSetting()),
         static_cast<int>(Option::KiteControl_ThumbBar)},
        {"board control", static_cast<int>(Scheme().boardControlSetting_ThumbBar()),
         static_cast<int>(Option::BoardControl_EdgingButtons)},
    };
    for (const auto& h : held) EXPECT_EQ(h.got, h.chosen) << h.name;

    // The ride, flown by the scripted player: the bar and the fan where they were dragged.
    PressAndStep("LoadingPlayButton");
    harness->Step(2);
    Touch();
    ASSERT_TRUE(StepUntilState(GameState::InGame, 400));
    FlyFor(1.0f);
    ASSERT_TRUE(BarShown());
    const eng::Vector3 barRide = BarPosition();
    const eng::Vector2 fanRide = FanPosition();
    const eng::Vector3 barSeen = Controls()->pTouchBarCamera->theCamera()->WorldToScreenPoint(barRide);
    EXPECT_NEAR(barSeen.x, barOnScreen.x, 0.05f * screen.x) << "the bar on the side it was dragged to";
    EXPECT_NE(Scheme().TrickSelectorOnLeft(), fanOnLeft);
    EXPECT_EQ(Controls()->TrickSelectorLayoutPosition(),
              fanOnLeft ? ControlLayoutPosition::Right : ControlLayoutPosition::Left);
    EXPECT_NEAR(Controls()->Bar()->TouchBar_Transform()->LocalScale().x, 0.9f, 0.01f);

    // The game again on the same data: the same layout.
    harness.reset();
    ResetStatics();
    BootToHome(data.Path());
    ASSERT_TRUE(ToFreeRide());
    EXPECT_LT((BarPosition() - barRide).Magnitude(), 1e-3f);
    EXPECT_LT((FanPosition() - fanRide).Magnitude(), 0.5f);
    EXPECT_NEAR(Controls()->Bar()->TouchBar_Transform()->LocalScale().x, 0.9f, 0.01f);
}

}  // namespace
}  // namespace flowtest
