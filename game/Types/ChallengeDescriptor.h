#pragma once
// One row of the challenge table, passed by value; the copies share one trick-request list.
#include <memory>
#include <vector>

#include "game/Types/ChallengeID.h"
#include "game/Types/ChallengeTrickRequirement.h"
#include "game/Types/ChallengeType.h"

struct ChallengeDescriptor {
    ChallengeID challengeID = ChallengeID::ChallengeNone;  // equals the row's index + 1
    ChallengeType challengeType = ChallengeType::None;     // the kind: its template and texts
    int oneStarPtsOrSecs = 0;           // points, or whole seconds when timed; also the pass mark
    int twoStarPtsOrSecs = 0;           // points or whole seconds
    int threeStarPtsOrSecs = 0;         // points or whole seconds
    float timeLimit = 0.0f;             // s set on the countdown at each attempt's entry
    bool hasTimeLimit = false;          // the countdown reaching zero ends the run as timed out
    bool scoreIsPointsNotTime = false;  // points ("#,#"); else seconds (minutes and seconds)
    bool highestIsBest = false;         // a higher score is better; else lower (times)
    bool useCountdownTimer = false;
    bool useTrickScoreboard = false;
    bool useTimeScoreboard = false;        // on-demand tricks
    bool useStopwatch = false;             // the run shows and times itself with the stopwatch
    bool powerUpPausesTime = false;        // the power-up stops the stopwatch while it runs
    bool powerUpPointsMultiplier = false;  // the power-up doubles trick points while it runs
    // The on-demand requests in order; null (no requests) for the other kinds. Never changed once loaded.
    std::shared_ptr<const std::vector<ChallengeTrickRequirement>> tricksRequired;
    int bestScore = 0;           // filled from the profile when the challenge is initialised
    int bestScoreStars = 0;      // 0..3, filled likewise
    bool isImplemented = false;  // the select screen offers the challenge

    // The requests, empty when there are none.
    const std::vector<ChallengeTrickRequirement>& TricksRequired() const {
        static const std::vector<ChallengeTrickRequirement> cNone;
        return tricksRequired ? *tricksRequired : cNone;
    }
};
