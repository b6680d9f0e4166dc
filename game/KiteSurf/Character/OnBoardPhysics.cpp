/*
 * Works out, for each physics step, the speed and heading a rider on the board should take from
 * the kite's pull, the board's drag and the player's edging. Initialise turns the board, kite and
 * riding conditions into the limits and drag table used by the rest. CalculateSpeedAndDirection
 * then runs force, drag, speed, carving, upwind cap and pull-up momentum in that order, each step
 * feeding the next. The water, on-board and overrun flags are shared state that changes which
 * rules apply. Results go back through output parameters; nothing here moves the rider.
 */
#include "game/KiteSurf/Character/OnBoardPhysics.h"

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "game/KiteSurf/Character/CommonPhysics.h"
#include "game/QVA/QVAMath.h"
#include "game/Types/BoardSettings.h"
#include "game/Types/GameControlsData.h"
#include "game/Types/KiteData.h"
#include "game/Types/KiteSettings.h"

using eng::Vector3;
namespace mathf = eng::mathf;

namespace {

// The direction the rider faces for a right-foot direction: d turned by -90 degrees about up.
Vector3 Facing(Vector3 d) {
    return {-d.z, 0.0f, d.x};
}

Vector3 Horizontal(Vector3 v) {
    return {v.x, 0.0f, v.z};
}

// Absolute difference of two headings, the short way round (0..180).
float HeadingGap(float a, float b) {
    return mathf::Abs(mathf::DeltaAngle(a, b));
}

}  // namespace

float OnBoardPhysics::Dt() const {
    return eng::Time::FixedDeltaTime();
}

void OnBoardPhysics::Initialise(const BoardSettings& boardSettings, const KiteSettings& kiteSettings,
                                bool boardCanSwitchToeside, bool boardCanTurnUpwind) {
    Initialise(boardSettings, kiteSettings, boardCanSwitchToeside, boardCanTurnUpwind,
               RidingConditions::FromProfile());
}

