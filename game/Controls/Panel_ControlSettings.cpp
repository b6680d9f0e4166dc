/*
 * Keeps the control settings screen and the stored ControlParameters in step. ShowPanel fills the
 * widgets from the stored values and starts listening; from then on option choices and slider
 * moves arrive through two static events, are written to the settings, and a changed option
 * redraws the tilt section. HidePanel and OnDestroy stop the listening. The horizon tilt buttons
 * skip the events and step the stored value directly.
 */
#include "game/Controls/Panel_ControlSettings.h"

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/Controls/QVATouchSlider.h"
#include "game/Controls/SettingsOption_Custom.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/Pallix.h"
#include "game/Types/InterfaceSoundEvents.h"

namespace {
using Option = CustomUserSetting_Options;

ControlParameters* Settings() {
    Pallix* profile = Pallix::instance();
    return profile ? &profile->ControlSettings() : nullptr;
}

void SetActive(eng::GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}
}  // namespace

// Asking for the state already in force does nothing, so a second ShowPanel adds no second handler
// and OnDestroy can follow HidePanel.
void Panel_ControlSettings::Listen(bool on) {
    if (on == mListening) return;
    mListening = on;
    if (on) {
        SettingsOption_Custom::CustomUserSettingChanged.Add(
            this, &Panel_ControlSettings::HandleCustomUserSettingChanged);
        QVATouchSlider::TouchSliderChanged.Add(this, &Panel_ControlSettings::HandleTouchSliderChanged);
    } else {
        SettingsOption_Custom::CustomUserSettingChanged.Remove(
            this, &Panel_ControlSettings::HandleCustomUserSettingChanged);
        QVATouchSlider::TouchSliderChanged.Remove(this, &Panel_ControlSettings::HandleTouchSliderChanged);
    }
}

void Panel_ControlSettings::ShowPanel(bool isOutgame) {
    // Kept for as long as the screen is up: HandleCustomUserSettingChanged reads it to decide
    // whether a choice is announced.
    mIsOutgame = isOutgame;
    Listen(true);
    if (ControlParameters* settings = Settings()) {
        if (pKiteControlSetting) pKiteControlSetting->Initialise(settings->kiteControlSetting());
        if (pBoardControlSetting_ThumbBar)
            pBoardControlSetting_ThumbBar->Initialise(settings->boardControlSetting_ThumbBar());
        if (pBoardControlSetting_Accelerometer)
            pBoardControlSetting_Accelerometer->Initialise(settings->boardControlSetting_Accelerometer());
        ShowBoardChooserFor(settings->kiteControlSetting());
    }
    RefreshHorizonTiltText();
    RefreshAccelerometerSettings();
    GetGameObject().SetActive(true);
}

void Panel_ControlSettings::HidePanel(bool /*isOutgame*/) {
    Listen(false);
    GetGameObject().SetActive(false);
}

// Each kite control has its own board chooser and one of the two is active at a time. Whatever is
// not the thumb bar gets the accelerometer's chooser.
void Panel_ControlSettings::ShowBoardChooserFor(CustomUserSetting_Options kiteControl) {
    const bool thumbBar = kiteControl == Option::KiteControl_ThumbBar;
    if (pBoardControlSetting_ThumbBar) pBoardControlSetting_ThumbBar->GetGameObject().SetActive(thumbBar);
    if (pBoardControlSetting_Accelerometer)
        pBoardControlSetting_Accelerometer->GetGameObject().SetActive(!thumbBar);
}

