/*
 * Runs one challenge as a state machine: start page, 3-2-1 count, run, result page, and a restart
 * that leads back to the start page. RunChallengeState steps the current state, while
 * ChangeChallengeState runs the exit hook of the old state and the enter hook of the new one.
 * Buttons only set flags that a later step acts on; the count, the clock and terrain collisions
 * arrive as static events, subscribed just for the states that need them. The descriptor's use
 * flags decide which clocks and boards take part. Initialise has to come first, and Cleanup leaves
 * the current state through its exit hook before it drops the managers.
 */
#include "game/Challenges/VZLChallenge.h"

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/Audio/VZLAudioManager.h"
#include "game/Challenges/ChallengeTopBand.h"
#include "game/Challenges/VZLChallenge_UI.h"
#include "game/Controls/GameControlsManager.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/KiteSurf/ScoreKeeper.h"
#include "game/QVA/QVA321Go.h"
#include "game/QVA/QVACountdownTimer.h"
#include "game/QVA/QVAObjectMarker.h"
#include "game/QVA/QVAOffscreenMarker.h"
#include "game/Replay/ReplayManager.h"
#include "game/Shared/Pallix.h"
#include "game/Terrain/TerrainBoundary.h"
#include "game/Types/CommonChallengeMode.h"
#include "game/UI/InGame/UIManager_InGame.h"

namespace {
constexpr float c321GoSeconds = 4.0f;     // s set at every entry: 4, 3, 2, 1, then Go 3 s after the start
constexpr float c321GoStartDelay = 0.5f;  // s into ChallengeStart before the count starts
}  // namespace

// ---------------------------------------------------------------- life cycle

void VZLChallenge::Initialise(const ChallengeDescriptor& descriptor, TerrainManager* terrainManager,
                              KiteSurfManager* kiteSurfManager, ReplayManager* replayManager,
                              GameControlsManager* controlsManager, UIManager_InGame* uiManagerInGame) {
    // A copy is kept because the best score and stars in it are filled in here and raised again
    // after a successful run.
    mDescriptor = descriptor;
    mKiteSurfManager = kiteSurfManager;
    mReplayManager = replayManager;
    mControlManager = controlsManager;
    mUIManager_Ingame = uiManagerInGame;
    mChallengeIsRestarting = mRetryButtonPressed = mChallengeOver = false;
    mLeaveCompletedChallenge = mChallengeEndedInSuccess = mOkButtonPressed = false;

    // The profile's score is read only for a challenge the player has already completed. With
    // challenge 3 as the last completed, challenge 4 starts with a best of 0 points and 0 stars;
    // without a profile that holds for any challenge.
    const Pallix* profile = Pallix::instance();
    if (!profile ||
        static_cast<int>(profile->LastChallengeCompleted()) < static_cast<int>(mDescriptor.challengeID)) {
        mDescriptor.bestScore = 0;
        mDescriptor.bestScoreStars = 0;
    } else {
        mDescriptor.bestScore = profile->ChallengeScore(mDescriptor.challengeID);
        mDescriptor.bestScoreStars =
            CommonChallengeMode::StarsForChallengeScore(mDescriptor, mDescriptor.bestScore);
    }
    CheckDescriptorValidity();
    // Entering Entry resets the clocks, boards and flags before InitialiseKind runs, so the kind's
    // own setup comes on top of a reset challenge. The start page itself appears at the first step
    // of Entry.
    ChangeChallengeState(ChallengeState::Entry);
    InitialiseKind(terrainManager);
    // The jump read-out shares the top middle with the clock: it slides in below.
    if (mUIManager_Ingame && pUIManager) mUIManager_Ingame->KeepJumpOSDBelow(pUIManager->TopMiddleTaken());
    if (ChallengeTopBand* band = GetGameObject().GetComponent<ChallengeTopBand>())
        band->SetInGameInterface(mUIManager_Ingame);
}

