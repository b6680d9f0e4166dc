#pragma once
// A page of a challenge's pagers: the rules of its kind.
#include "engine/scene/Object.h"
#include "game/QVA/QVASwipeItem.h"
#include "game/Types/ChallengeDescriptor.h"
#include "game/UI/InGame/InGameMenuPages.h"

namespace eng {
class Label;
}

class Panel_ChallengeRules : public QVASwipeItem, public ChallengeRulesPage {
public:
    eng::Ref<eng::Label> pRulesText;

    void SetRules(const ChallengeDescriptor& descriptor) override;
};
