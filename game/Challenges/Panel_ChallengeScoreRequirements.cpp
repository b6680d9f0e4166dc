/*
 * Writes the star thresholds, time limit and best result from the descriptor, choosing between
 * points and time by scoreIsPointsNotTime.
 */
#include "game/Challenges/Panel_ChallengeScoreRequirements.h"

#include <string>

#include "engine/ui/Label.h"
#include "game/Challenges/ChallengePageTexts.h"
#include "game/UI/General/ChallengeMedals.h"

namespace {
// The same integer field holds points or whole seconds, so every threshold and best score must
// pass through here: 90 becomes 90 points or a time of 90 s.
std::string Score(const ChallengeDescriptor& d, int value) {
    return d.scoreIsPointsNotTime ? challengetext::Points(value)
                                  : challengetext::Time(static_cast<float>(value));
}
void Write(const eng::Ref<eng::Label>& label, const std::string& text) {
    if (eng::Label* l = label.Get()) l->SetText(text);
}
}  // namespace

void Panel_ChallengeScoreRequirements::SetRequirements(const ChallengeDescriptor& descriptor) {
    Write(p1starPointsRequiredText, Score(descriptor, descriptor.oneStarPtsOrSecs));
    Write(p2starPointsRequiredText, Score(descriptor, descriptor.twoStarPtsOrSecs));
    Write(p3starPointsRequiredText, Score(descriptor, descriptor.threeStarPtsOrSecs));
    // Without a time limit the label is not written and keeps its text.
    if (descriptor.hasTimeLimit) Write(pTimeRequiredText, challengetext::PlainTime(descriptor.timeLimit));

    // Zero stars means no best result, whatever bestScore holds.
    if (descriptor.bestScoreStars <= 0) {
        // No best yet: the stars keep whatever they showed.
        Write(pBestScoreText, descriptor.scoreIsPointsNotTime ? cNoBestPoints : cNoBestTime);
        return;
    }
    if (ChallengeMedals* stars = pBestStars.Get()) stars->ShowStars(descriptor.bestScoreStars);
    Write(pBestScoreText, Score(descriptor, descriptor.bestScore));
}
