#pragma once
// The session coordinator: runs one riding session of kite, rider and board, handed three passes by
// the game flow, the tutorial host or the challenge host, and shown recorded frames while a replay
// plays. It owns the action-state machine and raises the eight session events.
//
// Implementation by topic: KiteSurfManager.cpp (life cycle, passes, replay side, services),
// KiteSurfManager_ActionStates.cpp (the action-state machine, its events, handlers and contacts).
#include <array>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/KiteSurf/Character/RidingConditions.h"
#include "game/Types/ActionState.h"
#include "game/Types/AirTrickType.h"
#include "game/Types/BoardGrabType.h"
#include "game/Types/BoundaryWarningType.h"
#include "game/Types/CharacterState.h"
#include "game/Types/GameEnums.h"
#include "game/Types/JumpLoadEvents.h"
#include "game/Types/TutorialType.h"

namespace eng {
class Collider;
class Material;
class Texture;
class Transform;
}  // namespace eng

class AnimData_Replay;
class BoardEffectsManager;
class CharacterData_Replay;
class CharacterManager;
class GameControlsData;
class GameParameters;
class InputData_Replay;
class JumpData;
class KiteData;
class KiteData_Replay;
class KiteManager;
class QVAOffscreenMarker3D;
class ReplayData;
class ScoreKeeper;
class SessionStats;
class TerrainBoundary;
class TerrainManager;
class UIManager_InGame;
class VZLAudioManager;

class KiteSurfManager : public eng::Component {
public:
    // --- Session events ---
    static inline eng::StaticEvent<> KitesurfManagerReset;  // end of every ResetManagers
    // The three loading events are declared in game/Types, where the in-game interface hears them.
    static inline eng::StaticEvent<float, bool>& LoadingForJump =
        JumpLoadEvents::LoadingForJump;  // pop score 0..1, within the boundary
    static inline eng::StaticEvent<>& LoadingForJumpFinished = JumpLoadEvents::LoadingForJumpFinished;
    static inline eng::StaticEvent<>& LoadingForJumpCancelled = JumpLoadEvents::LoadingForJumpCancelled;
    static inline eng::StaticEvent<> JumpLandedInSuccess;
    static inline eng::StaticEvent<> JumpLandedInWipeout;
    static inline eng::StaticEvent<> ResettingCharacterPosition;
    static inline eng::StaticEvent<> CollidingWithTerrain;

    // --- Authored ---
    eng::Ref<UIManager_InGame> pUiManager;               // boundary warning and full-screen fade
    eng::Ref<KiteManager> pKiteManager;                  // the kite model
    eng::Ref<CharacterManager> pCharacterManager;        // the rider
    eng::Ref<VZLAudioManager> pAudioManager;             // the main scene's build gives it; none: silent
    eng::Ref<BoardEffectsManager> pBoardEffectsManager;  // board spray
    std::string pKiteAreaMarkerPrefab;                   // template of the riding-area marker
    float pResetAfterKiteCollisionTime = 1.5f;           // s before a reset's fade starts

    // --- Session life cycle (game flow) ---
    // Reads the session settings, the unlocks and the riding conditions from the profile.
    void Initialise(eng::Vector3 riderStartPosition);
    // The same with them given: rides without a profile (the ride rig, tests).
    void Initialise(eng::Vector3 riderStartPosition, const GameParameters& settings, bool toesideUnlocked,
                    const RidingConditions& conditions);
    void InitialiseBoundaries(TerrainBoundary* boundaries);
    void ResetManagers();
    void Cleanup();
    void OnPauseGame();
    void OnResumeGame();
    void ShowKiteAreaWarning(bool show, bool immediate);

    // --- Passes ---
    void FixedUpdateKiteSurfer(float currentGameTime, const GameControlsData& controls,
                               TerrainManager* terrain);
    void UpdateKiteSurfer(const GameControlsData& controls);
    void LateUpdateKiteSurfer(float currentGameTime);
    void PopulateReplayData(CharacterData_Replay& characterRecord, KiteData_Replay& kiteRecord,
                            AnimData_Replay& animRecord);

    // --- Replay side ---
    void Replay_UpdateKiteSurfer(float replayGameTime, const InputData_Replay& inputRecord,
                                 const KiteData_Replay& kiteRecord,
                                 const CharacterData_Replay& characterRecord,
                                 const AnimData_Replay& animRecord, bool boardEffectsJustSimulated);
    void Replay_PauseUntilCalled();
    void Replay_RemoveBoardEffects();
    void Replay_SimulateBoardEffectsToTime(float timeRequired, const ReplayData* replayData);
    // The live ride takes over from the frame last shown: rider and kite start afresh where it left
    // them, in the session's start mode, the kite in its shown pose.
    void Replay_HandOverToPlayer();

