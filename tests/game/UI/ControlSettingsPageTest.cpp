// The control settings screen and its gauges as the pause menu builds them: steps, touches, the
// choosers' stores and announcements, the horizon tilt and the tilt settings group.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loc/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/InputManager.h"
#include "game/Controls/MoveableGameControl.h"
#include "game/Controls/Panel_Accelerometer.h"
#include "game/Controls/Panel_ControlLayouts.h"
#include "game/Controls/Panel_ControlSettings.h"
#include "game/Controls/QVATouchSlider.h"
#include "game/Controls/SettingsOption_Custom.h"
#include "game/Shared/ControlParameters.h"
#include "game/Types/ChallengeDescriptor.h"
#include "game/UI/InGame/Panel_InGameMenu.h"
#include "game/UI/InGame/Panel_InGameSettingsWithControlSettings.h"
#include "tests/game/UI/InGameTestRig.h"

namespace {
using Option = CustomUserSetting_Options;
using uitest::InGameRig;

// Drives the control settings screen, its gauges and the tilt marker through their own handlers
// and events, then compares the stored control parameters with what the screen shows. A typical
// test stores a control scheme, opens the screen, presses or raises something, and reads the
// store, the objects' active state and a log of announcements. SliderLog and SettingsLog listen
// from construction to destruction, so where one is declared decides which changes it counts. The
// stored settings belong to the profile singleton, and the screen reads them on opening, so a
// scheme has to be set first.
struct SliderLog {
    std::vector<std::pair<std::string, float>> changes;
    void Heard(const std::string& name, float value) { changes.emplace_back(name, value); }
    SliderLog() { QVATouchSlider::TouchSliderChanged.Add(this, &SliderLog::Heard); }
    ~SliderLog() { QVATouchSlider::TouchSliderChanged.Remove(this, &SliderLog::Heard); }
};

// Records each settings announcement in order while it lives. The destructor unsubscribes because
// the event is static and would otherwise call into a dead object.
struct SettingsLog {
    std::vector<CustomUserSetting> changes;
    void Heard(CustomUserSetting s) { changes.push_back(s); }
    SettingsLog() { Panel_ControlSettings::ControlSettingsChanged.Add(this, &SettingsLog::Heard); }
    ~SettingsLog() { Panel_ControlSettings::ControlSettingsChanged.Remove(this, &SettingsLog::Heard); }
};

// Opens the control settings screen inside the pause menu and finds its parts by object name.
// Lookups give null or false for a missing object, so a wrong name fails a check instead of
// crashing, provided the test checks the pointer.
class ControlSettingsPage : public InGameRig {
protected:
    void SetUp() override {
        InGameRig::SetUp();
        page = ui->pControlSettings.Get();
        // Ends the setup early if the menu was built without this screen, since the tests use the
        // pointer without checking it.
        ASSERT_NE(page, nullptr);
        ui->pInGameMenu->GetGameObject().SetActive(true);  // the frame the screen opens in
    }
    ControlParameters& Controls() { return Pallix::instance()->ControlSettings(); }
    QVATouchSlider* Slider(const char* name) {
        eng::GameObject* obj = harness->Find(name);
        return obj ? obj->GetComponent<QVATouchSlider>() : nullptr;
    }
    CustomUserSettingButton* Choice(const char* name) {
        eng::GameObject* obj = harness->Find(name);
        return obj ? obj->GetComponent<CustomUserSettingButton>() : nullptr;
    }
    // Looks at the whole chain of parents, so an object that is switched on inside a hidden group
    // counts as not active.
    bool Active(const char* name) {
        eng::GameObject* obj = harness->Find(name);
        return obj && obj->IsActiveInHierarchy();
    }
    // The scheme stored, then the screen opened in game (false) or in the menus (true).
    void Open(Option kite, Option boardThumb, Option boardTilt, bool outgame) {
        // All three choices are stored before ShowPanel, because the screen picks its choosers and
        // sliders from them when it opens. The board has one choice for each kite scheme, and only
        // the one that matches the kite is in use.
        Controls().SetKiteControlSetting(kite);
        Controls().SetBoardControlSetting_ThumbBar(boardThumb);
        Controls().SetBoardControlSetting_Accelerometer(boardTilt);
        page->ShowPanel(outgame);
    }
    Panel_ControlSettings* page = nullptr;
};

TEST_F(ControlSettingsPage, GaugeStepsSnapToTheNextSixthAndGreyTheEndButton) {
    // The kite has to be steered by tilt here, as its sensitivity gauge is shown only in that
    // scheme.
    Open(Option::KiteControl_Accelerometer, Option::BoardControl_EdgingButtons,
         Option::BoardControl_EdgingSlider, false);
    QVATouchSlider* gauge = Slider(Panel_ControlSettings::cKiteSensitivityName);
    ASSERT_NE(gauge, nullptr);
    struct Case {
        float from;
        bool plus;
        float to;
    };
    // A value close to a step counts as standing on it. 0.45 is 2.7 sixths and goes up to 3, but
    // 0.49 is 2.94 sixths, taken as 3, and goes up to 4. Likewise 0.32 is 1.92 sixths, taken as 2,
    // and goes down to 1.
    const Case cases[] = {{0.5f, true, 4.0f / 6.0f},   {0.45f, true, 3.0f / 6.0f}, {0.49f, true, 4.0f / 6.0f},
                          {0.99f, true, 1.0f},         {1.0f, true, 1.0f},         {0.5f, false, 2.0f / 6.0f},
                          {0.32f, false, 1.0f / 6.0f}, {0.0f, false, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << (c.plus ? " plus" : " minus"));
        gauge->SetGaugeBarFill(c.from);
        // Created after the gauge is placed, so only the button press is counted.
        SliderLog log;
        c.plus ? gauge->PlusButtonPressed() : gauge->MinusButtonPressed();
        EXPECT_NEAR(gauge->Value(), c.to, 1e-6f);
        // A press at an end, such as plus at 1.0, leaves the value alone but is still announced
        // once.
        ASSERT_EQ(log.changes.size(), 1u);
        EXPECT_EQ(log.changes[0].first, Panel_ControlSettings::cKiteSensitivityName);
        // Compared with a small tolerance, since a sum of sixths need not be exactly 1 or 0 in
        // floating point.
        const bool atTop = std::fabs(c.to - 1.0f) < 1e-4f, atBottom = c.to < 1e-4f;
        EXPECT_EQ(gauge->pPlusButton->Interactable(), !atTop);
        EXPECT_FLOAT_EQ(gauge->pPlusButtonText->GetColor().a, atTop ? 0.25f : 1.0f);
        EXPECT_EQ(gauge->pMinusButton->Interactable(), !atBottom);
    }
    // The screen stored every step the player made.
    EXPECT_FLOAT_EQ(Controls().kiteSensitivity(), 0.0f);
}

TEST_F(ControlSettingsPage, GaugeOfNoStagesOrNoWidthNeverDivides) {
    // With no stages, or a negative count, there is no step size to divide by, so a step goes
    // straight to the end of the gauge in its direction.
    EXPECT_FLOAT_EQ(QVATouchSlider::StepUp(0.3f, 0), 1.0f);
    EXPECT_FLOAT_EQ(QVATouchSlider::StepDown(0.3f, 0), 0.0f);
    EXPECT_FLOAT_EQ(QVATouchSlider::StepUp(0.3f, -4), 1.0f);

    Open(Option::KiteControl_Accelerometer, Option::BoardControl_EdgingButtons,
         Option::BoardControl_EdgingSlider, false);
    // Lets one frame pass before the gauge's place on the screen is asked for.
    harness->Step();
    QVATouchSlider* gauge = Slider(Panel_ControlSettings::cKiteSensitivityName);
    eng::RectTransform* bar = gauge->pGaugeBarRectTransform.Get();
    eng::UISystem& screen = harness->GetEngine().GetUI();
    eng::Vector2 centre;
    ASSERT_TRUE(screen.ElementScreenCentre(gauge->GetGameObject().Name(), centre));
    SliderLog log;
    eng::PointerEventData e;
    e.pointerId = 3;
    e.position = centre;
    gauge->OnPointerDown(e);
    ASSERT_TRUE(gauge->Tracking());
    // A press sets the value at once from its place along the bar: the centre gives a half, within
    // a hundredth.
    EXPECT_NEAR(gauge->Value(), 0.5f, 0.01f);
    // Positions far outside the bar are held to its ends, so a finger that slides off gives 0 or 1
    // and nothing beyond.
    e.position.x -= 2000.0f;  // far left of the gauge, then far right
    gauge->OnDrag(e);
    EXPECT_FLOAT_EQ(gauge->Value(), 0.0f);
    e.position.x += 4000.0f;
    gauge->OnDrag(e);
    EXPECT_FLOAT_EQ(gauge->Value(), 1.0f);
    // A bar of no width has no fraction to compute. The value falls to 0 although the pointer is
    // still far to the right, where it gave 1 before.
    bar->SetSizeDelta({0.0f, bar->SizeDelta().y});
    gauge->OnDrag(e);
    EXPECT_FLOAT_EQ(gauge->Value(), 0.0f);
    // One from the press and three from the drags, the one on the bar without width included.
    ASSERT_EQ(log.changes.size(), 4u);  // every update is announced
    // NaN would fail later comparisons silently and stay in the player's settings, so the stored
    // number is checked as well as the shown one.
    EXPECT_FALSE(std::isnan(Controls().kiteSensitivity()));
    gauge->OnPointerUp(e);
    EXPECT_FALSE(gauge->Tracking());
}

TEST_F(ControlSettingsPage, TiltForTheKiteInGameStoresSwapsAndAnnouncesOnceInTheMenusNothing) {
    // Both places run the same steps. The second pass starts from the thumb bar again because Open
    // stores the scheme anew.
    for (const bool outgame : {false, true}) {
        SCOPED_TRACE(outgame ? "menus" : "pause menu");
        Open(Option::KiteControl_ThumbBar, Option::BoardControl_EdgingButtons,
             Option::BoardControl_EdgingSlider, outgame);
        EXPECT_TRUE(Active("BoardControlSetting_ThumbBar"));
        EXPECT_FALSE(Active("BoardControlSetting_Accelerometer"));
        EXPECT_TRUE(Active("ControlSettingsLayoutButton"));
        EXPECT_TRUE(Choice("KiteControl ThumbBar")->IsOn());
        EXPECT_TRUE(Choice("BoardControl ThumbBar Buttons")->IsOn());
        SettingsLog log;
        // Choosing tilt stores the kite option and swaps the board chooser for the one that
        // belongs to tilt, all within this call, with no frame run in between.
        Choice("KiteControl Tilt")->ButtonPressed();
        EXPECT_EQ(Controls().kiteControlSetting(), Option::KiteControl_Accelerometer);
        EXPECT_FALSE(Active("BoardControlSetting_ThumbBar"));
        EXPECT_TRUE(Active("BoardControlSetting_Accelerometer"));
        EXPECT_TRUE(Active("AccelerometerSettings_Kite"));
        // The board is on the edging slider in this scheme, so only the kite has a tilt
        // sensitivity to set.
        EXPECT_FALSE(Active("AccelerometerSettings_Board"));
        EXPECT_TRUE(Choice("KiteControl Tilt")->IsOn());
        EXPECT_FALSE(Choice("KiteControl ThumbBar")->IsOn());
        // The choice is stored in both places, but only the pause menu announces it.
        EXPECT_EQ(log.changes, outgame ? std::vector<CustomUserSetting>{}
                                       : std::vector<CustomUserSetting>{CustomUserSetting::KiteControl});
        page->HidePanel(outgame);
    }
}

TEST_F(ControlSettingsPage, AnUnknownKiteOptionIsLoggedNotStoredAndStillAnnouncedInGame) {
    Open(Option::KiteControl_ThumbBar, Option::BoardControl_EdgingButtons, Option::BoardControl_EdgingSlider,
         false);
    struct Case {
        CustomUserSetting setting;
        Option option;
        bool stored;
        bool logged;
    };
    // Only the last case is valid. A board option is refused without a log line when it belongs to
    // the kite, or when it asks for tilt while the kite already uses tilt; a wrong kite option is
    // logged.
    const Case cases[] = {
        {CustomUserSetting::KiteControl, Option::Invalid, false, true},
        {CustomUserSetting::KiteControl, Option::BoardControl_EdgingButtons, false, true},
        {CustomUserSetting::BoardControl_KiteThumb, Option::KiteControl_Accelerometer, false, false},
        {CustomUserSetting::BoardControl_KiteAccelerometer, Option::BoardControl_Accelerometer, false, false},
        {CustomUserSetting::BoardControl_KiteThumb, Option::BoardControl_Accelerometer, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.setting) << "/" << static_cast<int>(c.option));
        // A copy, not a reference: the values from before the event must survive it for the
        // comparison.
        const ControlParameters before = Controls();
        eng::LogCapture lines;
        SettingsLog log;
        SettingsOption_Custom::CustomUserSettingChanged.Raise(c.setting, c.option);
        EXPECT_EQ(lines.Count("Invalid Kite Control Option"), c.logged ? 1 : 0);
        EXPECT_EQ(Controls().kiteControlSetting(), before.kiteControlSetting());
        EXPECT_EQ(Controls().boardControlSetting_Accelerometer(), before.boardControlSetting_Accelerometer());
        EXPECT_EQ(Controls().boardControlSetting_ThumbBar(),
                  c.stored ? c.option : before.boardControlSetting_ThumbBar());
        // The announcement carries the setting and goes out whether or not the option was
        // accepted, so a listener must read the store to learn the value.
        EXPECT_EQ(log.changes, std::vector<CustomUserSetting>{c.setting});
    }
    // An unknown setting is neither stored nor announced.
    SettingsLog log;
    // The number matches no setting the screen handles; unlike a bad option for a known setting,
    // it causes no announcement either.
    SettingsOption_Custom::CustomUserSettingChanged.Raise(static_cast<CustomUserSetting>(7),
                                                          Option::KiteControl_Accelerometer);
    EXPECT_TRUE(log.changes.empty());
    EXPECT_EQ(Controls().kiteControlSetting(), Option::KiteControl_ThumbBar);
    // Shut, the screen hears nothing.
    page->HidePanel(false);
    // Had the screen kept its subscription after hiding, this valid choice would switch the stored
    // kite control to tilt.
    SettingsOption_Custom::CustomUserSettingChanged.Raise(CustomUserSetting::KiteControl,
                                                          Option::KiteControl_Accelerometer);
    EXPECT_EQ(Controls().kiteControlSetting(), Option::KiteControl_ThumbBar);
}

