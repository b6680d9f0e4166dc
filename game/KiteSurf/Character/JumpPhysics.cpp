/*
 * Drives a kite jump from pop to touchdown, with one JumpData record shared by the rotation, force
 * and animation steps. Initialise sets the board, kite and wind scaling, and Reset caches the
 * rigidbody and drops any jump. PrepareToJump then fills the record and starts the Pop state.
 * FixedUpdateJumpRotation turns the rider towards the jump axis and launches, which leaves
 * residual pop and boost forces behind. FixedUpdateJumpPosition spends those forces step by step,
 * predicts the landing and times the animation until the rider reaches sea level.
 */
#include "game/KiteSurf/Character/JumpPhysics.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/KiteSurf/Character/CommonPhysics.h"
#include "game/QVA/QVAMath.h"
#include "game/Types/BoardSettings.h"
#include "game/Types/KiteData.h"
#include "game/Types/KiteSettings.h"

using eng::Quaternion;
using eng::Vector3;
namespace mathf = eng::mathf;

namespace {

Vector3 Horizontal(Vector3 v) {
    return {v.x, 0.0f, v.z};
}

// Kite elevation e (degrees) mapped through a half-cosine between min and max: 0 below, 1 above.
float ElevationFactor(float e, float min, float max) {
    if (e > max) return 1.0f;
    if (e < min) return 0.0f;
    // The sine runs from -1 at min to 1 at max, so the ends meet the two constant cases without a
    // jump; halfway between them it is 0 and the factor is 0.5.
    return (mathf::Sin(1.5f * mathf::cPi - mathf::cPi * (e - min) / (max - min)) + 1.0f) * 0.5f;
}

// Signed angle above the horizon in degrees: a kite below the rider gives a negative value.
float Elevation(Vector3 k) {
    return Vector3::Angle(k, Horizontal(k)) * (k.y < 0.0f ? -1.0f : 1.0f);
}

}  // namespace

float JumpPhysics::Dt() const {
    return eng::Time::FixedDeltaTime();
}

void JumpPhysics::Initialise(const BoardSettings& boardSettings, const KiteSettings& kiteSettings) {
    Initialise(boardSettings, kiteSettings, RidingConditions::FromProfile());
}

void JumpPhysics::Initialise(const BoardSettings& boardSettings, const KiteSettings& kiteSettings,
                             const RidingConditions& conditions) {
    mConditions = conditions;
    mBoardPop = pPopScoreBoard.ScaledValue(boardSettings.Pop());
    mKiteloopPull = pKiteloopPull.ScaledValue(kiteSettings.Kiteloop());
    // Lighter wind weakens the kiteloop pull: 24 kt keeps 90 percent and 16 kt 75 percent, while
    // other settings keep it whole. The factor applies to the freshly scaled value, so calling
    // Initialise again does not compound it.
    if (conditions.windSpeed == WindSpeed::kt24) {
        mKiteloopPull *= 0.9f;
    } else if (conditions.windSpeed == WindSpeed::kt16) {
        mKiteloopPull *= 0.75f;
    }
}

// Caches the rigidbody that the launch and flight forces act on. Without one, velocity is read
// from the jump record and no forces are applied.
void JumpPhysics::Reset() {
    mRigidbody = GetGameObject().GetComponent<eng::Rigidbody>();
    mHasJumpData = false;
}

// Returns null and logs an error when the index is outside the list or its slot is empty, so
// callers must check the result before using it.
const AirTrickDescriptor* JumpPhysics::GetAirTrickDescriptor(AirTrickType trick) const {
    const int index = static_cast<int>(trick);
    if (index < 0 || index >= static_cast<int>(pAirTrickDescriptions.size()) ||
        !pAirTrickDescriptions[static_cast<size_t>(index)]) {
        eng::log::Error("rider", "Air trick has no descriptor");
        return nullptr;
    }
    return pAirTrickDescriptions[static_cast<size_t>(index)].get();
}

const AirTrickDescriptor* JumpPhysics::GetCurrentAirTrickDescriptor() const {
    return mHasJumpData ? mJumpData.TrickDescription().get() : nullptr;
}

