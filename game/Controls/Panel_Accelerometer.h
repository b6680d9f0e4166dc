#pragma once
// The tilt calibration gauge: a marker that moves up and down its panel with the board tilt while
// updates are allowed, and a centre button that takes the current tilt as the board's centre.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class RectTransform;
}

class InputManager;

class Panel_Accelerometer : public eng::Component {
public:
    static constexpr const char* cControlsManagerName = "GameControlsManager";

    // --- Authored ---
    eng::Ref<eng::RectTransform> pAccelerometerGauge;  // the marker
    float pGaugueTopBottomMargin = 32.0f;              // canvas units kept free at both ends
    eng::Ref<InputManager> pInputManager;              // found by the controls manager's name when unset

    void SetAllowUpdates(bool allow) { mAllowUpdates = allow; }
    bool AllowUpdates() const { return mAllowUpdates; }
    void CentreButtonPressed();

protected:
    void OnFrame() override;

private:
    InputManager* Input();
    void PlaceMarker(float y);

    bool mAllowUpdates = false;
    bool mReportedMissing = false;  // the failed search is logged once, not every frame
};
