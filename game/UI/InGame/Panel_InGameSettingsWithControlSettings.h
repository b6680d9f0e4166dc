#pragma once
// The pause menu's settings page: the settings page with a tilt calibration group that is live only
// while the board is edged by tilting the device.
#include "engine/math/Color.h"
#include "engine/scene/Object.h"
#include "game/QVA/UIBuild.h"
#include "game/UI/Panel_Settings.h"

namespace eng {
class CanvasGroup;
class Label;
}  // namespace eng

class Panel_Accelerometer;
class ShapePlacement;

class Panel_InGameSettingsWithControlSettings : public Panel_Settings {
public:
    static constexpr float cInertOpacity = 0.25f;  // the calibration group when tilt does not edge

    eng::Ref<eng::CanvasGroup> pAccelerometerParentPanel;
    eng::Ref<Panel_Accelerometer> pAccelerometerPanel;
    eng::Ref<eng::Label> pCentreLabel;                // the centre button's text, drawn unfaded
    eng::Color pCentreLabelLive = uibuild::cDeepSea;  // on the button's sand face
    eng::Color pCentreLabelInert = uibuild::cSand;    // on the face faded to the panel's dark
    // The calibration's place; on a wide screen it stands on the side away from the trick selector.
    eng::Ref<ShapePlacement> pCalibrationPlace;

    // The base show, then the calibration group live or inert by the board control.
    void ShowPanel() override;
};
