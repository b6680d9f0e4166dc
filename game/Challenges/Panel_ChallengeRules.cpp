/*
 * Looks up the rules text by the descriptor's challenge type and writes it to the label.
 */
#include "game/Challenges/Panel_ChallengeRules.h"

#include "engine/ui/Label.h"
#include "game/Shared/CommonStrings.h"

void Panel_ChallengeRules::SetRules(const ChallengeDescriptor& descriptor) {
    if (eng::Label* text = pRulesText.Get())
        text->SetText(CommonStrings::StringForChallengeRules(descriptor.challengeType));
}
