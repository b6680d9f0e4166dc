#pragma once
// The result page of a passed challenge: a self-turning pager over the summary, the requirements and
// the run's statistics, with OK and Retry.
#include "engine/scene/Object.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/Types/ChallengeDescriptor.h"

class QVAAutoSwipeView_ItemList;
class Panel_ChallengeScoreRequirements;
class Panel_ChallengeScoreSummary;
class Panel_SessionStats;
class SessionStats;

class Panel_ChallengeSuccess : public QVACanvasGroup {
public:
    eng::Ref<QVAAutoSwipeView_ItemList> pMultiPanelContentView;
    eng::Ref<Panel_ChallengeScoreRequirements> pScoreRequirementsPanel;
    eng::Ref<Panel_SessionStats> pSessionStatsPanel;
    eng::Ref<Panel_ChallengeScoreSummary> pScoreSummaryPanel;

    void ShowPanel(const ChallengeDescriptor& descriptor, const SessionStats& stats, int pointsScored,
                   int timeBonus, int totalScore, bool newRecord, int starsAwarded, int additionalStars);
    void HidePanel() { Hide(); }
};
