#include "game/UI/InGame/Panel_InGameSettingsWithControlSettings.h"

#include "engine/ui/CanvasGroup.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/Pallix.h"

void Panel_InGameSettingsWithControlSettings::ShowPanel() {
    Panel_Settings::ShowPanel();
    if (!pTiltCalibrationGroup) return;
    Pallix* profile = Pallix::instance();
    const bool tilt = profile && profile->ControlSettings().boardControlSetting() ==
                                     CustomUserSetting_Options::BoardControl_Accelerometer;
    pTiltCalibrationGroup->SetInteractable(tilt);
    pTiltCalibrationGroup->SetBlocksRaycasts(tilt);
    pTiltCalibrationGroup->SetAlpha(tilt ? 1.0f : cInertOpacity);
}