TEST_F(ControlSettingsPage, TiltSettingsGroupFollowsTheSchemeAndSlidersStoreByName) {
    struct Case {
        Option kite, boardThumb;
        float opacity;
        bool kiteSlider, boardSlider;
    };
    // The group is half transparent when nothing is steered by tilt. In the third case the board's
    // tilt choice is for the thumb bar scheme, which is not in use, so only the kite slider shows.
    const Case cases[] = {
        {Option::KiteControl_ThumbBar, Option::BoardControl_EdgingButtons, 0.5f, false, false},
        {Option::KiteControl_ThumbBar, Option::BoardControl_Accelerometer, 1.0f, false, true},
        {Option::KiteControl_Accelerometer, Option::BoardControl_Accelerometer, 1.0f, true, false},
    };
    for (const Case& c : cases) {
        Open(c.kite, c.boardThumb, Option::BoardControl_EdgingSlider, false);
        EXPECT_FLOAT_EQ(page->pAccelerometerSettings->Alpha(), c.opacity);
        EXPECT_EQ(Active("AccelerometerSettings_Kite"), c.kiteSlider);
        EXPECT_EQ(Active("AccelerometerSettings_Board"), c.boardSlider);
    }
    // Set before opening so that the gauge has to show the stored value and not a default of its
    // own.
    Controls().SetBoardSensitivity(0.25f);
    Open(Option::KiteControl_ThumbBar, Option::BoardControl_Accelerometer, Option::BoardControl_EdgingSlider,
         false);
    EXPECT_FLOAT_EQ(Slider(Panel_ControlSettings::cBoardSensitivityName)->Value(), 0.25f);
    Slider(Panel_ControlSettings::cBoardSensitivityName)->PlusButtonPressed();
    // 0.25 is 1.5 sixths, so one step up lands on 2 sixths, and the new value is stored for the
    // board.
    EXPECT_FLOAT_EQ(Controls().boardSensitivity(), 2.0f / 6.0f);
    const float kite = Controls().kiteSensitivity();
    // Every touch slider shares this event and is told apart by name. A name that is neither of
    // the two sensitivities must leave both values as they were.
    QVATouchSlider::TouchSliderChanged.Raise("TouchBarSizePanel", 0.9f);
    EXPECT_FLOAT_EQ(Controls().kiteSensitivity(), kite);
    EXPECT_FLOAT_EQ(Controls().boardSensitivity(), 2.0f / 6.0f);
}

