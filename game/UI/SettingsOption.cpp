/*
 * Handles one on/off setting: a press updates the two buttons, writes the value to the profile,
 * raises the event and then plays a sound.
 */
#include "game/UI/SettingsOption.h"

#include "engine/ui/Button.h"
#include "game/Audio/VZLAudioManager.h"
#include "game/Shared/Pallix.h"

void SettingsOption::Initialise(bool isOn, bool isOutGameSettings) {
    mIsOutGameSettings = isOutGameSettings;
    ShowChoice(isOn);
}

void SettingsOption::SwitchOn() {
    Switch(true);
}

void SettingsOption::SwitchOff() {
    Switch(false);
}

// Only the button for the opposite choice can be pressed, so a press always changes the setting
// shown.
void SettingsOption::ShowChoice(bool isOn) {
    if (pOn) pOn->SetInteractable(!isOn);
    if (pOff) pOff->SetInteractable(isOn);
}

// The sound comes last, after the new value has been stored and its listeners told.
void SettingsOption::Switch(bool isOn) {
    ShowChoice(isOn);
    MakeSettingPermanent(isOn);
    if (VZLAudioManager* audio = VZLAudioManager::instance()) audio->PlayUIFX(UIFxType::OptionButton);
}

// A new UserSetting needs its own case here to be stored. The event is raised even when there is
// no profile to write to.
void SettingsOption::MakeSettingPermanent(bool isOn) {
    if (Pallix* profile = Pallix::instance()) {
        switch (pSetting) {
            case UserSetting::Music:
                profile->SetMusicOn(isOn);
                break;
            case UserSetting::SoundEffects:
                profile->SetSoundEffectsOn(isOn);
                break;
            case UserSetting::BoardOSD:
                profile->SetBoardOSDOn(isOn);
                break;
            case UserSetting::ActionCamera:
                profile->SetActionCameraOn(isOn);
                break;
        }
    }
    UserSettingChanged.Raise(pSetting, isOn, mIsOutGameSettings);
}
