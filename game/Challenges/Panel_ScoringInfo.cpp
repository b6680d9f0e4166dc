/*
 * Writes the challenge type's name into the title, then shows the page; without a title label it
 * just shows.
 */
#include "game/Challenges/Panel_ScoringInfo.h"

#include "engine/ui/Label.h"
#include "game/Shared/CommonStrings.h"

void Panel_ScoringInfo::ShowPanel(const ChallengeDescriptor& descriptor) {
    if (eng::Label* title = pTitle.Get())
        title->SetText(CommonStrings::StringForChallengeType(descriptor.challengeType));
    Show();
}
