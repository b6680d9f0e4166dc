/*
 * Fills the title and rules from the challenge type and the requirements from the whole
 * descriptor, then shows the panel, so the texts are in place before it appears.
 */
#include "game/Challenges/Panel_ChallengeStart.h"

#include "engine/ui/Label.h"
#include "game/Challenges/Panel_ChallengeRules.h"
#include "game/Challenges/Panel_ChallengeScoreRequirements.h"
#include "game/Shared/CommonStrings.h"

void Panel_ChallengeStart::ShowPanel(const ChallengeDescriptor& descriptor) {
    if (eng::Label* title = pTitle.Get())
        title->SetText(CommonStrings::StringForChallengeType(descriptor.challengeType));
    if (Panel_ChallengeRules* rules = pRulesPanel.Get()) rules->SetRules(descriptor);
    if (Panel_ChallengeScoreRequirements* req = pScoreRequirementsPanel.Get())
        req->SetRequirements(descriptor);
    Show();
}