void VZLChallenge::Cleanup() {
    // Must come before the managers are cleared: the exit hook still uses them, for instance to
    // end the rider's session when the run is cut short.
    ChangeChallengeState(ChallengeState::None);
    if (mUIManager_Ingame) mUIManager_Ingame->KeepJumpOSDBelow(0.0f);
    if (ChallengeTopBand* band = GetGameObject().GetComponent<ChallengeTopBand>())
        band->SetInGameInterface(nullptr);
    mKiteSurfManager = nullptr;
    mReplayManager = nullptr;
    mControlManager = nullptr;
    mUIManager_Ingame = nullptr;
    eng::Scene& scene = GetGameObject().GetScene();
    // The markers are separate objects made by the two marker initialisers, so they are destroyed
    // here and their references reset.
    if (QVAOffscreenMarker* marker = mOffscreenMarker.Get()) scene.DestroyImmediate(&marker->GetGameObject());
    if (QVAObjectMarker* marker = mObjectMarker.Get()) scene.DestroyImmediate(&marker->GetGameObject());
    mOffscreenMarker.Reset();
    mObjectMarker.Reset();
}

// The events are static and outlive this object, so its handlers are taken off whichever state it
// is destroyed in.
void VZLChallenge::OnDestroy() {
    Unsubscribe();
}

void VZLChallenge::Unsubscribe() {
    QVA321Go::CountdownGo.Remove(this, &VZLChallenge::Handle321GoGoGo);
    QVA321Go::CountdownEnded.Remove(this, &VZLChallenge::Handle321GoEnd);
    QVACountdownTimer::CountdownEnded.Remove(this, &VZLChallenge::HandleChallengeTimeIsUp);
    CharacterManager::CharacterCollidedWithTerrain.Remove(this, &VZLChallenge::HandleCollision);
}

// Reports descriptor flags that contradict each other; it only logs, and the challenge goes on
// with the flags as given.
void VZLChallenge::CheckDescriptorValidity() const {
    const ChallengeDescriptor& d = mDescriptor;
    const char* c = "challenge";
    if (d.useStopwatch && d.hasTimeLimit)
        eng::log::Error(c,
                        "Cannot have a challenge that is timed AND has a time limit! - change state machine "
                        "to accomodate");
    if (d.useStopwatch && d.scoreIsPointsNotTime)
        eng::log::Error(
            c,
            "Cannot have a challenge that is timed AND scores points! - change state machine to accomodate");
    // The end of the time limit is heard through the countdown timer's event, so a limit without
    // that timer would not end the run.
    if (d.hasTimeLimit && !d.useCountdownTimer)
        eng::log::Error(c, "Challenge has a time limit but is not using the countdown timer!!");
    if (d.useTimeScoreboard && !d.useCountdownTimer)
        eng::log::Error(c, "Challenge has a timescoreboard but is not using the countdown timer!!");
    if (d.powerUpPausesTime && d.powerUpPointsMultiplier)
        eng::log::Error(c, "Challenge power bar does two things???");
    // The pause acts on the stopwatch alone, and Challenge skips it when no stopwatch is used.
    if (d.powerUpPausesTime && !d.useStopwatch)
        eng::log::Error(c, "Power up pauses time, but no stopwatch being used");
}

// The points banked in the rider's session, or 0 while there is no kite manager or no scorer.
int VZLChallenge::SessionPoints() const {
    const ScoreKeeper* scores = mKiteSurfManager ? mKiteSurfManager->Scores() : nullptr;
    return scores ? scores->SessionTotal() : 0;
}

bool VZLChallenge::ChallengeSessionInProgress() const {
    return mKiteSurfManager && mKiteSurfManager->KiteSessionRunning();
}

// ---------------------------------------------------------------- the state machine

void VZLChallenge::ChangeChallengeState(ChallengeState newState) {
    // Asking for the current state does nothing: its hooks are not run again and its timer goes
    // on.
    if (newState == mState) return;
    // Both hooks run while mState still holds the old state, so code they call that checks mState
    // sees the state being left. The timer starts from 0 once both are done.
    RunExit(mState);
    RunEnter(newState);
    mState = newState;
    mStateTimer = 0.0f;
}

void VZLChallenge::RunEnter(ChallengeState state) {
    switch (state) {
        case ChallengeState::Entry:
            EnterEntry();
            break;
        case ChallengeState::ChallengeStart:
            EnterChallengeStart();
            break;
        case ChallengeState::Challenge:
            EnterChallenge();
            break;
        case ChallengeState::ChallengeEnd:
            EnterChallengeEnd();
            break;
        case ChallengeState::Restarting:
            EnterRestarting();
            break;
        case ChallengeState::None:
            break;
    }
}

