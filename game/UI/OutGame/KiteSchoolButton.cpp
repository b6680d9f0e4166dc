/*
 * Gives a lesson button its completed, not completed or locked look and reports presses on it. The
 * three looks go through one helper that sets tick, lock, opacity, pressability and picture; the
 * pulse and the reward stars are then set by each look as it needs. A press raises a static event
 * carrying the lesson, so a listener needs no reference to the button.
 */
#include "game/UI/OutGame/KiteSchoolButton.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/QVA/QVAObjectPulse.h"
#include "game/Shared/Pallix.h"
#include "game/UI/OutGame/XpRewardStars.h"

void KiteSchoolElement::ShowTick() {
    if (eng::GameObject* tick = pTick.Get()) tick->SetActive(true);
}

void KiteSchoolElement::HideTick() {
    if (eng::GameObject* tick = pTick.Get()) tick->SetActive(false);
}

void KiteSchoolButton::FetchParts() {
    // The flag is set before the lookups, so a component that is absent now, or added later, is
    // not searched for again.
    if (mFetched) return;
    mFetched = true;
    mCanvasGroup = GetGameObject().GetComponent<eng::CanvasGroup>();
    mButton = GetGameObject().GetComponent<eng::Button>();
    mImage = GetGameObject().GetComponent<eng::Image>();
    mPulser = GetGameObject().GetComponent<QVAObjectPulse>();
}

void KiteSchoolButton::KiteSchoolButtonPressed() {
    const Pallix* profile = Pallix::instance();
    if (profile && profile->TutorialImplemented(pTutorial)) TutorialRequested.Raise(pTutorial);
}

void KiteSchoolButton::SetLook(bool ticked, bool locked, float alpha, const eng::Sprite& sprite) {
    // Fetching here is what lets the looks read mPulser afterwards, so they must call SetLook
    // first.
    FetchParts();
    if (ticked)
        ShowTick();
    else
        HideTick();
    if (eng::GameObject* lock = pLock.Get()) lock->SetActive(locked);
    if (eng::CanvasGroup* group = mCanvasGroup.Get()) group->SetAlpha(alpha);
    if (eng::Button* button = mButton.Get()) button->SetInteractable(!locked);
    if (eng::Image* image = mImage.Get()) image->SetSprite(sprite);
}

void KiteSchoolButton::ShowAsCompleted() {
    SetLook(true, false, 1.0f, pImageCompleted);
    if (QVAObjectPulse* pulse = mPulser.Get()) pulse->StopPulse();
    if (XpRewardStars* stars = pRewardStars.Get()) stars->ShowStars(Pallix::XpForTutorial(pTutorial), true);
}

void KiteSchoolButton::ShowAsNotCompleted() {
    SetLook(false, false, 1.0f, pImageNotCompleted);
    if (QVAObjectPulse* pulse = mPulser.Get()) pulse->StartPulse();
    if (XpRewardStars* stars = pRewardStars.Get()) stars->ShowStars(Pallix::XpForTutorial(pTutorial), false);
}

void KiteSchoolButton::ShowAsLocked() {
    const Pallix* profile = Pallix::instance();
    const bool exists = profile && profile->TutorialImplemented(pTutorial);
    // With no profile the lesson counts as not implemented and gets that picture.
    SetLook(false, true, cLockedAlpha, exists ? pImageNotCompleted : pImageNotImplemented);
    if (XpRewardStars* stars = pRewardStars.Get()) stars->ShowStars(Pallix::XpForTutorial(pTutorial), false);
}

eng::Vector3 KiteSchoolButton::MedalPosition(int medalIdx) const {
    // The stars count from 1.
    if (const XpRewardStars* stars = pRewardStars.Get()) return stars->StarPosition(medalIdx + 1);
    // With no stars bound, the button's own position serves for whatever index is asked.
    return GetTransform().Position();
}