// A refused trick returns before anything is written, so an earlier jump record stays as it was.
// On success the timers and the start rotation are taken afresh, because RotateTowardsJumpAxis
// blends from that rotation by mStateTimer.
bool JumpPhysics::PrepareToJump(AirTrickType requestedTrick, const KiteData& kiteData, Vector3 currentDir,
                                float currentSpeed, float /*currentLeanAng*/, float popScore) {
    // ALL, NONE and tricks past a short list have no descriptor: no jump.
    if (GetAirTrickDescriptor(requestedTrick) == nullptr) return false;
    const std::shared_ptr<const AirTrickDescriptor>& descriptor =
        pAirTrickDescriptions[static_cast<size_t>(requestedTrick)];
    // This must come before CalculateJumpAxis below, which reads the takeoff side, the trick and
    // the tension share from the record.
    mJumpData.Reinitialise(descriptor, {currentDir.x, 0.0f, currentDir.z}, currentSpeed, popScore,
                           CommonPhysics::RidingToeside(currentDir));
    mHasJumpData = true;

    mStartStateRotation = GetTransform().LocalRotation();
    mStateTimer = 0.0f;
    mJumpRotationY = 0.0f;
    mTimeForLanding = 0.0f;
    mInAirPercUpdateTimer = 0.0f;
    mInAirPercRampStarted = false;
    // A turn of no length or an authored zero speed counts as already on the axis.
    const float axisSpeed = descriptor->RotateToAxisSpeed();
    const float axisAngle = CalculateJumpAxis(kiteData).angle;
    // Time is angle over speed: 45 degrees at 90 degrees per second gives 0.5 s.
    mRotateToJumpAxisTime = axisSpeed > 0.0f ? axisAngle / axisSpeed : 0.0f;
    mPopRotationSpeed = descriptor->PopRotationSpeed();
    // The pop spin changes direction with the side the rider travels towards. The Pop state
    // subtracts this speed, so a negative value increases the yaw.
    if (currentSpeed > 0.0f && currentDir.x >= 0.0f) mPopRotationSpeed = -mPopRotationSpeed;
    return true;
}

// The share of the kiteloop pull rises in a straight line between the two tension limits: 0 below
// the lower, 0.5 midway, 1 from the upper on.
float JumpPhysics::CalculateLateralPullFromLineTension(const KiteData& kiteData) const {
    const float t = kiteData.Tension();
    float pull = 0.0f;
    if (t >= cMaxTensionForPull) {
        pull = 1.0f;
    } else if (t >= cMinTensionForPull) {
        pull = (t - cMinTensionForPull) / (cMaxTensionForPull - cMinTensionForPull);
    }
    return mKiteloopPull * pull;
}

// Finds the axis the rider's up direction should swing to, lying between vertical and the kite. It
// is not a pure query: each call may raise the tension share stored in the jump record, so extra
// calls in a step speed up the tilt.
JumpPhysics::JumpAxis JumpPhysics::CalculateJumpAxis(const KiteData& kiteData) {
    JumpAxis out;
    const Vector3 k = kiteData.Position() - GetTransform().Position();
    const Vector3 f = Horizontal(k);
    const Vector3 n = f.Normalized();
    // A horizontal direction at right angles to the kite's, mirrored for a toeside takeoff; it
    // fixes which way the forward vector points.
    const Vector3 side = mJumpData.ToesideTakeoff() ? Vector3(n.z, 0.0f, -n.x) : Vector3(-n.z, 0.0f, n.x);

    float pull = 0.0f;
    const float tension = kiteData.Tension();
    if (tension >= cMaxTensionForPull) {
        pull = 1.0f;
    } else if (tension >= cMinTensionForPull) {
        pull = (tension - cMinTensionForPull) / (cMaxTensionForPull - cMinTensionForPull);
    }
    // The factor of 10 makes the share reach its full value a tenth of the way up the tension
    // range.
    const float lateral = mathf::Min(10.0f * pull, 1.0f);
    // The stored share can rise here but not fall, so a line going slack during the pop does not
    // tilt the axis back. With a 0.02 s step each call closes a tenth of the gap.
    if (mJumpData.RotateToAxisTensionPerc() < lateral) {
        mJumpData.SetRotateToAxisTensionPerc(
            mathf::Lerp(mJumpData.RotateToAxisTensionPerc(), lateral, 5.0f * Dt()));
    }
    const float rp = mathf::Min(mJumpData.TrickDescription()->RotateToAxisPerc(), 1.0f);
    const float t = mJumpData.RotateToAxisTensionPerc();
    // Full tension lowers the kite direction halfway to the horizon, so a hard pull tips the rider
    // further over.
    const Vector3 inner = Vector3::Slerp(k.Normalized(), n, 0.5f * t);
    // The trick sets the least tilt and tension supplies the rest: a trick share of 0.6 with
    // tension at 0.5 gives 0.6 + 0.4 * 0.5 = 0.8 of the way from vertical.
    out.axis = Vector3::Slerp(Vector3::Up(), inner, rp + (1.0f - rp) * t);
    out.forward = Vector3::Cross(out.axis, side);
    const Vector3 riderUp = GetTransform().LocalRotation() * Vector3::Up();
    out.angle = Vector3::Angle(riderUp, out.axis);
    // The test is relative: with an axis 30 degrees off vertical, a rider whose up direction is
    // within 30 degrees of it counts as there.
    out.reached = out.angle <= Vector3::Angle(Vector3::Up(), out.axis);
    return out;
}