void VZLChallenge::RunExit(ChallengeState state) {
    switch (state) {
        case ChallengeState::Entry:
            ExitEntry();
            break;
        case ChallengeState::ChallengeStart:
            ExitChallengeStart();
            break;
        case ChallengeState::Challenge:
            ExitChallenge();
            break;
        case ChallengeState::ChallengeEnd:
            ExitChallengeEnd();
            break;
        case ChallengeState::Restarting:
            ExitRestarting();
            break;
        case ChallengeState::None:
            break;
    }
}

// Called once per frame. The switch works on the state as it was at the start of the step; a state
// entered during the step gets its own first step on the next call.
void VZLChallenge::RunChallengeState() {
    switch (mState) {
        case ChallengeState::Entry:
            Entry();
            break;
        case ChallengeState::ChallengeStart:
            ChallengeStart();
            break;
        case ChallengeState::Challenge:
            Challenge();
            break;
        case ChallengeState::ChallengeEnd:
            ChallengeEnd();
            break;
        case ChallengeState::Restarting:
            Restarting();
            break;
        case ChallengeState::None:
            break;
    }
    // Added after the step, so a state entered during this step begins its first one with a frame
    // already on its timer.
    mStateTimer += eng::Time::DeltaTime();
}

// ---------------------------------------------------------------- buttons

void VZLChallenge::OkButtonPressed() {
    if (mAllowTextBoxButtonPresses) mOkButtonPressed = true;
}

void VZLChallenge::RetryButtonPressed() {
    if (mAllowTextBoxButtonPresses) mRetryButtonPressed = true;
}

// The start page and the scoring page are swapped within one call, because Entry brings the start
// page up whenever it finds neither showing.
void VZLChallenge::ScoringInfoRequested() {
    if (mState != ChallengeState::Entry) return;
    if (VZLAudioManager* audio = pAudioManager.Get()) audio->PlayUIFX(UIFxType::OptionButton);
    if (VZLChallenge_UI* ui = pUIManager.Get()) {
        ui->HideStartPanel();
        ui->ShowScoringInfo(mDescriptor);
    }
}

void VZLChallenge::ScoringInfoBackRequested() {
    if (mState != ChallengeState::Entry) return;
    if (VZLAudioManager* audio = pAudioManager.Get()) audio->PlayUIFX(UIFxType::BackButton);
    if (VZLChallenge_UI* ui = pUIManager.Get()) {
        ui->ShowStartPanel(mDescriptor);
        ui->HideScoringInfo();
    }
}

