#pragma once
// One mode's page of the pause menu, inside the frame: the session statistics, rules and score pages
// it holds, the challenge kind's page carousel, and its replay and restart buttons offered or greyed.
// Every reference may be empty; each page holds only what suits its mode.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/Types/ChallengeDescriptor.h"

class QVAAutoSwipeView_ItemList;
class SessionStats;

class Panel_InGameMenuContent : public eng::Component {
public:
    static constexpr float cUnavailableOpacity = 0.5f;  // a button that cannot be pressed

    eng::Ref<QVAAutoSwipeView_ItemList> pMultiPanelContentView;  // downwind blitz and competition zone
    eng::Ref<QVAAutoSwipeView_ItemList> pMultiPanelContentView_TimeTrial;
    eng::Ref<QVAAutoSwipeView_ItemList> pMultiPanelContentView_OnDemand;
    // Components that are a SessionStatsPage, a ChallengeRulesPage and a ChallengeScoreRequirementsPage
    // (game/UI/InGame/InGameMenuPages.h); anything else is skipped.
    eng::Ref<eng::Component> pSessionStatsPanel, pSessionStatsPanel_TimeTrial, pSessionStatsPanel_OnDemand;
    eng::Ref<eng::Component> pChallengeRulesPanel, pChallengeRulesPanel_TimeTrial,
        pChallengeRulesPanel_OnDemand;
    eng::Ref<eng::Component> pChallengeScoringPanel, pChallengeScoringPanel_TimeTrial,
        pChallengeScoringPanel_OnDemand;
    eng::Ref<eng::GameObject> pReplayButton;  // each carries a canvas group marking it available
    eng::Ref<eng::GameObject> pRestartButton;

    void ShowPanel() { GetGameObject().SetActive(true); }
    void HidePanel() { GetGameObject().SetActive(false); }
    // The title is the frame's; null statistics leave the statistics pages as they were.
    void SetPanelContent(const std::string& title, const SessionStats* sessionStats,
                         const ChallengeDescriptor& challengeStats, bool enableReplayRestartOptions);
};
