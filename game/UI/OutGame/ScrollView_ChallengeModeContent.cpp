/*
 * Lays out the challenge buttons in a row, gives each its completed, open or locked look, and
 * announces newly earned stars. CreateContent places the buttons and sizes the row, then FitView
 * sets the width of the parent view and scrolls the row inside it. The code expects three nested
 * rectangles: row, view and page. OnLateFrame repeats the fit when the page's width changes, using
 * the scroll target that CreateContent stored. Star awards come last, since they are raised at the
 * buttons' positions.
 */
#include "game/UI/OutGame/ScrollView_ChallengeModeContent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/Shared/Constants.h"
#include "game/Shared/Pallix.h"
#include "game/Types/CommonChallengeMode.h"
#include "game/Types/GameParameters.h"
#include "game/UI/OutGame/ChallengeModeButton.h"

eng::RectTransform* ScrollView_ChallengeModeContent::Row() {
    if (!mRectTranform) mRectTranform = eng::RectTransform::Of(GetGameObject());
    return mRectTranform.Get();
}

void ScrollView_ChallengeModeContent::CreateContent(
    const std::vector<ChallengeDescriptor>& challengeDescriptions,
    const std::vector<WeatherConditions>& challengeConditions) {
    // A mismatch is only logged and the buttons are still built: the lookup by id further down
    // checks its range.
    if (challengeConditions.size() != challengeDescriptions.size() + 1) {
        eng::log::Error("ui", "Mis-match in number of challenge conditions (" +
                                  std::to_string(challengeConditions.size()) +
                                  ") and number of challenges (" +
                                  std::to_string(challengeDescriptions.size()) + ")");
    }
    // Drops the references only. Buttons from an earlier call are destroyed by RemoveContent,
    // which therefore has to run before the row is built again.
    mContentObjs.clear();
    eng::RectTransform* row = Row();
    if (!KS_VERIFY(row && pChallengeContentItemPrefab, "the row needs its rectangle and a button template"))
        return;
    Pallix* profile = Pallix::instance();
    // Without a profile this is 0, so only challenge 1 can be open and the later ones show as
    // locked.
    const int last = profile ? static_cast<int>(profile->LastChallengeCompleted()) : 0;
    float right = pContentMargin;  // canvas units: the row's width so far
    for (size_t i = 0; i < challengeDescriptions.size(); ++i) {
        const ChallengeDescriptor& d = challengeDescriptions[i];
        eng::GameObject* item =
            pChallengeContentItemPrefab(GetGameObject().GetScene(), &row->GetGameObject().GetTransform());
        eng::RectTransform* rt = item ? eng::RectTransform::Of(*item) : nullptr;
        ChallengeModeButton* button = item ? item->GetComponent<ChallengeModeButton>() : nullptr;
        if (!KS_VERIFY(rt && button, "a button template makes a rectangle with a ChallengeModeButton")) break;
        mContentObjs.emplace_back(item);
        rt->SetLocalScale(eng::Vector3::One());
        const float w = rt->Width();
        const float fi = static_cast<float>(i);
        // Centre of button i from the row's left. With width 240, margin 8 and spacing 16 the
        // first two centres are 128 and 384, and the row then ends at 384 + 8 + 120 = 512.
        const float x = pContentMargin + (fi + 0.5f) * w + fi * pContentItemSpacing;
        rt->SetAnchoredPosition3D({x, 0.0f, 0.0f});
        button->SetTypeAndID(d.challengeID, d.challengeType);

        const int id = static_cast<int>(d.challengeID);
        // A list too short for this challenge leaves it without conditions (logged above).
        const WeatherConditions* conditions = id >= 0 && static_cast<size_t>(id) < challengeConditions.size()
                                                  ? &challengeConditions[static_cast<size_t>(id)]
                                                  : nullptr;
        // With last = 3, ids up to 3 show as completed, id 4 is open if it is implemented, and the
        // rest are locked. A next challenge that is not implemented is locked too.
        if (id <= last) {
            button->ShowAsCompleted(d, conditions);
        } else if (d.isImplemented && id == last + 1) {
            button->ShowAsNotCompleted(d, conditions);
        } else {
            button->ShowAsLocked(d);
        }
        right = x + pContentMargin + w / 2.0f;
    }
    row->SetSizeWithCurrentAnchors(0, right);

    const GameParameters* settings = profile ? profile->GameSettings().get() : nullptr;
    const bool fromChallenge = settings && settings->GameMode() == GameMode::ChallengeMode;
    // Coming from a challenge, the row follows the one just played, which may be an older one
    // replayed; otherwise it follows the last one completed. FitView reads this target, so it has
    // to be set first.
    mScrollTarget = fromChallenge ? settings->ChallengeID() : static_cast<ChallengeID>(last);
    FitView();

    if (!profile) return;
    profile->ConsumeFirstTimeGameModeSuccess();  // the flag is cleared here; the stars say enough
    // Taken before settings are checked, so the count is used up even when there is no challenge
    // to credit it to.
    const int newStars = profile->ConsumeChallengeShakasAwarded();
    if (newStars > 0 && settings) {
        // Challenge ids start at 1 and table indices at 0, so challenge 4 is entry 3. This relies
        // on the table being in id order; an id of 0 gives -1 and fails the range check.
        const int played = static_cast<int>(settings->ChallengeID()) - 1;
        if (played >= 0 && static_cast<size_t>(played) < challengeDescriptions.size())
            PlayRewardSequenceIfRequired(newStars, challengeDescriptions[static_cast<size_t>(played)]);
    }
}

