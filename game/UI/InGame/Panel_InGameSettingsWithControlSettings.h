#pragma once
// The pause menu's settings page: the settings page with a tilt calibration group that is live only
// while the board is edged by tilting the device.
#include "engine/scene/Object.h"
#include "game/UI/Panel_Settings.h"

namespace eng {
class CanvasGroup;
}

class Panel_Accelerometer;

class Panel_InGameSettingsWithControlSettings : public Panel_Settings {
public:
    static constexpr float cInertOpacity = 0.25f;  // the calibration group when tilt does not edge

    eng::Ref<eng::CanvasGroup> pAccelerometerParentPanel;
    eng::Ref<Panel_Accelerometer> pAccelerometerPanel;

    // The base show, then the calibration group live or inert by the board control.
    void ShowPanel() override;
};
