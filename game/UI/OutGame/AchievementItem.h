#pragma once
// One row of the achievements page: its text, its reward stars, a completed or open background and
// a status: done or not yet, or for a lifetime goal the progress toward it.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Sprite.h"

namespace eng {
class Image;
class Label;
}  // namespace eng
struct AchievementDescriptor;
class Pallix;
class XpRewardStars;

class AchievementItem : public eng::Component {
public:
    // --- Authored ---
    eng::Ref<eng::Label> pDescription;
    eng::Ref<XpRewardStars> pRewardStars;
    eng::Ref<eng::Label> pStatus;
    eng::Sprite pSpriteCompleted;
    eng::Sprite pSpriteNotCompleted;

    void CreateItemContent(const AchievementDescriptor& descriptor);
    // The status text of the definition for the profile's statistics; an earned goal shows its
    // target on both sides.
    static std::string StatusText(const AchievementDescriptor& d, bool earned, const Pallix& profile);

private:
    eng::Ref<eng::Image> mBackgroundImage;
    bool mLookedUpImage = false;
};
