#pragma once
// The row of the challenge select screen: one button per table row, side by side in table order,
// each in the look the profile's progress gives it; the row scrolled so the next challenge is in
// view, and the stars newly earned by the last run announced as XP awards from their buttons.
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "game/Types/ChallengeDescriptor.h"
#include "game/Types/WeatherConditions.h"

namespace eng {
class RectTransform;
}
class ChallengeModeButton;

class ScrollView_ChallengeModeContent : public eng::Component {
public:
    using ChallengeModeSuccessEvent = eng::Event<int, eng::Vector3>;
    // One XP award at a world position; heard by the XP display.
    static inline ChallengeModeSuccessEvent ChallengeModeAwardXP;

    static constexpr int cXpPerStar = 25;

    // --- Authored ---
    eng::Templates::Builder pChallengeContentItemPrefab;  // builds one button carrying a ChallengeModeButton
    float pContentMargin = 16.0f;      // canvas units before the first button and after the last
    float pContentItemSpacing = 4.0f;  // canvas units between buttons

    // challengeConditions is indexed by ChallengeID (entry 0 unused): one entry more than the table.
    void CreateContent(const std::vector<ChallengeDescriptor>& challengeDescriptions,
                       const std::vector<WeatherConditions>& challengeConditions);
    void RemoveContent();
    const std::vector<eng::Ref<eng::GameObject>>& Items() const { return mContentObjs; }
    ChallengeModeButton* ButtonFor(ChallengeID id) const;

private:
    eng::RectTransform* Row();
    // Scrolls so the button after `lastPlayed` fits on the screen, when it does not already.
    void ScrollToNextChallenge(ChallengeID lastPlayed);
    // One award per star newly earned, from the last of the stored best's stars backwards.
    void PlayRewardSequenceIfRequired(int shakasAwarded, const ChallengeDescriptor& descriptor);

    std::vector<eng::Ref<eng::GameObject>> mContentObjs;
    eng::Ref<eng::RectTransform> mRectTranform;
};
