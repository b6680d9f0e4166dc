/*
 * Hands a passed run's figures to the requirements, statistics and summary pages, then initialises
 * the pager and shows the panel.
 */
#include "game/Challenges/Panel_ChallengeSuccess.h"

#include "game/Challenges/Panel_ChallengeScoreRequirements.h"
#include "game/Challenges/Panel_ChallengeScoreSummary.h"
#include "game/Challenges/Panel_SessionStats.h"
#include "game/QVA/QVAAutoSwipeView_ItemList.h"

void Panel_ChallengeSuccess::ShowPanel(const ChallengeDescriptor& descriptor, const SessionStats& stats,
                                       int pointsScored, int timeBonus, int totalScore, bool newRecord,
                                       int starsAwarded, int additionalStars) {
    // The best result on this page is the one in the descriptor as passed in. Whether it already
    // includes this run depends on when the caller updated it, not on newRecord.
    if (Panel_ChallengeScoreRequirements* req = pScoreRequirementsPanel.Get())
        req->SetRequirements(descriptor);
    if (Panel_SessionStats* panel = pSessionStatsPanel.Get()) panel->SetStats(stats);
    if (Panel_ChallengeScoreSummary* summary = pScoreSummaryPanel.Get())
        summary->SetScoreSummary(descriptor, pointsScored, timeBonus, totalScore, newRecord, starsAwarded,
                                 additionalStars);
    if (QVAAutoSwipeView_ItemList* pager = pMultiPanelContentView.Get()) pager->Initialise();
    Show();
}
