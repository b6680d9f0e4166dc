/*
 * Turns touches, tilt or a recorded value into one bar angle and poses the thumb bar with it.
 * UpdateController picks the source each frame: a forced or running return comes first, then the
 * kite control followed through its change event. Letting go of the bar starts a timed return that
 * ReturnStep carries over the next frames. The showing and layout calls pass through to the thumb
 * bar, some only while it steers the kite, and they tolerate its absence.
 */
#include "game/Controls/BarController.h"

#include "engine/render/Material.h"
#include "game/Controls/InputManager.h"
#include "game/Controls/TouchBarController.h"
#include "game/Shared/ControlParameters.h"
#include "game/Types/GameControlsData.h"
#include "game/Types/InputData_Replay.h"

void BarController::OnEnable() {
    ControlParameters::KiteControlChanged.Add(this, &BarController::OnKiteControlChanged);
}

void BarController::OnDisable() {
    ControlParameters::KiteControlChanged.Remove(this, &BarController::OnKiteControlChanged);
    mKiteControl.Forget();  // changes while off are not heard
}

void BarController::OnKiteControlChanged(CustomUserSetting_Options kiteControl) {
    mKiteControl.Heard(kiteControl);
}

void BarController::PrepareControllerForGame(const std::string& touchBarModelFilePath,
                                             eng::Material* touchBarModelMaterial,
                                             TouchBarCamera* touchBarCamera) {
    mIsShowing = false;
    mNeutralised = true;
    mNeutralising = false;
    mTimeToNeutral = 0.0f;
    mForceNeutral = false;
    mBarAngle = 0.0f;
    // The thumb bar gets a copy of the material, so changes to it do not reach the caller's. The
    // angle is set after loading so that the new model is the one posed at 0.
    if (TouchBarController* bar = pTouchBar.Get()) {
        bar->LoadAndInitialiseBar(
            touchBarModelFilePath,
            touchBarModelMaterial ? eng::Material::Create(*touchBarModelMaterial) : nullptr, touchBarCamera);
        bar->SetBarAngle(0.0f);
    }
}

void BarController::Cleanup() {
    if (TouchBarController* bar = pTouchBar.Get()) {
        bar->HideBarController();
        bar->RemoveCurrentBar();
    }
}

void BarController::PoseBar() {
    if (TouchBarController* bar = pTouchBar.Get()) bar->SetBarAngle(mBarAngle);
}

// A return that was running is not cancelled: the next UpdateController call carries it on from
// the recorded angle.
void BarController::UpdateControllerFromReplay(const InputData_Replay& inputData) {
    mBarAngle = inputData.BarAngle();
    PoseBar();
}

// The flag is set even with tilt steering, so IsShowing tells what was asked for, not whether the
// thumb bar can be seen.
void BarController::ShowController() {
    mIsShowing = true;
    if (pTouchBar && mKiteControl.ByThumbBar()) pTouchBar->ShowBarController();
}

void BarController::HideController() {
    mIsShowing = false;
    if (pTouchBar && mKiteControl.ByThumbBar()) pTouchBar->HideBarController();
}

// Leaves mIsShowing as it was, unlike HideController.
void BarController::HideControllerAll() {
    if (pTouchBar) pTouchBar->HideBarController();
}

void BarController::ShowForControlLayout() {
    if (pTouchBar && mKiteControl.ByThumbBar()) pTouchBar->ShowForControlLayout();
}

// False without a thumb bar or with tilt steering; the thumb bar is then not asked at all.
bool BarController::HideForControlLayout() {
    return pTouchBar && mKiteControl.ByThumbBar() && pTouchBar->HideForControlLayout();
}

ControlLayoutPosition BarController::LayoutPosition() const {
    return pTouchBar && mKiteControl.ByThumbBar() ? pTouchBar->LayoutPosition() : ControlLayoutPosition::None;
}

eng::Transform* BarController::TouchBar_IdealTouchTransform() const {
    return pTouchBar ? pTouchBar->IdealBarTouchTransform() : nullptr;
}

// The scale is applied before SetUserDefinedProperties, so that call comes when the bar already
// has its new size.
void BarController::TouchBar_SetScale(float scale01) {
    if (!pTouchBar) return;
    pTouchBar->ScaleBar(scale01);
    pTouchBar->SetUserDefinedProperties();
}