// Resolves the authored ranges into the fixed values used while riding. It does not touch the
// riding state, which belongs to Reset.
void OnBoardPhysics::Initialise(const BoardSettings& boardSettings, const KiteSettings& kiteSettings,
                                bool boardCanSwitchToeside, bool boardCanTurnUpwind,
                                const RidingConditions& conditions) {
    const float upwind = (boardSettings.Upwind() + kiteSettings.Upwind()) * 0.5f;
    const float boardSpeed = boardSettings.Speed();

    // The speed row of this wind. A table the step cannot read falls back to the built-in one, so the
    // session always has a drag table and a top speed.
    static const std::vector<BoardSpeedScalars> cDefaultRows = DefaultBoardSpeedScalars();
    const std::vector<BoardSpeedScalars>* rows = &pBoardSpeedScalars;
    int windIndex = static_cast<int>(conditions.windSpeed);
    if (rows->size() != 3) {
        eng::log::Error("rider", "Board Speed Scalars does not match Wind Speed Options");
        rows = &cDefaultRows;
    }
    // The wind option doubles as the row index. After this check it is valid for both the authored
    // and the built-in rows, which the table fallback below relies on.
    if (windIndex < 0 || windIndex >= static_cast<int>(rows->size())) {
        eng::log::Error("rider", "Invalid wind speed for board parameters");
        windIndex = 0;
    }
    const BoardSpeedScalars* row = &(*rows)[static_cast<size_t>(windIndex)];
    if (!PointOfSailDragTable::IsUsable(row->pPosDragMinMax)) {
        eng::log::Error("rider", "Board drag table unusable: built-in table used");
        row = &cDefaultRows[static_cast<size_t>(windIndex)];
    }
    mMaxSpeed = row->maxSpeed.ScaledValue(1.0f);
    // Upwind rating stretches the angles and board speed lowers the drag. A zone of 45 to 55
    // degrees lands at 50 for a rating of 0.5, and a speed rating of 1 picks the low end of each
    // drag range.
    for (int i = 0; i < PointOfSailDragTable::cEntries; ++i) {
        const PointOfSailDragMinMax& e = row->pPosDragMinMax[static_cast<size_t>(i)];
        mPosDrag[static_cast<size_t>(i)] = {e.zone, e.angle.ScaledValue(upwind),
                                            e.drag.ScaledValue(1.0f - boardSpeed)};
    }

    mAcceleration = pAcceleration.ScaledValue(boardSpeed);
    mDeacceleration = pDeacceleration.ScaledValue(boardSpeed);
    mDeaccelerationInWater = pDeaccelerationInWater.ScaledValue(boardSpeed);
    mMaxCarveSpeed = pMaxCarveSpeed.ScaledValue(boardSettings.Grip());
    mMaxUpwindAngleHeel = pMaxUpwindHeelCap.ScaledValue(upwind);
    mMaxUpwindAngleToe = pMaxUpwindToeCap.ScaledValue(upwind);

    // Lean limits grow with the player's progress past the jump lessons and with the wind.
    const float xp = conditions.normalisedXP;
    const float xj = conditions.normalisedXPWhenJumpsUnlocked;
    // Progress gives up to 0.66 and wind up to 0.34, so s stays within 0..1. With jumps unlocked
    // at 0.1, an XP of 0.3 is halfway to 0.5 and gives 0.33; 24 kt lifts that to 0.5. An unlock
    // point at 0.5 or above skips the ramp, which would otherwise divide by zero or a negative
    // width.
    float s = 0.0f;
    if (xp > 0.5f) {
        s = 0.66f;
    } else if (xp >= xj && xj < 0.5f) {
        s = 0.66f * (xp - xj) / (0.5f - xj);
    }
    if (conditions.windSpeed == WindSpeed::kt32) {
        s += 0.34f;
    } else if (conditions.windSpeed == WindSpeed::kt24) {
        s += 0.17f;
    }
    mMaxLeanAngle = pMaxLeanAngle.ScaledValue(s);
    mMaxLeanAngleLoad_Heel = pMaxLeanAngleLoad_Heel.ScaledValue(s);
    mMaxLeanAngleLoad_Toe = pMaxLeanAngleLoad_Toe.ScaledValue(s);
    mLeanAcceleration = pLeanAcceleration.ScaledValue(s);
    mMaxLeanSpeed = pMaxLeanSpeed.ScaledValue(s);

    mBoardCanSwitchToeside = boardCanSwitchToeside;
    mBoardCanGoIntoOverrun = boardCanTurnUpwind;
    if (boardCanSwitchToeside && !boardCanTurnUpwind) {
        eng::log::Error("rider", "Board can switch toeside, but cannot turn upwind?");
    }
}

// Back to lying in the water. The limits and drag table from Initialise survive, so a restart
// needs no new set-up.
void OnBoardPhysics::Reset() {
    mIsUpOnBoard = false;
    mIsInWater = true;
    mTimeInWater = 0.0f;
    mIsInUpwindOverrunZone = false;
    mMomentum = 0.0f;
    mLastMomentumPositive = true;
    pPullUpScore.ResetScore();
    mNormalisedCarveSpeed = 0.0f;
}

// Direction is ignored and the result stays within 0..1: -6.5 m/s with a top speed of 13 gives
// 0.5. Before a top speed is set it is 0.
float OnBoardPhysics::BoardSpeedAsPercentage(float boardSpeed) const {
    if (!(mMaxSpeed > 0.0f)) return 0.0f;
    return mathf::Min(mathf::Abs(boardSpeed) / mMaxSpeed, 1.0f);
}

// Besides returning the drag, this updates the current point of sail and whether the trick
// selector may show, so a call has effects beyond its result. If the lookup finds no segment, the
// drag of entry 3 is used and the point of sail keeps its last value.
float OnBoardPhysics::CalculateDragOnBoard(Vector3 currentVelocity) {
    const float a = PointOfSailDragTable::FoldedHeading(QVAMath::Vector3_AngleXZ(currentVelocity));
    float drag = mPosDrag[3].drag;
    int segment = 0;
    if (PointOfSailDragTable::Lookup(mPosDrag, a, drag, segment)) {
        mCurrentPOS = static_cast<PointsOfSail>(segment);
    }
    mCanShowTrickSelector = a >= pMinBoardAngForTrickSelector;
    return drag;
}

