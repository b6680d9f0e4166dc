#pragma once
// An on/off switch of a settings screen: an On and an Off button, the one showing the current choice
// not pressable; a switch stores the choice in the profile. Its class-level event is SettingsEvents',
// where the audio manager hears it.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Types/SettingsEvents.h"
#include "game/Types/UserSetting.h"

namespace eng {
class Button;
}

class SettingsOption : public eng::Component {
public:
    // Raised after the new value has been written to the profile (theSetting, isOn, fromOutGame).
    static inline eng::StaticEvent<UserSetting, bool, bool>& UserSettingChanged =
        SettingsEvents::UserSettingChanged;

    // --- Authored ---
    UserSetting pSetting = UserSetting::Music;
    eng::Ref<eng::Button> pOn;
    eng::Ref<eng::Button> pOff;

    // Shows the stored choice; no event, no sound.
    void Initialise(bool isOn, bool isOutGameSettings);
    void SwitchOn();
    void SwitchOff();
    bool IsOutGameSettings() const { return mIsOutGameSettings; }

private:
    void ShowChoice(bool isOn);
    void Switch(bool isOn);
    void MakeSettingPermanent(bool isOn);

    bool mIsOutGameSettings = false;
};