TEST_F(ControlSettingsPage, HorizonTiltArrowsWrapBothWays) {
    Open(Option::KiteControl_Accelerometer, Option::BoardControl_EdgingButtons,
         Option::BoardControl_EdgingSlider, false);
    Controls().SetHorizonTilt(HorizonTilt::Off);
    page->HorizonTiltPrevPressed();
    // Off is the first value and Screen the last, so going back from Off wraps to Screen and going
    // forward from Screen wraps to Off.
    EXPECT_EQ(Controls().horizonTilt(), HorizonTilt::Screen);
    EXPECT_EQ(page->pHorizonTiltText->Text(), ControlParameters::HorizonTiltText(HorizonTilt::Screen));
    page->HorizonTiltNextPressed();
    EXPECT_EQ(Controls().horizonTilt(), HorizonTilt::Off);
    page->HorizonTiltNextPressed();
    EXPECT_EQ(Controls().horizonTilt(), HorizonTilt::Rider);
    EXPECT_EQ(page->pHorizonTiltText->Text(), ControlParameters::HorizonTiltText(HorizonTilt::Rider));
}

TEST_F(ControlSettingsPage, LabelsSpeakTheLanguageChosenBeforeTheScreenOpens) {
    // The language is chosen before Open because the test is about the texts the screen has when
    // it opens.
    ASSERT_TRUE(eng::Localization::SetCurrentLanguage("German"));
    Open(Option::KiteControl_ThumbBar, Option::BoardControl_EdgingButtons, Option::BoardControl_EdgingSlider,
         false);
    // The object must exist and carry a label; a wrong name here would be a null pointer, not a
    // failed check.
    const auto text = [&](const char* name) {
        return harness->Find(name)->GetComponent<eng::Label>()->Text();
    };
    EXPECT_EQ(text("KiteControl Label"), eng::Localization::Translate("Controls/KiteControl"));
    // The literal backs up the line above: if the translation were missing, both sides there could
    // agree on the same wrong text.
    EXPECT_EQ(text("KiteControl Label"), "Kite-Steuerung");
    EXPECT_EQ(text("ControlSettingsBackButton Label"), "<b>ZURÜCK</b>");
    EXPECT_EQ(text("HorizonTiltText"), ControlParameters::HorizonTiltText(Controls().horizonTilt()));
    // The language is global, so leaving German set would change the label texts that later tests
    // read.
    eng::Localization::SetCurrentLanguage("English");
}
}  // namespace

