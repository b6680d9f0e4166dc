#pragma once
// The rider manager, on the rider's physics object (the harness point) beside the rider physics. Each
// physics step it derives the rider's state from the coordinator's action state, runs the physics,
// turns its requests into state changes and events, and tells the trick selector which tricks to
// offer. It reports the rider's contacts, pauses the body, records and shows the rider's part of a
// replay frame, and is the coordinator's and the lessons' window on the rider.
//
// It loads the chosen rider model for a session; the model's animation loads the board and the held
// bar, poses them, and reports the kite's side and the grabbing hand back to the physics.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/KiteSurf/Character/CharacterRequest.h"
#include "game/KiteSurf/Character/RidingConditions.h"
#include "game/Types/ActionState.h"
#include "game/Types/AirTrickType.h"
#include "game/Types/BoardGrabType.h"
#include "game/Types/BoardSettings.h"
#include "game/Types/CharacterSettings.h"
#include "game/Types/CharacterState.h"
#include "game/Types/HarnessSettings.h"
#include "game/Types/KiteSettings.h"
#include "game/Types/RiderEvents.h"
#include "game/Types/TrickSelectionType.h"

namespace eng {
class Collider;
class Material;
class Rigidbody;
class Texture;
class Transform;
}  // namespace eng
class AnimData_Replay;
class CharacterData_Replay;
class BoardManager;
class CharacterAnimationManager;
class CharacterControlBarManager;
class CharacterPhysics;
class GameControlsData;
class InputData_Replay;
class JumpData;
class KiteData;
class KiteData_Replay;
class SessionStats;
class TerrainManager;
class VZLAudioManager;

class CharacterManager : public eng::Component {
public:
    // --- Class-level events ---
    // Two are RiderEvents', so that the trick fan and the in-game interface hear them without the rider.
    static inline eng::StaticEvent<> RequestInWaterReset;
    static inline eng::StaticEvent<> RequestEndToInWaterReset;
    static inline eng::StaticEvent<> AirTimeStarted;
    static inline eng::StaticEvent<float, float>& AirTimeEndedInSuccess = RiderEvents::AirTimeEndedInSuccess;
    static inline eng::StaticEvent<> AirTimeEndedInWipeout;
    static inline eng::StaticEvent<> WipeoutEnded;
    static inline eng::StaticEvent<const eng::Collider&> CharacterCollidedWithTerrain;
    static inline eng::StaticEvent<const eng::Collider&> CharacterStoppedCollidingWithTerrain;
    static inline eng::StaticEvent<TrickSelectionType>& TricksAvailableChanged =
        RiderEvents::TricksAvailableChanged;

    // --- Authored ---
    std::vector<CharacterSettings> pCharacters;  // id = index
    std::vector<HarnessSettings> pHarnesses;     // id = index
    std::vector<BoardSettings> pBoards;          // id = index; the board object's list until it exists
    eng::Ref<VZLAudioManager> pAudioManager;     // the main scene's build gives it; none: silent

    // --- Session life cycle ---
    // `conditions` null: the profile's wind and XP.
    void Initialise(const KiteSettings& kiteSettings, const std::string& barFilepath, int boardID,
                    int characterID, int harnessID, bool boardCanSwitchToeside, bool boardCanTurnUpwind,
                    eng::Vector3 riderStartPosition, const RidingConditions* conditions = nullptr);
    void Cleanup();
    // Each null when its record, texture or object is missing.
    std::shared_ptr<eng::Texture> LoadCharacterTexture(int characterID) const;
    std::shared_ptr<eng::Texture> LoadHarnessTexture(int harnessID) const;
    std::shared_ptr<eng::Texture> LoadBarTexture(const std::string& barTexturePath) const;
    std::shared_ptr<eng::Texture> LoadBoardTexture(int boardID) const;
    void ApplySharedMaterial(const std::shared_ptr<eng::Material>& material);
    // The resource paths those loaders read; empty when there is no record.
    std::string CharacterTexturePath(int characterID) const;
    std::string HarnessTexturePath(int harnessID) const;
    std::string BoardTexturePath(int boardID) const;
    eng::GameObject* RiderModelObject() const { return mModelRoot.Get(); }
    CharacterAnimationManager* Animation() const { return mAnimManager.Get(); }
    BoardManager* Board() const;
    CharacterControlBarManager* Bar() const;
    void Reset(eng::Vector3 resetPosition, bool isStanding, bool isBodyDragging);
    void OnPauseGame();
    void OnResumeGame();