// Tells whether the kite is placed where it can pull the rider. A moving rider fails only when the
// kite is both behind the back and further behind the travel than the allowed distance; either
// alone is accepted. The offset k is not normalised there, so the allowance is a distance, not an
// angle. At rest there is no travel direction and the test is skipped.
bool OnBoardPhysics::ValidBoardDirectionToKitePosition(Vector3 kitePosition, Vector3 rightFootDir,
                                                       float boardSpeed, bool /*isLoading*/) const {
    const eng::Transform& t = GetTransform();
    const Vector3 k = kitePosition - t.Position();
    if (!QVAMath::Approximately(boardSpeed, 0.0f)) {
        const Vector3 n = rightFootDir.Normalized();
        const Vector3 f = Facing(n).Normalized();
        const Vector3 travel = (n * boardSpeed).Normalized();
        if (Vector3::Dot(f, k) < 0.0f && Vector3::Dot(travel, k) < -pAllowableBehindednessX) return false;
    }
    if (mIsUpOnBoard) return true;
    // Pulled up from the water only while the kite is no more than 30 degrees above the tilted horizon.
    return Vector3::Dot(k.Normalized(), t.Up()) <= 0.5f;
}

// Returns the kite's power with a sign: positive pushes along d, negative against it, and 0 means
// no usable pull. Three cases follow, from strictest to most forgiving: not yet riding, standing
// still or in overrun, and riding. With forJump set, the overrun zone is disregarded.
float OnBoardPhysics::CalculateForceOnBoard(const KiteData& kiteData, Vector3 d, float currentSpeed,
                                            float /*currentLeanAng*/, bool forJump) const {
    const float p = kiteData.Power();
    const Vector3 k = kiteData.Position() - GetTransform().Position();
    const Vector3 cXZ = Horizontal(k);
    const Vector3 dXZ = Horizontal(d);
    // >= 0: the kite is on the right-foot side. Its acos only where a branch reads it.
    const auto kiteSide = [&] { return 90.0f - Vector3::Angle(cXZ, dXZ); };
    const Vector3 o = Horizontal(kiteData.Orientation());
    const float chest = Vector3::Dot(Facing(d), k);
    const bool toeside = CommonPhysics::RidingToeside(d);
    // Heelside the kite may not be too far behind the back; toeside it may not be too far in front
    // of the chest. As above, the limit is a distance.
    const bool chestFails =
        (toeside && chest > pAllowableBehindednessZ) || (!toeside && chest < -pAllowableBehindednessZ);

    // For a start the kite must be on one side and also point to that side. A kite on the
    // right-foot side but pointing away gives 0 rather than a push backward.
    if (mIsInWater || (!mIsUpOnBoard && (!mIsInUpwindOverrunZone || forJump))) {
        if (chestFails) return 0.0f;
        if (kiteSide() >= 0.0f) return Vector3::Angle(o, dXZ) < 90.0f ? p : 0.0f;
        return Vector3::Angle(o, -dXZ) < 90.0f ? -p : 0.0f;
    }
    if (QVAMath::Approximately(currentSpeed, 0.0f) || (mIsInUpwindOverrunZone && !forJump)) {
        if (chestFails) return 0.0f;
        return kiteSide() >= 0.0f ? p : -p;
    }
    // While riding, the pull follows the travel unless the kite is both beyond the allowed
    // distance behind and on the other side. In that case the x of the kite's orientation picks
    // the sign, so the pull can brake the rider.
    const float behind = Vector3::Dot((d * currentSpeed).Normalized(), k);
    if (currentSpeed > 0.0f) {
        if (behind > -pAllowableBehindednessX || kiteSide() >= 0.0f) return p;
        return o.x < 0.0f ? -p : p;
    }
    if (behind > -pAllowableBehindednessX || kiteSide() <= 0.0f) return -p;
    return o.x > 0.0f ? p : -p;
}

