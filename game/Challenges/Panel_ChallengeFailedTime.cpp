/*
 * Passes the descriptor and the run's statistics to the pages, then initialises the pager and
 * shows the panel; hiding goes through the pager first as well.
 */
#include "game/Challenges/Panel_ChallengeFailedTime.h"

#include "game/Challenges/Panel_ChallengeRules.h"
#include "game/Challenges/Panel_ChallengeScoreRequirements.h"
#include "game/Challenges/Panel_SessionStats.h"
#include "game/QVA/QVAAutoSwipeView_ItemList.h"

// Takes no scores, as this page has no summary to fill. Unset page references are skipped.
void Panel_ChallengeFailedTime::ShowPanel(const ChallengeDescriptor& descriptor, const SessionStats& stats) {
    if (Panel_ChallengeRules* rules = pRulesPanel.Get()) rules->SetRules(descriptor);
    if (Panel_ChallengeScoreRequirements* req = pScoreRequirementsPanel.Get())
        req->SetRequirements(descriptor);
    if (Panel_SessionStats* panel = pSessionStatsPanel.Get()) panel->SetStats(stats);
    if (QVAAutoSwipeView_ItemList* pager = pMultiPanelContentView.Get()) pager->Initialise();
    Show();
}

void Panel_ChallengeFailedTime::HidePanel() {
    if (QVAAutoSwipeView_ItemList* pager = pMultiPanelContentView.Get()) pager->ContentsValid(false);
    Hide();
}
