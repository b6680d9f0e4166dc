#pragma once
// A row of dots, one per page of a pager, with the current page's dot lit.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Sprite.h"

namespace eng {
class Image;
}

class QVAPageDots : public eng::Component {
public:
    std::vector<eng::Ref<eng::Image>> pDots;  // one per page, in page order
    eng::Sprite pDotOn;                       // the current page
    eng::Sprite pDotOff;                      // every other page

    // Lights dot `pageNum`. A dot count other than maxPages is logged, and the dots there are still
    // set (a page without a dot shows none lit).
    void SetCurrentDot(int pageNum, int maxPages);
};