// Sets the rotation from elapsed time instead of adding to the last one, so the blend does not
// accumulate error. The result reports the axis test made before this step's rotation was applied.
bool JumpPhysics::RotateTowardsJumpAxis(const KiteData& kiteData) {
    const JumpAxis a = CalculateJumpAxis(kiteData);
    eng::Transform& t = GetTransform();
    // A kite straight overhead leaves no horizontal direction to face: keep the current facing.
    Quaternion look = t.LocalRotation();
    if (a.forward.SqrMagnitude() > 1e-8f) look = Quaternion::LookRotation(a.forward, a.axis);
    // Multiplying on the right applies the yaw in the tilted frame, so the rider spins around the
    // jump axis and not around world up.
    const Quaternion target = look * Quaternion::AngleAxis(mJumpRotationY, Vector3::Up());
    const float total = mRotateToJumpAxisTime;
    float p = 1.0f;
    if (total > 0.0f) {
        // Held at 0 once the time has run out; otherwise the sine below would carry on and swing
        // the rider back towards the start.
        const float x = mathf::Max(total - mStateTimer, 0.0f);
        // Eases in and out: 0 at the start, 0.5 at half time, 1 at the end.
        p = 1.0f - 0.5f * (mathf::Sin(mathf::cPi * x / total - mathf::cPi * 0.5f) + 1.0f);
    }
    t.SetLocalRotation(Quaternion::Slerp(mStartStateRotation, target, p));
    return a.reached;
}

// Runs one physics step of rotation for the current state, and returns true just on the step that
// launches.
bool JumpPhysics::FixedUpdateJumpRotation(const KiteData& kiteData, Vector3 rightFootDir,
                                          float angleToUpwindCap, bool launchingFromKicker) {
    if (!mHasJumpData) return false;
    eng::Transform& t = GetTransform();
    const Quaternion before = t.LocalRotation();
    const float dt = Dt();
    bool launched = false;
    switch (mJumpData.JumpStatus()) {
        case JumpState::Pop:
            mJumpRotationY -= mPopRotationSpeed * dt;
            // The rotation call stands first so that it still runs when a kicker forces the
            // launch.
            if (RotateTowardsJumpAxis(kiteData) || launchingFromKicker) {
                mJumpData.SetJumpStatus(JumpState::InAir);
                InitiateJump(kiteData, rightFootDir, angleToUpwindCap);
                launched = true;
            }
            break;
        case JumpState::InAir:
            InAirRotation(kiteData);
            break;
        case JumpState::Land:
            LandingTurn();
            break;
        case JumpState::Wipeout:
            break;
    }
    mStateTimer += dt;
    // Degrees turned in this step, not per second.
    mJumpData.SetDeltaRotation(Quaternion::Angle(before, t.LocalRotation()));
    return launched;
}

