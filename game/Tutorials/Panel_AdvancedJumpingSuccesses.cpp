/*
 * Keeps the checklist's progress purely as sprites on three images, so a finished trick stays
 * marked until Reset puts the incomplete sprite back.
 */
#include "game/Tutorials/Panel_AdvancedJumpingSuccesses.h"

void Panel_AdvancedJumpingSuccesses::Reset() {
    for (eng::Image* image : {pHeelBack180.Get(), pHeelFront360.Get(), pToeBack360.Get()})
        if (image) image->SetSprite(pTrickIncompleteSprite);
}

void Panel_AdvancedJumpingSuccesses::TrickCompleted(AirTrickType trickType, bool isToeside) {
    eng::Image* image = nullptr;
    if (isToeside && trickType == AirTrickType::BACK_360)
        image = pToeBack360.Get();
    else if (!isToeside && trickType == AirTrickType::FRONT_360)
        image = pHeelFront360.Get();
    else if (!isToeside && trickType == AirTrickType::BACK_180)
        image = pHeelBack180.Get();
    // Null here means either an unlisted trick and side, such as a toeside FRONT_360, or an unset
    // image.
    if (image) image->SetSprite(pTrickCompleteSprite);
}