void BarController::LoadUserDefinedProperties() {
    if (pTouchBar) pTouchBar->LoadUserDefinedProperties();
}

void BarController::SetDefaultPositionAndScale() {
    if (pTouchBar) pTouchBar->ResetUserDefinedProperties();
}

void BarController::FlipPosition() {
    if (pTouchBar) pTouchBar->FlipPosition();
}

void BarController::CheckForScreenSideChange() {
    if (pTouchBar) pTouchBar->CheckForScreenSideChange();
}

eng::Transform* BarController::TouchBar_Transform() const {
    return pTouchBar ? &pTouchBar->GetTransform() : nullptr;
}

eng::Transform* BarController::TouchBar_BottomLeft_UI() const {
    return pTouchBar ? pTouchBar->uiBoundsBL() : nullptr;
}

eng::Transform* BarController::TouchBar_TopRight_UI() const {
    return pTouchBar ? pTouchBar->uiBoundsTR() : nullptr;
}

// Takes the full time whatever the angle, so a bar slightly off centre returns more slowly than
// one far out.
void BarController::StartReturn() {
    mNeutralising = true;
    mTimeToNeutral = pNeutraliseBarTime;
}

void BarController::UpdateController(InputManager* inputManager, bool forceNeutralBar, float deltaTime,
                                     TouchBarCamera* touchBarCamera) {
    mForceNeutral = forceNeutralBar;
    if (forceNeutralBar) {
        // Starts only when no return is running; restarting it each frame would keep refilling the
        // time, and the bar would never arrive. If the force ends midway, the branch below
        // finishes the return.
        if (!mNeutralising) StartReturn();
        ReturnStep(deltaTime);
        PoseBar();
        return;
    }
    if (mNeutralising) {  // touches and tilt are not read during a return
        ReturnStep(deltaTime);
        PoseBar();
        return;
    }
    switch (mKiteControl.Get()) {
        case CustomUserSetting_Options::KiteControl_ThumbBar:
            if (TouchBarController* bar = pTouchBar.Get()) {
                bar->UpdateTouches(inputManager, touchBarCamera);
                // The break leaves the whole switch, so a held bar skips the release step below
                // and goes straight to PoseBar.
                if (bar->BarIsBeingControlled()) {
                    mNeutralising = false;
                    mNeutralised = false;
                    mBarAngle = bar->CalculateBarAngleFromTouches();
                    break;
                }
            }
            // Released: a bar off centre returns from the next frame, one at 0 stays as it is.
            if (mBarAngle != 0.0f) StartReturn();
            break;
        // The angle follows the reading directly, with no timed return, and the bar does not count
        // as neutral even when level. A positive x gives a negative angle; without an input
        // manager the angle is 0.
        case CustomUserSetting_Options::KiteControl_Accelerometer:
            mNeutralising = false;
            mNeutralised = false;
            mBarAngle =
                inputManager ? inputManager->GetAccelerometer().x * -GameControlsData::cMaxBarAngle : 0.0f;
            break;
        default:
            break;
    }
    PoseBar();
}

// Time is taken off first, then the angle is spread over what remains. From 40 degrees with 0.5 s
// left and frames of 0.1 s, the first step is 40 / 0.4 * 0.1 = 10, then 30, 20, 10 and 0. The
// flags change one frame later, when the time has run out.
void BarController::ReturnStep(float deltaTime) {
    // s: steady frames summed in floats leave a residue of this order where the time has run out.
    constexpr float cTimeResidue = 1e-5f;
    mTimeToNeutral -= deltaTime;
    // Leaving here also keeps the division below away from a time of 0. A return time of 0 centres
    // the bar on its first step.
    if (mTimeToNeutral <= cTimeResidue) {
        mNeutralising = false;
        mNeutralised = true;
        mBarAngle = 0.0f;
        return;
    }
    // Linear to 0 over what is left of the return, never past 0.
    const float step = mBarAngle / mTimeToNeutral * deltaTime;
    const float next = mBarAngle - step;
    // A frame longer than the time left after it would overshoot: with 0.15 s left and a frame of
    // 0.1 s the step is twice the angle. The change of sign is caught and gives 0.
    mBarAngle = (mBarAngle > 0.0f) != (next > 0.0f) ? 0.0f : next;
}
