/*
 * Asks for tricks one after another, each against its own countdown, and scores the seconds left
 * when one is landed. EnterChallenge only arms the first request; Challenge then shows it, starts
 * its clock and gathers the requirements met in the air. A successful landing reaches
 * HandleJumpSuccess, which either scores and moves mTrickRequestIdx on or starts the same request
 * afresh. The run ends after the last request or when a countdown runs out, and the total is
 * judged in both cases.
 */
#include "game/Challenges/Challenge_OnDemand.h"

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "game/Challenges/VZLChallenge_UI.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/QVA/QVACountdownTimer.h"
#include "game/Shared/Pallix.h"
#include "game/Types/AirTrickDescriptor.h"
#include "game/Types/CommonChallengeMode.h"
#include "game/Types/JumpData.h"

void Challenge_OnDemand::InitialiseKind(TerrainManager* /*terrainManager*/) {
    if (VZLChallenge_UI* ui = pUIManager.Get())
        ui->InitialiseTrickRequester(static_cast<int>(mDescriptor.TricksRequired().size()));
    // Scores come from the countdown's seconds and its end finishes the run, so this kind depends
    // on it; set-up still goes on after the message.
    if (!mDescriptor.useCountdownTimer) eng::log::Error("challenge", "We MUST use the countdown timer!");
}

void Challenge_OnDemand::EnterEntry() {
    VZLChallenge::EnterEntry();
    // Entering again starts from the first request with no score. The clock is stopped too, and
    // runs again only from StartNextTrickRequest.
    mRequestNextTrickTime = 0.0f;
    mTrickRequestIdx = 0;
    if (VZLChallenge_UI* ui = pUIManager.Get()) {
        ui->ClearCountdownTimerDisplay();
        ui->StopCountdownTimer();
    }
    mAwaitingTrickFulfillment = false;
    mFirstRequestWaiting = false;
    mTotalScore = 0;
}

void Challenge_OnDemand::EnterChallenge() {
    VZLChallenge::EnterChallenge();
    // Heard only between entering and leaving the challenge state, so a landing before the start
    // scores nothing.
    CharacterManager::AirTimeEndedInSuccess.Add(this, &Challenge_OnDemand::HandleJumpSuccess);
    QVACountdownTimer::CountdownEnded.Add(this, &Challenge_OnDemand::HandleTrickCountdownEnded);
    // Upright the request slides in where the Go box still fades out.
    mFirstRequestWaiting = true;
}

void Challenge_OnDemand::ExitChallenge() {
    VZLChallenge::ExitChallenge();
    CharacterManager::AirTimeEndedInSuccess.Remove(this, &Challenge_OnDemand::HandleJumpSuccess);
    QVACountdownTimer::CountdownEnded.Remove(this, &Challenge_OnDemand::HandleTrickCountdownEnded);
}

// Without a manager the rider reads as None, with no jump and no grab, so no requirement can be
// met.
ActionState Challenge_OnDemand::RiderActionState() const {
    return mKiteSurfManager ? mKiteSurfManager->CurrentActionState() : ActionState::None;
}

const JumpData* Challenge_OnDemand::RiderJump() const {
    return mKiteSurfManager ? mKiteSurfManager->GetJumpData() : nullptr;
}

bool Challenge_OnDemand::RiderGrabbingBoard() const {
    return mKiteSurfManager && mKiteSurfManager->RiderIsGrabbingBoard();
}

void Challenge_OnDemand::OnDestroy() {
    VZLChallenge::OnDestroy();
    // Repeated from ExitChallenge because the object can be destroyed in mid-run, and these events
    // belong to their classes and would outlive it.
    CharacterManager::AirTimeEndedInSuccess.Remove(this, &Challenge_OnDemand::HandleJumpSuccess);
    QVACountdownTimer::CountdownEnded.Remove(this, &Challenge_OnDemand::HandleTrickCountdownEnded);
}

void Challenge_OnDemand::ClearRequirements() {
    mMetHeightRequirement = mMetJumpRequirement = mMetGrabRequirement = mMetBoardsideRequirement = false;
}

// Shows the request without starting its clock. Clearing mAwaitingTrickFulfillment is what lets
// Challenge call StartNextTrickRequest once the panel is there.
void Challenge_OnDemand::PrepareNextTrickRequest() {
    ClearRequirements();
    const std::vector<ChallengeTrickRequirement>& requests = mDescriptor.TricksRequired();
    if (VZLChallenge_UI* ui = pUIManager.Get()) {
        ui->ClearCountdownTimerDisplay();
        if (mTrickRequestIdx >= 0 && static_cast<size_t>(mTrickRequestIdx) < requests.size()) {
            const ChallengeTrickRequirement& r = requests[static_cast<size_t>(mTrickRequestIdx)];
            ui->SetTrickRequest(mTrickRequestIdx, r.jumpType, r.grabType, r.minHeight, r.fromToeside);
        }
        ui->ShowTrickRequester(true);
    }
    mAwaitingTrickFulfillment = false;
}

void Challenge_OnDemand::StartNextTrickRequest() {
    const std::vector<ChallengeTrickRequirement>& requests = mDescriptor.TricksRequired();
    // Outside the list no clock starts and mAwaitingTrickFulfillment stays false.
    if (mTrickRequestIdx < 0 || static_cast<size_t>(mTrickRequestIdx) >= requests.size()) return;
    if (VZLChallenge_UI* ui = pUIManager.Get()) {
        ui->SetCountdownTimer(requests[static_cast<size_t>(mTrickRequestIdx)].timeLimit);
        ui->StartCountdownTimer();
    }
    mAwaitingTrickFulfillment = true;
}

