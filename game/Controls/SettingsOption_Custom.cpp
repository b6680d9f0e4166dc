/*
 * Keeps one choice out of several option buttons. A press raises a static event carrying the
 * button; each enabled chooser hears it, and one whose pCustomSetting matches turns that button on
 * and its others off, announces the new option and asks for a sound. Being on is stored only as
 * the engine button not being interactable, so a chosen option cannot be pressed again.
 */
#include "game/Controls/SettingsOption_Custom.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/Types/InterfaceSoundEvents.h"

eng::Button* CustomUserSettingButton::OwnButton() {
    // The flag, not the reference, records the lookup, so an object without a Button is searched
    // once rather than on each call.
    if (!mLookedUp) {
        mLookedUp = true;
        mButton = GetGameObject().GetComponent<eng::Button>();
    }
    return mButton.Get();
}

void CustomUserSettingButton::SetPressable(bool pressable) {
    if (eng::Button* button = OwnButton()) button->SetInteractable(pressable);
}

bool CustomUserSettingButton::IsOn() const {
    const eng::Button* button = GetGameObject().GetComponent<eng::Button>();
    return button && !button->Interactable();
}

void SettingsOption_Custom::Initialise(CustomUserSetting_Options currentOption) {
    for (const eng::Ref<CustomUserSettingButton>& ref : pOptionButtons) {
        CustomUserSettingButton* button = ref.Get();
        if (!button) continue;
        if (button->pCustomOption == currentOption)
            button->TurnButtonOn();
        else
            button->TurnButtonOff();
    }
}

void SettingsOption_Custom::OnEnable() {
    CustomUserSettingButton::CustomUserSettingsButtonPressed.Add(this,
                                                                 &SettingsOption_Custom::HandleButtonPressed);
}

void SettingsOption_Custom::OnDisable() {
    CustomUserSettingButton::CustomUserSettingsButtonPressed.Remove(
        this, &SettingsOption_Custom::HandleButtonPressed);
}

void SettingsOption_Custom::HandleButtonPressed(CustomUserSettingButton* pressed) {
    if (!pressed || pressed->pCustomSetting != pCustomSetting) return;
    for (const eng::Ref<CustomUserSettingButton>& ref : pOptionButtons) {
        CustomUserSettingButton* button = ref.Get();
        if (!button) continue;
        if (button == pressed) {
            button->TurnButtonOn();
            // Raised inside the loop: buttons later in the list still show their old state while
            // the listeners run.
            CustomUserSettingChanged.Raise(pCustomSetting, button->pCustomOption);
        } else {
            button->TurnButtonOff();
        }
    }
    InterfaceSoundEvents::Requested.Raise(InterfaceSound::OptionButton);
}
