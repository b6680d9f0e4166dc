#pragma once
// A page of a result page's pager: points, time bonus, total, the stars earned and the new-record mark.
#include "engine/scene/Object.h"
#include "game/QVA/QVASwipeItem.h"
#include "game/Types/ChallengeDescriptor.h"

namespace eng {
class GameObject;
class Label;
}  // namespace eng
class ChallengeMedals;

class Panel_ChallengeScoreSummary : public QVASwipeItem {
public:
    // Each optional.
    eng::Ref<eng::Label> pPointsScoredText, pTimeBonusText, pTotalScoreText;
    eng::Ref<ChallengeMedals> pStars;
    eng::Ref<eng::GameObject> pNewRecord;

    // additionalStars (the stars newly earned) is not shown here.
    void SetScoreSummary(const ChallengeDescriptor& descriptor, int pointsScored, int timeBonus,
                         int totalScore, bool newRecord, int starsAwarded, int additionalStars);
};
