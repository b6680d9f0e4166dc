/*
 * Switches the star display on and off, gives each star its medal or empty sprite, and reports
 * where a star stands in the world.
 */
#include "game/Challenges/ChallengeMedals.h"

#include <array>

#include "engine/core/Assert.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

// With numStars 2, stars 1 and 2 pass the test (2 >= 1, 2 >= 2) and star 3 does not (2 >= 3). A
// star that is not set is skipped.
void ChallengeMedals::ShowStars(int numStars) {
    GetGameObject().SetActive(true);
    const std::array<eng::Image*, 3> stars = {pStar1.Get(), pStar2.Get(), pStar3.Get()};
    for (int i = 0; i < 3; ++i)
        if (eng::Image* star = stars[static_cast<size_t>(i)])
            star->SetSprite(numStars >= i + 1 ? pMedalSprite : pEmptySprite);
}

void ChallengeMedals::HideStars() {
    GetGameObject().SetActive(false);
}

eng::Vector3 ChallengeMedals::StarPosition(int starIdx) const {
    const std::array<const eng::Image*, 3> stars = {pStar1.Get(), pStar2.Get(), pStar3.Get()};
    // The range is tested before the index is used; a bad index or a star that is not set gives
    // the zero vector.
    if (!KS_VERIFY(starIdx >= 0 && starIdx <= 2 && stars[static_cast<size_t>(starIdx)],
                   "a star index is 0, 1 or 2 of a display with three stars"))
        return eng::Vector3::Zero();
    return stars[static_cast<size_t>(starIdx)]->GetGameObject().GetTransform().Position();
}
