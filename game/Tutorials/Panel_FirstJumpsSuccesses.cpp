/*
 * Passes the title and the jump count on to their widgets, skipping one that is unset.
 */
#include "game/Tutorials/Panel_FirstJumpsSuccesses.h"

#include "engine/loc/Localization.h"
#include "engine/ui/Label.h"
#include "game/UI/General/ChallengeMedals.h"

void Panel_FirstJumpsSuccesses::SetPanelTitle(float /*jumpHeight*/) {
    // Translated anew at each call, whatever height is passed.
    if (eng::Label* title = pTitleText.Get()) title->SetText(eng::Localization::Translate(cTitleTerm));
}

void Panel_FirstJumpsSuccesses::UpdateMedals(int numMedals) {
    if (ChallengeMedals* medals = pMedals.Get()) medals->ShowStars(numMedals);
}
