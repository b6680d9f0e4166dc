/*
 * Turns the ride's events and physics steps into one trick score at a time. Initialise hooks the
 * handlers to the session's events; a load inside the area opens a score, UpdateJumpScore rebuilds
 * its total step by step, and a landing, crash, reset or cancel closes it. mScoreInProgress gates
 * the handlers, so whichever closing event comes first decides the outcome and later ones do
 * nothing. The repeat tables outlive a trick: a success or failure that got as far as an update
 * multiplies the entries it used, so with factors below 1 the same trick scores less next time.
 */
#include "game/KiteSurf/ScoreKeeper.h"

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Types/AirTrickDescriptor.h"
#include "game/Types/ChallengeEvents.h"
#include "game/Types/JumpData.h"

namespace {
// A trick failed at or under this score reads as never really started: reported as cancelled.
constexpr float cFailWorthReporting = 1.0f;  // points
}  // namespace

void ScoreKeeper::Initialise() {
    mHeelsideJumpFrequencies.fill(1.0f);
    mToesideJumpFrequencies.fill(1.0f);
    mGrabFrequencies.fill(1.0f);
    // A repeat call resets the tables and totals but must not add the handlers a second time.
    if (!mSubscribed) {
        KiteSurfManager::LoadingForJump.Add(this, &ScoreKeeper::StartNewTrickScore);
        KiteSurfManager::LoadingForJumpCancelled.Add(this, &ScoreKeeper::CancelNewTrickScore);
        KiteSurfManager::JumpLandedInSuccess.Add(this, &ScoreKeeper::TrickScoreSuccess);
        KiteSurfManager::JumpLandedInWipeout.Add(this, &ScoreKeeper::TrickScoreFail);
        KiteSurfManager::CollidingWithTerrain.Add(this, &ScoreKeeper::TrickScoreFail);
        KiteSurfManager::ResettingCharacterPosition.Add(this, &ScoreKeeper::TrickScoreFail);
        ChallengeEvents::CurrentChallengeEnded.Add(this, &ScoreKeeper::CancelNewTrickScore);
        mSubscribed = true;
    }
    mSessionTotal = 0;
    mScoreInProgress = false;
    PowerUpMultiplier = 1;
    mNumGrabsUsed = 0;
}

// The session total and repeat tables stay readable afterwards; only Initialise resets them.
void ScoreKeeper::Cleanup() {
    KiteSurfManager::LoadingForJump.Remove(this, &ScoreKeeper::StartNewTrickScore);
    KiteSurfManager::LoadingForJumpCancelled.Remove(this, &ScoreKeeper::CancelNewTrickScore);
    KiteSurfManager::JumpLandedInSuccess.Remove(this, &ScoreKeeper::TrickScoreSuccess);
    KiteSurfManager::JumpLandedInWipeout.Remove(this, &ScoreKeeper::TrickScoreFail);
    KiteSurfManager::CollidingWithTerrain.Remove(this, &ScoreKeeper::TrickScoreFail);
    KiteSurfManager::ResettingCharacterPosition.Remove(this, &ScoreKeeper::TrickScoreFail);
    ChallengeEvents::CurrentChallengeEnded.Remove(this, &ScoreKeeper::CancelNewTrickScore);
    mSubscribed = false;
    mNumGrabsUsed = 0;
}

float ScoreKeeper::MultiplierForJump(AirTrickType type) {
    switch (type) {
        case AirTrickType::JUMP:
            return 1.5f;
        case AirTrickType::HOOKED_RALEY:
            return 2.0f;
        default:
            return 1.0f;
    }
}

float ScoreKeeper::MultiplierForGrab(BoardGrabType type) {
    return IsFrontGrab(type) ? 1.5f : 1.0f;
}

float* ScoreKeeper::JumpEntry(AirTrickType type, bool toeside) {
    const auto index = static_cast<std::size_t>(type);
    // A negative type cast to std::size_t becomes a huge index, so this one comparison covers both
    // ends of the range.
    if (index >= cNumScoredJumps) return nullptr;  // also catches negative values
    return toeside ? &mToesideJumpFrequencies[index] : &mHeelsideJumpFrequencies[index];
}

float* ScoreKeeper::GrabEntry(BoardGrabType type) {
    const auto index = static_cast<std::size_t>(type);
    if (index >= cNumScoredGrabs) return nullptr;
    return &mGrabFrequencies[index];
}

float ScoreKeeper::JumpFrequency(AirTrickType type, bool toeside) const {
    const auto index = static_cast<std::size_t>(type);
    if (index >= cNumScoredJumps) return 1.0f;
    return toeside ? mToesideJumpFrequencies[index] : mHeelsideJumpFrequencies[index];
}

float ScoreKeeper::GrabFrequency(BoardGrabType type) const {
    const auto index = static_cast<std::size_t>(type);
    return index < cNumScoredGrabs ? mGrabFrequencies[index] : 1.0f;
}

// Raised again and again while the rider loads: the first raise inside the area opens the score,
// and one outside it cancels an open score without any repeat decay.
void ScoreKeeper::StartNewTrickScore(float /*loadBarPerc*/, bool withinBoundary) {
    if (!mScoreInProgress && withinBoundary) {
        mNumGrabsUsed = 0;
        mTrickMultiplier = 1.0f;
        mRotationTotal = mAirTimeTotal = mHeightTotal = 0.0f;
        mTrickScore = 0.0f;
        mScoreInProgress = true;
        mJumpUsed = AirTrickType::NONE;
        mJumpRead = false;
        mToesideTakeoff = false;
        TrickScoreStarted.Raise();
    } else if (mScoreInProgress && !withinBoundary) {
        CancelNewTrickScore();
    }
    // Otherwise the repeated raise of every load step leaves an open score alone.
}

