#pragma once
// Owns the bar angle and the neutral flags of the control record: from the thumb bar when the kite is
// steered by the bar, from the steering tilt axis when it is steered by tilt, and the timed return to
// neutral on release or when forced.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Controls/ControlLayoutPosition.h"
#include "game/Controls/KiteControlChoice.h"
#include "game/Types/CustomUserSetting.h"

namespace eng {
class Material;
class Transform;
}  // namespace eng

class InputManager;
class InputData_Replay;
class TouchBarCamera;
class TouchBarController;

class BarController : public eng::Component {
public:
    eng::Ref<TouchBarController> pTouchBar;
    float pNeutraliseBarTime = 0.5f;  // s from release to neutral

    // Neutral, not showing, not forced, angle 0; the thumb bar loads its model (hidden).
    void PrepareControllerForGame(const std::string& touchBarModelFilePath = {},
                                  eng::Material* touchBarModelMaterial = nullptr,
                                  TouchBarCamera* touchBarCamera = nullptr);
    // The thumb bar hidden and its model destroyed.
    void Cleanup();
    // Once per frame with the frame's time step (s).
    void UpdateController(InputManager* inputManager, bool forceNeutralBar, float deltaTime,
                          TouchBarCamera* touchBarCamera = nullptr);
    // The recorded angle; the flags are left as they are.
    void UpdateControllerFromReplay(const InputData_Replay& inputData);

    float BarAngle() const { return mBarAngle; }  // degrees, -55..+55
    bool BarInNeutral() const { return mNeutralised; }
    bool BarGoingToNeutral() const { return mNeutralising; }
    bool BarForcedToNeutral() const { return mForceNeutral; }
    bool IsShowing() const { return mIsShowing; }

    // Showing and hiding for play: the thumb bar only shows while the kite is steered by the bar.
    void ShowController();
    void HideController();
    // The thumb bar hidden whatever the kite control.
    void HideControllerAll();
    void ShowForControlLayout();
    bool HideForControlLayout();
    // The thumb bar's side; None with tilt steering.
    ControlLayoutPosition LayoutPosition() const;

    // The thumb bar's layout.
    eng::Transform* TouchBar_IdealTouchTransform() const;
    void TouchBar_SetScale(float scale01);
    void LoadUserDefinedProperties();
    void SetDefaultPositionAndScale();
    void FlipPosition();
    void CheckForScreenSideChange();
    eng::Transform* TouchBar_Transform() const;
    eng::Transform* TouchBar_BottomLeft_UI() const;
    eng::Transform* TouchBar_TopRight_UI() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnKiteControlChanged(CustomUserSetting_Options kiteControl);
    void PoseBar();
    void StartReturn();
    void ReturnStep(float deltaTime);

    float mBarAngle = 0.0f;       // degrees
    bool mNeutralising = false;   // a return is running
    bool mNeutralised = true;     // back at 0 after a return
    float mTimeToNeutral = 0.0f;  // s left of the return
    bool mForceNeutral = false;   // this frame's caller forced neutral
    bool mIsShowing = false;
    // The profile's kite control, followed through its change event: the bar is shown, hidden and
    // laid out only while it steers the kite.
    KiteControlChoice mKiteControl;
};