TakeoffFactors JumpPhysics::CalculateTakeoffFactors(const KiteData& kiteData, Vector3 rightFootDir,
                                                    float angleToUpwindCap) const {
    TakeoffFactors f;
    const float xp = mConditions.normalisedXP;
    const float xj = mConditions.normalisedXPWhenJumpsUnlocked;
    // Stretches the experience earned after jumps unlock to 0..1: unlocked at 0.2 and now at 0.6
    // gives 0.4 / 0.8 = 0.5. The test on xj keeps the divisor above zero.
    f.xp = (xp <= xj || xj >= 1.0f) ? 0.0f : mathf::Min((xp - xj) / (1.0f - xj), 1.0f);

    const float pop = mJumpData.PopScore();
    // Pop score counts squared, so half a score gives a quarter of the pop. Toeside riding scales
    // down or up both terms by its own two settings.
    if (CommonPhysics::RidingToeside(rightFootDir)) {
        f.popTerm = pop * pop * pToeSidePopForcesPerc;
        f.boostTerm = kiteData.Boost() * pToeSideBoostForcesPerc;
    } else {
        f.popTerm = pop * pop;
        f.boostTerm = kiteData.Boost();
    }
    switch (mConditions.windSpeed) {
        case WindSpeed::kt16:
            f.popWind = 0.9f;
            f.boostWind = 0.8f;
            break;
        case WindSpeed::kt32:
            f.popWind = 1.0f;
            f.boostWind = 1.0f;
            break;
        default:
            f.popWind = 1.0f;
            f.boostWind = 0.925f;
            break;
    }
    const float speed = mathf::Abs(mJumpData.TakeoffSpeed());
    // Takeoff speed also counts squared up to 10, where it levels off: a speed of 5 gives 0.25.
    f.speed = speed < 10.0f ? (0.1f * speed) * (0.1f * speed) : 1.0f;
    const float a = angleToUpwindCap;
    if (a < 30.0f) {
        f.upwind = 1.0f;
    } else if (a < 60.0f) {
        // Falls evenly from 1 at 30 degrees to 0.33 at 60, meeting the constant cases at both
        // ends; 45 degrees gives about 0.665.
        f.upwind = 1.0f - (a - 30.0f) * 0.022333331f;
    } else {
        f.upwind = 0.33f;
    }
    // The kite ahead of the travel (across the wind) spoils the boost; overhead or behind keeps it.
    const Vector3 d = (kiteData.Position() - GetTransform().Position()).Normalized();
    const Vector3 v = mJumpData.TakeoffDir() * mJumpData.TakeoffSpeed();
    const float dot =
        Vector3::Dot(Vector3(d.x, d.y, 0.0f).Normalized(), Vector3(v.x, v.y, 0.0f).Normalized());
    // Both directions are compared in the x-y plane. Just past 0.1 the factor drops from 1 to
    // about 0.8, 0.3 gives 0.4, and 0.5 or more removes the boost.
    f.direction = dot > 0.1f ? mathf::Clamp01(1.0f - 2.0f * dot) : 1.0f;

    // The factors multiply, so a zero in one cancels the whole term. The kite's direction enters
    // the boost alone, leaving the pop unaffected.
    f.pop = f.upwind * f.speed * f.popWind * f.popTerm * mBoardPop * pPopScoreXP.ScaledValue(f.xp);
    f.boost = f.direction * f.upwind * f.speed * f.boostTerm * f.boostWind * pKiteBoostXP.ScaledValue(f.xp);
    return f;
}

// Turns the takeoff into motion: a horizontal velocity change, one upward impulse of force, and
// the residual forces that FixedUpdateJumpPosition feeds in afterwards.
void JumpPhysics::InitiateJump(const KiteData& kiteData, Vector3 rightFootDir, float angleToUpwindCap) {
    PlanRotation();
    const Vector3 p = GetTransform().Position();
    mJumpStartPos = {p.x, 0.0f, p.z};
    const Vector3 d = (kiteData.Position() - p).Normalized();
    const Vector3 v = mJumpData.TakeoffDir() * mJumpData.TakeoffSpeed();
    // Blends the kite's direction and the travel direction 4 to 5, then gives the result the
    // takeoff speed as its length. The vertical part is dropped below, since height comes from the
    // pop and boost forces.
    const Vector3 launch =
        (d * 4.0f + v.Normalized() * 5.0f).Normalized() * mathf::Abs(mJumpData.TakeoffSpeed());
    const Vector3 ground{launch.x, 0.0f, launch.z};
    mJumpData.SetVelocity(ground);

    const TakeoffFactors f = CalculateTakeoffFactors(kiteData, rightFootDir, angleToUpwindCap);
    const AirTrickDescriptor& trick = *mJumpData.TrickDescription();
    if (mRigidbody != nullptr) {
        // A kinematic body ignores forces, so this has to come before the velocity change and the
        // pop.
        mRigidbody->SetKinematic(false);
        mRigidbody->AddVelocityChange(ground * pGroundVelocityPerc);
        mRigidbody->AddForce(Vector3::Up() * (pInitialPopForce.ScaledValue(f.pop) * trick.pPopPerc));
    }
    mResidualPopForce = pResidualPopForce.ScaledValue(f.pop) * trick.pPopPerc;
    mResidualBoostForce = pResidualBoostForce.ScaledValue(f.boost) * trick.pBoostPerc;
}

