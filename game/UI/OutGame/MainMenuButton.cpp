/*
 * Switches a home-page button between available, pulsing and locked by setting its opacity and
 * pressability together, then starting or stopping its pulse where the look calls for it.
 */
#include "game/UI/OutGame/MainMenuButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/QVA/QVAObjectPulse.h"

void MainMenuButton::FetchParts() {
    if (mFetched) return;
    mFetched = true;
    mCanvasGroup = GetGameObject().GetComponent<eng::CanvasGroup>();
    mButton = GetGameObject().GetComponent<eng::Button>();
    mPulser = GetGameObject().GetComponent<QVAObjectPulse>();
}

void MainMenuButton::SetLook(float opacity, bool interactable) {
    // Has to run before a look reads mPulser, which is empty until then; the flag makes later
    // calls return at once.
    FetchParts();
    if (eng::CanvasGroup* group = mCanvasGroup.Get()) group->SetAlpha(opacity);
    if (eng::Button* button = mButton.Get()) button->SetInteractable(interactable);
}

void MainMenuButton::ShowAsAvailable() {
    SetLook(1.0f, true);
    if (QVAObjectPulse* pulse = mPulser.Get()) pulse->StopPulse();
}

void MainMenuButton::ShowAsPulsing() {
    SetLook(1.0f, true);
    if (QVAObjectPulse* pulse = mPulser.Get()) pulse->StartPulse();
}

void MainMenuButton::ShowAsLocked() {
    SetLook(cLockedOpacity, false);
}