void ScrollView_ChallengeModeContent::OnLateFrame() {
    const eng::RectTransform* row = Row();
    const eng::RectTransform* view = row ? row->ParentRect() : nullptr;
    const eng::RectTransform* page = view ? view->ParentRect() : nullptr;
    // The exact float comparison works because FitView stores the very value Width() returned. The
    // check for buttons matters as FitView returns before storing a width when there are none, and
    // would otherwise be called every frame.
    if (page && page->Width() != mFittedParentWidth && !mContentObjs.empty()) FitView();
}

void ScrollView_ChallengeModeContent::FitView() {
    eng::RectTransform* row = Row();
    eng::RectTransform* view = row ? row->ParentRect() : nullptr;
    const eng::RectTransform* page = view ? view->ParentRect() : nullptr;
    const eng::GameObject* first = mContentObjs.empty() ? nullptr : mContentObjs.front().Get();
    const eng::RectTransform* card = first ? eng::RectTransform::Of(*first) : nullptr;
    // Past this point mContentObjs has at least one entry, which the clamp below needs for its
    // upper bound to be no less than 1.
    if (!page || !card) return;
    mFittedParentWidth = page->Width();
    // n buttons take 2 margins, n widths and n - 1 spacings.
    const float pitch = card->Width() + pContentItemSpacing;
    // One spacing is added back because n pitches count one gap too many. With width 240, margin
    // 8, spacing 16 and no inset, the pitch is 256: a page 1280 wide fits 5 buttons in a view of
    // 1280, and one 1200 wide fits 4 in a view of 1024. A page too narrow for one button still
    // gets one.
    const float room = mFittedParentWidth - 2.0f * pViewInset - 2.0f * pContentMargin + pContentItemSpacing;
    const int fit =
        std::clamp(static_cast<int>(std::floor(room / pitch)), 1, static_cast<int>(mContentObjs.size()));
    view->SetSizeDelta(
        {2.0f * pContentMargin + static_cast<float>(fit) * pitch - pContentItemSpacing, view->SizeDelta().y});
    // Runs after the resize because the scroll offset is worked out from the view's new width.
    ScrollToNextChallenge(mScrollTarget);
    if (auto* scroll = view->GetGameObject().GetComponent<eng::ScrollView>()) scroll->Refit();
}