float JumpPhysics::CalculateBoostForElevation(const KiteData& kiteData, float residualBoost) const {
    const Vector3 k = kiteData.Position() - GetTransform().Position();
    return ElevationFactor(Elevation(k), cMinElevationAngForBoost, cMaxElevationAngForBoost) * residualBoost;
}

// Solves height + v * t + g * t * t / 2 = sea height for the later time. With g = -10, v = 5 and
// 10 m above the sea the root is 15, so the answer is 20 / 10 = 2 s.
float JumpPhysics::TimeToLand(float verticalVelocity, float height, float seaHeight) {
    const float g = eng::PhysicsWorld::Gravity().y;
    // The prediction is for a world whose gravity pulls down.
    assert(g < 0.0f);
    // Builds without asserts still get a defined answer here instead of a division by zero.
    if (!(g < 0.0f)) return 0.0f;
    const float h = height - seaHeight;
    // Clamped because a position below the sea can make the value negative when the rider rises
    // too slowly to reach the surface.
    const float root = mathf::Sqrt(mathf::Max(verticalVelocity * verticalVelocity - 2.0f * g * h, 0.0f));
    return -(verticalVelocity + root) / g;
}

// Advances the flight by one step. Returns true once the rider is at or below sea level, after
// Touchdown has handled it, and false both during flight and when no jump exists.
bool JumpPhysics::FixedUpdateJumpPosition(float gameTime, const KiteData& kiteData, Vector3 rightFootDir,
                                          bool riderIsGrabbingBoard, float seaHeight) {
    if (!mHasJumpData) return false;
    eng::Transform& t = GetTransform();
    if (t.Position().y <= seaHeight) {
        Touchdown(gameTime, rightFootDir, seaHeight);
        return true;
    }
    const float dt = Dt();
    const Vector3 position = t.Position();
    const Vector3 k = kiteData.Position() - position;
    Vector3 velocity = mRigidbody != nullptr ? mRigidbody->Velocity() : mJumpData.Velocity();

    // With the kite in the water the rider gets no drag, boost, pull or wind force and the
    // residual forces stop decaying, but the timing below still advances.
    if (!kiteData.CollidingWithWater() && mRigidbody != nullptr) {
        // Hangtime drag slows the fall alone, so it does not cut into the height of the climb.
        if (velocity.y < 0.0f) {
            QVAMinMax range = pHangtimeDrag9;
            float weight = 1.1f;
            if (mConditions.windSpeed == WindSpeed::kt16) {
                range = pHangtimeDrag12;
                weight = 0.9f;
            } else if (mConditions.windSpeed == WindSpeed::kt32) {
                range = pHangtimeDrag7;
                weight = 1.5f;
            }
            const float drag =
                (weight * kiteData.NormalisedAirSpeed() + 1.0f) * range.ScaledValue(kiteData.Hangtime()) *
                ElevationFactor(Elevation(k), cMinElevationAngForHangtime, cMaxElevationAngForHangtime);
            velocity.y *= 1.0f - drag;
            mRigidbody->SetVelocity(velocity);
        }
        // Read before the decay, so the first step in the air uses the full forces that
        // InitiateJump stored.
        const float popRead = mResidualPopForce;
        const float boostRead = mResidualBoostForce;
        // Decay is defined per standard step, so a longer step repeats it: two rounds at 10
        // percent leave 0.81 of the force.
        const int steps = mathf::RoundToInt(dt / eng::Time::cFixedDeltaTime);
        for (int i = 0; i < steps; ++i) {
            mResidualPopForce -= mResidualPopForce * pResidualPopForceDecayPerc;
            mResidualBoostForce -= mResidualBoostForce * pResidualBoostForceDecayPerc;
        }
        // The boost leans from the kite toward the vertical the higher the kite flies.
        const Vector3 b{k.x * pMoveToKitePercXZ, k.y, k.z * pMoveToKitePercXZ};
        const float be = Elevation(b);
        float share = 0.0f;
        if (be > cMaxElevationAngForBoost) {
            share = cMaxBoostDirectionPerc;
        } else if (be >= cMinElevationAngForBoost) {
            // Seven degrees above the lower limit gives a vertical share of 0.2, unless the cap is
            // smaller.
            share = mathf::Clamp((be - cMinElevationAngForBoost) / 35.0f, 0.0f, cMaxBoostDirectionPerc);
        }
        const Vector3 boostDir = Vector3::Lerp(b, Vector3::Up(), share).Normalized();
        const float boostElevation =
            ElevationFactor(Elevation(k), cMinElevationAngForBoost, cMaxElevationAngForBoost);
        // Pop and boost push in the same direction, but elevation scales the boost alone, so the
        // pop still acts when the kite is low.
        mRigidbody->AddForce(boostDir * dt * (popRead * dt + boostRead * dt * boostElevation));
        mRigidbody->AddForce(k.Normalized() * CalculateLateralPullFromLineTension(kiteData) * dt);
        float wind = 50.0f;
        if (mConditions.windSpeed == WindSpeed::kt16) {
            wind = 40.0f;
        } else if (mConditions.windSpeed == WindSpeed::kt32) {
            wind = 60.0f;
        }
        mRigidbody->AddForce(Vector3::Forward() * wind * dt);
    }

    // This velocity includes the hangtime drag but not the forces just added, which show up when
    // the body's velocity is read in a later step.
    mJumpData.SetVelocity(velocity);
    mJumpData.SetDeltaHeight(velocity.y * dt);
    // The prediction assumes free fall from here, so it is worked out again each step as boost and
    // drag change the flight.
    mJumpData.SetTimeToLand(TimeToLand(velocity.y, position.y, seaHeight));
    if (riderIsGrabbingBoard) mJumpData.SetTimeGrabbing(mJumpData.TimeGrabbing() + dt);
    mJumpData.SetTimeInAir(mJumpData.TimeInAir() + dt);
    mJumpData.SetMaxHeight(mathf::Max(mJumpData.MaxHeight(), position.y));
    // Straight-line distance from the takeoff point with height ignored, not the length of the
    // path flown.
    mJumpData.SetGroundDistanceCovered(Vector3::Distance(mJumpStartPos, {position.x, 0.0f, position.z}));
    UpdateAnimationTiming();
    return false;
}

