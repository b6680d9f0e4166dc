#pragma once
// The rider on the board: turns the kite's pull into board speed, slows the board by a point-of-sail
// drag, carves the heading by the player's edging inside the upwind caps, keeps the pull-up momentum
// that decides water starts and falls, leans the rider, runs the in-water turn and scores the load
// before a pop. One component beside the rider physics driver; the driver calls it each on-board step.
//
// Headings are degrees from +x, positive toward -z (upwind); lean is the tilt about the rider's right
// axis, negative leaning back against the kite. dt is the physics step.
#include <array>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "game/KiteSurf/Character/BoardOverlay.h"
#include "game/KiteSurf/Character/PointOfSailDrag.h"
#include "game/KiteSurf/Character/RidingConditions.h"
#include "game/QVA/QVAMinMax.h"
#include "game/QVA/QVATimedScore.h"
#include "game/Types/CharacterState.h"

class KiteData;
class GameControlsData;
class BoardSettings;
class KiteSettings;

class OnBoardPhysics : public eng::Component {
public:
    // Raised while loading when the load must end (the pull fades or the pop score decays to 0).
    static inline eng::StaticEvent<> CancelLoadRequest;

    // ---- Authored (defaults where the game gives one) ----
    float pInWaterLeanAng = 90.0f;              // degrees, lying back in the water
    float pInWaterResetTime = 1.5f;             // s, length of the in-water turn
    float pMaxUpwindAngleHeelLoadTurn = 60.0f;  // degrees, heelside cap while loading / in overrun
    float pMinSpeedForMaxCarve = 10.0f;         // m/s, below it carving weakens with speed
    float pMaxCarvePowerLoad = 2.0f;            // edging used while loading
    float pMinSpeedForLoad = 4.0f;              // m/s, lowest speed while loading
    float pInWaterLeanAngle = 90.0f;            // degrees, lean target lying in the water
    float pBoardLeanAccelerationLoad = 600.0f;  // degrees/s^2 while loading
    float pMaxBoardLeanSpeedLoad = 100.0f;      // degrees/s while loading
    float pPullUpScoreThreshold = 0.0f;         // pull-up sum (m/s over the window) that stands the rider up
    float pFallDnScoreThreshold = 0.0f;         // pull-up sum below which a standing rider falls
    float pAllowableBehindednessX = 3.0f;       // m, how far the kite may lag behind the travel
    float pAllowableBehindednessZ = 3.0f;       // m, how far the kite may be behind the rider's chest
    QVATimedScore pPullUpScore;                 // window sum of the pull-up momentum
    QVATimedScore pPopScore;                    // window sum of upwind carving while loading
    float pTimeForMaxPop = 0.5f;                // s, the pop score's ramp
    std::vector<BoardSpeedScalars> pBoardSpeedScalars;  // one row per wind speed: kt16, kt24, kt32
    QVAMinMax pMaxUpwindHeelCap;                  // degrees above across-the-wind, heelside, by upwind rating
    QVAMinMax pMaxUpwindToeCap;                   // degrees, toeside
    QVAMinMax pAcceleration;                      // m/s^2 per unit of kite power, by the board's speed rating
    QVAMinMax pDeacceleration;                    // m/s^2 above the speed limit
    QVAMinMax pDeaccelerationInWater;             // m/s^2 above the limit while in the water
    QVAMinMax pMaxCarveSpeed;                     // degrees/s at full edging, by the board's grip
    QVAMinMax pMaxLeanAngle;                      // degrees, by the lean scale (XP and wind)
    QVAMinMax pMaxLeanAngleLoad_Heel;             // degrees while loading heelside
    QVAMinMax pMaxLeanAngleLoad_Toe;              // degrees while loading toeside
    QVAMinMax pLeanAcceleration;                  // degrees/s^2
    QVAMinMax pMaxLeanSpeed;                      // degrees/s
    float pMinBoardAngForTrickSelector = -60.0f;  // degrees, folded heading; tricks offered at or above
    eng::Ref<BoardOverlay> debugPanelBoard;       // developer overlay, rewritten each step when set

