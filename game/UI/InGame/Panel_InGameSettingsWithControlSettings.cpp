/*
 * Shows the pause menu's settings page and fits its tilt calibration to the player's board control
 * on each show: live and fully drawn while tilt edges the board, faded and closed to touch
 * otherwise.
 */
#include "game/UI/InGame/Panel_InGameSettingsWithControlSettings.h"

#include <cmath>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/Controls/Panel_Accelerometer.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/Pallix.h"
#include "game/UI/General/ShapePlacement.h"

void Panel_InGameSettingsWithControlSettings::ShowPanel() {
    Panel_Settings::ShowPanel();
    Pallix* profile = Pallix::instance();
    // Without a profile tilt is false, so the calibration comes up inert.
    const bool tilt = profile && profile->ControlSettings().boardControlSetting() ==
                                     CustomUserSetting_Options::BoardControl_Accelerometer;
    if (eng::CanvasGroup* group = pAccelerometerParentPanel.Get()) {
        group->SetInteractable(tilt);
        group->SetBlocksRaycasts(tilt);
        group->SetAlpha(tilt ? 1.0f : cInertOpacity);
    }
    if (Panel_Accelerometer* gauge = pAccelerometerPanel.Get()) gauge->SetAllowUpdates(tilt);
    if (eng::Label* label = pCentreLabel.Get()) label->SetColor(tilt ? pCentreLabelLive : pCentreLabelInert);
    // Wide, beside the buttons opposite the trick selector, whose side holds the ride's controls.
    if (ShapePlacement* place = pCalibrationPlace.Get()) {
        const bool selectorOnLeft = profile && profile->ControlSettings().TrickSelectorOnLeft();
        // The sign goes onto the absolute value, so showing the page again can't flip the place
        // back: an x of 300 stays 300 with the selector on the left and becomes -300 with it on
        // the right.
        place->pLandscape.position.x =
            (selectorOnLeft ? 1.0f : -1.0f) * std::fabs(place->pLandscape.position.x);
        place->Fit();
    }
}
