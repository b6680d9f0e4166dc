#include "game/UI/InGame/Panel_InGameSettingsWithControlSettings.h"

#include "engine/ui/CanvasGroup.h"
#include "game/Controls/Panel_Accelerometer.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/Pallix.h"

void Panel_InGameSettingsWithControlSettings::ShowPanel() {
    Panel_Settings::ShowPanel();
    Pallix* profile = Pallix::instance();
    const bool tilt = profile && profile->ControlSettings().boardControlSetting() ==
                                     CustomUserSetting_Options::BoardControl_Accelerometer;
    if (eng::CanvasGroup* group = pAccelerometerParentPanel.Get()) {
        group->SetInteractable(tilt);
        group->SetBlocksRaycasts(tilt);
        group->SetAlpha(tilt ? 1.0f : cInertOpacity);
    }
    if (Panel_Accelerometer* gauge = pAccelerometerPanel.Get()) gauge->SetAllowUpdates(tilt);
}
