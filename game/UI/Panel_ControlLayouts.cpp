/*
 * Switches the screen on and off and reports its opening and its back button through two
 * class-level events.
 */
#include "game/UI/Panel_ControlLayouts.h"

#include "engine/scene/GameObject.h"
#include "game/Audio/VZLAudioManager.h"

void Panel_ControlLayouts::ShowPanel(bool /*isOutgame*/) {
    GetGameObject().SetActive(true);
    ControlLayoutStarted.Raise();
}

void Panel_ControlLayouts::HidePanel(bool /*isOutgame*/) {
    GetGameObject().SetActive(false);
}

// The panel stays active here; hiding it takes a separate HidePanel call.
void Panel_ControlLayouts::BackButtonPressed() {
    if (VZLAudioManager* audio = VZLAudioManager::instance()) audio->PlayUIFX(UIFxType::BackButton);
    ControlLayoutEnded.Raise();
}
