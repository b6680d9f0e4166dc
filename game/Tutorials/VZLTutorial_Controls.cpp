// The lesson base's on-screen controls: the player's or the demonstration's, the simulated trick
// presses, the demonstration finger on the thumb bar and the clock digits by the controls.
#include "engine/math/Geometry.h"
#include "game/Controls/BarController.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/Pallix.h"
#include "game/Tutorials/VZLTutorial.h"
#include "game/Tutorials/VZLTutorial_UI.h"
#include "game/Tutorials/WindowClockFace.h"
#include "game/Types/GameParameters.h"
#include "game/UI/InGame/UIManager_InGame.h"

// Either condition is enough: game settings that cannot jump, or a kite steered by tilting the
// device. Without a profile neither can be asked and the answer is no.
bool VZLTutorial::TutorialUsesAccelermeterDisplay() const {
    Pallix* profile = Pallix::instance();
    if (!profile) return false;
    return !profile->GameSettings()->CanJump() || profile->ControlSettings().kiteControlSetting() ==
                                                      CustomUserSetting_Options::KiteControl_Accelerometer;
}

// Safe to repeat with the same arguments, which is how OnControlSettingsChanged applies new
// settings to controls already on screen.
void VZLTutorial::ShowGameControls(bool show, bool forDemo) {
    Pallix* profile = Pallix::instance();
    const bool boardCanCarve = profile && profile->GameSettings()->BoardCanCarve();
    GameControlsManager* controls = mControlManager.Get();
    if (show) {
        if (controls) {
            controls->ShowGameControls(forDemo);
            // The tilt display goes with a demonstration only. The player's turn hides it
            // explicitly, since the demonstration before it may have left it on.
            if (forDemo && TutorialUsesAccelermeterDisplay())
                controls->ShowAccelerometerDisplay();
            else
                controls->HideAccelerometerDisplay();
        }
        if (boardCanCarve && mUIManager_Ingame) mUIManager_Ingame->ShowBoardOSDPanel();
        // Only a show records whose controls these are; a hide leaves the last value standing.
        mShowingDemoControls = forDemo;
    } else {
        if (controls) {
            controls->HideGameControls();
            controls->HideAccelerometerDisplay();
        }
        if (boardCanCarve && mUIManager_Ingame) mUIManager_Ingame->HideBoardOSDPanel();
    }
    // Recorded even without a control manager, so the request is remembered for the next settings
    // change.
    mShowingGameControls = show;
}

// Sends the press only, and keeps the button, hold time and function flag in members for as long
// as it is held.
bool VZLTutorial::PressReleaseTrickSelectorButton(TrickSelectionButton button, float holdTime,
                                                  bool performFunction) {
    // One simulated press at a time: while a button is held a second request is refused with false
    // and leaves the first one's timer untouched.
    if (mTrickButtonPressed != TrickSelectionButton::None) return false;
    mTrickButtonPressed = button;
    mTrickButtonPressedTimer = holdTime;
    mTrickButtonPressedPerformFunction = performFunction;
    if (mControlManager) mControlManager->SimulateTrickSelectorButtonPress(button, true, performFunction);
    return true;
}

namespace {
// Null when the controls, the bar or its touch node is absent; callers then leave the finger where
// it is.
const eng::Transform* IdealTouch(const GameControlsManager* controls) {
    const BarController* bar = controls ? controls->Bar() : nullptr;
    return bar ? bar->TouchBar_IdealTouchTransform() : nullptr;
}

// A missing profile counts as not tilting, so the finger may still be shown.
bool KiteByTilt() {
    Pallix* profile = Pallix::instance();
    return profile && profile->ControlSettings().kiteControlSetting() ==
                          CustomUserSetting_Options::KiteControl_Accelerometer;
}
}  // namespace

void VZLTutorial::ShowBarTouch(bool show, bool immediately) {
    // The wish is stored before any early return, so the layout and settings handlers can ask for
    // it again. Under tilt it stays true while the finger is hidden, and a change back to the
    // thumb bar brings the finger out.
    mShowingBarTouch = show;
    VZLTutorial_UI* ui = pUIManager.Get();
    if (!ui) return;
    if (KiteByTilt()) {
        ui->ShowBarTouch(false, true);  // no bar to put a finger on
        return;
    }
    ui->ShowBarTouch(show, immediately);
    if (!show) return;
    // Put on the ideal touch straight away, so the finger does not appear where it was last used.
    if (const eng::Transform* touch = IdealTouch(mControlManager.Get())) {
        ui->ResetBarTouch(*touch);
        ui->UpdateBarTouchPosition(*touch);
    }
}

void VZLTutorial::UpdateBarTouch() {
    VZLTutorial_UI* ui = pUIManager.Get();
    const eng::Transform* touch = IdealTouch(mControlManager.Get());
    if (ui && touch) ui->UpdateBarTouchPosition(*touch);
}

