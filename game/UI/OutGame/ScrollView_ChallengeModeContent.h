#pragma once
// The row of the challenge select screen: one button per table row, side by side in table order,
// each in the look the profile's progress gives it; the row scrolled so the next challenge is in
// view, and the stars newly earned by the last run announced as XP awards from their buttons. The
// view around the row is as wide as the whole buttons that fit the screen, so none is cut at its edge.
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
    using ChallengeModeSuccessEvent = eng::StaticEvent<int, eng::Vector3>;
    // One XP award at a world position; heard by the XP display.
    static inline ChallengeModeSuccessEvent ChallengeModeAwardXP;

    // --- Authored ---
    eng::Templates::Builder pChallengeContentItemPrefab;  // builds one button carrying a ChallengeModeButton
    // Canvas units before the first button and after the last: room for the next button's pulse
    // (6% of 240, half each side).
    float pContentMargin = 8.0f;
    // Canvas units between buttons: two margins, so the neighbour of a button at the view's edge stays
    // out of the view. Five buttons fill the reference width.
    float pContentItemSpacing = 16.0f;
    float pViewInset = 0.0f;  // canvas units kept clear at each side of the view

    // challengeConditions is indexed by ChallengeID (entry 0 unused): one entry more than the table.
    void CreateContent(const std::vector<ChallengeDescriptor>& challengeDescriptions,
                       const std::vector<WeatherConditions>& challengeConditions);
    void RemoveContent();
    const std::vector<eng::Ref<eng::GameObject>>& Items() const { return mContentObjs; }
    ChallengeModeButton* ButtonFor(ChallengeID id) const;

protected:
    // A window resized while the list shows.
    void OnLateFrame() override;

private:
    eng::RectTransform* Row();
    // The view's width for the whole buttons that fit its parent's width, all of them at most.
    void FitView();
    // Scrolls so the button after `lastPlayed` fits in the view, when it does not already.
    void ScrollToNextChallenge(ChallengeID lastPlayed);
    // One award per star newly earned, from the last of the stored best's stars backwards.
    void PlayRewardSequenceIfRequired(int shakasAwarded, const ChallengeDescriptor& descriptor);

    std::vector<eng::Ref<eng::GameObject>> mContentObjs;
    eng::Ref<eng::RectTransform> mRectTranform;
    float mFittedParentWidth = -1.0f;  // canvas units the view was fitted for
    ChallengeID mScrollTarget =
        ChallengeID::ChallengeNone;  // the last challenge played, that the row follows
};