void ScoreKeeper::UpdateJumpScore(const JumpData* jumpData, bool isGrabbing, bool withinBoundary) {
    // Leaving the area once the jump is under way is a failure, not a cancellation, so the trick
    // still costs its repeat decay if an earlier step had read the jump.
    if (mScoreInProgress && !withinBoundary) {
        TrickScoreFail();
        return;
    }
    if (!mScoreInProgress || jumpData == nullptr) return;
    const float step = eng::Time::FixedDeltaTime();

    // Type and take-off side are read once and then held, so the factors cannot change in
    // mid-flight and UpdateFrequencies later decays the same entry that was scored with.
    if (!mJumpRead) {
        const auto& trick = jumpData->TrickDescription();
        mJumpUsed = trick ? trick->TrickType() : AirTrickType::NONE;
        mToesideTakeoff = jumpData->ToesideTakeoff();
        mJumpRead = true;
        if (JumpEntry(mJumpUsed, mToesideTakeoff) == nullptr)
            eng::log::Error("score", "Trick type has no repeat factor - scoring it with factor 1");
    }

    mRotationTotal += pPointsPerDegreeOfRotation * jumpData->DeltaRotation();
    mAirTimeTotal += step * pPointsPerSecondOfAirtime;
    // Descent is skipped rather than subtracted: 2 m up and 2 m down leave 200 points at the
    // default rate.
    if (jumpData->DeltaHeight() > 0.0f) mHeightTotal += pPointsPerMetreOfHeight * jumpData->DeltaHeight();
    const float base = mRotationTotal + mAirTimeTotal + mHeightTotal;
    // Rebuilt from the running totals, so the factors apply once and do not compound from step to
    // step. At the default rates 180 degrees, 1 s and 2 m give 18000 + 100 + 200 = 18300, and a
    // fresh JUMP makes that 27450.
    mTrickScore = JumpFrequency(mJumpUsed, mToesideTakeoff) * (base * MultiplierForJump(mJumpUsed));

    if (isGrabbing) {
        const BoardGrabType grab = jumpData->CurrentGrab();
        // Grows by time held, so it does not depend on the step length: 1 s of a fresh front grab
        // at the default rate takes it from 1 to 2.5, and with a repeat factor of 0.85 to 2.275.
        mTrickMultiplier += pMultiplierRatePerSecond * step * MultiplierForGrab(grab) * GrabFrequency(grab);
        bool known = false;
        // A grab let go and taken again is listed once, so it decays once per trick.
        for (std::size_t i = 0; i < mNumGrabsUsed; ++i) known = known || mGrabsUsed[i] == grab;
        if (!known && mNumGrabsUsed < mGrabsUsed.size()) {
            mGrabsUsed[mNumGrabsUsed++] = grab;
            if (GrabEntry(grab) == nullptr)
                eng::log::Error("score", "Grab type has no repeat factor - scoring it with factor 1");
        }
    }

    const float side = mToesideTakeoff ? pToesideMultiplier : 1.0f;
    // The cast drops the fraction, and the total replaces the last step's instead of adding to it.
    mTrickTotal =
        static_cast<int>(side * (mTrickScore * mTrickMultiplier) * static_cast<float>(PowerUpMultiplier));
}

// Called once as a trick closes, so its own score used the factors from before this decay. A grab
// at 1.0 scores its next trick at 0.85 and the one after at 0.7225. A NONE trick returns early and
// leaves its grabs undecayed too.
void ScoreKeeper::UpdateFrequencies() {
    if (!mJumpRead || mJumpUsed == AirTrickType::NONE) return;  // never reached its first update
    if (float* entry = JumpEntry(mJumpUsed, mToesideTakeoff))
        *entry *= mToesideTakeoff ? pToesideJumpFrequencyMultiplier : pHeelsideJumpFrequencyMultiplier;
    for (std::size_t i = 0; i < mNumGrabsUsed; ++i) {
        if (float* entry = GrabEntry(mGrabsUsed[i])) *entry *= pGrabFrequencyMultiplier;
    }
}

void ScoreKeeper::TrickScoreSuccess() {
    if (!mScoreInProgress) return;
    // Cleared before any event is raised, so a wipeout, collision or reset arriving afterwards
    // finds no open score.
    mScoreInProgress = false;
    UpdateFrequencies();
    TrickScoreEndedSuccess.Raise(mTrickTotal);
    mSessionTotal += mTrickTotal;
}

void ScoreKeeper::TrickScoreFail() {
    if (!mScoreInProgress) return;
    mScoreInProgress = false;
    UpdateFrequencies();
    // Judged on the score before the grab multiplier, side bonus and power-up. A score above the
    // limit also means an update has run, so the total raised below belongs to this trick.
    if (mTrickScore <= cFailWorthReporting)
        TrickScoreCancelled.Raise();
    else
        TrickScoreEndedFail.Raise(mTrickTotal);
}

// Unlike a failure this skips UpdateFrequencies, so an abandoned load or an ended challenge leaves
// the repeat factors as they were.
void ScoreKeeper::CancelNewTrickScore() {
    if (!mScoreInProgress) return;
    mScoreInProgress = false;
    TrickScoreCancelled.Raise();
}