// Returns the cap for this step and also maintains the overrun zone, so the call changes state.
// Toeside riding ends the zone at once.
float OnBoardPhysics::CalculateMaxUpwindAngle(const KiteData& kiteData, Vector3 rightFootDir,
                                              float desiredAng, float desiredSpeed, bool isLoading) {
    if (CommonPhysics::RidingToeside(rightFootDir)) {
        mIsInUpwindOverrunZone = false;
        return mMaxUpwindAngleToe;
    }
    if (!mBoardCanGoIntoOverrun) return mMaxUpwindAngleHeel;

    bool trigger = false;
    // Dropping back inside the normal cap ends the zone. Backward travel mirrors the sign: with a
    // cap of 20, a forward heading of 19 or a backward one of -19 is inside.
    if ((desiredSpeed > 0.0f && desiredAng < mMaxUpwindAngleHeel) ||
        (desiredSpeed < 0.0f && desiredAng > -mMaxUpwindAngleHeel)) {
        mIsInUpwindOverrunZone = false;
    } else {
        const Vector3 k = kiteData.Position() - GetTransform().Position();
        const Vector3 travel = (rightFootDir * desiredSpeed).Normalized();
        const Vector3 o = kiteData.Orientation();
        // Overrun starts with the kite high, within 42.5 degrees of the vertical, straight in
        // front of the chest, still climbing and pointing well away from the travel.
        trigger = Vector3::Angle(Vector3::Up(), k) < 42.5f &&
                  HeadingGap(QVAMath::Vector3_AngleXZ(o), QVAMath::Vector3_AngleXZ(travel)) > 75.0f &&
                  HeadingGap(QVAMath::Vector3_AngleXZ(k),
                             QVAMath::Vector3_AngleXZ(Facing(rightFootDir.Normalized()))) < 15.0f &&
                  o.y > 0.0f;
    }
    // The zone latches: once entered it holds without the trigger until the heading falls back
    // inside the cap or the rider turns toeside. Loading enters it even when the trigger was not
    // checked.
    if (!trigger && !isLoading && !mIsInUpwindOverrunZone) return mMaxUpwindAngleHeel;
    mIsInUpwindOverrunZone = true;
    return pMaxUpwindAngleHeelLoadTurn;
}

// Drag is taken at the current speed v, while the cap below uses the sign of the new speed s, so a
// step that reverses the board is already capped for its new direction.
void OnBoardPhysics::CalculateSpeedAndDirection(CharacterState characterState, const KiteData& kiteData,
                                                const GameControlsData& gameControlsData, bool isLoading,
                                                Vector3 d, float v, float currentLeanAng, float& desiredAng,
                                                float& desiredSpeed) {
    const float force = KiteForceOnBoard(kiteData, gameControlsData, d, v, currentLeanAng);
    const float drag = CalculateDragOnBoard(d * v);
    float a = 0.0f;
    const float s = AcceleratedSpeed(force, drag, isLoading, kiteData, v, a);

    mNormalisedCarveSpeed = 0.0f;
    const float heading = QVAMath::Vector3_AngleXZ(d);
    float target = heading;
    if (mIsInWater && characterState == CharacterState::OnBoard && mTimeInWater > 1.0f) {
        // Lying in the water the board swings round to across the wind.
        target = mathf::MoveTowards(heading, 0.0f, 40.0f * Dt());
    } else {
        // Below the minimum speed the carve rate shrinks in proportion: half that speed turns half
        // as fast, and a board at rest does not turn.
        const float carveFactor = (pMinSpeedForMaxCarve > 0.0f && mathf::Abs(v) < pMinSpeedForMaxCarve)
                                      ? mathf::Abs(v) / pMinSpeedForMaxCarve
                                      : 1.0f;
        target = CarvedHeading(gameControlsData, isLoading, d, v, heading, carveFactor);
        if (!QVAMath::Approximately(s, 0.0f)) {
            // The cap call comes after carving because it judges the wanted heading, not the
            // present one. A board near standstill skips it, and the overrun zone stays as it was.
            const float cap = CalculateMaxUpwindAngle(kiteData, d, target, s, isLoading);
            const float downwind = mBoardCanGoIntoOverrun ? pMaxUpwindAngleHeelLoadTurn : mMaxUpwindAngleHeel;
            float back = carveFactor * mMaxCarveSpeed * Dt();
            // Negative for backward travel, since the excess there lies on the other side and the
            // heading has to rise to get back.
            if (v < 0.0f) back = -back;
            target = s > 0.0f ? CappedHeadingForward(d, heading, target, cap, downwind, back)
                              : CappedHeadingBackward(d, heading, target, cap, downwind, back);
        }
        UpdateCarveSpeed(heading, target);
    }

    UpdatePullUpMomentum(a, drag);
    desiredAng = target;
    desiredSpeed = s;
    if (debugPanelBoard)
        debugPanelBoard->UpdateText(ValidBoardDirectionToKitePosition(kiteData.Position(), d, v, false),
                                    force, mCurrentPOS, drag, a, s, PullUpScore());
}

