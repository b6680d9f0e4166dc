#pragma once
// The three-star display of the challenge pages: each star a medal or an empty place.
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Sprite.h"

namespace eng {
class Image;
class Texture;
}  // namespace eng

class ChallengeMedals : public eng::Component {
public:
    eng::Sprite pEmptySprite;
    eng::Sprite pMedalSprite;
    eng::Ref<eng::Image> pStar1, pStar2, pStar3;
    std::vector<std::shared_ptr<eng::Texture>> pPictures;  // keeps the sprites' textures alive

    // On, with the first numStars stars as medals (any count: below 0 none, above 3 all three).
    void ShowStars(int numStars);
    void HideStars();
    // World position of star 1, 2 or 3 for index 0, 1 or 2.
    eng::Vector3 StarPosition(int starIdx) const;
};
