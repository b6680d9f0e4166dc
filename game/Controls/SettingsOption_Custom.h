#pragma once
// A control-scheme chooser of the control settings screen: one per choice (kite control, board control
// for each kite control), with one option button per offered option. The chosen button is shown on
// (not pressable), the others off.
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Types/CustomUserSetting.h"

namespace eng {
class Button;
}

class CustomUserSettingButton : public eng::Component {
public:
    using CustomUserSettingsButtonEvent = eng::StaticEvent<CustomUserSettingButton*>;
    static inline CustomUserSettingsButtonEvent CustomUserSettingsButtonPressed;

    CustomUserSetting pCustomSetting = CustomUserSetting::KiteControl;
    CustomUserSetting_Options pCustomOption = CustomUserSetting_Options::Invalid;

    void ButtonPressed() { CustomUserSettingsButtonPressed.Raise(this); }
    void TurnButtonOn() { SetPressable(false); }
    void TurnButtonOff() { SetPressable(true); }
    bool IsOn() const;

private:
    void SetPressable(bool pressable);
    eng::Button* OwnButton();

    eng::Ref<eng::Button> mButton;  // looked up once
    bool mLookedUp = false;
};

class SettingsOption_Custom : public eng::Component {
public:
    using CustomUserSettingEvent = eng::StaticEvent<CustomUserSetting, CustomUserSetting_Options>;
    static inline CustomUserSettingEvent CustomUserSettingChanged;

    CustomUserSetting pCustomSetting = CustomUserSetting::KiteControl;
    std::vector<eng::Ref<CustomUserSettingButton>> pOptionButtons;

    // Shows `currentOption` as chosen; announces nothing.
    void Initialise(CustomUserSetting_Options currentOption);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleButtonPressed(CustomUserSettingButton* pressed);
};
