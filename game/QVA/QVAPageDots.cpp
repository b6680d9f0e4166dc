/*
 * Rewrites the sprite of each dot on every call by comparing its index with the page number, so no
 * earlier lit dot has to be remembered; empty entries are skipped.
 */
#include "game/QVA/QVAPageDots.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"

void QVAPageDots::SetCurrentDot(int pageNum, int maxPages) {
    if (maxPages != static_cast<int>(pDots.size()))
        eng::log::Error("toolkit", "Incorrect number of dots asigned for pages!");
    for (size_t i = 0; i < pDots.size(); ++i)
        if (eng::Image* dot = pDots[i].Get())
            dot->SetSprite(static_cast<int>(i) == pageNum ? pDotOn : pDotOff);
}
