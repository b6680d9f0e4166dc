/*
 * Thresholds are tested from three stars down, so the first hit is the best rating.
 */
#include "game/Types/CommonChallengeMode.h"

int CommonChallengeMode::StarsForChallengeScore(const ChallengeDescriptor& d, int scoreVal) {
    if (d.highestIsBest) {
        if (scoreVal > d.threeStarPtsOrSecs) return 3;
        if (scoreVal > d.twoStarPtsOrSecs) return 2;
        if (scoreVal > d.oneStarPtsOrSecs) return 1;
        return 0;
    }
    if (scoreVal < d.threeStarPtsOrSecs) return 3;
    if (scoreVal < d.twoStarPtsOrSecs) return 2;
    if (scoreVal < d.oneStarPtsOrSecs) return 1;
    return 0;
}

bool CommonChallengeMode::PassesChallenge(const ChallengeDescriptor& d, int scoreVal) {
    // With highestIsBest and a one-star mark of 1000, a score of 1000 passes but earns 0 stars;
    // 1001 earns one.
    return d.highestIsBest ? scoreVal >= d.oneStarPtsOrSecs : scoreVal <= d.oneStarPtsOrSecs;
}
