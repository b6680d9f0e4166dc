#pragma once
// Rules every challenge kind and the select screen share.
#include "game/Types/ChallengeDescriptor.h"

class CommonChallengeMode {
public:
    // 0 to 3 stars; each threshold must be beaten, not met (a higher score for points, a lower for times).
    static int StarsForChallengeScore(const ChallengeDescriptor& descriptor, int scoreVal);
    // The kinds' pass mark: the one-star threshold met or beaten.
    static bool PassesChallenge(const ChallengeDescriptor& descriptor, int scoreVal);
};
