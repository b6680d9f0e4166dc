/*
 * Walks the linked chain of lesson buttons and plain elements to mark progress, then picks between
 * an ordinary visit and a celebration. A celebration with unlocks runs in two steps:
 * InitialisePage hides the lessons behind the unlock window, and UnlockButtonPressed brings them
 * back and starts the reward. Meanwhile OnFrame holds the success sound until the loading screen
 * has gone. Without unlocks the reward starts straight away.
 */
#include "game/UI/OutGame/Panel_KiteSchool.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loc/Localization.h"
#include "engine/scene/GameObject.h"
#include "game/Audio/VZLAudioManager.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/Shared/Constants.h"
#include "game/Shared/Pallix.h"
#include "game/UI/OutGame/FeatureUnlockPanel.h"
#include "game/UI/OutGame/KiteSchoolButton.h"
#include "game/UI/OutGame/OutgameBottomBar.h"
#include "game/UI/OutGame/Panel_Loading.h"

namespace {
void PlaySound(UIFxType type) {
    if (VZLAudioManager* audio = VZLAudioManager::instance()) audio->PlayUIFX(type);
}
// A chain that loops back on itself would walk for ever; no page holds this many elements.
constexpr int cMaxElements = 256;
}  // namespace

void Panel_KiteSchool::ShowPanel() {
    // Drops a cheer left over from an earlier show. This has to come before InitialisePage, which
    // may ask for a new one.
    mWaitingToApplaudUser = false;
    // On first, so the burst under the unlock window is listening when the page raises its start.
    GetGameObject().SetActive(true);
    InitialisePage();
}

void Panel_KiteSchool::HidePanel() {
    // Raised on every hide, even if no window was shown or its button has already raised it, so
    // listeners must accept an end without a matching start.
    KiteSchoolUnlockedFeatureEnd.Raise();
    GetGameObject().SetActive(false);
}

void Panel_KiteSchool::SetTitle(const char* term) {
    if (OutgameBottomBar* bar = pBottomBar.Get())
        bar->SetTitle("<b>" + eng::Localization::Translate(term) + "</b>");
}

TutorialType Panel_KiteSchool::LastCompleted() const {
    const Pallix* profile = Pallix::instance();
    return profile ? profile->LastTutorialCompleted() : TutorialType::None;
}

// Takes the highest lesson number on the chain as the ceiling. A stored 9 on a chain that ends at
// 7 gives 7 and a warning; a stored 5 is returned as it is. A chain with no lesson buttons has a
// ceiling of 0.
TutorialType Panel_KiteSchool::LastCompletedOnChain() const {
    const int stored = static_cast<int>(LastCompleted());
    int last = 0;
    int n = 0;
    for (const KiteSchoolElement* e = pFirstElement.Get(); e && n < cMaxElements; e = e->pNext.Get(), ++n)
        if (const auto* button = dynamic_cast<const KiteSchoolButton*>(e))
            last = std::max(last, static_cast<int>(button->Tutorial()));
    if (stored <= last) return static_cast<TutorialType>(stored);
    eng::log::Warning("ui", "Last tutorial completed is beyond the kite school's lessons");
    return static_cast<TutorialType>(last);
}

