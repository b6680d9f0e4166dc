/*
 * Reads the unlocked features from the profile and gives each home button its look before the page
 * is switched on, so the page never appears with the looks of an earlier visit.
 */
#include "game/UI/OutGame/Panel_Home.h"

#include "engine/scene/GameObject.h"
#include "game/Shared/Pallix.h"
#include "game/UI/OutGame/MainMenuButton.h"

namespace {
void Available(MainMenuButton* button, bool available) {
    if (!button) return;
    if (available)
        button->ShowAsAvailable();
    else
        button->ShowAsLocked();
}
}  // namespace

void Panel_Home::ShowPanel() {
    InitialisePage();
    GetGameObject().SetActive(true);
}

void Panel_Home::HidePanel() {
    GetGameObject().SetActive(false);
}

void Panel_Home::InitialisePage() {
    const Pallix* profile = Pallix::instance();
    // With no profile both features count as locked: those two buttons show as locked and the
    // school button pulses.
    const bool freeride = profile && profile->FeatureUnlocked(UnlockType::Freeride);
    const bool challenges = profile && profile->FeatureUnlocked(UnlockType::Challenge);
    Available(pProfileButton.Get(), true);
    Available(pReplaysButton.Get(), true);
    Available(pFreerideButton.Get(), freeride);
    Available(pChallengeButton.Get(), challenges);
    // Until free riding opens, the kite school is the way on.
    if (MainMenuButton* school = pSchoolButton.Get()) {
        if (freeride)
            school->ShowAsAvailable();
        else
            school->ShowAsPulsing();
    }
}