// Sets the take-off, in-air and landing animation values. It has to follow the updates of time in
// air and time to land, which it compares.
void JumpPhysics::UpdateAnimationTiming() {
    JumpData& j = mJumpData;
    j.SetAnimLandingLast(j.AnimLanding());
    // The take-off phase ends when more time has passed than remains, for example 1.1 s flown with
    // 1.0 s to go.
    if (j.AnimTakingOff() && j.TimeInAir() > j.TimeToLand()) j.SetAnimTakingOff(false);
    if (j.AnimTakingOff()) {
        j.SetAnimInAirPerc(j.TimeInAir() <= pAnimJumpTakeOffTime && pAnimJumpTakeOffTime > 0.0f
                               ? j.TimeInAir() / pAnimJumpTakeOffTime
                               : 1.0f);
        return;
    }
    // A held grab leaves the in-air value and the landing flag as they are; the landing blend
    // waits until EndBoardGrab.
    if (j.CurrentGrab() != BoardGrabType::NONE) return;
    const float ideal = j.TrickDescription()->IdealTimeForLanding();
    if (j.TimeToLand() <= ideal) {
        // Checked before the flag is set, so the ramp starts once. It outlasts the ideal time by
        // 0.25 s: with an ideal of 0.5 s it runs for 0.75 s, and a third of it remains at the
        // predicted touchdown.
        if (!j.AnimLanding()) StartInAirPercRampDown(ideal + 0.25f);
        j.SetAnimLanding(true);
        AdvanceInAirPercRampDown();
    } else {
        j.SetAnimInAirPerc(1.0f);
    }
}

