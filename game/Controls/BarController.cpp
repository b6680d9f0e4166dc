#include "game/Controls/BarController.h"

#include "game/Controls/ControlParameters.h"
#include "game/Controls/InputManager.h"
#include "game/Core/Constants.h"
#include "game/Core/Pallix.h"
#include "game/Types/InputData_Replay.h"

void BarController::PrepareControllerForGame() {
    mIsShowing = false;
    mNeutralised = true;
    mNeutralising = false;
    mTimeToNeutral = 0.0f;
    mForceNeutral = false;
    mBarAngle = 0.0f;
}

void BarController::UpdateControllerFromReplay(const InputData_Replay& inputData) {
    mBarAngle = inputData.BarAngle();
}

void BarController::StartReturn() {
    mNeutralising = true;
    mTimeToNeutral = pNeutraliseBarTime;
}

void BarController::UpdateController(InputManager* inputManager, bool forceNeutralBar, float deltaTime) {
    mForceNeutral = forceNeutralBar;
    if (forceNeutralBar) {
        if (!mNeutralising) StartReturn();
        ReturnStep(deltaTime);
        return;
    }
    if (mNeutralising) {  // touches and tilt are not read during a return
        ReturnStep(deltaTime);
        return;
    }
    Pallix* profile = Pallix::instance();
    const CustomUserSetting_Options kite =
        profile ? profile->ControlSettings().kiteControlSetting() : CustomUserSetting_Options::Invalid;
    switch (kite) {
        case CustomUserSetting_Options::KiteControl_ThumbBar:
            // No finger controls the bar yet: a bar off centre returns, one at 0 stays as it is.
            if (mBarAngle != 0.0f) StartReturn();
            break;
        case CustomUserSetting_Options::KiteControl_Accelerometer:
            mNeutralising = false;
            mNeutralised = false;
            mBarAngle = inputManager ? inputManager->GetAccelerometer().x *
                                           -static_cast<float>(Constants::INPUT_MAX_BAR_ANGLE)
                                     : 0.0f;
            break;
        default:
            break;
    }
}

void BarController::ReturnStep(float deltaTime) {
    // s: steady frames summed in floats leave a residue of this order where the time has run out.
    constexpr float cTimeResidue = 1e-5f;
    mTimeToNeutral -= deltaTime;
    if (mTimeToNeutral <= cTimeResidue) {
        mNeutralising = false;
        mNeutralised = true;
        mBarAngle = 0.0f;
        return;
    }
    // Linear to 0 over what is left of the return, never past 0.
    const float step = mBarAngle / mTimeToNeutral * deltaTime;
    const float next = mBarAngle - step;
    mBarAngle = (mBarAngle > 0.0f) != (next > 0.0f) ? 0.0f : next;
}
