/*
 * Fills the challenge row before activating the page and, on closing, deactivates the page before
 * emptying the row, so the row is not seen changing. Without a content reference the page still
 * opens and closes.
 */
#include "game/UI/OutGame/Panel_ChallengeMode.h"

#include "engine/scene/GameObject.h"
#include "game/UI/OutGame/ScrollView_ChallengeModeContent.h"

void Panel_ChallengeMode::ShowPanel(const std::vector<ChallengeDescriptor>& challengeDescriptions,
                                    const std::vector<WeatherConditions>& challengeConditions) {
    if (ScrollView_ChallengeModeContent* content = pContent.Get())
        content->CreateContent(challengeDescriptions, challengeConditions);
    GetGameObject().SetActive(true);
}

void Panel_ChallengeMode::HidePanel() {
    GetGameObject().SetActive(false);
    if (ScrollView_ChallengeModeContent* content = pContent.Get()) content->RemoveContent();
}
