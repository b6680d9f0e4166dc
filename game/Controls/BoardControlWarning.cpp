/*
 * Picks the hint pictures for the player's board control and shows either the upwind or the
 * downwind message. The pictures and the message are set separately: showing does not refresh the
 * sprites, so SetAppropriateImage has to be called after the control setting changes.
 */
#include "game/Controls/BoardControlWarning.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/Pallix.h"

// Upwind takes the down picture and downwind the up one, in each scheme. Without a profile, or
// with another setting, both images keep their sprites.
void BoardControlWarning::SetAppropriateImage() {
    Pallix* profile = Pallix::instance();
    if (profile == nullptr) return;
    const eng::Sprite* upwind = nullptr;
    const eng::Sprite* downwind = nullptr;
    switch (profile->ControlSettings().boardControlSetting()) {
        case CustomUserSetting_Options::BoardControl_Accelerometer:
            upwind = &pTiltDn;
            downwind = &pTiltUp;
            break;
        case CustomUserSetting_Options::BoardControl_EdgingButtons:
            upwind = &pButtonDn;
            downwind = &pButtonUp;
            break;
        case CustomUserSetting_Options::BoardControl_EdgingSlider:
            upwind = &pSliderDn;
            downwind = &pSliderUp;
            break;
        default:
            return;
    }
    if (eng::Image* image = pHeadUpwindImage.Get()) image->SetSprite(*upwind);
    if (eng::Image* image = pHeadDownwindImage.Get()) image->SetSprite(*downwind);
}

// Writes both messages, so the earlier one goes off as the new one comes on.
void BoardControlWarning::ShowMessage(BoardControlWarningType type) {
    if (eng::GameObject* m = pHeadUpwindMessage.Get())
        m->SetActive(type == BoardControlWarningType::HeadUpwind);
    if (eng::GameObject* m = pHeadDownwindMessage.Get())
        m->SetActive(type == BoardControlWarningType::HeadDownwind);
}

void BoardControlWarning::Show(BoardControlWarningType type) {
    // Set before the group appears, so that it does not open on the previous message.
    ShowMessage(type);
    QVACanvasGroup::Show();
}

void BoardControlWarning::ShowImmediate(BoardControlWarningType type) {
    ShowMessage(type);
    QVACanvasGroup::ShowImmediate();
}