// A kite in an unusable position and a bar forced to neutral have the same effect: no pull, so
// drag alone acts on the speed.
float OnBoardPhysics::KiteForceOnBoard(const KiteData& kiteData, const GameControlsData& gameControlsData,
                                       Vector3 d, float v, float currentLeanAng) const {
    const bool valid = ValidBoardDirectionToKitePosition(kiteData.Position(), d, v, false);
    return (!valid || gameControlsData.BarForcedToNeutral())
               ? 0.0f
               : CalculateForceOnBoard(kiteData, d, v, currentLeanAng, false);
}

// The push and the old speed both shrink by this step's drag. With force 1, acceleration 5, drag
// 0.4, a 0.02 s step and v = 8, the factor is 0.992, a is 0.0992 and s is 8.0352. The acceleration
// handed back is this gain per step, not per second.
float OnBoardPhysics::AcceleratedSpeed(float force, float drag, bool isLoading, const KiteData& kiteData,
                                       float v, float& acceleration) const {
    const float dt = Dt();
    float a = force * mAcceleration * dt * (1.0f - drag * dt);
    float s = a + (1.0f - drag * dt) * v;
    // Loading holds at least the minimum load speed in the present direction. Clearing a keeps
    // that forced speed from adding to the pull-up momentum.
    if (isLoading) {
        s = v >= 0.0f ? mathf::Max(s, pMinSpeedForLoad) : mathf::Min(s, -pMinSpeedForLoad);
        a = 0.0f;
    }
    // Above the limit the board is slowed, never clamped.
    const float limit = (mIsInWater || kiteData.CollidingWithWater()) ? 0.0f : mMaxSpeed;
    if (mathf::Abs(s) > limit) {
        const float slow = (mIsInWater ? mDeaccelerationInWater : mDeacceleration) * dt;
        // With a top speed of 13, a speed of 14 and 0.1 of slowing per step, the result is 13.9.
        // The bound at 0 stops the slowing from reversing the board.
        s = v > 0.0f ? mathf::Max(s - slow, 0.0f) : mathf::Min(s + slow, 0.0f);
    }
    acceleration = a;
    return s;
}

float OnBoardPhysics::CarvedHeading(const GameControlsData& gameControlsData, bool isLoading, Vector3 d,
                                    float v, float heading, float carveFactor) {
    float edging = gameControlsData.BoardEdgeForce();
    // Loading replaces the player's edging with a fixed turn, opposite for toeside and heelside.
    if (isLoading) edging = CommonPhysics::RidingToeside(d) ? -pMaxCarvePowerLoad : pMaxCarvePowerLoad;
    float turn = carveFactor * edging * mMaxCarveSpeed * Dt();
    // Travelling backward, the same edge turns the board the other way.
    if (v < 0.0f) turn = -turn;
    // Cleared here and filled in by the capping that follows; it stays 0 when the board is too
    // slow to be capped.
    mAngDistanceToMaxUpwind = 0.0f;
    return heading + turn;
}

