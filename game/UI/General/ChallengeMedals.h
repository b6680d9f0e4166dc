#pragma once
// The three-star display of the challenge pages and the lessons' counters: each star a medal or an
// empty place.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Sprite.h"

namespace eng {
class Image;
class RectTransform;
class Scene;
class Texture;
}  // namespace eng
namespace uibuild {
struct Placement;
}

inline constexpr eng::Color cMedalGold{1.0f, 0.78f, 0.2f, 1.0f};  // the tint of every star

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

// The two star pictures (a filled medal, an outlined empty place) the displays of one interface share.
struct StarPictures {
    StarPictures();
    std::shared_ptr<eng::Texture> medal;
    std::shared_ptr<eng::Texture> empty;
};

// Three empty medal places in a row on `parent`, named `name` Star1..Star3.
ChallengeMedals* BuildMedals(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                             const uibuild::Placement& placement, const StarPictures& pictures);
// The same with pictures of its own, for a display outside a shared interface.
ChallengeMedals* BuildMedals(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                             const uibuild::Placement& placement);
