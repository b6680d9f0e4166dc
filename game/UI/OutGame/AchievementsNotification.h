#pragma once
// The banner that announces one earned achievement: it slides in at the top of the menus, and once
// on show turns its reward stars to the earned look and sends the reward off as XP bursts, one of
// 25 XP from each star; after its authored pause it slides out by itself. It stands clear of the rank
// bar: beside it on a wide screen, under it where there is no room beside it.
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "game/QVA/QVASlidePanel.h"

namespace eng {
class Label;
}
struct AchievementDescriptor;
class XpRewardStars;

namespace eng {
class RectTransform;
}

class AchievementsNotification : public QVASlidePanel {
public:
    using AchievementsNotificationEvent = eng::StaticEvent<int, eng::Vector3>;
    // One XP burst of xpToAward from a world position; heard by the XP display.
    static inline AchievementsNotificationEvent AchievementAwardXP;

    // --- Authored ---
    eng::Ref<eng::Label> pDescription;
    eng::Vector3 pXPBurstPosition;  // kept for the layout; the bursts start at the stars
    eng::Ref<XpRewardStars> pRewardStars;
    // Where the rank bar leaves room, in canvas units: on a wide screen right of pBesideLeft from the
    // left edge, at pBesideTop below the top edge; else centred at the foot, pMargin over the bottom
    // edge (under the bar it would cover the page's title).
    float pBesideLeft = 0.0f;
    float pBesideTop = 0.0f;
    float pBesideHeight = 0.0f;  // canvas units beside the bar, within its band; 0 keeps the built height
    float pFootHeight = 0.0f;    // at the foot, narrower: room for more lines; 0 keeps the built height
    float pMaxWidth = 440.0f;
    float pMinWidth = 400.0f;  // narrower beside the bar, it goes under it
    float pMargin = 16.0f;     // canvas units kept clear of the screen's edges
    // Pages' buttons at the foot (BACK): at the foot, the banner stands over those on show.
    std::vector<eng::Ref<eng::RectTransform>> pKeepAbove;

    using QVASlidePanel::Show;
    // Fills the banner for the definition and slides it in.
    void Show(const AchievementDescriptor& descriptor);
    // Unit scale, hidden at once without sliding.
    void Reset() override;

    // Sizes the banner and sets its two places for its parent's shape.
    void Place();

    int XpAward() const { return mXpAward; }
    bool SentXPBurstEvent() const { return mSentXPBurstEvent; }

protected:
    void OnFrame() override;

private:
    // Canvas units from the parent's bottom edge to the banner's foot at the foot place.
    float FootBottom(const eng::RectTransform& parent) const;

    eng::Vector2 mPlacedFor;      // the parent's size, canvas units, when last placed
    float mPlacedBottom = -1.0f;  // FootBottom when last placed at the foot; -1 beside the bar
    int mXpAward = 0;
    bool mSentXPBurstEvent = false;
};
