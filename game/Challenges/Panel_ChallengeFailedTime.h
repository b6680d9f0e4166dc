#pragma once
// The result page of a run that ran out of time: a self-turning pager over the rules, the requirements
// and the run's statistics, with OK and Retry.
#include "engine/scene/Object.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/Types/ChallengeDescriptor.h"

class QVAAutoSwipeView_ItemList;
class Panel_ChallengeRules;
class Panel_ChallengeScoreRequirements;
class Panel_SessionStats;
class SessionStats;

class Panel_ChallengeFailedTime : public QVACanvasGroup {
public:
    eng::Ref<QVAAutoSwipeView_ItemList> pMultiPanelContentView;
    eng::Ref<Panel_ChallengeRules> pRulesPanel;
    eng::Ref<Panel_ChallengeScoreRequirements> pScoreRequirementsPanel;
    eng::Ref<Panel_SessionStats> pSessionStatsPanel;

    void ShowPanel(const ChallengeDescriptor& descriptor, const SessionStats& stats);
    // The pager stops turning, then the page fades out.
    void HidePanel();
};
