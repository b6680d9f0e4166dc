/*
 * Fills the pages of a failed run's result and only then initialises the pager and shows the
 * panel. Hiding invalidates the pager's contents before the fade.
 */
#include "game/Challenges/Panel_ChallengeFailedScore.h"

#include "game/Challenges/Panel_ChallengeRules.h"
#include "game/Challenges/Panel_ChallengeScoreRequirements.h"
#include "game/Challenges/Panel_ChallengeScoreSummary.h"
#include "game/Challenges/Panel_SessionStats.h"
#include "game/QVA/QVAAutoSwipeView_ItemList.h"

// Each page is optional: an unset reference is skipped and the others are still filled.
void Panel_ChallengeFailedScore::ShowPanel(const ChallengeDescriptor& descriptor, const SessionStats& stats,
                                           int sessionScore, int timeBonus, int totalScore) {
    if (Panel_ChallengeRules* rules = pRulesPanel.Get()) rules->SetRules(descriptor);
    if (Panel_ChallengeScoreRequirements* req = pScoreRequirementsPanel.Get())
        req->SetRequirements(descriptor);
    if (Panel_SessionStats* panel = pSessionStatsPanel.Get()) panel->SetStats(stats);
    // The fixed false and zeros stand for no new record, no stars awarded and none added, so marks
    // from an earlier result are not carried over.
    if (Panel_ChallengeScoreSummary* summary = pScoreSummaryPanel.Get())
        summary->SetScoreSummary(descriptor, sessionScore, timeBonus, totalScore, false, 0, 0);
    if (QVAAutoSwipeView_ItemList* pager = pMultiPanelContentView.Get()) pager->Initialise();
    Show();
}

void Panel_ChallengeFailedScore::HidePanel() {
    if (QVAAutoSwipeView_ItemList* pager = pMultiPanelContentView.Get()) pager->ContentsValid(false);
    Hide();
}
