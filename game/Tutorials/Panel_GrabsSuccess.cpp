/*
 * Hands the count of grab jumps to the medals widget, if set.
 */
#include "game/Tutorials/Panel_GrabsSuccess.h"

#include "game/UI/General/ChallengeMedals.h"

void Panel_GrabsSuccess::UpdateMedals(int numMedals) {
    if (ChallengeMedals* medals = pMedals.Get()) medals->ShowStars(numMedals);
}
