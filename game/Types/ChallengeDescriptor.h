#pragma once
// One row of the challenge table. Only the members the profile reads so far;
// the challenge table adds the rest (thresholds, timers, trick requests).
#include "game/Types/ChallengeID.h"
#include "game/Types/ChallengeType.h"

struct ChallengeDescriptor {
    ChallengeID challengeID = ChallengeID::ChallengeNone;  // equals the row's index + 1
    ChallengeType challengeType = ChallengeType::None;     // the kind of challenge
    bool highestIsBest = false;                            // a higher score is better; else lower (times)
};
