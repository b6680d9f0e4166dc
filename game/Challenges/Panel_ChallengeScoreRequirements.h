#pragma once
// A page of a challenge's pagers: the points or times of one, two and three stars, the time limit and
// the best result so far with its stars.
#include "engine/scene/Object.h"
#include "game/QVA/QVASwipeItem.h"
#include "game/Types/ChallengeDescriptor.h"
#include "game/UI/InGame/InGameMenuPages.h"

namespace eng {
class GameObject;
class Label;
}  // namespace eng
class ChallengeMedals;

class Panel_ChallengeScoreRequirements : public QVASwipeItem, public ChallengeScoreRequirementsPage {
public:
    static constexpr const char* cNoBestPoints = "----------";
    static constexpr const char* cNoBestTime = "---' ---\"";

    eng::Ref<eng::Label> p1starPointsRequiredText, p2starPointsRequiredText, p3starPointsRequiredText;
    eng::Ref<eng::Label> pTimeRequiredText;  // optional
    eng::Ref<eng::Label> pBestScoreText;
    eng::Ref<eng::GameObject> pBestScore;  // authored beside the label; nothing reads it
    eng::Ref<ChallengeMedals> pBestStars;

    void SetRequirements(const ChallengeDescriptor& descriptor) override;
};