void JumpPhysics::StartInAirPercRampDown(float length) {
    mInAirPercUpdateTimer = 0.0f;
    mInAirPercLandingTime = length;
    // Starts from the current value, so the animation does not jump if it was below 1.
    mInAirPercLandingStart = mJumpData.AnimInAirPerc();
    mInAirPercRampStarted = true;
}

// Lowers the in-air value evenly to 0: starting from 0.9, a third of the way through gives 0.6. A
// ramp that was not started, has no length or has run out gives 0.
void JumpPhysics::AdvanceInAirPercRampDown() {
    mInAirPercUpdateTimer += Dt();
    if (!mInAirPercRampStarted || !(mInAirPercLandingTime > 0.0f) ||
        mInAirPercUpdateTimer > mInAirPercLandingTime) {
        mJumpData.SetAnimInAirPerc(0.0f);
        return;
    }
    const float start = mInAirPercLandingStart;
    mJumpData.SetAnimInAirPerc(start - mInAirPercUpdateTimer / mInAirPercLandingTime * start);
}

// A ramp that was not started counts as done, so nothing waits on it.
bool JumpPhysics::InAirPercRampDownDone() const {
    return !mInAirPercRampStarted || mInAirPercUpdateTimer >= mInAirPercLandingTime;
}

// A grab needs a trick that offers one and no other grab in progress; a refused request is logged
// and changes nothing.
void JumpPhysics::StartBoardGrab(BoardGrabType requestedGrab) {
    if (!mHasJumpData) return;
    const AirTrickDescriptor* trick = mJumpData.TrickDescription().get();
    if (trick != nullptr && trick->HasGrab() && mJumpData.CurrentGrab() == BoardGrabType::NONE) {
        mJumpData.SetCurrentGrab(requestedGrab);
        return;
    }
    eng::log::Error("rider", "Grab button pressed but no grab available or already doing a grab!!");
}

void JumpPhysics::EndBoardGrab() {
    if (mHasJumpData) mJumpData.SetCurrentGrab(BoardGrabType::NONE);
}

void JumpPhysics::CalculateSpeedAndDirection(Vector3 /*currentDir*/, float currentSpeed, float& desiredAng,
                                             float& desiredSpeed) const {
    desiredSpeed = currentSpeed;
    // During the pop, or before any time in the air has been counted, the caller's speed is passed
    // through unchanged.
    if (mHasJumpData && mJumpData.JumpStatus() != JumpState::Pop &&
        !QVAMath::Approximately(mJumpData.TimeInAir(), 0.0f)) {
        if (mJumpData.JumpStatus() == JumpState::Wipeout) {
            desiredSpeed = 0.0f;
        } else {
            const Vector3 v = mRigidbody != nullptr ? mRigidbody->Velocity() : mJumpData.Velocity();
            const float horizontal = Horizontal(v).Magnitude();
            // The body's horizontal speed has no sign, so the direction along the board comes from
            // the landing speed once the landing animation starts, and from the takeoff speed
            // before that.
            const float sign = mJumpData.AnimLanding() ? mJumpData.LandingSpeed() : mJumpData.TakeoffSpeed();
            desiredSpeed = sign < 0.0f ? -horizontal : horizontal;
        }
    }
    desiredAng = RightAxisHeading();
}

// Lean is the pitch of the rider's forward axis, negative when it points up: 10 degrees above the
// horizon gives -10. The lean speed is the remaining difference in degrees, not divided by the
// time step.
void JumpPhysics::CalculateLeanAngleAndSpeed(float currentLeanAng, float& desiredLeanAng,
                                             float& desiredLeanSpeed) const {
    const Vector3 u = GetTransform().LocalRotation() * Vector3::Forward();
    float lean = Vector3::Angle(u, Horizontal(u));
    if (u.y > 0.0f) lean = -lean;
    desiredLeanAng = lean;
    desiredLeanSpeed = lean - currentLeanAng;
}

float JumpPhysics::RightAxisHeading() const {
    return QVAMath::Vector3_AngleXZ(GetTransform().LocalRotation() * Vector3::Right());
}
