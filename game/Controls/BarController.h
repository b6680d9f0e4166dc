#pragma once
// Owns the bar angle and the neutral flags of the control record: from the steering tilt axis when
// the kite is steered by tilt, and the timed return to neutral on release or when forced. The thumb
// bar joins it with the on-screen controls; until then the bar rests in neutral under kite control 1.
#include "engine/scene/Component.h"
#include "game/Controls/ControlLayoutPosition.h"

class InputManager;
class InputData_Replay;

class BarController : public eng::Component {
public:
    float pNeutraliseBarTime = 0.5f;  // s from release to neutral

    // Neutral, not showing, not forced, angle 0.
    void PrepareControllerForGame();
    void Cleanup() {}
    // Once per frame with the frame's time step (s).
    void UpdateController(InputManager* inputManager, bool forceNeutralBar, float deltaTime);
    // The recorded angle; the flags are left as they are.
    void UpdateControllerFromReplay(const InputData_Replay& inputData);

    float BarAngle() const { return mBarAngle; }  // degrees, -55..+55
    bool BarInNeutral() const { return mNeutralised; }
    bool BarGoingToNeutral() const { return mNeutralising; }
    bool BarForcedToNeutral() const { return mForceNeutral; }
    bool IsShowing() const { return mIsShowing; }

    void ShowController() { mIsShowing = true; }
    void HideController() { mIsShowing = false; }
    void HideControllerAll() {}
    // The thumb bar's side; None with tilt steering (and until the thumb bar comes).
    ControlLayoutPosition LayoutPosition() const { return ControlLayoutPosition::None; }

private:
    void StartReturn();
    void ReturnStep(float deltaTime);

    float mBarAngle = 0.0f;       // degrees
    bool mNeutralising = false;   // a return is running
    bool mNeutralised = true;     // back at 0 after a return
    float mTimeToNeutral = 0.0f;  // s left of the return
    bool mForceNeutral = false;   // this frame's caller forced neutral
    bool mIsShowing = false;
};