void ScrollView_ChallengeModeContent::ScrollToNextChallenge(ChallengeID lastPlayed) {
    eng::RectTransform* row = Row();
    const eng::RectTransform* view = row ? row->ParentRect() : nullptr;
    if (!view) return;
    const int target = static_cast<int>(lastPlayed) + 1;
    // The target's button, else the last one before it in list order (after the last challenge).
    const eng::RectTransform* found = nullptr;
    // The search stops at an exact match. Until then each button with a smaller id replaces the
    // one before it, which leaves the fallback for when the target has no button.
    for (const eng::Ref<eng::GameObject>& r : mContentObjs) {
        const eng::GameObject* item = r.Get();
        const ChallengeModeButton* button = item ? item->GetComponent<ChallengeModeButton>() : nullptr;
        if (!button) continue;
        const int id = static_cast<int>(button->challengeID());
        if (id == target) {
            found = eng::RectTransform::Of(*item);
            break;
        }
        if (id < target) found = eng::RectTransform::Of(*item);
    }
    // The row starts at the view's left; a target beyond the view's right brings its right margin
    // there. The view holds whole buttons, so the shift is whole buttons too.
    const float x = found ? found->AnchoredPosition().x : 0.0f;
    const float halfWidth = found ? found->Width() / 2.0f : 0.0f;
    const float rightEdge = x + halfWidth + pContentMargin;
    // The offset is zero or negative, so the row never moves right of its start. In a view 1280
    // wide with the sizes above, the seventh button has its centre at 1664 and its right edge with
    // margin at 1792, so the row shifts by -512, two pitches. The third button ends at 768 and
    // needs no shift.
    row->SetAnchoredPosition({std::min(0.0f, view->Width() - rightEdge), row->AnchoredPosition().y});
}

void ScrollView_ChallengeModeContent::PlayRewardSequenceIfRequired(int shakasAwarded,
                                                                   const ChallengeDescriptor& descriptor) {
    const ChallengeModeButton* button = ButtonFor(descriptor.challengeID);
    const Pallix* profile = Pallix::instance();
    if (!button || !profile) return;
    // The star count comes from the stored score, not from the last run, so the profile must
    // already hold the new score when this is called.
    const int stars = CommonChallengeMode::StarsForChallengeScore(
        descriptor, profile->ChallengeScore(descriptor.challengeID));
    // Medal indices run from 0 to 2 and are announced in rising order. With 3 stars stored and 2
    // of them new, indices 1 and 2 are raised; with 2 stored and 3 reported new, the loop starts
    // at -1, which is skipped.
    for (int index = stars - shakasAwarded; index < stars; ++index) {
        // More new stars than the stored best holds: those without a place are skipped.
        if (index < 0 || index > 2) continue;
        ChallengeModeAwardXP.Raise(Constants::XP_PER_STAR, button->MedalPosition(index));
    }
}

// Returns null when no live button has the id, for example when building the row stopped early.
ChallengeModeButton* ScrollView_ChallengeModeContent::ButtonFor(ChallengeID id) const {
    for (const eng::Ref<eng::GameObject>& r : mContentObjs) {
        eng::GameObject* item = r.Get();
        ChallengeModeButton* button = item ? item->GetComponent<ChallengeModeButton>() : nullptr;
        if (button && button->challengeID() == id) return button;
    }
    return nullptr;
}

void ScrollView_ChallengeModeContent::RemoveContent() {
    for (const eng::Ref<eng::GameObject>& r : mContentObjs) {
        if (eng::GameObject* item = r.Get()) {
            // Gone from view and hits now; freed at the end of the frame, as the pressed button's
            // own handler may be running.
            item->SetActive(false);
            GetGameObject().GetScene().Destroy(item);
        }
    }
    // The empty list also keeps OnLateFrame from fitting the view until buttons exist again.
    mContentObjs.clear();
}
