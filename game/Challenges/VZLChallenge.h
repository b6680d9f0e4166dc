#pragma once
// The challenge base: every challenge kind derives from it. It runs the attempt's states (the start
// page, the 3-2-1-go, the run, the result, a restart), drives the widgets the row asks for through
// the challenge interface, starts and ends the rider's session, awards stars and tells the profile
// about the attempt. A kind adds its course and its judging.
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Types/ChallengeDescriptor.h"
#include "game/Types/ChallengeEvents.h"
#include "game/Types/ChallengeState.h"

namespace eng {
class Collider;
class Transform;
struct Vector3;
}  // namespace eng
class GameControlsManager;
class KiteSurfManager;
class QVAObjectMarker;
class QVAOffscreenMarker;
class ReplayManager;
class TerrainBoundary;
class TerrainManager;
class UIManager_InGame;
class VZLAudioManager;
class VZLChallenge_UI;

class VZLChallenge : public eng::Component {
public:
    // Raised when the player restarts the current challenge; the session coordinator resets the rider.
    // Both events are declared in game/Types, where the coordinator and the trick scorer hear them.
    static inline eng::StaticEvent<>& RestartCurrentChallenge = ChallengeEvents::RestartCurrentChallenge;
    // Raised when a run ends; the trick scorer cancels what it was scoring.
    static inline eng::StaticEvent<>& CurrentChallengeEnded = ChallengeEvents::CurrentChallengeEnded;

    eng::Ref<VZLChallenge_UI> pUIManager;     // the template's challenge interface
    eng::Ref<VZLAudioManager> pAudioManager;  // the session's, from the challenge manager; none: silent
    std::string pObjectMarkerPrefab;          // marker templates, for the kinds that mark a target
    std::string pOffscreenMarkerPrefab;
    std::string pCompZoneBoundaryPrefab;  // riding-area boundary template
    float pTimeBonusPerSecond = 1000.0f;  // points per second of time left, for the kinds

    virtual void Initialise(const ChallengeDescriptor& descriptor, TerrainManager* terrainManager,
                            KiteSurfManager* kiteSurfManager, ReplayManager* replayManager,
                            GameControlsManager* controlsManager, UIManager_InGame* uiManagerInGame);
    virtual void Cleanup();
    // Bound to the OK and Retry buttons of the pages; latched, and only while presses are accepted.
    virtual void OkButtonPressed();
    virtual void RetryButtonPressed();
    // Retry on the result page, or restart in the pause menu.
    virtual void RestartChallenge();
    virtual void PauseChallengeState();
    virtual void UnpauseChallengeState();
    virtual void QuitChallenge();
    virtual void HideUIImmediate();
    virtual void ShowUIImmediate();
    // Bound to the start page's scoring-information button and that page's back button (Entry only).
    void ScoringInfoRequested();
    void ScoringInfoBackRequested();
    // Escape on a page with a way back of its own: the scoring page's back, the result page's OK.
    // False elsewhere, where the pause menu is the way back.
    bool BackKeyPressed();
    // The state machine, once per frame pass.
    virtual void RunChallengeState();

    virtual bool ChallengeInEndState() const { return mChallengeOver; }
    virtual bool LeaveCompletedChallenge() const { return mLeaveCompletedChallenge; }
    virtual bool ChallengeIsRestarting() const { return mState == ChallengeState::Restarting; }
    bool ChallengeEndedInSuccess() const { return mChallengeEndedInSuccess; }
    // The rider's session runs: from Go to the end of the run (recording captures only then).
    virtual bool ChallengeSessionInProgress() const;
    virtual bool ForceNeutralBar() const { return mForceNeutralBar; }
    // The challenge's own riding-area boundary, or none.
    virtual TerrainBoundary* Boundaries() const { return mBoundaries.Get(); }
    const ChallengeDescriptor& Descriptor() const { return mDescriptor; }
    ChallengeState State() const { return mState; }
    float StateTimer() const { return mStateTimer; }
    bool TimeRunOut() const { return mTimeRunOut; }

protected:
    // A challenge destroyed with its scene mid-attempt (a session never cleaned up) stops hearing events.
    void OnDestroy() override;

