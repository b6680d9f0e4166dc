#pragma once
// The jump: makes the jump record at the pop, tilts the rider on the water toward a jump axis leaning
// toward the kite, launches once the rider's up axis is as close to that axis as the vertical is,
// pushes the airborne rider with the board's pop, the kite's boost and pull and the wind, spins it
// toward the landing rotation, decides at touchdown between a clean landing and a wipeout, and runs
// the wipeout. A component beside the rider physics driver; it moves its object directly.
//
// The rider's body has a mass of 1 kg in the rider template, so the authored forces read as
// accelerations (N per kg). Headings are degrees from +x, positive toward -z.
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/scene/Component.h"
#include "game/KiteSurf/Character/RidingConditions.h"
#include "game/QVA/QVAMinMax.h"
#include "game/Types/AirTrickType.h"
#include "game/Types/BoardGrabType.h"
#include "game/Types/JumpData.h"

class KiteData;
class BoardSettings;
class KiteSettings;
namespace eng {
class Rigidbody;
}

// The multipliers of one take-off, each 0..1 (the XP factor too).
struct TakeoffFactors {
    float xp = 0.0f;         // progress past the jumps-unlocked XP
    float popTerm = 0.0f;    // pop score squared, less toeside
    float boostTerm = 0.0f;  // the kite's boost, less toeside
    float popWind = 0.0f;    // pop share of this wind
    float boostWind = 0.0f;  // boost share of this wind
    float speed = 0.0f;      // (0.1 x take-off speed)^2 below 10 m/s
    float upwind = 0.0f;     // by the angle to the upwind cap
    float direction = 0.0f;  // a kite ahead of the travel spoils the boost
    float pop = 0.0f;        // pop strength P
    float boost = 0.0f;      // boost strength B
};

class JumpPhysics : public eng::Component {
public:
    // ---- Authored ----
    std::vector<std::shared_ptr<const AirTrickDescriptor>> pAirTrickDescriptions;  // indexed by AirTrickType
    QVAMinMax pPopScoreXP;        // pop multiplier over the XP factor
    QVAMinMax pPopScoreBoard;     // board pop by the board's pop rating
    QVAMinMax pKiteBoostXP;       // boost multiplier over the XP factor
    QVAMinMax pInitialPopForce;   // N/kg upward in the launch step, by pop strength
    QVAMinMax pResidualPopForce;  // residual pop in flight, by pop strength
    QVAMinMax pKiteloopPull;      // N/kg toward the kite in flight, by the kite's kiteloop rating
    float pResidualPopForceDecayPerc = 0.15f;    // share of the residual pop lost per physics step
    float pToeSidePopForcesPerc = 0.85f;         // pop share of a toeside take-off
    QVAMinMax pResidualBoostForce;               // residual boost in flight, by boost strength
    float pResidualBoostForceDecayPerc = 0.15f;  // share of the residual boost lost per step
    float pToeSideBoostForcesPerc = 0.85f;       // boost share of a toeside take-off
    float pGroundVelocityPerc = 0.5f;            // share of the horizontal launch velocity given
    float pMoveToKitePercXZ = 0.85f;             // horizontal share of rider-to-kite in the boost direction
    QVAMinMax pHangtimeDrag7;   // share of the falling speed lost per step at 32 kt, by hang-time rating
    QVAMinMax pHangtimeDrag9;   // at 24 kt
    QVAMinMax pHangtimeDrag12;  // at 16 kt
    float pAnimJumpTakeOffTime = 0.25f;         // s, take-off pose ramp
    float pDefaultLandingAngle = -30.0f;        // degrees, landing heading limit
    float pMaxRotationPerSecond = 360.0f;       // degrees/s
    float pWipeoutRotationTimeMax = 0.5f;       // s, longest wipeout turn
    float pWipeoutRotationTimeMin = 0.2f;       // s, shortest wipeout turn
    float pWipeoutVelocityTimeMax = 0.6f;       // s until the wipeout slide stops
    float pWipeoutZeroInAirPercTimeMax = 0.4f;  // s until the in-air pose and landing sign reach 0

    // Kite elevations and tensions that shape the flight (constants of construction).
    static constexpr float cMaxElevationAngForHangtime = 65.0f;  // degrees
    static constexpr float cMinElevationAngForHangtime = 12.5f;  // degrees
    static constexpr float cMaxElevationAngForBoost = 65.0f;     // degrees
    static constexpr float cMinElevationAngForBoost = 30.0f;     // degrees
    static constexpr float cMaxBoostDirectionPerc = 0.8f;        // largest share of the vertical
    static constexpr float cMinTensionForPull = 0.55f;
    static constexpr float cMaxTensionForPull = 0.8f;

    // ---- Set-up (JumpPhysics.cpp) ----
    void Initialise(const BoardSettings& boardSettings, const KiteSettings& kiteSettings);
    void Initialise(const BoardSettings& boardSettings, const KiteSettings& kiteSettings,
                    const RidingConditions& conditions);
    // Takes the rigid body of its object and drops the jump record.
    void Reset();

