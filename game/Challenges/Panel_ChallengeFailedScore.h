#pragma once
// The result page of a run that ended short of the pass mark: a self-turning pager over the summary
// (no stars, no record), the rules, the requirements and the run's statistics, with OK and Retry.
#include "engine/scene/Object.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/Types/ChallengeDescriptor.h"

class QVAAutoSwipeView_ItemList;
class Panel_ChallengeRules;
class Panel_ChallengeScoreRequirements;
class Panel_ChallengeScoreSummary;
class Panel_SessionStats;
class SessionStats;

class Panel_ChallengeFailedScore : public QVACanvasGroup {
public:
    eng::Ref<QVAAutoSwipeView_ItemList> pMultiPanelContentView;
    eng::Ref<Panel_ChallengeRules> pRulesPanel;
    eng::Ref<Panel_ChallengeScoreRequirements> pScoreRequirementsPanel;
    eng::Ref<Panel_SessionStats> pSessionStatsPanel;
    eng::Ref<Panel_ChallengeScoreSummary> pScoreSummaryPanel;

    void ShowPanel(const ChallengeDescriptor& descriptor, const SessionStats& stats, int sessionScore,
                   int timeBonus, int totalScore);
    // The pager stops turning, then the page fades out.
    void HidePanel();
};
