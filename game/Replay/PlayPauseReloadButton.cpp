/*
 * Picks the play button's picture from the replay status; any status but Finished or Playing gets
 * the play picture.
 */
#include "game/Replay/PlayPauseReloadButton.h"

#include "engine/ui/Image.h"

void PlayPauseReloadButton::UpdateButtonForStatus(ReplayStatus status) {
    eng::Image* image = pButtonSprite.Get();
    if (!image) return;
    const eng::Sprite& picture = status == ReplayStatus::Finished  ? pReloadSprite
                                 : status == ReplayStatus::Playing ? pPauseSprite
                                                                   : pPlaySprite;
    // Assigns only on a change, so repeated updates leave the image alone.
    if (!(image->GetSprite() == picture)) image->SetSprite(picture);
}