    // ---- The jump (JumpPhysics.cpp) ----
    // False (logged, no record) for a trick without a descriptor.
    bool PrepareToJump(AirTrickType requestedTrick, const KiteData& kiteData, eng::Vector3 currentDir,
                       float currentSpeed, float currentLeanAng, float popScore);
    bool FixedUpdateJumpRotation(const KiteData& kiteData, eng::Vector3 rightFootDir, float angleToUpwindCap,
                                 bool launchingFromKicker);
    bool FixedUpdateJumpPosition(float gameTime, const KiteData& kiteData, eng::Vector3 rightFootDir,
                                 bool riderIsGrabbingBoard, float seaHeight);
    void CalculateSpeedAndDirection(eng::Vector3 currentDir, float currentSpeed, float& desiredAng,
                                    float& desiredSpeed) const;
    void CalculateLeanAngleAndSpeed(float currentLeanAng, float& desiredLeanAng,
                                    float& desiredLeanSpeed) const;
    void StartBoardGrab(BoardGrabType requestedGrab);
    void EndBoardGrab();
    float CalculateBoostForElevation(const KiteData& kiteData, float residualBoost) const;
    float CalculateLateralPullFromLineTension(const KiteData& kiteData) const;
    TakeoffFactors CalculateTakeoffFactors(const KiteData& kiteData, eng::Vector3 rightFootDir,
                                           float angleToUpwindCap) const;
    // Time until the rider reaches seaHeight under gravity alone (s).
    static float TimeToLand(float verticalVelocity, float height, float seaHeight);

    // ---- Rotation, landing, wipeout (JumpPhysics_Landing.cpp) ----
    bool FixedUpdateWipeout(float seaHeight);
    void FixedUpdatePostLanding();
    float JumpToLandProportion(float timeToLand) const;
    float WipeoutRotationProportion() const;
    float WipeoutVelocityProportion() const;

    // ---- Queries ----
    // The current record, or null (no pop since the last reset).
    const JumpData* GetJumpData() const { return mHasJumpData ? &mJumpData : nullptr; }
    JumpData* GetJumpData() { return mHasJumpData ? &mJumpData : nullptr; }
    // Null (logged) for a trick without a descriptor.
    const AirTrickDescriptor* GetAirTrickDescriptor(AirTrickType trick) const;
    const AirTrickDescriptor* GetCurrentAirTrickDescriptor() const;
    float BoardPop() const { return mBoardPop; }
    float KiteloopPull() const { return mKiteloopPull; }
    float RotateToJumpAxisTime() const { return mRotateToJumpAxisTime; }
    float ResidualPopForce() const { return mResidualPopForce; }
    float ResidualBoostForce() const { return mResidualBoostForce; }

private:
    struct JumpAxis {
        eng::Vector3 axis;
        eng::Vector3 forward;
        float angle = 0.0f;
        bool reached = false;
    };
    float Dt() const;
    JumpAxis CalculateJumpAxis(const KiteData& kiteData);
    bool RotateTowardsJumpAxis(const KiteData& kiteData);
    void InitiateJump(const KiteData& kiteData, eng::Vector3 rightFootDir, float angleToUpwindCap);
    void UpdateAnimationTiming();
    void StartInAirPercRampDown(float length);
    void AdvanceInAirPercRampDown();
    bool InAirPercRampDownDone() const;
    // Landing side (JumpPhysics_Landing.cpp).
    void PlanRotation();
    void InAirRotation(const KiteData& kiteData);
    void BeginLandingTurn();
    void LandingTurn();
    void RotationBookkeeping();
    void Touchdown(float gameTime, eng::Vector3 rightFootDir, float seaHeight);
    void StartWipeout(WipeoutType type, eng::Vector3 velocity);
    float RightAxisHeading() const;

    eng::Rigidbody* mRigidbody = nullptr;
    JumpData mJumpData;         // preallocated; reinitialised in place at each pop
    bool mHasJumpData = false;  // the record reads as absent until the first pop after a reset
    RidingConditions mConditions;
    float mResidualPopForce = 0.0f;       // N/kg now
    float mResidualBoostForce = 0.0f;     // N/kg now
    eng::Quaternion mStartStateRotation;  // at the pop, then at the start of the landing turn
    float mLastJumpRotationAngle = 0.0f;  // degrees, heading of the right axis at the last bookkeeping
    float mJumpRotationY = 0.0f;          // degrees of spin about the jump axis
    float mTimeForLanding = 0.0f;         // s, time to land when the landing turn began
    float mStateTimer = 0.0f;             // s since the pop, then since the landing turn began
    float mRotateToJumpAxisTime = 0.0f;   // s
    float mPopRotationSpeed = 0.0f;       // degrees/s
    float mBoardPop = 0.0f;
    float mKiteloopPull = 0.0f;           // N/kg
    eng::Vector3 mJumpStartPos;           // take-off point at y = 0
    float mInAirPercUpdateTimer = 0.0f;   // s into the in-air pose ramp-down
    float mInAirPercLandingTime = 0.0f;   // s, its length
    float mInAirPercLandingStart = 0.0f;  // pose blend when it started
    bool mInAirPercRampStarted = false;
    eng::Quaternion mWipeoutRotationStart;
    eng::Quaternion mWipeoutRotationEnd;
    eng::Vector3 mWipeoutVelocityStart;  // m/s
    float mWipeoutLandingSpeedStart = 0.0f;
    float mWipeoutTimer = 0.0f;         // s since touchdown
    float mWipeoutRotationTime = 0.0f;  // s
};
