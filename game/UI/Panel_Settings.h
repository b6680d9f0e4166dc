#pragma once
// The settings page, in the menus and in the pause menu: four on/off switches (music, sound effects,
// action camera, board-tilt display), any of which a page may leave out, and the language arrows.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class Label;
}

class SettingsOption;

class Panel_Settings : public eng::Component {
public:
    // --- Authored ---
    bool pIsOutGame = false;  // the menus' page
    eng::Ref<SettingsOption> pMusicSetting;
    eng::Ref<SettingsOption> pSoundEffectsSetting;
    eng::Ref<SettingsOption> pBoardTiltSetting;
    eng::Ref<SettingsOption> pActionCameraSetting;
    eng::Ref<eng::Label> pLanguageText;

    // The switches show the stored settings, then the page is switched on.
    virtual void ShowPanel();
    virtual void HidePanel();

    void LanguageNextPressed();
    void LanguagePrevPressed();

private:
    void StepLanguage(int step);
    void UpdateLanguageText();
};
