/*
 * Writes one run's result to the summary labels, the record mark and the stars, skipping any that
 * are not set.
 */
#include "game/Challenges/Panel_ChallengeScoreSummary.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/Challenges/ChallengePageTexts.h"
#include "game/UI/General/ChallengeMedals.h"

void Panel_ChallengeScoreSummary::SetScoreSummary(const ChallengeDescriptor& descriptor, int pointsScored,
                                                  int timeBonus, int totalScore, bool newRecord,
                                                  int starsAwarded, int /*additionalStars*/) {
    if (eng::Label* l = pPointsScoredText.Get()) l->SetText(challengetext::PointsOrZero(pointsScored));
    if (eng::Label* l = pTimeBonusText.Get()) l->SetText(challengetext::PointsOrZero(timeBonus));
    // Only the total follows the kind of challenge: 75 is written as points or as a time of 75 s.
    // The two parts above are written as points in both cases.
    if (eng::Label* l = pTotalScoreText.Get())
        l->SetText(descriptor.scoreIsPointsNotTime ? challengetext::PointsOrZero(totalScore)
                                                   : challengetext::Time(static_cast<float>(totalScore)));
    // Set both ways, so a mark left from an earlier record is switched off again.
    if (eng::GameObject* mark = pNewRecord.Get()) mark->SetActive(newRecord);
    if (ChallengeMedals* stars = pStars.Get()) stars->ShowStars(starsAwarded);
}