    // --- Queries ---
    ActionState CurrentActionState() const { return mActionState; }
    ActionState PreviousActionState() const { return mPreviousState; }
    float StateTimer() const { return mStateTimer; }
    // The rider's part of the bar's hold (down, crashed or being put back); the ride's pass decides.
    bool RiderHoldsBarNeutral() const { return mForceNeutralBar; }
    float GroundSpeed() const;  // m/s
    const JumpData* GetJumpData() const;
    // The kite's record, refreshed at every call; always the same object.
    KiteData& GetKiteData();
    eng::Transform& RiderTransform();
    eng::Vector3 RiderDirection() const;  // m/s
    bool RiderIsInWater() const;
    bool RiderIsGrabbingBoard() const;
    ::CharacterState CharacterState() const;
    bool ShowingKiteAreaWarning() const { return mShowingKiteAreaWarning; }
    bool OutsideKiteArea() const { return mOutsideKiteArea; }
    eng::Material* SharedKiteSurferMaterial() const { return mKiteSurferMat.get(); }
    // The atlas of kite, bar, board, rider and harness textures in one material, given to them all.
    std::shared_ptr<eng::Material> CreateSharedKiteSurferMaterial(const GameParameters& settings);
    // Copies `tex` into `baseTex` with its first pixel at (x, y); what falls outside is dropped.
    static void PasteTextureIntoBase(eng::Texture& baseTex, int x, int y, const eng::Texture& tex);
    ScoreKeeper* Scores() const { return mScoreKeeper.Get(); }
    const SessionStats& GetSessionStats() const;
    bool KiteSessionRunning() const;
    std::string GetBarModelPathForKite(int kiteID) const;
    std::string GetBarTexturePathForKite(int kiteID) const;
    TerrainBoundary* Boundaries() const { return mBoundaries.Get(); }
    QVAOffscreenMarker3D* KiteAreaMarker() const { return mKiteAreaMarker.Get(); }
    eng::Vector3 CharacterResetPosition() const { return mCharacterResetPosition; }
    // The settings' kite id indexes the kite list.
    bool EquipmentIdsValid(const GameParameters& settings) const;
    // A saved header's colour, board, rider and harness ids: each outside its list is logged and
    // becomes 0.
    void BringEquipmentIdsInRange(GameParameters& settings) const;
    BoundaryWarningType WarningType() const { return mBoundaryWarningType; }

    // --- Commands ---
    void KiteSessionStarted();
    // Ends the statistics session and, in free riding and challenges, stores it in the profile.
    void KiteSessionEnded();
    void SetPowerUpMulitplier(int powerUpMulitplier);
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
    eng::Ref<ScoreKeeper> mScoreKeeper;  // on the coordinator's own object

    // --- Contact tags (KiteSurfManager_ActionStates.cpp) ---
    static bool CollisionWithTerrainBoundary(const std::string& tag);
    static bool CollisionWithCompetitionZone(const std::string& tag);
    static bool CollisionWithTimeTrialGate(const std::string& tag);
    static bool CollisionWithTutorialCollider(const std::string& tag);
    bool CollisionHandledElsewhere(const std::string& tag) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // KiteSurfManager_ActionStates.cpp
    void ChangeActionState(ActionState newState);
    void RunActionState();
    void EnterState(ActionState state);
    void ExitState(ActionState state);
    void UpdateJumpscore();
    void ActionLoadRequested();
    void ActionPopRequested(AirTrickType trick);
    void HandleCancelLoadRequest();
    void HandleAirTimeStarted();
    void HandleAirTimeEndedInSuccess(float jumpHeight, float airTime);
    void HandleAirTimeEndedInWipeout();
    void HandleWipeoutEnd();
    void HandleGrabRequest(BoardGrabType grab);
    void HandleReleaseGrabRequest();
    void HandleRequestForInWaterReset();
    void HandleRequestToEndInWaterReset();
    void ResetCharacterPositionComplete();
    void HandleFadeOutComplete();
    bool HearsRideRequests() const;
    void Listen(bool on);
    void HandleKiteCollidedWithTerrain(const std::string& colliderTag);
    void HandleBoardCollidedWithTerrain(const std::string& colliderTag);
    void HandleCharacterCollidedWithTerrain(const eng::Collider& terrainCollider);
    void HandleChallengeRestart();
    void HandleTutorialRestart(TutorialType tutorial);
    void UpdateTerrainBoundaryInfringement();
    void UpdateCharacterResetPosition(const TerrainManager* terrain);
    // One of the states in which the boundary, the reset position and the board's contacts are let be.
    bool BeingReset() const;

    void SetSessionFlags(const GameParameters& settings, bool toesideUnlocked, bool& boardCanTurnUpwind);
    bool BoardInUse() const;

    ActionState mPreviousState = ActionState::None;
    AirTrickType mAirTrickRequested = AirTrickType::JUMP;
    float mStateTimer = 0.0f;     // s of physics time in the current action state
    bool mChangingState = false;  // inside a change's exit or enter
    bool mPopUnprepared = false;  // entering Pop prepared no jump: the pop is taken back
    eng::Vector3 mCharacterResetPosition;
    eng::Vector3 mChallengeModeResetPosition;
    eng::Vector3 mTutorialResetPosition;
    eng::Vector3 mSessionStartPosition;             // where the rider started, in open water
    std::shared_ptr<eng::Material> mKiteSurferMat;  // the shared equipment material, once built
    eng::Ref<QVAOffscreenMarker3D> mKiteAreaMarker;
    bool mForceNeutralBar = false;
    bool mBoardCanSwitchToeside = false;
    bool mCharacterStanding = false;
    bool mCharacterBodyDragging = false;
    bool mCollideWithTerrain = true;
    bool mResetWhenHitBuoy = false;
    bool mChallengeMode = false;
    bool mResetImmediately = false;
    bool mPauseUpdatesForReset = false;
    // Put back on his board at a spot that follows him (not a lesson's own, as at the buoys), and not
    // yet up on it again.
    bool mNotUpSincePutBack = false;
    bool mOutsideKiteArea = false;
    bool mShowingKiteAreaWarning = false;
    bool mShowingKiteAreaWarningBeforePause = false;
    bool mBoardInUse = true;  // the session's, read at Initialise
    bool mBoardCanCarve = true;
    GameMode mGameMode = GameMode::Freeride;  // the session's mode
    TutorialType mTutorial = TutorialType::None;
    eng::Ref<TerrainBoundary> mBoundaries;
    BoundaryWarningType mBoundaryWarningType = BoundaryWarningType::Standard;
};
