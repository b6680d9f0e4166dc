#include "game/Tutorials/Panel_GrabsSuccess.h"

#include "game/Challenges/ChallengeMedals.h"

void Panel_GrabsSuccess::UpdateMedals(int numMedals) {
    if (ChallengeMedals* medals = pMedals.Get()) medals->ShowStars(numMedals);
}