    // --- Passes ---
    void FixedUpdateCharacterDynamics(float currentGameTime, ActionState actionState,
                                      const GameControlsData& controls, const KiteData& kiteData,
                                      const TerrainManager* terrain);
    void UpdateCharacterDynamics(const GameControlsData& controls, eng::Vector3 kitePosition);
    void PopulateReplayData(CharacterData_Replay& characterRecord, AnimData_Replay& animRecord) const;
    void Replay_UpdateCharacter(const InputData_Replay& inputRecord,
                                const CharacterData_Replay& characterRecord,
                                const KiteData_Replay& kiteRecord, const AnimData_Replay& animRecord);
    void Replay_PauseUntilCalled();

    // True when the rider has a descriptor for `trick` (ALL, NONE and ids past the list have none).
    bool HasAirTrick(AirTrickType trick) const;

    // --- Commands ---
    // False when no jump could be prepared (no descriptor, no rider physics).
    bool PrepareToJump(AirTrickType requestedTrick, const KiteData& kiteData);
    void StartBoardGrab(BoardGrabType requestedGrab);
    void EndBoardGrab();
    void KiteDropped();
    void OnKiteSessionStarted();
    void OnKiteSessionEnded();
    void OnKiteSessionRestarted();

    // --- Queries ---
    CharacterState GetCharacterState() const { return mCharacterState; }
    float CharacterStateTimer() const { return mCharacterStateTimer; }
    TrickSelectionType CurrentTricksAvailable() const { return mCurrentTricksAvailable; }
    eng::Vector3 Velocity() const;  // m/s; the jump's in the air
    float GroundSpeed() const { return Velocity().Magnitude(); }
    float NormalisedSpeed() const;
    float NormalisedCarveSpeed() const;
    float BoardLeanAngle() const;
    bool RiderIsUpOnBoard() const;
    bool RiderIsInWater() const;
    // The grabbing hand fully on the board; never without the rider model.
    bool RiderIsGrabbingBoard() const;
    eng::Vector3 CharacterPosition() const;
    eng::Vector3 GetHarnessPosition() const { return CharacterPosition(); }
    eng::Vector3 PreviousCharacterPosition() const;
    eng::Vector3 CharacterPositionDelta() const { return CharacterPosition() - PreviousCharacterPosition(); }
    eng::Vector3 GetBoardPosition() const;
    eng::Quaternion GetBoardRotation() const;
    float PopScore() const;
    const JumpData* GetJumpData() const;
    // Never null: an empty record before the physics makes one.
    const SessionStats& GetSessionStats() const;
    bool KiteSessionRunning() const;
    bool Paused() const { return mCharacterPaused; }
    CharacterPhysics* Physics() const { return mCharacterPhysics.Get(); }

protected:
    void OnCreate() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    void OnCollisionStart(eng::Collider& other) override;

private:
    void LoadRiderModel(int characterID);
    void UpdateCharacterState(ActionState actionState);
    void ChangeCharacterState(CharacterState state);
    void HandleCharacterRequest(CharacterRequest request, ActionState actionState);
    TrickSelectionType TricksOffered() const;

    bool mRigidbodyIsKinematicOnStart = false;
    eng::Ref<eng::Rigidbody> mCharacterRigidbody;
    eng::Ref<CharacterPhysics> mCharacterPhysics;
    eng::Ref<eng::GameObject> mBoardRoot;              // the board's object, when the rider carries one
    eng::Ref<eng::GameObject> mModelRoot;              // the rider model, from Initialise to Cleanup
    eng::Ref<CharacterAnimationManager> mAnimManager;  // on the model's root
    KiteSettings mKiteSettings;                        // the session's kite, kept for the physics
    BoardSettings mBoardSettings;                      // the session's board
    CharacterState mCharacterState = CharacterState::None;
    float mCharacterStateTimer = 0.0f;  // s since the last state change
    TrickSelectionType mCurrentTricksAvailable = TrickSelectionType::None;
    TrickSelectionType mLastTricksAvailable = TrickSelectionType::None;
    bool mCharacterPaused = false;
    bool mPauseIsKinematic = false;
    eng::Vector3 mPauseVelocity;         // m/s
    eng::Vector3 mPauseAngularVelocity;  // degrees/s
};