// Returns true when the key was used here: it closes the scoring page, or counts as OK on a result
// page. On false the caller is free to give the key another meaning.
bool VZLChallenge::BackKeyPressed() {
    const VZLChallenge_UI* ui = pUIManager.Get();
    if (mState == ChallengeState::Entry && ui && ui->ShowingScoreInfo()) {
        ScoringInfoBackRequested();
        return true;
    }
    if (mChallengeOver && mResultPage != ResultPage::None && mAllowTextBoxButtonPresses) {
        OkButtonPressed();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- Entry: the start page

void VZLChallenge::EnterEntry() {
    // Lets EndRiderSession work once more for the coming run.
    mRiderSessionEnded = false;
    if (mKiteSurfManager) mKiteSurfManager->ShowKiteAreaWarningForOSD(true);
    if (VZLChallenge_UI* ui = pUIManager.Get()) {
        // Set again at each entry, so a count that was cut short by a restart begins from the full
        // time.
        ui->Set321Timer(c321GoSeconds);
        if (mDescriptor.useCountdownTimer) ui->SetCountdownTimer(mDescriptor.timeLimit);
        if (mDescriptor.useStopwatch) ui->ResetStopwatch();
        if (mDescriptor.useTrickScoreboard) ui->ResetTrickScoreboard();
        if (mDescriptor.useTimeScoreboard) ui->ResetTimeScoreboard();
        if (UsesPowerUp()) ui->ResetPowerUp();
    }
    if (QVAOffscreenMarker* marker = mOffscreenMarker.Get()) {
        marker->Reset();
        marker->GetGameObject().SetActive(true);
    }
    if (QVAObjectMarker* marker = mObjectMarker.Get()) {
        marker->Reset();
        marker->GetGameObject().SetActive(true);
    }
    mTimeRunOut = mChallengeOver = mChallengeEndedInSuccess = false;
    mAllowTextBoxButtonPresses = true;
}

void VZLChallenge::Entry() {
    // Asked for at each step of Entry, since the end of a run hides this button.
    if (mUIManager_Ingame) mUIManager_Ingame->ShowInGameMenuButtonImmediate();
    VZLChallenge_UI* ui = pUIManager.Get();
    if (!ui) return;
    if (ui->ShowingScoreInfo()) {
        // OK belongs to the start page: a press made over the scoring page is thrown away, so it
        // cannot start the run when the player goes back.
        mOkButtonPressed = false;
    } else if (ui->ShowingStartPanel()) {
        if (mOkButtonPressed) {
            ui->HideStartPanel();
            // Cleared before the change of state. If it stayed set, the result page would take it
            // as its own OK and leave the challenge at once.
            mOkButtonPressed = false;
            ChangeChallengeState(ChallengeState::ChallengeStart);
        }
    } else {
        // Neither page is up, as at the first step after entering. The controls stay disabled from
        // here until the count reaches Go.
        if (mControlManager) mControlManager->DisableGameControls();
        ui->ShowStartPanel(mDescriptor);
    }
}

void VZLChallenge::ExitEntry() {
    // From here until the result, OK and retry presses are ignored.
    mAllowTextBoxButtonPresses = false;
}

// ---------------------------------------------------------------- ChallengeStart: the 3-2-1-go

void VZLChallenge::EnterChallengeStart() {
    if (Pallix* profile = Pallix::instance()) profile->OnChallengeStarted(mDescriptor.challengeID);
    if (VZLChallenge_UI* ui = pUIManager.Get()) {
        if (mDescriptor.useCountdownTimer) ui->ShowCoundownTimer(true);
        if (mDescriptor.useStopwatch) ui->ShowStopwatch(true);
        if (mDescriptor.useTrickScoreboard) ui->ShowTrickScoreboard(true);
        if (mDescriptor.useTimeScoreboard) ui->ShowTimeScoreboard(true);
        if (UsesPowerUp()) ui->ShowPowerUp(true);
    }
    if (mUIManager_Ingame) mUIManager_Ingame->ShowInGamePanels();
    if (mControlManager) mControlManager->ShowGameControls(false);
    // Subscribed only for the length of the count, and removed by ExitChallengeStart however the
    // state is left.
    QVA321Go::CountdownGo.Add(this, &VZLChallenge::Handle321GoGoGo);
    QVA321Go::CountdownEnded.Add(this, &VZLChallenge::Handle321GoEnd);
    // Holds the bar neutral during the count; Go releases it.
    mForceNeutralBar = true;
}

void VZLChallenge::ChallengeStart() {
    // The count starts just after 0.5 s in this state. With Go 3 s later, the rider gets control
    // about 3.5 s after the start page closes.
    if (mStateTimer > c321GoStartDelay) {
        if (VZLChallenge_UI* ui = pUIManager.Get()) ui->Start321Timer();  // ignored while it runs
    }
}

// Go hands over the controls and starts the kite session while the state is still ChallengeStart.
// The run's clocks and the finish line come in with the Challenge state, when the count ends.
void VZLChallenge::Handle321GoGoGo() {
    if (mControlManager) mControlManager->EnableGameControls();
    mForceNeutralBar = false;
    if (mKiteSurfManager) mKiteSurfManager->KiteSessionStarted();
}

void VZLChallenge::Handle321GoEnd() {
    ChangeChallengeState(ChallengeState::Challenge);
}

// When the count ends by itself, this runs inside the raising of CountdownEnded, so a handler is
// removed from an event that is still calling its listeners. The time limit and the finish line
// leave their state in the same way.
void VZLChallenge::ExitChallengeStart() {
    QVA321Go::CountdownGo.Remove(this, &VZLChallenge::Handle321GoGoGo);
    QVA321Go::CountdownEnded.Remove(this, &VZLChallenge::Handle321GoEnd);
}

// ---------------------------------------------------------------- Challenge: the run

void VZLChallenge::EnterChallenge() {
    if (VZLChallenge_UI* ui = pUIManager.Get()) {
        // With a time scoreboard the countdown is not started here, so its start is left to other
        // code.
        if (mDescriptor.useCountdownTimer && !mDescriptor.useTimeScoreboard) ui->StartCountdownTimer();
        if (mDescriptor.useStopwatch) ui->StartStopwatch();
    }
    // Without a time limit the countdown may still run as a read-out, but reaching zero does not
    // end the challenge.
    if (mDescriptor.hasTimeLimit)
        QVACountdownTimer::CountdownEnded.Add(this, &VZLChallenge::HandleChallengeTimeIsUp);
    CharacterManager::CharacterCollidedWithTerrain.Add(this, &VZLChallenge::HandleCollision);
}

void VZLChallenge::Challenge() {
    VZLChallenge_UI* ui = pUIManager.Get();
    if (!ui) return;
    // Passed on at each step, so the board follows the trick while its score is still growing.
    if (mDescriptor.useTrickScoreboard && mKiteSurfManager) {
        if (const ScoreKeeper* scores = mKiteSurfManager->Scores())
            ui->UpdateScoreboardTrickScore(scores->JumpScore(), scores->JumpMultiplier());
    }
    VZLAudioManager* audio = pAudioManager.Get();
    // The power-up is read anew at each step and its effects are applied from that alone, with no
    // memory of the step before. The audio and stopwatch calls below are therefore repeated every
    // frame and not just when the power-up starts or ends.
    const bool powerUp = ui->PowerUpInProgress();
    if (mDescriptor.powerUpPausesTime && mDescriptor.useStopwatch) {
        if (powerUp) {
            if (audio) audio->OnPowerUpStarted();
            ui->StopStopwatch();
        } else {
            if (audio) audio->OnPowerUpFinished();
            ui->StartStopwatch();
        }
    }
    if (mDescriptor.powerUpPointsMultiplier) {
        if (audio) {
            if (powerUp)
                audio->OnPowerUpStarted();
            else
                audio->OnPowerUpFinished();
        }
        // Points count double while the power-up runs and singly again from the first step after
        // it.
        if (mKiteSurfManager) mKiteSurfManager->SetPowerUpMulitplier(powerUp ? 2 : 1);
    }
}

void VZLChallenge::HandleChallengeTimeIsUp() {
    // Set before the change of state, so that whatever runs during the change can tell a run out
    // of time from one that reached the finish.
    mTimeRunOut = true;
    ChangeChallengeState(ChallengeState::ChallengeEnd);
}

void VZLChallenge::HandleCharacterCollisionWithTerrain(const eng::Collider& collider) {
    // Kinds of challenge that do not end at the finish line let the rider cross it freely.
    if (!mFinishLineEndsChallenge) return;
    const eng::GameObject& other = collider.GetGameObject();
    // Touching the line or one of its buoys ends the run. The first touch is enough, as leaving
    // the state removes the collision handler.
    if (other.Tag() == "Tag_TerrainFinishLine" || other.Tag() == "Tag_TerrainFinishLineBuoy")
        ChangeChallengeState(ChallengeState::ChallengeEnd);
}

void VZLChallenge::ExitChallenge() {
    // Challenge is no longer stepped after this, so a power-up still running would otherwise keep
    // its sound.
    if (VZLAudioManager* audio = pAudioManager.Get()) audio->OnPowerUpFinished();
    EndRiderSession();
    if (mDescriptor.hasTimeLimit)
        QVACountdownTimer::CountdownEnded.Remove(this, &VZLChallenge::HandleChallengeTimeIsUp);
    CharacterManager::CharacterCollidedWithTerrain.Remove(this, &VZLChallenge::HandleCollision);
}

// Ends the kite session once per run. Quitting calls this and the later Cleanup may come through
// ExitChallenge to call it again; the flag makes the second call do nothing.
void VZLChallenge::EndRiderSession() {
    if (mRiderSessionEnded) return;
    mRiderSessionEnded = true;
    if (mKiteSurfManager) mKiteSurfManager->KiteSessionEnded();
}

// ---------------------------------------------------------------- ChallengeEnd: the result

void VZLChallenge::EnterChallengeEnd() {
    if (VZLAudioManager* audio = pAudioManager.Get()) audio->OnChallengeFinish();
    // Also keeps QuitChallenge from posting the same points a second time.
    mChallengeOver = true;
    // No page is chosen yet: JudgeRun or FailRunOnTime sets it, and the back key is not taken as
    // OK before that.
    mResultPage = ResultPage::None;
    if (mKiteSurfManager) mKiteSurfManager->ShowKiteAreaWarningForOSD(false);
    if (mUIManager_Ingame) {
        mUIManager_Ingame->HideInGamePanels();
        mUIManager_Ingame->HideInGameMenuButtonImmediate();
    }
    if (mControlManager) mControlManager->HideGameControls();
    if (VZLChallenge_UI* ui = pUIManager.Get()) {
        if (mDescriptor.useCountdownTimer) {
            ui->StopCountdownTimer();
            ui->ShowCoundownTimer(false);
        }
        if (mDescriptor.useStopwatch) {
            ui->StopStopwatch();
            ui->ShowStopwatch(false);
        }
        if (mDescriptor.useTrickScoreboard) ui->ShowTrickScoreboard(false);
        if (mDescriptor.useTimeScoreboard) ui->ShowTimeScoreboard(false);
        if (UsesPowerUp()) {
            ui->PausePowerUp();
            ui->ShowPowerUp(false);
        }
    }
    // Posted before the event, so the profile already has this run's points when listeners hear
    // that the challenge ended. ScoreKeeper drops an unlanded trick on that event, so such a trick
    // adds nothing to the total.
    PostChallengePoints();
    CurrentChallengeEnded.Raise();
    mAllowTextBoxButtonPresses = true;
}

void VZLChallenge::ChallengeEnd() {
    mForceNeutralBar = true;
    if (mOkButtonPressed) {
        // Leaving is handed to the game flow, so the result page is closed by calling the exit
        // hook directly. That hook also shuts off the buttons, and a second OK cannot leave twice.
        LeaveCurrentChallenge();
        mOkButtonPressed = false;
        ExitChallengeEnd();  // the state stays: the game flow leaves for the menus
    } else if (mRetryButtonPressed) {
        // Cleared before restarting, or the next result page would restart by itself.
        mRetryButtonPressed = false;
        RestartChallenge();
    }
}

void VZLChallenge::ExitChallengeEnd() {
    mAllowTextBoxButtonPresses = false;
    VZLChallenge_UI* ui = pUIManager.Get();
    if (!ui) return;
    // Only the page that was shown is hidden; a run that ended without a verdict has none.
    switch (mResultPage) {
        case ResultPage::Success:
            ui->HideSuccessPanel();
            break;
        case ResultPage::FailedScore:
            ui->HideFailedPanel_Score();
            break;
        case ResultPage::FailedTime:
            ui->HideFailedPanel_Time();
            break;
        case ResultPage::None:
            break;
    }
}

// Adds the session's points whether the run passed or failed. A run restarted midway does not come
// through here.
void VZLChallenge::PostChallengePoints() {
    if (Pallix* profile = Pallix::instance()) profile->AddChallengeScores(SessionPoints());
}

// Shows the verdict on a finished run and reports it to the profile. `total` is the value that
// earns stars and may set a record; `points` and `timeBonus` are only passed on to the page.
void VZLChallenge::JudgeRun(bool passed, int points, int timeBonus, int total, bool scoreIsTime) {
    VZLChallenge_UI* ui = pUIManager.Get();
    const SessionStats* stats = mKiteSurfManager ? &mKiteSurfManager->GetSessionStats() : nullptr;
    if (!passed) {
        if (ui) ui->ShowFailedPanel_Score(mDescriptor, stats, points, timeBonus, total);
        mResultPage = ResultPage::FailedScore;
        // Both kinds of failure show the same page; they differ only in what the profile and the
        // later statistics are told.
        if (scoreIsTime)
            PostChallengeFailedTime();
        else
            PostChallengeFailedScore();
        return;
    }
    int stars = 0;
    int additionalStars = 0;
    // Has to run before the page is shown, because it works out the stars and the record that the
    // page displays.
    const bool newRecord = PostChallengeSuccess(total, stars, additionalStars);
    if (ui)
        ui->ShowSuccessPanel(mDescriptor, stats, points, timeBonus, total, newRecord, stars, additionalStars);
    mResultPage = ResultPage::Success;
    mChallengeEndedInSuccess = true;
}

// The verdict for a run that ran out of time: there is no total to judge, so the page gets only
// the statistics.
void VZLChallenge::FailRunOnTime() {
    VZLChallenge_UI* ui = pUIManager.Get();
    const SessionStats* stats = mKiteSurfManager ? &mKiteSurfManager->GetSessionStats() : nullptr;
    if (ui) ui->ShowFailedPanel_Time(mDescriptor, stats);
    mResultPage = ResultPage::FailedTime;
    PostChallengeFailedTime();
}

void VZLChallenge::InitialiseRunCountdown() {
    if (VZLChallenge_UI* ui = pUIManager.Get()) {
        const Pallix* profile = Pallix::instance();
        // Without a profile the action camera counts as off.
        ui->InitialiseCountdownTimer(profile && profile->ActionCameraOn());
    }
}

void VZLChallenge::ShowMarkers(bool show) {
    if (QVAOffscreenMarker* marker = mOffscreenMarker.Get()) marker->ShowMarker(show);
    if (QVAObjectMarker* marker = mObjectMarker.Get()) marker->ShowMarker(show);
}

// Works out the stars for the score, how many of them are new, and whether the score is a record.
bool VZLChallenge::PostChallengeSuccess(int scoreVal, int& starsAwarded, int& additionalStars) {
    if (VZLAudioManager* audio = pAudioManager.Get()) audio->OnChallengeSuccess();
    starsAwarded = CommonChallengeMode::StarsForChallengeScore(mDescriptor, scoreVal);
    additionalStars = 0;
    // Only stars above the best so far are new: a best of 1 and a run worth 3 give 2 more, while a
    // run worth 2 after a best of 3 gives none. Raising the best here keeps a retry from earning
    // the same stars again.
    if (mDescriptor.bestScoreStars < starsAwarded) {
        additionalStars = starsAwarded - mDescriptor.bestScoreStars;
        mDescriptor.bestScoreStars = starsAwarded;
    }
    Pallix* profile = Pallix::instance();
    // The profile decides what a record is; without one there is never a new record and the best
    // score stays.
    const bool newRecord = profile && profile->OnChallengeSuccess(mDescriptor, scoreVal, additionalStars);
    if (newRecord) mDescriptor.bestScore = scoreVal;
    return newRecord;
}

void VZLChallenge::PostChallengeFailedScore() {
    if (Pallix* profile = Pallix::instance()) profile->OnChallengeFail_Score(mDescriptor.challengeID);
}

void VZLChallenge::PostChallengeFailedTime() {
    if (Pallix* profile = Pallix::instance()) profile->OnChallengeFail_Time(mDescriptor.challengeID);
}

// ---------------------------------------------------------------- Restarting

void VZLChallenge::RestartChallenge() {
    if (VZLAudioManager* audio = pAudioManager.Get()) audio->OnRestart();
    if (VZLChallenge_UI* ui = pUIManager.Get()) {
        // A count left running would carry on into the next start, where Start321Timer is ignored
        // while it runs.
        ui->Stop321Timer();
        if (!mDescriptor.TricksRequired().empty()) ui->ShowTrickRequester(false);
        if (mDescriptor.useTrickScoreboard) {
            ui->CancelScoreboardCurrentTrickScore();
            ui->ShowTrickScoreboard(false);
        }
        if (mDescriptor.useTimeScoreboard) ui->ShowTimeScoreboard(false);
        if (mDescriptor.useCountdownTimer) ui->ShowCoundownTimer(false);
        if (mDescriptor.useStopwatch) ui->ShowStopwatch(false);
        if (UsesPowerUp()) ui->ShowPowerUp(false);
    }
    if (mUIManager_Ingame) mUIManager_Ingame->HideInGamePanels();
    if (mControlManager) mControlManager->HideGameControls();
    // Listeners hear of the restart and the recorder is set up anew while the old state is still
    // active; its exit hook runs only with the change below.
    RestartCurrentChallenge.Raise();
    if (mReplayManager) mReplayManager->InitialiseForRecording();
    ChangeChallengeState(ChallengeState::Restarting);
}

void VZLChallenge::EnterRestarting() {
    if (Pallix* profile = Pallix::instance()) profile->OnChallengeRestarted(mDescriptor.challengeID);
}

void VZLChallenge::Restarting() {
    // The rider may need several frames to get back to the default action, so the start page waits
    // for that. Without a kite manager the state stays here.
    if (mKiteSurfManager && mKiteSurfManager->CurrentActionState() == ActionState::Default)
        ChangeChallengeState(ChallengeState::Entry);
}

// ---------------------------------------------------------------- pause, quit, replay

void VZLChallenge::PauseChallengeState() {
    // The markers are switched off before the interface is checked, so they vanish in a pause even
    // when there is no interface.
    if (QVAOffscreenMarker* marker = mOffscreenMarker.Get()) marker->GetGameObject().SetActive(false);
    if (QVAObjectMarker* marker = mObjectMarker.Get()) marker->GetGameObject().SetActive(false);
    VZLChallenge_UI* ui = pUIManager.Get();
    if (!ui) return;
    ui->OnGamePaused();
    ui->Pause321Timer();
    if (mDescriptor.useCountdownTimer) ui->PauseCountdownTimer();
    if (mDescriptor.useStopwatch) ui->PauseStopwatch();
    if (UsesPowerUp()) ui->PausePowerUp();
}

void VZLChallenge::UnpauseChallengeState() {
    VZLChallenge_UI* ui = pUIManager.Get();
    if (ui) ui->OnGameResumed();
    // After a restart from the pause menu there is nothing to resume: Entry will reset the clocks
    // and switch the markers on again.
    if (mState == ChallengeState::Restarting) return;
    if (QVAOffscreenMarker* marker = mOffscreenMarker.Get()) marker->GetGameObject().SetActive(true);
    if (QVAObjectMarker* marker = mObjectMarker.Get()) marker->GetGameObject().SetActive(true);
    if (!ui) return;
    ui->Unpause321Timer();
    if (mDescriptor.useCountdownTimer) ui->UnpauseCountdownTimer();
    if (mDescriptor.useStopwatch) ui->UnpauseStopwatch();
    if (UsesPowerUp()) ui->UnpausePowerUp();
}

void VZLChallenge::QuitChallenge() {
    // A finished run has already posted its points and closed its session, so leaving from the
    // result page does not count as quitting.
    if (mChallengeOver) return;
    // The session is closed before its points are read below. The state is not changed here; that
    // is left to Cleanup.
    EndRiderSession();
    if (Pallix* profile = Pallix::instance()) profile->OnChallengeQuit(mDescriptor.challengeID);
    PostChallengePoints();
}

void VZLChallenge::HideUIImmediate() {
    if (VZLChallenge_UI* ui = pUIManager.Get()) ui->HideUIImmediate();
}

void VZLChallenge::ShowUIImmediate() {
    if (VZLChallenge_UI* ui = pUIManager.Get()) ui->ShowUIImmediate();
}

// ---------------------------------------------------------------- markers and the boundary

void VZLChallenge::InitialiseOffscreenMarker(eng::Transform* target, eng::Transform* origin) {
    eng::GameObject* obj =
        eng::Templates::Instantiate(GetGameObject().GetScene(), pOffscreenMarkerPrefab, &GetTransform());
    QVAOffscreenMarker* marker = obj ? obj->GetComponent<QVAOffscreenMarker>() : nullptr;
    if (!marker) {
        eng::log::Error("challenge", "Off-screen marker template has no marker");
        return;
    }
    mOffscreenMarker = marker;
    marker->SetTarget(target);
    marker->SetOrigin(origin);
}

void VZLChallenge::InitialiseObjectMarker(eng::Transform* objectToMark, eng::Transform* origin) {
    eng::GameObject* obj =
        eng::Templates::Instantiate(GetGameObject().GetScene(), pObjectMarkerPrefab, &GetTransform());
    QVAObjectMarker* marker = obj ? obj->GetComponent<QVAObjectMarker>() : nullptr;
    if (!marker) {
        eng::log::Error("challenge", "Object marker template has no marker");
        return;
    }
    // Kept so that pausing, resetting and Cleanup can reach the marker later.
    mObjectMarker = marker;
    marker->Initialise(objectToMark, origin);
}

// Makes the boundary from its template under this challenge and has it lay itself out around the
// given centre. Without a boundary component nothing is laid out and mBoundaries keeps its old
// value.
void VZLChallenge::InitialiseBoundaryAtTransformWithSizeAndSpacing(const eng::Transform& boundaryCentre,
                                                                   eng::Vector3 sizeXZ, float innerToMiddle,
                                                                   float middleToOuter) {
    eng::GameObject* obj =
        eng::Templates::Instantiate(GetGameObject().GetScene(), pCompZoneBoundaryPrefab, &GetTransform());
    TerrainBoundary* boundary = obj ? obj->GetComponent<TerrainBoundary>() : nullptr;
    if (!boundary) {
        eng::log::Error("challenge", "Boundary template has no boundary");
        return;
    }
    mBoundaries = boundary;
    boundary->InitialiseAtTransformWithSizeAndSpacing(boundaryCentre, sizeXZ, innerToMiddle, middleToOuter);
}
