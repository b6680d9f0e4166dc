/*
 * Fills one mode's pause page and decides what of it can be used. SetPanelContent first hands the
 * statistics and challenge to the pages, then switches on the carousel that suits the challenge
 * kind, and last marks the replay and restart buttons. Empty references are passed over
 * throughout.
 */
#include "game/UI/InGame/Panel_InGameMenuContent.h"

#include <initializer_list>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/QVA/QVAAutoSwipeView_ItemList.h"
#include "game/UI/InGame/InGameMenuPages.h"

namespace {
void Offer(const eng::Ref<eng::GameObject>& button, bool available) {
    if (!button) return;
    eng::CanvasGroup* group = button->GetComponent<eng::CanvasGroup>();
    // Added on first use, then found again by later calls.
    if (!group) group = button->AddComponent<eng::CanvasGroup>();
    group->SetAlpha(available ? 1.0f : Panel_InGameMenuContent::cUnavailableOpacity);
    group->SetInteractable(available);
}

// A carousel on and started from its first page when it is the kind's, off otherwise.
void Carousel(const eng::Ref<QVAAutoSwipeView_ItemList>& view, bool on) {
    QVAAutoSwipeView_ItemList* v = view.Get();
    if (!v) return;
    v->GetGameObject().SetActive(on);
    // Initialised only once its object is on.
    if (on) v->Initialise();
}
}  // namespace

void Panel_InGameMenuContent::SetPanelContent(const std::string& /*title*/, const SessionStats* sessionStats,
                                              const ChallengeDescriptor& challengeStats,
                                              bool enableReplayRestartOptions) {
    if (sessionStats)
        for (const auto* page :
             {&pSessionStatsPanel, &pSessionStatsPanel_TimeTrial, &pSessionStatsPanel_OnDemand})
            if (auto* stats = dynamic_cast<SessionStatsPage*>(page->Get())) stats->SetStats(*sessionStats);
    // dynamic_cast gives null both for an empty reference and for a component of another type, so
    // either is skipped.
    for (const auto* page :
         {&pChallengeRulesPanel, &pChallengeRulesPanel_TimeTrial, &pChallengeRulesPanel_OnDemand})
        if (auto* rules = dynamic_cast<ChallengeRulesPage*>(page->Get())) rules->SetRules(challengeStats);
    for (const auto* page :
         {&pChallengeScoringPanel, &pChallengeScoringPanel_TimeTrial, &pChallengeScoringPanel_OnDemand})
        if (auto* scores = dynamic_cast<ChallengeScoreRequirementsPage*>(page->Get()))
            scores->SetRequirements(challengeStats);

    const ChallengeType kind = challengeStats.challengeType;
    // The three conditions exclude each other, so at most one carousel is on; a kind named in none
    // of them turns all three off. This comes after the pages are filled, so a carousel starts on
    // current content.
    Carousel(pMultiPanelContentView, kind == ChallengeType::DownwindBlitz || kind == ChallengeType::CompZone);
    Carousel(pMultiPanelContentView_TimeTrial, kind == ChallengeType::TimeTrial);
    Carousel(pMultiPanelContentView_OnDemand, kind == ChallengeType::OnDemand);

    // Both buttons follow the one flag: full opacity and pressable, or half opacity and not.
    Offer(pReplayButton, enableReplayRestartOptions);
    Offer(pRestartButton, enableReplayRestartOptions);
}
