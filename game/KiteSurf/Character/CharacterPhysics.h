#pragma once
// The rider physics driver: once per physics step it picks the motion model for the rider's state
// (standing, body dragging, riding on the board, the jump, the wipeout), integrates heading, lean and
// the in-water turn from what that model asks, places the rider's object, feeds the session
// statistics and returns what the step asks of the rider manager. It owns the session's statistics.
//
// Headings are degrees from +x, positive toward -z (upwind); the right-foot direction points from the
// left foot to the right; lean is about the rider's right axis, negative leaning back.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/KiteSurf/Character/CharacterRequest.h"
#include "game/KiteSurf/Character/RidingConditions.h"
#include "game/Shared/SessionStats.h"
#include "game/Types/AirTrickType.h"
#include "game/Types/BoardGrabType.h"
#include "game/Types/CharacterState.h"
#include "game/Types/RiderEvents.h"
#include "game/Types/TrickSelectionType.h"

class KiteData;
class GameControlsData;
class BoardSettings;
class KiteSettings;
class TerrainManager;
class OnBoardPhysics;
class JumpPhysics;
class StandingPhysics;
class BodyDragPhysics;
class LandingPhysics;
class JumpData;
class AirTrickDescriptor;
namespace eng {
class Rigidbody;
class BoxCollider;
}  // namespace eng

class CharacterPhysics : public eng::Component {
public:
    // Raised by nothing: a launch off a ramp, kept for the trick selector (RiderEvents, the same event).
    static inline eng::StaticEvent<>& ForcePopOffKicker = RiderEvents::ForcePopOffKicker;

    // ---- Set-up ----
    // Null settings leave the models that need them uninitialised.
    void Initialise(const KiteSettings* kiteSettings, const BoardSettings* boardSettings,
                    bool boardCanSwitchToeside, bool boardCanTurnUpwind);
    void Initialise(const KiteSettings* kiteSettings, const BoardSettings* boardSettings,
                    bool boardCanSwitchToeside, bool boardCanTurnUpwind, const RidingConditions& conditions);
    void Reset(eng::Vector3 resetPosition, bool isStanding, bool isBodyDragging);
    // The board record that sets up the on-board and jump models: the chosen board's, whether or not
    // the session has a board in use, so nothing carries over from earlier sessions. An id outside the
    // list is logged and gives the first board; an empty list gives a record of default ratings.
    static const BoardSettings& SessionBoardSettings(const std::vector<BoardSettings>& boards,
                                                     int chosenBoardID);

    // ---- The step (CharacterPhysics_Step.cpp) ----
    CharacterRequest FixedUpdateCharacterPhysics(float currentGameTime, const TerrainManager* terrainManager,
                                                 CharacterState characterState, float characterStateTimer,
                                                 const GameControlsData& gameControlsData,
                                                 const KiteData& kiteData, bool animationKiteAnglePositive,
                                                 bool riderIsGrabbingBoard);
    TrickSelectionType TrickAvailabilityBasedOnPhysics(CharacterState characterState) const;

    // ---- Commands ----
    // False when the trick has no descriptor (no jump is prepared).
    bool PrepareToJump(AirTrickType requestedTrick, const KiteData& kiteData);
    void StartLoading();
    void StartBoardGrab(BoardGrabType requestedGrab);
    void EndBoardGrab();
    void SetPhysicsDataFromReplay(eng::Vector3 rightFootDir, float characterSpeed);

    // ---- Session statistics ----
    void OnKiteSessionStarted();
    void OnKiteSessionEnded();
    void OnKiteSessionRestarted();
    bool KiteSessionRunning() const;
    void KiteDropped();
    const SessionStats* GetSessionStats() const { return mStats.get(); }

    // ---- Queries ----
    eng::Vector3 Velocity() const { return mRightFootDir * mCharacterSpeed; }
    eng::Vector3 RightFootDirection() const { return mRightFootDir; }
    float RightFootAngle() const { return mRightFootAng; }
    float RightFootAngleDelta() const { return mRightFootAngDelta; }
    float Speed() const { return mCharacterSpeed; }
    float NormalisedSpeed() const { return CharacterSpeedAsPercentage(); }
    float CharacterSpeedAsPercentage() const;
    float NormalisedCarveSpeed() const;
    float BoardLeanAngle() const { return mLeanAng; }
    float LeanAngle() const { return mLeanAng; }
    float LeanSpeed() const { return mLeanSpeed; }
    float InWaterResetAngle() const { return mInWaterResetAng; }
    float ResetLeanAngleForAnimation() const { return mInWaterResetLeanAngForAnimation; }
    eng::Vector3 PreviousPosition() const { return mPreviousPosition; }
    bool RiderIsUpOnBoard() const;
    bool RiderIsInWater() const;
    float PopScore() const;
    float AbsorbtionPerc() const;
    const JumpData* GetJumpData() const;
    const AirTrickDescriptor* GetAirTrickDescriptor(AirTrickType trick) const;
    bool InCollisionWithTerrain() const { return mInCollisionWithTerrain; }
    eng::Vector3 SeaPositionUnderBoard() const { return mSeaPositionUnderBoard; }
    eng::Vector3 SeaNormalUnderBoard() const { return mSeaNormalUnderBoard; }