    // ---- Set-up ----
    // Once per session load. Reads the wind and the player's progress from the profile.
    void Initialise(const BoardSettings& boardSettings, const KiteSettings& kiteSettings,
                    bool boardCanSwitchToeside, bool boardCanTurnUpwind);
    void Initialise(const BoardSettings& boardSettings, const KiteSettings& kiteSettings,
                    bool boardCanSwitchToeside, bool boardCanTurnUpwind, const RidingConditions& conditions);
    void Reset();

    // ---- Riding (OnBoardPhysics.cpp) ----
    void CalculateSpeedAndDirection(CharacterState characterState, const KiteData& kiteData,
                                    const GameControlsData& gameControlsData, bool isLoading,
                                    eng::Vector3 currentRightFootDir, float currentBoardSpeed,
                                    float currentLeanAng, float& desiredAng, float& desiredSpeed);
    void UpdatePullUpScoreDuringJump(const KiteData& kiteData, eng::Vector3 landingRightFootDir,
                                     float landingSpeed);
    float CalculateDragOnBoard(eng::Vector3 currentVelocity);
    bool ValidBoardDirectionToKitePosition(eng::Vector3 kitePosition, eng::Vector3 rightFootDir,
                                           float boardSpeed, bool isLoading) const;
    float CalculateForceOnBoard(const KiteData& kiteData, eng::Vector3 currentRightFootDir,
                                float currentSpeed, float currentLeanAng, bool forJump) const;
    float CalculateMaxUpwindAngle(const KiteData& kiteData, eng::Vector3 rightFootDir, float desiredAng,
                                  float desiredSpeed, bool isLoading);
    float BoardSpeedAsPercentage(float boardSpeed) const;

    // ---- Lean, water start, in-water turn, pop score (OnBoardPhysics_Lean.cpp) ----
    void CalculateLeanAngleAndSpeed(float carvePower, const KiteData& kiteData,
                                    eng::Vector3 characterOrientation, bool isLoading, float currentLeanAng,
                                    float currentLeanSpeed, eng::Vector3 currentRightFootDir,
                                    float currentBoardSpeed, float& desiredLeanAng, float& desiredLeanSpeed,
                                    bool& inWaterResetRequired);
    bool PullUpOnBoardRequired(float currentBoardSpeed, float currentLeanAng, float& desiredLeanAng,
                               bool& inWaterResetRequired);
    float CalculateLeanStandard(float carvePower, eng::Vector3 kitePosition,
                                eng::Vector3 characterOrientation) const;
    float CalculateLeanLoad(bool isToeSide) const;
    void CalculateLeanSpeed(const KiteData& kiteData, bool isLoading, float currentLeanAng,
                            float currentLeanSpeed, float desiredLeanAng, float& desiredLeanSpeed) const;
    float PullUpScoreForSpeed(float /*boardSpeed*/) const { return pPullUpScoreThreshold; }
    float FallDnScoreForSpeed(float /*boardSpeed*/) const { return pFallDnScoreThreshold; }
    void CalculateResetAngle(float resetTimer, bool linesToTheLeft, float& desiredResetAng,
                             bool& inWaterResetComplete, float& resetLeanAngleForAnimation) const;
    void ResetPopScore();
    void UpdatePopScore(eng::Vector3 boardVelocity, float directionAngDelta, float speed, float loadTime);
    static bool TurningUpwind(eng::Vector3 direction, float directionAngDelta, float speed);

