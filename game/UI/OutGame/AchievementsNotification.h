#pragma once
// The banner that announces one earned achievement: it slides in at the top of the menus, and once
// on show turns its reward stars to the earned look and sends the reward off as XP bursts, one of
// 25 XP from each star; after its authored pause it slides out by itself.
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "game/QVA/QVASlidePanel.h"

namespace eng {
class Label;
}
struct AchievementDescriptor;
class XpRewardStars;

class AchievementsNotification : public QVASlidePanel {
public:
    using AchievementsNotificationEvent = eng::Event<int, eng::Vector3>;
    // One XP burst of xpToAward from a world position; heard by the XP display.
    static inline AchievementsNotificationEvent AchievementAwardXP;

    static constexpr int cXpPerBurst = 25;

    // --- Authored ---
    eng::Ref<eng::Label> pDescription;
    eng::Vector3 pXPBurstPosition;  // kept for the layout; the bursts start at the stars
    eng::Ref<XpRewardStars> pRewardStars;

    using QVASlidePanel::Show;
    // Fills the banner for the definition and slides it in.
    void Show(const AchievementDescriptor& descriptor);
    // Unit scale, hidden at once without sliding.
    void Reset() override;

    int XpAward() const { return mXpAward; }
    bool SentXPBurstEvent() const { return mSentXPBurstEvent; }

protected:
    void OnFrame() override;

private:
    int mXpAward = 0;
    bool mSentXPBurstEvent = false;
};