// Travelling forward: the first cap that applies, then the distance left to the upwind cap.
float OnBoardPhysics::CappedHeadingForward(Vector3 d, float heading, float target, float cap, float downwind,
                                           float back) {
    const float x = d.x;
    const bool noDownwindLimit = mBoardCanSwitchToeside;
    // More than a degree past the cap, as when a wider overrun cap has just ended, the heading is
    // led back at the carve rate. Smaller excesses are set to the cap directly, which would show
    // as a jump for large ones.
    if (x >= 0.0f && heading > cap + 1.0f) {
        target = heading - back;
    } else if (x >= 0.0f && target > cap) {
        target = cap;
    } else if (x <= 0.0f && QVAMath::Angle_AsNegative(target) < -180.0f - cap) {
        target = QVAMath::Angle_AsPositive(-180.0f - cap);
    } else if (!noDownwindLimit) {
        if (x >= 0.0f && target < -downwind) {
            target = -downwind;
        } else if (x <= 0.0f && QVAMath::Angle_AsNegative(target) > downwind - 180.0f) {
            target = QVAMath::Angle_AsPositive(downwind - 180.0f);
        }
    }
    // A target of 5 under a cap of 20 leaves 15 degrees. Toward -x, 170 reads as -190 and leaves
    // -190 + 180 + 20 = 10.
    if (x >= 0.0f && target < cap) {
        mAngDistanceToMaxUpwind = cap - target;
    } else if (x <= 0.0f && QVAMath::Angle_AsNegative(target) > -180.0f - cap) {
        mAngDistanceToMaxUpwind = QVAMath::Angle_AsNegative(target) + 180.0f + cap;
    }
    return target;
}

// Travelling backward: the same rules mirrored.
float OnBoardPhysics::CappedHeadingBackward(Vector3 d, float heading, float target, float cap, float downwind,
                                            float back) {
    const float x = d.x;
    const bool noDownwindLimit = mBoardCanSwitchToeside;
    if (x >= 0.0f && heading < -(cap + 1.0f)) {
        target = heading - back;
    } else if (x >= 0.0f && target < -cap) {
        target = -cap;
    } else if (x <= 0.0f && QVAMath::Angle_AsPositive(target) > cap + 180.0f) {
        target = QVAMath::Angle_AsNegative(cap + 180.0f);
    } else if (!noDownwindLimit) {
        if (x >= 0.0f && target > downwind) {
            target = downwind;
        } else if (x <= 0.0f && QVAMath::Angle_AsPositive(target) < 180.0f - downwind) {
            target = QVAMath::Angle_AsNegative(180.0f - downwind);
        }
    }
    // A target of -5 with a cap of 20 leaves 15 degrees, the mirror of the forward case.
    if (x >= 0.0f && target > -cap) {
        mAngDistanceToMaxUpwind = cap + target;
    } else if (x <= 0.0f && QVAMath::Angle_AsPositive(target) < cap + 180.0f) {
        mAngDistanceToMaxUpwind = cap + 180.0f - QVAMath::Angle_AsPositive(target);
    }
    return target;
}

void OnBoardPhysics::UpdateCarveSpeed(float heading, float target) {
    // The rules may leave the heading outside [-180, 180): measure the carve the short way round.
    const float loadCarveRate = pMaxCarvePowerLoad * mMaxCarveSpeed * Dt();
    mNormalisedCarveSpeed =
        loadCarveRate > 0.0f ? mathf::Abs(mathf::DeltaAngle(heading, target)) / loadCarveRate : 0.0f;
}

void OnBoardPhysics::UpdatePullUpMomentum(float a, float drag) {
    // Its windowed sum decides the water start and the fall.
    const float dt = Dt();
    // The factor 8 scales gain and loss alike, so under a steady pull the momentum settles at a /
    // (drag * dt), the same value as the speed, but about eight times sooner. With a = 0.1, drag
    // 0.4 and 0.02 s steps that is 12.5.
    mMomentum = 8.0f * a + mMomentum * (1.0f - 8.0f * drag * dt);
    const bool positive = mMomentum >= 0.0f;
    // In the water a pull that changes direction starts the sum afresh, so earlier pull the other
    // way cannot count for or against it. The comparison has to come before the stored sign is
    // updated.
    if (mIsInWater && positive != mLastMomentumPositive) pPullUpScore.ResetScore();
    pPullUpScore.AddScore(mMomentum, dt);
    mLastMomentumPositive = positive;
}