namespace {
using uitest::InGameRig;

// Opens the settings from the running pause menu, by the route a player takes, to test the tilt
// marker, and uses the same menu's layout editor for the cases without a screen or a scale.
class TiltCalibration : public InGameRig {
protected:
    eng::RectTransform* Marker() {
        return ui->pSettingsPanel_ControlSettings->pAccelerometerPanel->pAccelerometerGauge.Get();
    }
    void OpenSettings(CustomUserSetting_Options board) {
        // Kite on the thumb bar makes the board's thumb bar option the one in use, so `board`
        // alone decides whether tilt edges the board.
        ControlParameters& controls = Pallix::instance()->ControlSettings();
        controls.SetKiteControlSetting(CustomUserSetting_Options::KiteControl_ThumbBar);
        controls.SetBoardControlSetting_ThumbBar(board);
        ui->StartInGameMenus(nullptr, ChallengeDescriptor{}, true);
        ui->SettingsButtonPressed();
    }
};

TEST_F(TiltCalibration, MarkerFollowsTheBoardTiltOnlyWhileTiltEdgesAndCentresWithoutTheControls) {
    // A vector of length one, since 0.36 + 0.64 = 1, leaning well to one side. It is set once and
    // stays for both halves of the test.
    harness->Input().SetAcceleration({0.6f, 0.0f, -0.8f});
    {
        // No controls object in this scene: one line, the marker stays centred.
        eng::LogCapture lines;
        OpenSettings(CustomUserSetting_Options::BoardControl_Accelerometer);
        harness->Step(5);
        // One line over the opening and five frames: the failed search is not reported again on
        // each frame.
        EXPECT_EQ(lines.Count("Trying to find a game object called GameControlsManager failed"), 1);
        EXPECT_FLOAT_EQ(Marker()->AnchoredPosition().y, 0.0f);
        // Closes the settings, then resumes and ends the menus, so that OpenSettings can start
        // them afresh.
        ui->SettingsDonePressed();
        ui->RunInGameMenus();
        ui->EndInGameMenus();
    }
    // Found by this name. It is created only after the first round, so the next opening has to
    // search again and not rely on the earlier failure.
    eng::GameObject* host = harness->GetScene().CreateObject("GameControlsManager");
    auto* input = host->AddComponent<InputManager>();
    const struct {
        CustomUserSetting_Options board;
        bool live;
    } cases[] = {{CustomUserSetting_Options::BoardControl_Accelerometer, true},
                 {CustomUserSetting_Options::BoardControl_EdgingButtons, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.live ? "tilt edges" : "buttons edge");
        OpenSettings(c.board);
        EXPECT_EQ(ui->pSettingsPanel_ControlSettings->pAccelerometerPanel->AllowUpdates(), c.live);
        harness->Step(20);
        // The marker's reach on each side of the centre, half the panel's height less 32. A panel
        // 400 high would give 168.
        const float halfTravel =
            eng::RectTransform::Of(ui->pSettingsPanel_ControlSettings->pAccelerometerPanel->GetGameObject())
                    ->Height() *
                0.5f -
            32.0f;
        // The sign is turned round: with a reach of 168, a reading of -0.5 puts the marker at +84.
        // The reading is taken after the frames have run, so it is the one the marker last used.
        const float want = c.live ? -input->GetAccelerometer().y * halfTravel : 0.0f;
        // The buttons case runs second, so it also shows that the marker is back at the centre
        // after having followed the tilt.
        EXPECT_FLOAT_EQ(Marker()->AnchoredPosition().y, want);
        if (c.live) {
            // Without this a reading of 0 would pass as well, and a marker that never moves would
            // go unnoticed.
            EXPECT_GT(std::fabs(want), 1.0f);
            EXPECT_LE(std::fabs(want), halfTravel);
        }
        ui->SettingsDonePressed();
        ui->RunInGameMenus();
        ui->EndInGameMenus();
    }
}

// The editor without a controls manager or a screen: nothing to show, and nothing divides by zero.
TEST_F(TiltCalibration, EditorOfNoScreenOrNoScaleNeverDivides) {
    Panel_ControlLayouts* editor = ui->pControlLayouts.Get();
    // A screen of no size leaves the canvas without a usable scale, which is the state the editor
    // must survive on opening.
    harness->GetEngine().GetUI().SetScreenSize({0.0f, 0.0f});
    eng::LogCapture lines;
    editor->ShowPanel(false);
    // The editor reports the missing scale once and works with 1 instead, so later divisions by
    // the scale stay finite.
    EXPECT_EQ(lines.Count("Control layout canvas has no scale"), 1);
    EXPECT_FLOAT_EQ(editor->CanvasScale(), 1.0f);
    editor->HidePanel(false);

    // A handle given a canvas scale of 0 moves one canvas unit per pixel.
    const eng::Vector2 screen{1280.0f, 720.0f};
    harness->GetEngine().GetUI().SetScreenSize(screen);
    ui->pInGameMenu->GetGameObject().SetActive(false);
    editor->GetGameObject().SetActive(true);
    MoveableGameControl_2D* handle = editor->pTrickSelectorPositioner.Get();
    eng::RectTransform* control = eng::CreateUIElement(harness->GetScene(), "Stand-in control",
                                                       eng::RectTransform::Of(editor->GetGameObject()));
    control->SetSizeDelta({100.0f, 100.0f});
    // The second argument is the canvas scale; 0 is replaced by 1, as the check two lines down
    // confirms.
    handle->Show(control, 0.0f, screen);
    // Gives the handle a frame to take its place before its centre is looked up and pressed.
    harness->Step();
    EXPECT_FLOAT_EQ(handle->CanvasScale(), 1.0f);
    eng::Vector2 centre;
    ASSERT_TRUE(harness->GetEngine().GetUI().ElementScreenCentre("TrickSelectorPositioner", centre));
    const eng::Vector2 start = handle->pPositioner->AnchoredPosition();
    eng::PointerEventData e;
    e.pointerId = 1;
    e.position = centre;
    handle->OnPointerDown(e);
    ASSERT_TRUE(handle->Dragging());
    // Moves relative to the press. At a scale of 1 the handle must shift by exactly these 30 and
    // 20 units.
    e.position += eng::Vector2{-30.0f, 20.0f};
    handle->OnDrag(e);
    const eng::Vector2 at = handle->pPositioner->AnchoredPosition();
    EXPECT_FLOAT_EQ(at.x, start.x - 30.0f);
    EXPECT_FLOAT_EQ(at.y, start.y + 20.0f);
    EXPECT_FLOAT_EQ(control->AnchoredPosition().x, -30.0f);  // the control follows
}
}  // namespace