    OnBoardPhysics* GetOnBoardPhysics() const { return mOnBoard.Get(); }
    JumpPhysics* GetJumpPhysics() const { return mJump.Get(); }
    BodyDragPhysics* GetBodyDragPhysics() const { return mBodyDrag.Get(); }
    LandingPhysics* GetLandingPhysics() const { return mLanding.Get(); }

private:
    // The motion model a physics step runs.
    enum class StepBranch { Jump, Standing, BodyDrag, Crashing, Wipeout, OnBoard };
    // The model chosen for a step, and whether the step lands a jump.
    struct StepPlan {
        StepBranch branch = StepBranch::OnBoard;
        bool landingStep = false;         // a clean landing in this step
        bool wipeoutLandingStep = false;  // a landing in a wipeout in this step
    };
    // What the chosen model asks of the step.
    struct StepAsk {
        float desiredAng = 0.0f;        // degrees, heading
        float desiredSpeed = 0.0f;      // m/s
        float desiredLean = 0.0f;       // degrees
        float desiredLeanSpeed = 0.0f;  // degrees/s
        bool jumpStarted = false;
        bool wipeoutEnded = false;
        bool resetRequired = false;  // an in-water turn is asked for
        bool turnComplete = false;   // the in-water turn completes in this step
        float turnAngle = 0.0f;      // degrees of the in-water turn
    };

    void FindSiblings();
    void SetLandingSpeed();

    // The steps of FixedUpdateCharacterPhysics, in their order (CharacterPhysics_Step.cpp).
    float FindSeaUnderRider(const TerrainManager* terrainManager, CharacterState characterState);
    StepPlan ChooseMotionModel(float currentGameTime, CharacterState characterState, const KiteData& kiteData,
                               bool riderIsGrabbingBoard, float seaHeight);
    StepAsk AskMotionModel(StepBranch branch, CharacterState characterState, float characterStateTimer,
                           const GameControlsData& gameControlsData, const KiteData& kiteData,
                           bool animationKiteAnglePositive, float seaHeight);
    void AskJumpModel(const KiteData& kiteData, StepAsk& ask);
    void AskBodyDragModel(CharacterState characterState, const KiteData& kiteData, StepAsk& ask);
    void AskCrashing(StepAsk& ask);
    void AskWipeoutModel(CharacterState characterState, float seaHeight, StepAsk& ask);
    void AskOnBoardModel(CharacterState characterState, float characterStateTimer,
                         const GameControlsData& gameControlsData, const KiteData& kiteData,
                         bool animationKiteAnglePositive, StepAsk& ask);
    void IntegrateHeading(const StepAsk& ask);
    void IntegrateLean(const StepAsk& ask, bool modelTurnsBody);
    void IntegrateInWaterTurn(const StepAsk& ask);
    void PlaceRider(bool wipeoutEnded, bool turnedByModel, bool seaTilt, bool moves);
    void FeedSessionStats(CharacterState characterState, bool jumpStarted, bool landedClean);
    CharacterRequest RequestOfStep(const StepPlan& plan, const StepAsk& ask);

    eng::Ref<eng::Rigidbody> mRigidbody;
    eng::Ref<eng::BoxCollider> mBoxCollider;
    eng::Ref<OnBoardPhysics> mOnBoard;
    eng::Ref<JumpPhysics> mJump;
    eng::Ref<StandingPhysics> mStanding;
    eng::Ref<BodyDragPhysics> mBodyDrag;
    eng::Ref<LandingPhysics> mLanding;
    bool mInCollisionWithTerrain = false;  // crashing: the driver no longer places the rider
    float mCharacterSpeed = 0.0f;          // m/s along the right-foot direction, signed
    eng::Vector3 mRightFootDir{1.0f, 0.0f, 0.0f};
    float mRightFootAng = 0.0f;                     // degrees, heading of the right-foot direction
    float mRightFootAngDelta = 0.0f;                // degrees, last step, wrapped to -180..180
    float mLeanAng = 0.0f;                          // degrees
    float mLeanAngDelta = 0.0f;                     // degrees, last step
    float mLeanSpeed = 0.0f;                        // degrees/s
    float mInWaterResetAng = 0.0f;                  // degrees of the in-water turn so far
    float mInWaterResetAngDelta = 0.0f;             // degrees, last step
    float mInWaterResetLeanAngForAnimation = 0.0f;  // degrees
    bool mInWaterResetKiteAnglePositive = false;    // turn direction, latched at the request
    eng::Vector3 mPreviousPosition;                 // local position at the start of the last step
    std::unique_ptr<SessionStats> mStats;           // made at Initialise
    eng::Quaternion mLocalRotation;                 // local rotation without the sea tilt
    eng::Vector3 mSeaPositionUnderBoard;
    eng::Vector3 mSeaNormalUnderBoard{0.0f, 1.0f, 0.0f};
};
