#pragma once
// A rating shown as a filled bar. Nothing in play shows one yet.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class Image;
}

class StarRatingBar : public eng::Component {
public:
    eng::Ref<eng::Image> pFillImage;

    // Fill := the rating kept within 0 to 1.
    void SetRating(float rating);
};
