/*
 * Turns the ride's events and per-step jump data into trick points and keeps the session's total.
 * Loading for a jump opens a score, UpdateJumpScore adds the gains of each physics step, and a
 * landing, failure or cancel closes it. mInProgress ties these together: while no score is open,
 * updates, landings and failures are ignored. The events are static and are given this object's
 * pointer, so Cleanup has to run before the keeper goes away.
 */
#include "game/Challenges/ScoreKeeper.h"

#include "engine/math/Mathf.h"
#include "game/Challenges/VZLChallenge.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Types/JumpData.h"

namespace {
// Points per unit of each gain: a clean 2 s, 4 m straight jump scores about 200.
constexpr float cPointsPerDegree = 0.5f;  // of rotation done
constexpr float cPointsPerSecondInAir = 50.0f;
constexpr float cPointsPerMetreGained = 25.0f;  // of height climbed
constexpr float cPointsPerSecondGrabbed = 100.0f;
}  // namespace

// May be called again for a new session: mSubscribed keeps the handlers from being added twice,
// while the totals and tables are reset on each call.
void ScoreKeeper::Initialise() {
    if (!mSubscribed) {
        KiteSurfManager::LoadingForJump.Add(this, &ScoreKeeper::HandleLoadingForJump);
        KiteSurfManager::LoadingForJumpCancelled.Add(this, &ScoreKeeper::HandleTrickCancelled);
        KiteSurfManager::JumpLandedInSuccess.Add(this, &ScoreKeeper::HandleTrickSucceeded);
        KiteSurfManager::JumpLandedInWipeout.Add(this, &ScoreKeeper::HandleTrickFailed);
        KiteSurfManager::CollidingWithTerrain.Add(this, &ScoreKeeper::HandleTrickFailed);
        KiteSurfManager::ResettingCharacterPosition.Add(this, &ScoreKeeper::HandleTrickFailed);
        VZLChallenge::CurrentChallengeEnded.Add(this, &ScoreKeeper::HandleTrickCancelled);
        mSubscribed = true;
    }
    mSessionTotal = 0.0f;
    mCurrentTrickScore = 0.0f;
    mInProgress = false;
    mTricksLanded = mTricksFailed = 0;
    PowerUpMultiplier = 1;
    mHeelFrequency.fill(1);
    mToeFrequency.fill(1);
    mGrabFrequency.fill(1);
    mGrabsUsed.clear();
}

// The totals are left as they are and stay readable until the next Initialise.
void ScoreKeeper::Cleanup() {
    KiteSurfManager::LoadingForJump.Remove(this, &ScoreKeeper::HandleLoadingForJump);
    KiteSurfManager::LoadingForJumpCancelled.Remove(this, &ScoreKeeper::HandleTrickCancelled);
    KiteSurfManager::JumpLandedInSuccess.Remove(this, &ScoreKeeper::HandleTrickSucceeded);
    KiteSurfManager::JumpLandedInWipeout.Remove(this, &ScoreKeeper::HandleTrickFailed);
    KiteSurfManager::CollidingWithTerrain.Remove(this, &ScoreKeeper::HandleTrickFailed);
    KiteSurfManager::ResettingCharacterPosition.Remove(this, &ScoreKeeper::HandleTrickFailed);
    VZLChallenge::CurrentChallengeEnded.Remove(this, &ScoreKeeper::HandleTrickCancelled);
    mSubscribed = false;
    mGrabsUsed.clear();
}

void ScoreKeeper::HandleLoadingForJump(float /*popScore*/, bool /*withinBoundary*/) {
    if (mInProgress) return;  // raised every step of the load: the first starts the score
    mInProgress = true;
    mCurrentTrickScore = 0.0f;
    mLastTimeInAir = mLastGrabTime = 0.0f;
}

void ScoreKeeper::UpdateJumpScore(const JumpData* jumpData, bool isGrabbing, bool withinBoundary) {
    if (!mInProgress) return;
    if (!withinBoundary) {
        HandleTrickFailed();
        return;
    }
    if (jumpData == nullptr) return;
    const float air = jumpData->TimeInAir();
    const float grab = jumpData->TimeGrabbing();
    // Spins score in either direction, but height only while climbing. A step of 10 degrees, 0.02
    // s and 0.1 m up adds 5 + 1 + 2.5 = 8.5 points.
    mCurrentTrickScore += cPointsPerDegree * eng::mathf::Abs(jumpData->DeltaRotation()) +
                          cPointsPerSecondInAir * eng::mathf::Max(0.0f, air - mLastTimeInAir) +
                          cPointsPerMetreGained * eng::mathf::Max(0.0f, jumpData->DeltaHeight());
    if (isGrabbing)
        mCurrentTrickScore += cPointsPerSecondGrabbed * eng::mathf::Max(0.0f, grab - mLastGrabTime);
    // Both times move on even without a grab, so grab time that passes while isGrabbing is false
    // is not paid later.
    mLastTimeInAir = air;
    mLastGrabTime = grab;
}

void ScoreKeeper::HandleTrickCancelled() {
    mInProgress = false;
    mCurrentTrickScore = 0.0f;
}

void ScoreKeeper::HandleTrickSucceeded() {
    if (!mInProgress) return;
    // The multiplier counts as it stands at the landing: 200 points with a multiplier of 2 bank
    // 400.
    mSessionTotal += mCurrentTrickScore * static_cast<float>(PowerUpMultiplier);
    ++mTricksLanded;
    HandleTrickCancelled();
}

void ScoreKeeper::HandleTrickFailed() {
    // One crash may raise several of the events bound to this handler. The first closes the trick,
    // so the others add no further failure.
    if (!mInProgress) return;
    ++mTricksFailed;
    HandleTrickCancelled();
}
