#pragma once
// The authored tuning of the rider's physics: the on-board ranges, speed and drag tables, water-start
// thresholds, body-drag table, jump ranges and hang-time drags, the eight air tricks and the landing
// ranges. Read from content ("Tuning/RiderTuning") and checked; a table the models cannot read is
// replaced by the built-in one with one log line, so the models never see a short table, a zero-width
// segment or a threshold pair without its hysteresis.
#include <memory>
#include <string_view>
#include <vector>

#include "game/KiteSurf/Character/PointOfSailDrag.h"
#include "game/QVA/QVAMinMax.h"
#include "game/Types/AirTrickDescriptor.h"

class OnBoardPhysics;
class BodyDragPhysics;
class JumpPhysics;
class LandingPhysics;

inline constexpr const char* cRiderTuningPath = "Tuning/RiderTuning";

struct OnBoardTuning {
    float pInWaterLeanAng = 90.0f;              // degrees
    float pInWaterResetTime = 1.5f;             // s
    float pMaxUpwindAngleHeelLoadTurn = 60.0f;  // degrees
    float pMinSpeedForMaxCarve = 10.0f;         // m/s
    float pMaxCarvePowerLoad = 2.0f;            // edging while loading
    float pMinSpeedForLoad = 4.0f;              // m/s
    float pInWaterLeanAngle = 90.0f;            // degrees
    float pBoardLeanAccelerationLoad = 600.0f;  // degrees/s^2
    float pMaxBoardLeanSpeedLoad = 100.0f;      // degrees/s
    float pPullUpScoreThreshold =
        380.0f;  // pull-up sum that stands the rider up (m/s summed over the window)
    float pFallDnScoreThreshold = 220.0f;               // pull-up sum below which a standing rider falls
    float pAllowableBehindednessX = 3.0f;               // m
    float pAllowableBehindednessZ = 3.0f;               // m
    float pPullUpWindow = 1.0f;                         // s, window of the pull-up sum
    float pPopWindow = 1.0f;                            // s, window of the pop sum
    float pTimeForMaxPop = 0.5f;                        // s
    std::vector<BoardSpeedScalars> pBoardSpeedScalars;  // kt16, kt24, kt32
    QVAMinMax pMaxUpwindHeelCap{30.0f, 42.0f};          // degrees, by upwind rating
    QVAMinMax pMaxUpwindToeCap{25.0f, 35.0f};           // degrees
    QVAMinMax pAcceleration{4.0f, 5.0f};                // m/s^2 per unit of power, by board speed rating
    QVAMinMax pDeacceleration{2.5f, 3.0f};              // m/s^2
    QVAMinMax pDeaccelerationInWater{5.0f, 6.0f};       // m/s^2
    QVAMinMax pMaxCarveSpeed{35.0f, 55.0f};             // degrees/s, by grip
    QVAMinMax pMaxLeanAngle{30.0f, 45.0f};              // degrees, by lean scale
    QVAMinMax pMaxLeanAngleLoad_Heel{-50.0f, -65.0f};   // degrees, leaning back away from the kite
    QVAMinMax pMaxLeanAngleLoad_Toe{40.0f, 52.0f};      // degrees, toeside the kite is behind: forward
    QVAMinMax pLeanAcceleration{70.0f, 110.0f};         // degrees/s^2
    QVAMinMax pMaxLeanSpeed{32.0f, 50.0f};              // degrees/s
    float pMinBoardAngForTrickSelector = -60.0f;        // degrees, folded heading
};

struct BodyDragTuning {
    float pMaxSpeed = 15.0f;              // m/s
    float pAcceleration = 12.0f;          // m/s^2 per unit of power above the threshold
    float pDeacceleration = 11.0f;        // m/s^2
    float pMinKitePowerRequired = 0.25f;  // kite power
    float pStartingPositionY = -2.0f;     // m
    float pInWaterLeanAng = 75.0f;        // degrees
    std::vector<PointOfSailDrag> pPosDrag;
};

struct JumpTuning {
    QVAMinMax pPopScoreXP{0.8f, 1.0f};            // pop multiplier by XP factor
    QVAMinMax pPopScoreBoard{0.8f, 1.2f};         // by the board's pop rating
    QVAMinMax pKiteBoostXP{0.8f, 1.0f};           // boost multiplier by XP factor
    QVAMinMax pInitialPopForce{300.0f, 650.0f};   // N/kg in the launch step, by pop strength
    QVAMinMax pResidualPopForce{0.0f, 30000.0f};  // residual pop, by pop strength
    QVAMinMax pKiteloopPull{2.0f, 6.0f};          // N/kg toward the kite, by kiteloop rating
    float pResidualPopForceDecayPerc = 0.15f;     // per physics step
    float pToeSidePopForcesPerc = 0.85f;
    QVAMinMax pResidualBoostForce{0.0f, 40000.0f};  // residual boost, by boost strength
    float pResidualBoostForceDecayPerc = 0.15f;     // per physics step
    float pToeSideBoostForcesPerc = 0.85f;
    float pGroundVelocityPerc = 0.8f;
    float pMoveToKitePercXZ = 0.85f;
    QVAMinMax pHangtimeDrag7{0.02f,
                             0.05f};  // share of falling speed lost per step at 32 kt, by hang-time rating
    QVAMinMax pHangtimeDrag9{0.02f, 0.05f};                                        // at 24 kt
    QVAMinMax pHangtimeDrag12{0.02f, 0.05f};                                       // at 16 kt
    float pAnimJumpTakeOffTime = 0.25f;                                            // s
    float pDefaultLandingAngle = -30.0f;                                           // degrees
    float pMaxRotationPerSecond = 360.0f;                                          // degrees/s
    std::vector<std::shared_ptr<const AirTrickDescriptor>> pAirTrickDescriptions;  // JUMP .. HOOKED_RALEY
};

struct LandingTuning {
    QVAMinMax pLandingVelocityMinMax{2.0f, 9.0f};       // m/s vertical
    QVAMinMax pAbsorbtionMinMax{0.2f, 1.0f};            // 0..1 of the legs
    QVAMinMax pTimeToAbsorbtionMinMax{0.08f, 0.16f};    // s
    QVAMinMax pTimeStayAbsorbtionMinMax{0.02f, 0.12f};  // s
    QVAMinMax pTimeFromAbsorbtionMinMax{0.2f, 0.45f};   // s
};

struct RiderTuning {
    OnBoardTuning onBoard;
    BodyDragTuning bodyDrag;
    JumpTuning jump;
    LandingTuning landing;

    static constexpr int cAirTrickCount = 8;  // descriptors for JUMP .. HOOKED_RALEY

    // The built-in tuning: what the game rides with when content is missing.
    static RiderTuning Defaults();
    // The content at `path` over the built-in values, checked (see the file comment).
    static RiderTuning Load(std::string_view path = cRiderTuningPath);
    // The same from a JSON text (tests and tools).
    static RiderTuning FromText(std::string_view text);

    static std::vector<PointOfSailDrag> DefaultBodyDragTable();
    static std::vector<BoardSpeedScalars> DefaultBoardSpeedScalars();
    static std::vector<std::shared_ptr<const AirTrickDescriptor>> DefaultAirTricks();

    void ApplyTo(OnBoardPhysics& onBoardPhysics) const;
    void ApplyTo(BodyDragPhysics& bodyDragPhysics) const;
    void ApplyTo(JumpPhysics& jumpPhysics) const;
    void ApplyTo(LandingPhysics& landingPhysics) const;
};
