#include "game/UI/OutGame/AchievementsNotification.h"

#include <algorithm>
#include <string>

#include "engine/loc/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/Shared/AchievementDescriptor.h"
#include "game/Shared/Constants.h"
#include "game/UI/General/ShapePlacement.h"
#include "game/UI/OutGame/XpRewardStars.h"

void AchievementsNotification::Show(const AchievementDescriptor& descriptor) {
    mSentXPBurstEvent = false;
    mXpAward = descriptor.aReward;
    if (eng::Label* label = pDescription.Get())
        label->SetText(eng::Localization::Translate("Achievements/a" + std::to_string(descriptor.aID)));
    if (XpRewardStars* stars = pRewardStars.Get()) stars->ShowStars(mXpAward, false);
    Place();
    QVASlidePanel::Show(true);
}

void AchievementsNotification::Place() {
    eng::RectTransform* banner = eng::RectTransform::Of(GetGameObject());
    const eng::RectTransform* parent = banner ? banner->ParentRect() : nullptr;
    if (!parent) return;
    mPlacedFor = parent->Size();
    const float w = mPlacedFor.x;
    const float room = w - pBesideLeft - pMargin;
    const bool beside = !ShapePlacement::IsUpright(mPlacedFor) && room >= pMinWidth;
    mPlacedBottom = -1.0f;
    const float authored = beside ? pBesideHeight : pFootHeight;
    const float height = authored > 0.0f ? authored : banner->SizeDelta().y;
    float width = 0.0f;
    eng::Vector3 on;
    if (beside) {
        // In the middle of the room right of the bar; the anchor is the top edge's middle.
        width = std::min(pMaxWidth, room);
        on = {pBesideLeft + 0.5f * room - 0.5f * w, -pBesideTop, 0.0f};
        pOffScreenPosition = {on.x, height, 0.0f};  // out over the top edge
    } else {
        // At the foot, sliding up from under the bottom edge; the anchor stays the top edge's middle.
        width = std::min(pMaxWidth, w - 2.0f * pMargin);
        mPlacedBottom = FootBottom(*parent);
        on = {0.0f, -(mPlacedFor.y - mPlacedBottom - height), 0.0f};
        pOffScreenPosition = {on.x, -mPlacedFor.y, 0.0f};
    }
    banner->SetSizeDelta({width, height});
    pOnScreenPosition = on;
    const eng::Vector3 at = onShow() ? on : pOffScreenPosition;
    if (!isAnimating()) banner->SetAnchoredPosition({at.x, at.y});
}

float AchievementsNotification::FootBottom(const eng::RectTransform& parent) const {
    const eng::Rect screen = parent.ScreenRect();
    const float perUnit = parent.Height() > 0.0f ? screen.height / parent.Height() : 0.0f;
    float bottom = pMargin;
    if (!(perUnit > 0.0f)) return bottom;
    for (const eng::Ref<eng::RectTransform>& ref : pKeepAbove) {
        const eng::RectTransform* button = ref.Get();
        if (!button || !button->GetGameObject().IsActiveInHierarchy()) continue;
        const eng::Rect r = button->ScreenRect();
        bottom = std::max(bottom, (r.y + r.height - screen.y) / perUnit + 0.5f * pMargin);
    }
    return bottom;
}

void AchievementsNotification::Reset() {
    GetTransform().SetLocalScale(eng::Vector3::One());
    QVASlidePanel::Hide(false);
}

void AchievementsNotification::OnFrame() {
    QVASlidePanel::OnFrame();
    // A window resized or a phone turned while the banner shows.
    const eng::RectTransform* banner = eng::RectTransform::Of(GetGameObject());
    const eng::RectTransform* parent = banner ? banner->ParentRect() : nullptr;
    // A page with a button at the foot opened (or closed) under it.
    if (parent && !isAnimating() &&
        (!(parent->Size() == mPlacedFor) || (mPlacedBottom >= 0.0f && FootBottom(*parent) != mPlacedBottom)))
        Place();
    if (!onShow() || isAnimating() || mSentXPBurstEvent) return;
    mSentXPBurstEvent = true;
    XpRewardStars* stars = pRewardStars.Get();
    if (stars) stars->ShowStars(mXpAward, true);
    if (AchievementAwardXP.Count() == 0 || mXpAward < Constants::XP_PER_STAR) return;
    // Whole bursts only: the part of the reward above a multiple of 25 flies nowhere.
    const int bursts = mXpAward / Constants::XP_PER_STAR;
    for (int i = 0; i < bursts; ++i) {
        const eng::Vector3 from = stars ? stars->StarPosition(i + 1) : GetTransform().Position();
        AchievementAwardXP.Raise(Constants::XP_PER_STAR, from);
    }
}
