/*
 * Shows a reward by switching on the one group that has as many stars as the reward is worth, and
 * gives the positions of that group's stars. ShowStars leaves its result in the groups' active
 * flags, and StarPosition reads those flags back, so it has to be called after ShowStars.
 */
#include "game/UI/OutGame/XpRewardStars.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/Shared/Constants.h"

namespace {
constexpr int cMaxStars = 4;
}

eng::GameObject* XpRewardStars::Group(int stars) const {
    switch (stars) {
        case 1:
            return pStars1.Get();
        case 2:
            return pStars2.Get();
        case 3:
            return pStars3.Get();
        case 4:
            return pStars4.Get();
        default:
            return nullptr;
    }
}

// All groups are hidden first, so an amount without a group leaves no stars showing and logs an
// error. The division drops any remainder: two and a half stars' worth shows two.
void XpRewardStars::ShowStars(int rewardXP, bool completed) {
    for (int stars = 1; stars <= cMaxStars; ++stars)
        if (eng::GameObject* group = Group(stars)) group->SetActive(false);
    // Amounts below one star, negative ones included, become 0, for which Group returns null.
    const int stars = rewardXP >= Constants::XP_PER_STAR ? rewardXP / Constants::XP_PER_STAR : 0;
    eng::GameObject* group = Group(stars);
    if (!group) {
        eng::log::Error("ui", "Unable to locate reward object");
        return;
    }
    group->SetActive(true);
    const eng::Sprite& sprite = completed ? pCompletedSprite : pInCompleteSprite;
    for (eng::Image* image : group->GetComponentsInChildren<eng::Image>(true)) image->SetSprite(sprite);
}

eng::Vector3 XpRewardStars::StarPosition(int idx) const {
    for (int stars = 1; stars <= cMaxStars; ++stars) {
        const eng::GameObject* group = Group(stars);
        if (!group || !group->IsActiveSelf()) continue;
        const std::vector<eng::Image*> images = group->GetComponentsInChildren<eng::Image>(true);
        // idx counts from 1, hence the idx - 1 below; 0 or a number beyond the group's images is
        // logged and answered with the widget's own position.
        if (idx >= 1 && idx <= static_cast<int>(images.size()))
            return images[static_cast<size_t>(idx - 1)]->GetTransform().Position();
        eng::log::Error("ui", "Invalid index for determining star position!");
        return GetTransform().Position();
    }
    eng::log::Error("ui", "Invalid game object activated for reward stars in KiteSchool!");
    eng::log::Error("ui", "Invalid index for determining star position!");
    return GetTransform().Position();
}