// Tilt during a demonstration with its display on the left gives Left; the same on the player's
// turn gives None, as the display is then hidden. A thumb bar on the right gives Right on either
// turn.
ControlLayoutPosition VZLTutorial::CoveredClockSide(CustomUserSetting_Options kiteControl, bool isYourTurn,
                                                    ControlLayoutPosition tiltDisplaySide,
                                                    ControlLayoutPosition barSide) {
    if (kiteControl == CustomUserSetting_Options::KiteControl_Accelerometer)
        return isYourTurn ? ControlLayoutPosition::None : tiltDisplaySide;
    if (kiteControl == CustomUserSetting_Options::KiteControl_ThumbBar) return barSide;
    return ControlLayoutPosition::None;
}

void VZLTutorial::SetClockFaceDigits(bool isYourTurn) {
    Pallix* profile = Pallix::instance();
    const GameControlsManager* controls = mControlManager.Get();
    if (!profile || !controls) return;
    const CustomUserSetting_Options kite = profile->ControlSettings().kiteControlSetting();
    // The tilt display's side is asked only while it is on screen beside a demonstration.
    const bool tiltDisplayShown = kite == CustomUserSetting_Options::KiteControl_Accelerometer && !isYourTurn;
    // Must be set before ApplyClockFaceDigits, which reads it to choose between moving the covered
    // digit and switching it off.
    mTiltDisplayCoversDigit = tiltDisplayShown;
    ApplyClockFaceDigits(CoveredClockSide(
        kite, isYourTurn,
        tiltDisplayShown ? controls->AccelerometerDisplayLayoutPosition() : ControlLayoutPosition::None,
        controls->BarControllerLayoutPosition()));
}

void VZLTutorial::ApplyClockFaceDigits(ControlLayoutPosition covered) {
    VZLTutorial_UI* ui = pUIManager.Get();
    if (!ui) return;
    // Both side digits are first put back and switched on, so a digit moved or hidden for the
    // previous layout does not stay so when the cover changes side.
    for (const int digit : {3, 9}) {
        if (WindowClockFace* clock = ui->pClockFace.Get()) clock->ReturnToPlace(digit);
        ui->SwitchDigitOnClockFace(digit);
    }
    // 3 stands on the right of a clock face and 9 on the left, so a bar on the right covers 3.
    // Zero means no digit is covered.
    mCoveredDigit = covered == ControlLayoutPosition::Right  ? 3
                    : covered == ControlLayoutPosition::Left ? 9
                                                             : 0;
    if (!mCoveredDigit) return;
    // The lesson's words point at both: beside a demonstration the digit stays in sight above the tilt
    // display, whose place is known; under the thumb bar it goes.
    if (mTiltDisplayCoversDigit)
        KeepCoveredDigitClear();
    else
        ui->SwitchDigitOffClockFace(mCoveredDigit);
}

// Acts only on a covered digit that is showing beside the tilt display. Once switched off here,
// the digit stays off until ApplyClockFaceDigits turns it on again.
void VZLTutorial::KeepCoveredDigitClear() {
    VZLTutorial_UI* ui = pUIManager.Get();
    WindowClockFace* clock = ui ? ui->pClockFace.Get() : nullptr;
    const GameControlsManager* controls = mControlManager.Get();
    eng::Rect display;
    if (!clock || !mCoveredDigit || !mTiltDisplayCoversDigit || !clock->DigitShowing(mCoveredDigit) ||
        !controls || !controls->TiltDisplayScreenBox(display))
        return;
    // Moving the digit comes first; it is hidden only when the clock reports that it cannot be
    // kept clear of the display.
    if (!clock->KeepClearOf(mCoveredDigit, display)) clock->SwitchDigitOnOff(mCoveredDigit, false);
}

void VZLTutorial::OnControlLayoutsStarted() {
    VZLTutorial_UI* ui = pUIManager.Get();
    // Hides the finger through the interface, not through this class's ShowBarTouch, which would
    // overwrite mShowingBarTouch and leave OnControlLayoutsEnded nothing to restore.
    if (ui && ui->BarTouchIsShowing()) ui->ShowBarTouch(false, true);
}

void VZLTutorial::OnControlLayoutsEnded() {
    ShowBarTouch(mShowingBarTouch, true);
}

// Which setting changed does not matter: both calls repeat the stored state, and each reads the
// profile afresh to decide on the tilt display and the finger.
void VZLTutorial::OnControlSettingsChanged(CustomUserSetting /*theSettingChanged*/) {
    ShowGameControls(mShowingGameControls, mShowingDemoControls);
    ShowBarTouch(mShowingBarTouch, true);
}
