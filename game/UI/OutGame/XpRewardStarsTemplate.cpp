/*
 * Builds the star widget in code: one XpRewardStars component and four child groups, of which
 * group n holds n star pictures in a centred row. Every group is left inactive with the unearned
 * picture, so nothing shows until ShowStars picks a group and a sprite.
 */
#include "game/UI/OutGame/XpRewardStarsTemplate.h"

#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/OutGame/MenuArt.h"
#include "game/UI/OutGame/XpRewardStars.h"

namespace {
// The step is 2 units more than the size, which is the space left between neighbouring stars.
constexpr float cStarSize = 30.0f, cStarStep = 32.0f;  // canvas units

}  // namespace

XpRewardStars* BuildXpRewardStars(eng::Scene& scene, eng::RectTransform* parent,
                                  const uibuild::Placement& placement) {
    const std::shared_ptr<eng::Texture> earned =
        menuart::IconArt(menuart::Icon::Star, {1.0f, 0.78f, 0.1f, 1.0f});
    const std::shared_ptr<eng::Texture> notYet =
        menuart::IconArt(menuart::Icon::Star, {0.04f, 0.2f, 0.34f, 0.35f});
    eng::RectTransform* widget = uibuild::Rect(scene, "XpRewardStars", parent, placement);
    auto* stars = widget->GetGameObject().AddComponent<XpRewardStars>();
    stars->pCompletedSprite = eng::Sprite(earned.get());
    stars->pInCompleteSprite = eng::Sprite(notYet.get());
    // The sprites are made from raw pointers, so the component has to hold the shared textures for
    // as long as it uses them.
    stars->pPictures = {earned, notYet};
    // Ordered by star count, so that group n is stored through entry n - 1; XpRewardStars::Group
    // relies on the same pairing.
    eng::Ref<eng::GameObject>* groups[] = {&stars->pStars1, &stars->pStars2, &stars->pStars3,
                                           &stars->pStars4};
    for (int n = 1; n <= 4; ++n) {
        eng::RectTransform* group =
            uibuild::Rect(scene, "Stars" + std::to_string(n), widget, uibuild::Fill());
        // Half the row's span to the left of the middle: four stars sit at -48, -16, 16 and 48,
        // three at -32, 0 and 32, and a single one at 0.
        const float first = -cStarStep * static_cast<float>(n - 1) / 2.0f;
        for (int i = 0; i < n; ++i)
            menuart::Picture(scene, "Star" + std::to_string(i + 1), group,
                             {{0.5f, 0.5f},
                              {0.5f, 0.5f},
                              {0.5f, 0.5f},
                              {first + cStarStep * static_cast<float>(i), 0.0f},
                              {cStarSize, cStarSize}},
                             notYet);
        group->GetGameObject().SetActive(false);
        *groups[n - 1] = &group->GetGameObject();
    }
    return stars;
}
