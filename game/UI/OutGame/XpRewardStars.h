#pragma once
// An XP reward shown as one to four stars, earned or not yet, whose stars are where the reward's XP
// flies from. Carried by the kite-school buttons and the achievement rows.
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Sprite.h"

namespace eng {
class GameObject;
class Texture;
}  // namespace eng

class XpRewardStars : public eng::Component {
public:
    eng::Sprite pCompletedSprite;
    eng::Sprite pInCompleteSprite;
    // Groups of 1, 2, 3 and 4 star images; one shows at a time.
    eng::Ref<eng::GameObject> pStars1;
    eng::Ref<eng::GameObject> pStars2;
    eng::Ref<eng::GameObject> pStars3;
    eng::Ref<eng::GameObject> pStars4;
    std::vector<std::shared_ptr<eng::Texture>> pPictures;  // keeps the sprites' textures alive

    // A star per Constants::XP_PER_STAR of the reward, up to four; any other amount shows none.
    void ShowStars(int rewardXP, bool completed);
    // World position of star `idx` (1 up) of the shown group; the widget's own when there is none.
    eng::Vector3 StarPosition(int idx) const;

private:
    eng::GameObject* Group(int stars) const;
};
