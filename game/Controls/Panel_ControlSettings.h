#pragma once
// The control settings screen, opened from the out-game menus (isOutgame true) or the pause menu: the
// kite control choice, the board control choice for each kite control, the two tilt sensitivities and
// the follow camera's horizon tilt. Every choice is stored at once; in game a changed kite or board
// choice is announced so the controls re-lay themselves.
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/Types/CustomUserSetting.h"

namespace eng {
class CanvasGroup;
class Label;
}  // namespace eng

class QVATouchSlider;
class SettingsOption_Custom;

class Panel_ControlSettings : public eng::Component {
public:
    using ControlSettingsEvent = eng::StaticEvent<CustomUserSetting>;
    // Raised in game after a kite or board control choice was made.
    static inline ControlSettingsEvent ControlSettingsChanged;

    static constexpr const char* cKiteSensitivityName = "AccelerometerSensitivity_Kite";
    static constexpr const char* cBoardSensitivityName = "AccelerometerSensitivity_Board";
    static constexpr float cTiltSettingsInertOpacity = 0.5f;

    // --- Authored ---
    eng::Ref<SettingsOption_Custom> pKiteControlSetting;
    eng::Ref<SettingsOption_Custom> pBoardControlSetting_ThumbBar;
    eng::Ref<SettingsOption_Custom> pBoardControlSetting_Accelerometer;
    eng::Ref<eng::CanvasGroup> pAccelerometerSettings;
    eng::Ref<eng::GameObject> pAccelerometerSettings_Kite;
    eng::Ref<eng::GameObject> pAccelerometerSettings_Board;
    eng::Ref<QVATouchSlider> pKiteSensitivitySlider;
    eng::Ref<QVATouchSlider> pBoardSensitivitySlider;
    eng::Ref<eng::Label> pHorizonTiltText;

    void ShowPanel(bool isOutgame);
    void HidePanel(bool isOutgame);
    void HorizonTiltNextPressed();
    void HorizonTiltPrevPressed();
    bool IsOutgame() const { return mIsOutgame; }

protected:
    void OnDestroy() override { Listen(false); }

private:
    void HandleCustomUserSettingChanged(CustomUserSetting theSetting, CustomUserSetting_Options theOption);
    void HandleTouchSliderChanged(const std::string& gameObjectName, float fillAmount);
    void ShowBoardChooserFor(CustomUserSetting_Options kiteControl);
    void RefreshHorizonTiltText();
    void RefreshAccelerometerSettings();
    void StepHorizonTilt(int by);
    void Listen(bool on);

    bool mIsOutgame = false;
    bool mListening = false;
};
