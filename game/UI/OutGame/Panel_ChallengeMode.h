#pragma once
// The challenge select screen: the scrolling row of challenge buttons, rebuilt from the table and
// the profile each time it opens.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Types/ChallengeDescriptor.h"
#include "game/Types/WeatherConditions.h"

class ScrollView_ChallengeModeContent;

class Panel_ChallengeMode : public eng::Component {
public:
    // --- Authored ---
    eng::Ref<ScrollView_ChallengeModeContent> pContent;

    void ShowPanel(const std::vector<ChallengeDescriptor>& challengeDescriptions,
                   const std::vector<WeatherConditions>& challengeConditions);
    void HidePanel();
};