void Challenge_OnDemand::Challenge() {
    VZLChallenge::Challenge();
    if (mState != ChallengeState::Challenge) return;  // the base's work may have ended the run
    VZLChallenge_UI* ui = pUIManager.Get();
    if (mFirstRequestWaiting) {
        if (ui && ui->CountdownBoxShowing()) return;
        mFirstRequestWaiting = false;
        PrepareNextTrickRequest();
    }
    const ActionState action = RiderActionState();
    if (mAwaitingTrickFulfillment) {
        // In the pause after a met request mAwaitingTrickFulfillment is still true from that
        // request, so the wait is handled inside this branch, and its return keeps jumps from
        // being checked meanwhile.
        if (mRequestNextTrickTime > 0.0f) {
            mRequestNextTrickTime -= eng::Time::DeltaTime();
            if (mRequestNextTrickTime < 0.0f) {
                mRequestNextTrickTime = 0.0f;
                PrepareNextTrickRequest();
            }
            return;
        }
        if (action == ActionState::Pop || action == ActionState::Jump) {
            UpdateTrickFulfillment();
        } else if (action == ActionState::Wipeout || action == ActionState::CrashIntoTerrain ||
                   action == ActionState::ResetCharacterPosition || action == ActionState::ResetAfterFall) {
            // A fall, a crash or a reset in flight starts the request afresh: nothing carries into the next
            // jump.
            ClearRequirements();
        }
    }
    // The clock waits until the requester reports that it is showing, so the rider does not pay
    // for that wait out of the time limit. Without an interface there is nothing to wait for.
    if (!mAwaitingTrickFulfillment && (!ui || ui->TrickRequesterShowing())) StartNextTrickRequest();
}

// Runs on each pass in the air and only ever sets flags, so requirements may be met at different
// moments of one jump: a grab held early still counts when the height is passed later. The flags
// are cleared on landing, on a fall or reset, and with a new request.
void Challenge_OnDemand::UpdateTrickFulfillment() {
    if (AllRequirementsMet()) return;
    const std::vector<ChallengeTrickRequirement>& requests = mDescriptor.TricksRequired();
    const JumpData* jump = RiderJump();
    if (!jump || mTrickRequestIdx < 0 || static_cast<size_t>(mTrickRequestIdx) >= requests.size()) return;
    const ChallengeTrickRequirement& r = requests[static_cast<size_t>(mTrickRequestIdx)];
    // A request for no grab is met at once; any other needs the right grab held in the Jump state,
    // as one during Pop does not count.
    if (r.grabType == BoardGrabType::NONE || (RiderActionState() == ActionState::Jump &&
                                              RiderGrabbingBoard() && jump->CurrentGrab() == r.grabType))
        mMetGrabRequirement = true;
    if (jump->ToesideTakeoff() == r.fromToeside) mMetBoardsideRequirement = true;
    if (jump->TrickDescription() && jump->TrickDescription()->TrickType() == r.jumpType)
        mMetJumpRequirement = true;
    // Strictly above: a jump of exactly 5 does not meet a minimum of 5.
    if (jump->MaxHeight() > r.minHeight) mMetHeightRequirement = true;
}

void Challenge_OnDemand::HandleJumpSuccess(float /*maxHeight*/, float /*airTime*/) {
    if (!AllRequirementsMet()) {
        ClearRequirements();  // a landing that misses the request starts it afresh
        return;
    }
    // Cleared at once, so a landing in the pause before the next request counts nothing.
    ClearRequirements();
    // The index is also the number of requests met, which the profile and the result page use
    // later.
    ++mTrickRequestIdx;
    VZLChallenge_UI* ui = pUIManager.Get();
    // Read before the timer display is cleared further down. The fraction of the product is
    // dropped: 7.25 seconds at a rate of 10 score 72.
    const float secondsLeft = ui ? ui->GetCountdownTime() : 0.0f;
    const int score = static_cast<int>(secondsLeft * pTimeBonusPerSecond);
    mTotalScore += score;
    if (ui) {
        ui->UpdateTimeScoreboardWithScore(score, true);
        ui->PauseTimeScoreboard();
    }
    mRequestNextTrickTime = pTimeBetweenTrickRequests;
    if (ui) {
        ui->ShowTrickRequester(false);
        ui->ClearCountdownTimerDisplay();
    }
    // With three requests the run ends here when the index reaches 3, without waiting out the
    // pause set above.
    if (static_cast<size_t>(mTrickRequestIdx) >= mDescriptor.TricksRequired().size())
        ChangeChallengeState(ChallengeState::ChallengeEnd);
}

// Running out of time is no failure in itself: the requests already met keep their score, and
// EnterChallengeEnd compares that total with the one-star mark.
void Challenge_OnDemand::HandleTrickCountdownEnded() {
    ChangeChallengeState(ChallengeState::ChallengeEnd);
}

void Challenge_OnDemand::PostChallengePoints() {
    if (Pallix* profile = Pallix::instance()) {
        profile->AddChallengeScores(mTotalScore);
        profile->AddOnDemandTricks(mTrickRequestIdx);
    }
}

void Challenge_OnDemand::EnterChallengeEnd() {
    VZLChallenge::EnterChallengeEnd();
    // A run ended by the clock still has its request on screen; after a last landing it has
    // already been sent away.
    if (VZLChallenge_UI* ui = pUIManager.Get()) ui->ShowTrickRequester(false);
    // A pass shows the requests met beside the total.
    const bool passed = mTotalScore >= mDescriptor.oneStarPtsOrSecs;
    // A failed run passes 0 for the requests met but keeps its total.
    JudgeRun(passed, passed ? mTrickRequestIdx : 0, 0, mTotalScore);
}