void Panel_ControlSettings::HandleCustomUserSettingChanged(CustomUserSetting theSetting,
                                                           CustomUserSetting_Options theOption) {
    ControlParameters* settings = Settings();
    if (!settings) return;
    switch (theSetting) {
        // Tilt already steers the kite in this scheme, so tilt is not accepted for the board: only
        // the slider or the buttons are stored.
        case CustomUserSetting::BoardControl_KiteAccelerometer:
            if (theOption == Option::BoardControl_EdgingSlider ||
                theOption == Option::BoardControl_EdgingButtons)
                settings->SetBoardControlSetting_Accelerometer(theOption);
            break;
        // With the kite on the thumb bar, tilt is free, so the board may use it as well as the
        // slider or the buttons.
        case CustomUserSetting::BoardControl_KiteThumb:
            if (theOption == Option::BoardControl_Accelerometer ||
                theOption == Option::BoardControl_EdgingSlider ||
                theOption == Option::BoardControl_EdgingButtons)
                settings->SetBoardControlSetting_ThumbBar(theOption);
            break;
        case CustomUserSetting::KiteControl:
            // An unknown kite option is not stored: the controls could not be laid out for it.
            if (theOption == Option::KiteControl_ThumbBar || theOption == Option::KiteControl_Accelerometer) {
                ShowBoardChooserFor(theOption);
                settings->SetKiteControlSetting(theOption);
            } else {
                eng::log::Error("controls", "Invalid Kite Control Option");
            }
            break;
        default:
            // A setting that does not belong to this screen leaves before the redraw and the
            // announcement below.
            return;
    }
    // Whether the tilt section is in use depends on the kite and board choices together, so a
    // change to either redraws it.
    RefreshAccelerometerSettings();
    if (!mIsOutgame) ControlSettingsChanged.Raise(theSetting);
}

// Sliders are told apart by object name; one with another name, such as the layout editor's bar
// size, is ignored. The fill is stored as the sensitivity without conversion.
void Panel_ControlSettings::HandleTouchSliderChanged(const std::string& gameObjectName, float fillAmount) {
    ControlParameters* settings = Settings();
    if (!settings) return;
    if (gameObjectName == cKiteSensitivityName)
        settings->SetKiteSensitivity(fillAmount);
    else if (gameObjectName == cBoardSensitivityName)
        settings->SetBoardSensitivity(fillAmount);
}

void Panel_ControlSettings::StepHorizonTilt(int by) {
    InterfaceSoundEvents::Requested.Raise(InterfaceSound::OptionButton);
    if (ControlParameters* settings = Settings()) {
        // HorizonTilt::Last serves as the number of choices and is never itself stored here.
        constexpr int count = static_cast<int>(HorizonTilt::Last);
        const int now = static_cast<int>(settings->horizonTilt());
        // Adding count before the second remainder is needed because % keeps the sign in C++. With
        // a count of 3, stepping back from 0 gives -1 % 3 = -1, then 2; stepping on from 2 gives 3
        // % 3 = 0.
        settings->SetHorizonTilt(static_cast<HorizonTilt>(((now + by) % count + count) % count));
    }
    RefreshHorizonTiltText();
}

void Panel_ControlSettings::HorizonTiltNextPressed() {
    StepHorizonTilt(1);
}

void Panel_ControlSettings::HorizonTiltPrevPressed() {
    StepHorizonTilt(-1);
}

void Panel_ControlSettings::RefreshHorizonTiltText() {
    const ControlParameters* settings = Settings();
    if (eng::Label* text = pHorizonTiltText.Get(); text && settings)
        text->SetText(ControlParameters::HorizonTiltText(settings->horizonTilt()));
}

void Panel_ControlSettings::RefreshAccelerometerSettings() {
    const ControlParameters* settings = Settings();
    if (!settings) return;
    // Both gauges are filled whichever is in use, so the one that appears after a change of scheme
    // already shows its stored value.
    if (pBoardSensitivitySlider) pBoardSensitivitySlider->SetGaugeBarFill(settings->boardSensitivity());
    if (pKiteSensitivitySlider) pKiteSensitivitySlider->SetGaugeBarFill(settings->kiteSensitivity());
    float opacity = 1.0f;
    bool kite = false, board = false;
    // The kite is tested first, so at most one sensitivity slider is shown. When neither the kite
    // nor the board uses tilt, both are hidden and the group is dimmed to half opacity.
    if (settings->kiteControlSetting() == Option::KiteControl_Accelerometer) {
        kite = true;
    } else if (settings->boardControlSetting() == Option::BoardControl_Accelerometer) {
        board = true;
    } else {
        opacity = cTiltSettingsInertOpacity;
    }
    if (eng::CanvasGroup* group = pAccelerometerSettings.Get()) group->SetAlpha(opacity);
    SetActive(pAccelerometerSettings_Kite.Get(), kite);
    SetActive(pAccelerometerSettings_Board.Get(), board);
}
