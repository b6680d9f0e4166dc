#include "game/Controls/InputManager.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UISystem.h"
#include "game/QVA/QVAMath.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/Pallix.h"

namespace {
constexpr const char* cInGameMenuButtonTag = "ButtonInGameMenu";
constexpr float cDefaultSensitivity = 0.5f;  // what a first install stores

// A stored sensitivity: non-finite reads as the default, anything else is held to 0..1.
float Sensitivity(float stored) {
    if (!std::isfinite(stored)) return cDefaultSensitivity;
    return std::clamp(stored, 0.0f, 1.0f);
}

float KiteSensitivity() {
    Pallix* profile = Pallix::instance();
    return Sensitivity(profile ? profile->ControlSettings().kiteSensitivity() : cDefaultSensitivity);
}

float BoardSensitivity() {
    Pallix* profile = Pallix::instance();
    return Sensitivity(profile ? profile->ControlSettings().boardSensitivity() : cDefaultSensitivity);
}

// 0 within the dead zone d, 1 from the full-deflection point m on, linear between. A full point at or
// inside the dead zone leaves no ramp: everything past the dead zone is full.
float Ramp(float s, float d, float m) {
    if (s <= d) return 0.0f;
    if (m <= d || s >= m) return 1.0f;
    return (s - d) / (m - d);
}
}  // namespace

void InputManager::InitialiseInput() {
    mTouches.assign(static_cast<size_t>(std::max(pMaxTouches, 0)), QVATouch{});
    mInitLowPassFilter = true;
}

void InputManager::ResetTouches() {
    for (QVATouch& t : mTouches) t.Reset();
}

const QVATouch& InputManager::GetTouch(int touchId) const {
    static const QVATouch cFree;
    if (touchId < 0 || static_cast<size_t>(touchId) >= mTouches.size()) return cFree;
    return mTouches[static_cast<size_t>(touchId)];
}

float InputManager::ScaleX(float x) const {
    // Full steering needs 0.4 g at sensitivity 0 and 0.2 g at sensitivity 1.
    const float full = 0.4f - 0.2f * KiteSensitivity();
    const float r = Ramp(std::fabs(x), pAccelerometerDeadZoneRadiansX, full);
    return x < 0.0f ? -r : r;
}

float InputManager::ScaleY(float angle) const {
    const float full =
        pAccelerometerMaxTwistDegreesY_Max -
        (pAccelerometerMaxTwistDegreesY_Max - pAccelerometerMaxTwistDegreesY_Min) * BoardSensitivity();
    const float r = Ramp(std::fabs(angle), pAccelerometerDeadZoneDegreesY, full);
    return angle < 0.0f ? -r : r;
}

eng::Vector3 InputManager::LowPassFilterAccelerometer() {
    const eng::Vector3 sample = eng::Input::Acceleration();
    if (mInitLowPassFilter) {
        mIntAccelerometer = sample;
        mInitLowPassFilter = false;
    }
    const float f = pLowPassFactor;
    mIntAccelerometer = sample * f + mIntAccelerometer * (1.0f - f);
    eng::Vector3 out = mIntAccelerometer;
    if (out.SqrMagnitude() > 1.0f) out = out.Normalized();  // the memory keeps its length
    return out;
}

void InputManager::UpdateAccelerometer() {
    const eng::Vector3 v = LowPassFilterAccelerometer();
    mAccelerometerUnscaled = v;
    float a = QVAMath::Vector3_AngleYZ(v) - mAccelerometerCentreAngY;
    if (a > 180.0f)
        a -= 360.0f;
    else if (a < -180.0f)
        a += 360.0f;
    // A twist that turns the angle past the centre edges toward the toe side.
    mAccelerometer = {ScaleX(v.x), -ScaleY(a), 0.0f};
}

void InputManager::SetAccelerometerCentre() {
    mAccelerometerCentreAngY = QVAMath::Vector3_AngleYZ(LowPassFilterAccelerometer());
    UpdateAccelerometer();
}

eng::Vector3 InputManager::UpdateAccelerometerForCalibration() {
    UpdateAccelerometer();
    return mAccelerometer;
}

void InputManager::HandleInput(bool resetTouches, bool newTouchOnly) {
    mNewTouch = false;
    if (!mTouchesEnabled) return;  // nothing is read: every value keeps its last state
    if (resetTouches) {
        ResetTouches();
        return;
    }
    if (!newTouchOnly) UpdateAccelerometer();
    if (eng::Input::TouchCount() > 0) HandleTouches();
}

void InputManager::HandleTouches() {
    eng::UISystem* ui = eng::UISystem::ForScene(GetGameObject().GetScene());
    const std::vector<eng::Touch>& touches = eng::Input::Touches();
    for (const eng::Touch& touch : touches) {
        if (touch.phase != eng::TouchPhase::Began) continue;
        mHits.clear();
        if (ui) ui->RaycastAll(touch.position, mHits);
        // Only a touch on the pause button is not new; only one off the interface takes a slot.
        if (mHits.empty() || !mHits.front().gameObject ||
            !mHits.front().gameObject->CompareTag(cInGameMenuButtonTag))
            mNewTouch = true;
        if (!mHits.empty()) continue;
        for (QVATouch& slot : mTouches) {
            if (slot.mFingerId != Constants::QVA_INPUT_FINGER_NOT_TOUCHING) continue;
            slot.mFingerId = touch.fingerId;
            slot.mTapPos = touch.position;
            slot.mIsTouching = true;
            break;
        }
    }
    for (const eng::Touch& touch : touches) {
        if (touch.phase != eng::TouchPhase::Ended && touch.phase != eng::TouchPhase::Cancelled) continue;
        for (QVATouch& slot : mTouches)
            if (slot.mFingerId == touch.fingerId) {
                slot.mFingerId = Constants::QVA_INPUT_FINGER_NOT_TOUCHING;
                slot.mIsTouching = false;
            }
    }
    for (const eng::Touch& touch : touches) {
        if (touch.phase != eng::TouchPhase::Moved) continue;
        for (QVATouch& slot : mTouches)
            if (slot.mFingerId == touch.fingerId) slot.mTapPos = touch.position;
    }
}
