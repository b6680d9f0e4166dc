#pragma once
// The page a challenge opens on: its kind's title, rules and star requirements, with OK to start.
#include "engine/scene/Object.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/Types/ChallengeDescriptor.h"

namespace eng {
class Label;
}
class Panel_ChallengeRules;
class Panel_ChallengeScoreRequirements;

class Panel_ChallengeStart : public QVACanvasGroup {
public:
    eng::Ref<eng::Label> pTitle;
    eng::Ref<Panel_ChallengeRules> pRulesPanel;
    eng::Ref<Panel_ChallengeScoreRequirements> pScoreRequirementsPanel;

    void ShowPanel(const ChallengeDescriptor& descriptor);
    void HidePanel() { Hide(); }
};
