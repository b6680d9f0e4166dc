#include "game/UI/OutGame/AchievementsNotification.h"

#include <string>

#include "engine/loc/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/Shared/AchievementDescriptor.h"
#include "game/UI/OutGame/XpRewardStars.h"

void AchievementsNotification::Show(const AchievementDescriptor& descriptor) {
    mSentXPBurstEvent = false;
    mXpAward = descriptor.aReward;
    if (eng::Label* label = pDescription.Get())
        label->SetText(eng::Localization::Translate("Achievements/a" + std::to_string(descriptor.aID)));
    if (XpRewardStars* stars = pRewardStars.Get()) stars->ShowStars(mXpAward, false);
    QVASlidePanel::Show(true);
}

void AchievementsNotification::Reset() {
    GetTransform().SetLocalScale(eng::Vector3::One());
    QVASlidePanel::Hide(false);
}

void AchievementsNotification::OnFrame() {
    QVASlidePanel::OnFrame();
    if (!onShow() || isAnimating() || mSentXPBurstEvent) return;
    mSentXPBurstEvent = true;
    XpRewardStars* stars = pRewardStars.Get();
    if (stars) stars->ShowStars(mXpAward, true);
    if (AchievementAwardXP.Count() == 0 || mXpAward < cXpPerBurst) return;
    // Whole bursts only: the part of the reward above a multiple of 25 flies nowhere.
    const int bursts = mXpAward / cXpPerBurst;
    for (int i = 0; i < bursts; ++i) {
        const eng::Vector3 from = stars ? stars->StarPosition(i + 1) : GetTransform().Position();
        AchievementAwardXP.Raise(cXpPerBurst, from);
    }
}
