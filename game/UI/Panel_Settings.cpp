/*
 * Fills the settings page from the stored profile and steps the game's language through the list
 * of available ones. The switches are only given their starting state here; each SettingsOption
 * stores its own changes. Both language arrows go through StepLanguage, which sets the language
 * and then refreshes the texts on the page.
 */
#include "game/UI/Panel_Settings.h"

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/Audio/VZLAudioManager.h"
#include "game/Shared/LanguageManager.h"
#include "game/Shared/Pallix.h"
#include "game/UI/General/TermLabel.h"
#include "game/UI/SettingsOption.h"

// Without a profile the switches keep whatever state they had, and the page still opens.
void Panel_Settings::ShowPanel() {
    if (const Pallix* profile = Pallix::instance()) {
        if (pMusicSetting) pMusicSetting->Initialise(profile->MusicOn(), pIsOutGame);
        if (pSoundEffectsSetting) pSoundEffectsSetting->Initialise(profile->SoundEffectsOn(), pIsOutGame);
        if (pActionCameraSetting) pActionCameraSetting->Initialise(profile->ActionCameraOn(), pIsOutGame);
        if (pBoardTiltSetting) pBoardTiltSetting->Initialise(profile->BoardOSDOn(), pIsOutGame);
    }
    UpdateLanguageText();
    GetGameObject().SetActive(true);
    TermLabel::RefreshAll(GetGameObject());
}

void Panel_Settings::HidePanel() {
    GetGameObject().SetActive(false);
}

void Panel_Settings::LanguageNextPressed() {
    StepLanguage(1);
}

void Panel_Settings::LanguagePrevPressed() {
    StepLanguage(-1);
}

// The button sound plays even when the list is empty and the language stays as it is.
void Panel_Settings::StepLanguage(int step) {
    if (VZLAudioManager* audio = VZLAudioManager::instance()) audio->PlayUIFX(UIFxType::OptionButton);
    const std::vector<VzLLanguage>& languages = LanguageManager::AvailableLanguages();
    if (languages.empty()) return;  // nothing to choose from: the language stays
    const int count = static_cast<int>(languages.size());
    // Adding count before the second remainder is needed because % keeps the sign in C++: with 5
    // languages, stepping back from index 0 gives -1, then 4, the last one. Stepping forward from
    // 4 gives 5 % 5 = 0.
    const auto it = std::find(languages.begin(), languages.end(), LanguageManager::CurrentLanguage());
    // A language missing from the list steps to the first (forward) or the last (back).
    const int index = it == languages.end()
                          ? (step > 0 ? 0 : count - 1)
                          : ((static_cast<int>(it - languages.begin()) + step) % count + count) % count;
    LanguageManager::SetCurrentLanguage(languages[static_cast<size_t>(index)]);
    UpdateLanguageText();
    // The page is on show: its own labels follow the new language at once.
    TermLabel::RefreshAll(GetGameObject());
}

// This label gets its text directly from the current language, so it needs its own update beside
// TermLabel::RefreshAll.
void Panel_Settings::UpdateLanguageText() {
    if (pLanguageText)
        pLanguageText->SetText(LanguageManager::StringForLanguage(LanguageManager::CurrentLanguage()));
}
