#pragma once
// One mode's page of the pause menu, inside the frame. For now it offers or withholds its replay and
// restart buttons; the session statistics, rules and score pages join it with the menus' own work.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/Types/ChallengeDescriptor.h"

class SessionStats;

class Panel_InGameMenuContent : public eng::Component {
public:
    static constexpr float cUnavailableOpacity = 0.5f;  // a button that cannot be pressed

    eng::Ref<eng::GameObject> pReplayButton;  // each carries a canvas group marking it available
    eng::Ref<eng::GameObject> pRestartButton;

    void ShowPanel() { GetGameObject().SetActive(true); }
    void HidePanel() { GetGameObject().SetActive(false); }
    void SetPanelContent(const std::string& title, const SessionStats* sessionStats,
                         const ChallengeDescriptor& challengeStats, bool enableReplayRestartOptions);
};