// Mirrors UpdatePullUpMomentum with the kite's force replaced by 1 or -1, taken from the sign of
// the landing speed; zero counts as -1. The sum is not cleared on a change of sign here. The drag
// call also refreshes the point of sail for the landing direction.
void OnBoardPhysics::UpdatePullUpScoreDuringJump(const KiteData& kiteData, Vector3 landingRightFootDir,
                                                 float landingSpeed) {
    // In the air the board counts as pulled at full power along the landing direction, so the rider
    // lands standing.
    const float dt = Dt();
    const float drag = CalculateDragOnBoard(landingRightFootDir * landingSpeed);
    const float a = (landingSpeed > 0.0f ? 1.0f : -1.0f) * mAcceleration * dt * (1.0f - drag * dt);
    mMomentum = 8.0f * a + mMomentum * (1.0f - 8.0f * drag * dt);
    pPullUpScore.AddScore(mMomentum, dt);
    mLastMomentumPositive = mMomentum >= 0.0f;
    if (debugPanelBoard)
        debugPanelBoard->UpdateText(
            ValidBoardDirectionToKitePosition(kiteData.Position(), landingRightFootDir, landingSpeed, false),
            landingSpeed > 0.0f ? 1.0f : -1.0f, mCurrentPOS, drag, a, landingSpeed, PullUpScore());
}

// Rows are in wind order, 16, 24 and 32 kt, because Initialise picks them by index. Angles fall
// from 90 to -90 through each row, and the two outer ones have no spread, so the ends stay put for
// any upwind rating.
std::vector<BoardSpeedScalars> OnBoardPhysics::DefaultBoardSpeedScalars() {
    // Drag per second by folded heading, NoGo (straight upwind) to DeadRun (straight downwind). An
    // angle's min end is for the weakest upwind rating; a drag's min end is for the fastest board
    // (drag scales with 1 - the board's speed rating). Stronger wind: less drag and a higher top speed.
    struct Wind {
        float topSpeed;   // m/s
        float dragScale;  // share of the 16 kt drag
    };
    auto row = [](Wind w) {
        // Scales both ends of a drag range: the beam reach minimum of 0.33 becomes 0.264 in the 24
        // kt row.
        auto drag = [&w](QVAMinMax d) {
            return QVAMinMax{.min = d.min * w.dragScale, .max = d.max * w.dragScale};
        };
        using P = PointsOfSail;
        return BoardSpeedScalars{
            .pPosDragMinMax =
                {
                    {.zone = P::NoGo,
                     .angle = {.min = 90.0f, .max = 90.0f},
                     .drag = drag({.min = 2.4f, .max = 3.0f})},
                    {.zone = P::UpwindNoGo,
                     .angle = {.min = 45.0f, .max = 55.0f},
                     .drag = drag({.min = 0.75f, .max = 0.95f})},
                    {.zone = P::UpwindBeam,
                     .angle = {.min = 20.0f, .max = 25.0f},
                     .drag = drag({.min = 0.42f, .max = 0.52f})},
                    {.zone = P::BeamReach,
                     .angle = {.min = 0.0f, .max = 0.0f},
                     .drag = drag({.min = 0.33f, .max = 0.41f})},
                    {.zone = P::BroadReach,
                     .angle = {.min = -45.0f, .max = -45.0f},
                     .drag = drag({.min = 0.36f, .max = 0.45f})},
                    {.zone = P::DeadRun,
                     .angle = {.min = -90.0f, .max = -90.0f},
                     .drag = drag({.min = 0.7f, .max = 0.9f})},
                },
            .maxSpeed = {.min = w.topSpeed, .max = w.topSpeed},
        };
    };
    return {row({.topSpeed = 10.5f, .dragScale = 1.0f}), row({.topSpeed = 13.0f, .dragScale = 0.8f}),
            row({.topSpeed = 15.5f, .dragScale = 0.66f})};
}