    void ChangeChallengeState(ChallengeState newState);
    // What OK does on the result page: the game flow then leaves for the menus.
    void LeaveCurrentChallenge() { mLeaveCompletedChallenge = true; }
    // Stars and the profile's record for a passed attempt; true when the score is the new best.
    bool PostChallengeSuccess(int scoreVal, int& starsAwarded, int& additionalStars);
    void PostChallengeFailedScore();
    void PostChallengeFailedTime();
    void InitialiseOffscreenMarker(eng::Transform* target, eng::Transform* origin);
    void InitialiseObjectMarker(eng::Transform* objectToMark, eng::Transform* origin);
    void InitialiseBoundaryAtTransformWithSizeAndSpacing(const eng::Transform& boundaryCentre,
                                                         eng::Vector3 sizeXZ, float innerToMiddle,
                                                         float middleToOuter);

    // The kind's own setup (its course, its widgets), once the base has initialised and entered the
    // start page's state.
    virtual void InitialiseKind(TerrainManager* /*terrainManager*/) {}
    // The kind's points into the lifetime statistics, at the end of an attempt or a quit: by default
    // the run's trick points.
    virtual void PostChallengePoints();
    // The judging of a run that reached its end: a pass awards the stars and shows the success page,
    // a miss shows the failed-score page and is posted as a failed score, or as a failed time where
    // the score is a time. The page shows the kind's points, time bonus and the total judged.
    void JudgeRun(bool passed, int points, int timeBonus, int total, bool scoreIsTime = false);
    // A run the countdown ended: the failed-time page.
    void FailRunOnTime();
    // The countdown of a timed run, in the action camera's layout when that is on.
    void InitialiseRunCountdown();
    // Both markers that lead to the kind's target, shown or hidden.
    void ShowMarkers(bool show);
    // The trick scorer's total for this run.
    virtual int SessionPoints() const;
    virtual void EnterEntry();
    virtual void Entry();
    virtual void ExitEntry();
    virtual void EnterChallengeStart();
    virtual void ChallengeStart();
    virtual void ExitChallengeStart();
    virtual void EnterChallenge();
    virtual void Challenge();
    virtual void ExitChallenge();
    virtual void HandleCharacterCollisionWithTerrain(const eng::Collider& collider);
    virtual void EnterChallengeEnd();
    virtual void ChallengeEnd();
    virtual void ExitChallengeEnd();
    virtual void EnterRestarting();
    virtual void Restarting();
    virtual void ExitRestarting() {}

    // The rider's session ends once per attempt, however the attempt is left (run's end, restart,
    // quit, clean-up), so its statistics are counted once.
    void EndRiderSession();
    bool UsesPowerUp() const { return mDescriptor.powerUpPausesTime || mDescriptor.powerUpPointsMultiplier; }
    void CheckDescriptorValidity() const;

    ChallengeDescriptor mDescriptor;  // the row this run plays, with the best score from the profile
    bool mForceNeutralBar = false;
    KiteSurfManager* mKiteSurfManager = nullptr;
    ReplayManager* mReplayManager = nullptr;
    GameControlsManager* mControlManager = nullptr;
    UIManager_InGame* mUIManager_Ingame = nullptr;
    eng::Ref<QVAOffscreenMarker> mOffscreenMarker;
    eng::Ref<QVAObjectMarker> mObjectMarker;
    bool mChallengeOver = false;  // the attempt has reached ChallengeEnd
    bool mLeaveCompletedChallenge = false;
    bool mChallengeEndedInSuccess = false;
    bool mOkButtonPressed = false;
    bool mRetryButtonPressed = false;
    ChallengeState mState = ChallengeState::None;
    float mStateTimer = 0.0f;  // s in the current state
    bool mTimeRunOut = false;  // the attempt ended by the countdown
    eng::Ref<TerrainBoundary> mBoundaries;
    bool mFinishLineEndsChallenge = false;
    bool mChallengeIsRestarting = false;  // cleared at initialisation; not otherwise used
    bool mAllowTextBoxButtonPresses = false;
    bool mRiderSessionEnded = false;  // this attempt has ended the rider's session

private:
    // The result page the judging showed, hidden when the result is left.
    enum class ResultPage { None, Success, FailedScore, FailedTime };

    ResultPage mResultPage = ResultPage::None;

    void Handle321GoGoGo();
    void Handle321GoEnd();
    void HandleChallengeTimeIsUp();
    void HandleCollision(const eng::Collider& collider) { HandleCharacterCollisionWithTerrain(collider); }
    void RunEnter(ChallengeState state);
    void RunExit(ChallengeState state);
    void Unsubscribe();
};