    // ---- Queries ----
    bool IsUpOnBoard() const { return mIsUpOnBoard; }
    bool IsInWater() const { return mIsInWater; }
    float DefaultLeanAngle() const { return -pInWaterLeanAng; }
    float MaxSpeed() const { return mMaxSpeed; }
    float PopScore() const { return mPopScore; }
    bool CanShowTrickSelector() const { return mCanShowTrickSelector; }
    PointsOfSail CurrentPointOfSail() const { return mCurrentPOS; }
    float NormalisedCarveSpeed() const { return mNormalisedCarveSpeed; }
    float AngleDistanceToUpwindCap() const { return mAngDistanceToMaxUpwind; }
    bool InUpwindOverrunZone() const { return mIsInUpwindOverrunZone; }
    float PullUpScore() const { return pPullUpScore.GetScore(); }
    float Momentum() const { return mMomentum; }
    float TimeInWater() const { return mTimeInWater; }
    // The session's values after Initialise.
    float Acceleration() const { return mAcceleration; }
    float MaxCarveSpeed() const { return mMaxCarveSpeed; }
    float MaxUpwindAngleHeel() const { return mMaxUpwindAngleHeel; }
    float MaxUpwindAngleToe() const { return mMaxUpwindAngleToe; }
    float MaxLeanAngle() const { return mMaxLeanAngle; }
    const std::array<PointOfSailDrag, PointOfSailDragTable::cEntries>& DragTable() const { return mPosDrag; }

    // The built-in speed table used when the authored one cannot be read.
    static std::vector<BoardSpeedScalars> DefaultBoardSpeedScalars();

private:
    float Dt() const;

    // The steps of CalculateSpeedAndDirection, in their order (OnBoardPhysics.cpp).
    float KiteForceOnBoard(const KiteData& kiteData, const GameControlsData& gameControlsData,
                           eng::Vector3 rightFootDir, float boardSpeed, float currentLeanAng) const;
    // The speed the kite and the drag give this step; `acceleration` is what feeds the momentum.
    float AcceleratedSpeed(float force, float drag, bool isLoading, const KiteData& kiteData,
                           float boardSpeed, float& acceleration) const;
    float CarvedHeading(const GameControlsData& gameControlsData, bool isLoading, eng::Vector3 rightFootDir,
                        float boardSpeed, float heading, float carveFactor);
    // Headings and caps in degrees; turnBack is this step's full carve, signed by the travel.
    float CappedHeadingForward(eng::Vector3 rightFootDir, float heading, float target, float cap,
                               float downwind, float turnBack);
    float CappedHeadingBackward(eng::Vector3 rightFootDir, float heading, float target, float cap,
                                float downwind, float turnBack);
    void UpdateCarveSpeed(float heading, float target);
    void UpdatePullUpMomentum(float acceleration, float drag);

    bool mIsUpOnBoard = false;
    bool mIsInWater = true;
    float mTimeInWater = 0.0f;  // s lying in the water leaning back
    std::array<PointOfSailDrag, PointOfSailDragTable::cEntries> mPosDrag{};  // this session's drag table
    float mMaxSpeed = 0.0f;               // m/s, speed limit out of the water
    float mAcceleration = 0.0f;           // m/s^2 per unit of power
    float mDeacceleration = 0.0f;         // m/s^2
    float mDeaccelerationInWater = 0.0f;  // m/s^2
    float mMaxCarveSpeed = 0.0f;          // degrees/s
    float mMaxLeanAngle = 0.0f;           // degrees
    float mMaxLeanAngleLoad_Heel = 0.0f;  // degrees
    float mMaxLeanAngleLoad_Toe = 0.0f;   // degrees
    float mLeanAcceleration = 0.0f;       // degrees/s^2
    float mMaxLeanSpeed = 0.0f;           // degrees/s
    float mMaxUpwindAngleToe = 0.0f;      // degrees
    float mMaxUpwindAngleHeel = 0.0f;     // degrees
    bool mBoardCanSwitchToeside = false;
    bool mBoardCanGoIntoOverrun = false;
    float mMomentum = 0.0f;  // pull-up momentum, m/s
    bool mLastMomentumPositive = true;
    PointsOfSail mCurrentPOS = PointsOfSail::NoGo;
    bool mCanShowTrickSelector = false;
    bool mIsInUpwindOverrunZone = false;
    float mAngDistanceToMaxUpwind = 0.0f;  // degrees below the upwind cap, >= 0
    float mNormalisedCarveSpeed = 0.0f;    // heading rate over the loading carve rate
    float mPopTimer = 0.0f;                // s
    float mPopScore = 0.0f;                // 0..1
};