void Panel_KiteSchool::InitialisePage() {
    Pallix* profile = Pallix::instance();
    const int last = static_cast<int>(LastCompletedOnChain());
    bool previousCompleted = false;
    int n = 0;
    for (KiteSchoolElement* e = pFirstElement.Get(); e && n < cMaxElements; e = e->pNext.Get(), ++n) {
        auto* button = dynamic_cast<KiteSchoolButton*>(e);
        if (!button) {
            // An element that is not a lesson follows the nearest lesson before it, so one at the
            // head of the chain gets no tick.
            if (previousCompleted)
                e->ShowTick();
            else
                e->HideTick();
            continue;
        }
        const int lesson = static_cast<int>(button->Tutorial());
        // Progress goes by lesson number, not by place in the chain. With last = 3, lessons 1 to 3
        // show as completed, 4 is open if the profile says it is implemented, and 5 onwards are
        // locked.
        previousCompleted = lesson <= last;
        if (previousCompleted)
            button->ShowAsCompleted();
        else if (lesson == last + 1 && profile && profile->TutorialImplemented(button->Tutorial()))
            button->ShowAsNotCompleted();
        else
            button->ShowAsLocked();
    }

    OutgameBottomBar* bar = pBottomBar.Get();
    // The ordinary visit sets window, content and back button outright, because an earlier show
    // may have been hidden while its unlock window was still up.
    if (!profile || !profile->ConsumeFirstTimeGameModeSuccess()) {
        if (FeatureUnlockPanel* window = pUnlockWindow.Get()) window->HideImmediate();
        if (QVACanvasGroup* content = pMainContent.Get()) content->ShowImmediate();
        if (bar) bar->EnableDisableBackButton(true);
        SetTitle("TrainingCamp/SelectTutorialTitle");
        return;
    }
    // With the features of the lessons this build lacks, which came with this one.
    const std::vector<UnlockType> unlocks = profile->UnlocksOnCompleting(LastCompleted());
    // With nothing to announce there is no window button to start the reward later, so it starts
    // here.
    if (unlocks.empty()) {
        PlayRewardSequenceIfRequired();
        return;
    }
    if (QVACanvasGroup* content = pMainContent.Get()) content->HideImmediate();
    if (FeatureUnlockPanel* window = pUnlockWindow.Get()) window->ShowImmediate(unlocks);
    mWaitingToApplaudUser = true;
    // Going back stays off until UnlockButtonPressed, which also starts the reward.
    if (bar) bar->EnableDisableBackButton(false);
    SetTitle("TrainingCamp/FeatureUnlockedTitle");
    KiteSchoolUnlockedFeatureStart.Raise();
}

void Panel_KiteSchool::PlayRewardSequenceIfRequired() {
    // Uses the stored lesson, not the one held to the chain: a lesson beyond the chain matches no
    // button and raises no award.
    const TutorialType last = LastCompleted();
    int n = 0;
    for (KiteSchoolElement* e = pFirstElement.Get(); e && n < cMaxElements; e = e->pNext.Get(), ++n) {
        auto* button = dynamic_cast<KiteSchoolButton*>(e);
        if (!button || button->Tutorial() != last) continue;
        if (KiteSchoolAwardXP.Count() > 0) {
            // One award per star, each from its own medal: a lesson worth three times XP_PER_STAR
            // raises the event three times, from medals 0, 1 and 2.
            const int awards = Pallix::XpForTutorial(last) / Constants::XP_PER_STAR;
            for (int i = 0; i < awards; ++i)
                KiteSchoolAwardXP.Raise(Constants::XP_PER_STAR, button->MedalPosition(i));
        }
        return;
    }
}

void Panel_KiteSchool::UnlockButtonPressed() {
    if (FeatureUnlockPanel* window = pUnlockWindow.Get()) window->Hide();
    if (QVACanvasGroup* content = pMainContent.Get()) content->Show();
    if (OutgameBottomBar* bar = pBottomBar.Get()) bar->EnableDisableBackButton(true);
    SetTitle("TrainingCamp/SelectTutorialTitle");
    KiteSchoolUnlockedFeatureEnd.Raise();
    PlaySound(UIFxType::ProceedButton);
    // Comes last, once the lessons are being shown again, since the awards fly from the medals on
    // their buttons.
    PlayRewardSequenceIfRequired();
}

void Panel_KiteSchool::OnFrame() {
    if (!mWaitingToApplaudUser) return;
    const Panel_Loading* loading = pLoadingScreen.Get();
    if (loading && loading->isShowing()) return;
    // Cleared before the sound so that it plays once per celebration; with no loading screen
    // assigned it plays on the first frame.
    mWaitingToApplaudUser = false;
    PlaySound(UIFxType::Success);
}
