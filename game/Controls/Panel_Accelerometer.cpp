/*
 * Shows the calibrated tilt as a marker's height on its panel, read afresh each frame from an
 * input manager that is looked up by name and then kept, and has that manager take a new centre
 * when the button is pressed.
 */
#include "game/Controls/Panel_Accelerometer.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/Controls/InputManager.h"
#include "game/Types/InterfaceSoundEvents.h"

InputManager* Panel_Accelerometer::Input() {
    if (!pInputManager) {
        // Repeated at each call until the manager turns up, so it may appear later than this
        // panel.
        eng::GameObject* host = GetGameObject().GetScene().Find(cControlsManagerName);
        if (host) pInputManager = host->GetComponent<InputManager>();
        if (!pInputManager && !mReportedMissing) {
            mReportedMissing = true;
            eng::log::Info("controls", "Trying to find a game object called GameControlsManager failed");
        }
    }
    return pInputManager.Get();
}

void Panel_Accelerometer::PlaceMarker(float y) {
    eng::RectTransform* marker = pAccelerometerGauge.Get();
    if (!marker) return;
    marker->SetAnchoredPosition({marker->AnchoredPosition().x, y});
}

void Panel_Accelerometer::OnFrame() {
    InputManager* input = Input();
    if (!input || !mAllowUpdates) {
        // The marker rests at the middle while there is nothing to show.
        PlaceMarker(0.0f);
        return;
    }
    const eng::RectTransform* panel = eng::RectTransform::Of(GetGameObject());
    const float halfTravel = (panel ? panel->Height() * 0.5f : 0.0f) - pGaugueTopBottomMargin;
    // A positive tilt moves the marker down: with 100 units of travel, 0.5 puts it at -50.
    PlaceMarker(-(input->UpdateAccelerometerForCalibration().y * halfTravel));
}

void Panel_Accelerometer::CentreButtonPressed() {
    InterfaceSoundEvents::Requested.Raise(InterfaceSound::OptionButton);
    if (InputManager* input = Input()) input->SetAccelerometerCentre();
}
