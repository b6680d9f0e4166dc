#include "game/UI/OutGame/StarRatingBar.h"

#include <algorithm>

#include "engine/ui/Image.h"

void StarRatingBar::SetRating(float rating) {
    // NaN fails both comparisons of clamp's bounds; it empties the bar.
    const float fill = rating > 0.0f ? std::min(rating, 1.0f) : 0.0f;
    if (eng::Image* image = pFillImage.Get()) image->SetFillAmount(fill);
}
