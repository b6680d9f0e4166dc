#pragma once
// The session coordinator: runs one riding session of kite, rider and board, handed three passes by
// the game flow, the tutorial host or the challenge host, and shown recorded frames while a replay
// plays. For now the rider is placed at the start and stays there: the kite model, the rider and the
// board effects fill in its passes behind these same operations.
//
// Implementation by topic: KiteSurfManager.cpp (life cycle, passes, replay side, services),
// KiteSurfManager_ActionStates.cpp (the action-state machine, its events and handlers).
#include <string>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Core/SessionStats.h"
#include "game/KiteSurf/ActionState.h"
#include "game/Types/CharacterState.h"
#include "game/Types/KiteData.h"
#include "game/Types/TutorialType.h"
#include "game/UI/InGame/BoundaryWarningType.h"

namespace eng {
class Material;
class Transform;
}  // namespace eng

class AnimData_Replay;
class CharacterData_Replay;
class GameParameters;
class GameControlsData;
class InputData_Replay;
class JumpData;
class KiteData_Replay;
class ReplayData;
class TerrainBoundary;
class TerrainManager;
class UIManager_InGame;

class KiteSurfManager : public eng::Component {
public:
    // --- Session events ---
    static inline eng::Event<> KitesurfManagerReset;       // end of every ResetManagers
    static inline eng::Event<float, bool> LoadingForJump;  // pop score 0..1, within the boundary
    static inline eng::Event<> LoadingForJumpFinished;
    static inline eng::Event<> LoadingForJumpCancelled;
    static inline eng::Event<> JumpLandedInSuccess;
    static inline eng::Event<> JumpLandedInWipeout;
    static inline eng::Event<> ResettingCharacterPosition;
    static inline eng::Event<> CollidingWithTerrain;

    // --- Authored ---
    eng::Ref<UIManager_InGame> pUiManager;      // boundary warning and full-screen fade
    eng::Ref<eng::GameObject> pRider;           // the rider's object (harness point)
    float pResetAfterKiteCollisionTime = 1.5f;  // s before a reset's fade starts

    // --- Session life cycle (game flow) ---
    void Initialise(eng::Vector3 riderStartPosition);
    void InitialiseBoundaries(TerrainBoundary* boundaries);
    void ResetManagers();
    void Cleanup();
    void OnPauseGame();
    void OnResumeGame();
    void ShowKiteAreaWarning(bool show, bool immediate);

    // --- Passes ---
    void FixedUpdateKiteSurfer(float currentGameTime, GameControlsData& controls, TerrainManager* terrain);
    void UpdateKiteSurfer(GameControlsData& controls);
    void LateUpdateKiteSurfer(float currentGameTime);
    void PopulateReplayData(CharacterData_Replay& characterRecord, KiteData_Replay& kiteRecord,
                            AnimData_Replay& animRecord);

    // --- Replay side ---
    void Replay_UpdateKiteSurfer(float replayGameTime, const InputData_Replay& inputRecord,
                                 const KiteData_Replay& kiteRecord,
                                 const CharacterData_Replay& characterRecord,
                                 const AnimData_Replay& animRecord, bool boardEffectsJustSimulated);
    void Replay_PauseUntilCalled() {}
    void Replay_RemoveBoardEffects() {}
    void Replay_SimulateBoardEffectsToTime(float /*timeRequired*/, const ReplayData* /*replayData*/) {}

    // --- Queries ---
    ActionState CurrentActionState() const { return mActionState; }
    ActionState PreviousActionState() const { return mPreviousState; }
    bool ForceNeautralBar() const { return mForceNeutralBar; }
    float GroundSpeed() const { return 0.0f; }  // m/s
    const JumpData* GetJumpData() const { return nullptr; }
    // The kite's record, refreshed at every call; always the same object.
    KiteData& GetKiteData();
    eng::Transform& RiderTransform();
    eng::Vector3 RiderDirection() const { return eng::Vector3::Zero(); }  // m/s
    bool RiderIsInWater() const { return false; }
    bool RiderIsGrabbingBoard() const { return false; }
    ::CharacterState CharacterState() const { return mCharacterState; }
    bool ShowingKiteAreaWarning() const { return mShowingKiteAreaWarning; }
    eng::Material* SharedKiteSurferMaterial() const { return nullptr; }
    const SessionStats& GetSessionStats() const { return mSessionStats; }
    bool KiteSessionRunning() const { return mSessionStats.SessionRunning(); }
    std::string GetBarModelPathForKite(int kiteID) const;
    std::string GetBarTexturePathForKite(int kiteID) const;
    TerrainBoundary* Boundaries() const { return mBoundaries.Get(); }
    // The settings' kite, colour, board, rider and harness ids each index their equipment list.
    bool EquipmentIdsValid(const GameParameters& settings) const;
    BoundaryWarningType WarningType() const { return mBoundaryWarningType; }

    // --- Commands ---
    void KiteSessionStarted();
    // Ends the statistics session and, in free riding and challenges, stores it in the profile.
    void KiteSessionEnded();
    void ShowKiteAreaWarningForOSD(bool show) { mHidingAreaWarningForOSD = !show; }
    void ForceShowKiteAreaWarningTutorial(bool show, bool immediate) { ShowKiteAreaWarning(show, immediate); }
    void SetTutorialCharacterResetPosition(eng::Vector3 resetPosition) {
        mCharacterResetPosition = resetPosition;
    }
    void ForceTutorialCharacterReset() { ChangeActionState(ActionState::ResetCharacterPosition); }
    void OnFlyInStarted();

    // --- Fields lessons and challenges use directly ---
    bool mHidingAreaWarningForOSD = false;  // the warning is suppressed
    ActionState mActionState = ActionState::None;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // KiteSurfManager_ActionStates.cpp
    void ChangeActionState(ActionState newState);
    void RunActionState();
    void EnterState(ActionState state);
    void ExitState(ActionState state);
    void ResetCharacterPositionComplete();
    void HandleChallengeRestart();
    void HandleTutorialRestart(TutorialType tutorial);
    void UpdateTerrainBoundaryInfringement();

    void SetSessionFlags();

    ActionState mPreviousState = ActionState::None;
    float mStateTimer = 0.0f;  // s of physics time in the current action state
    eng::Vector3 mCharacterResetPosition;
    eng::Vector3 mChallengeModeResetPosition;
    eng::Vector3 mTutorialResetPosition;
    bool mForceNeutralBar = false;
    bool mBoardCanSwitchToeside = false;
    bool mCharacterStanding = false;
    bool mCharacterBodyDragging = false;
    bool mCollideWithTerrain = true;
    bool mResetWhenHitBuoy = false;
    bool mChallengeMode = false;
    bool mResetImmediately = false;
    bool mPauseUpdatesForReset = false;
    bool mOutsideKiteArea = false;
    bool mShowingKiteAreaWarning = false;
    bool mShowingKiteAreaWarningBeforePause = false;
    eng::Ref<TerrainBoundary> mBoundaries;
    BoundaryWarningType mBoundaryWarningType = BoundaryWarningType::Standard;
    ::CharacterState mCharacterState = ::CharacterState::None;  // the rider's state, once there is a rider
    SessionStats mSessionStats;                                 // held here until the rider keeps its own
    KiteData mKiteData;                                         // the one kite record handed out
    eng::Vector3 mKiteOffset{0.0f, 12.0f, 16.0f};  // metres from the rider to the kite at rest, downwind
};
