// The second half of the jump: the rotation plan at take-off, the spin in the air, the turn to the
// landing rotation, the touchdown test and the wipeout.
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/KiteSurf/Character/CommonPhysics.h"
#include "game/KiteSurf/Character/JumpPhysics.h"
#include "game/QVA/QVAMath.h"
#include "game/Types/KiteData.h"

using eng::Quaternion;
using eng::Vector3;
namespace mathf = eng::mathf;

namespace {

// Brings a difference of headings into [-180, 180] by one correction of a full turn.
float WrapOnce(float a) {
    // One correction is enough for inputs within 540 degrees of zero: 350 becomes -10, but 720
    // would come out as 360.
    if (a > 180.0f) return a - 360.0f;
    if (a < -180.0f) return a + 360.0f;
    return a;
}

// A positive turn about up carries +x toward -z, the way headings grow, so Yaw(h) points the
// rider's right axis along heading h.
Quaternion Yaw(float degrees) {
    return Quaternion::AngleAxis(degrees, Vector3::Up());
}

}  // namespace

// Fixes the landing heading and the signed turn that leads to it: heading minus remaining rotation
// is the landing heading. Taking off forward at heading 0 with the -30 limit gives base -30 and d
// = 30. A 360 trick then needs 30 - 360 = -330, and the landing rotation is Yaw(330), the same as
// -30. A negative remainder means the heading has to rise.
void JumpPhysics::PlanRotation() {
    JumpData& j = mJumpData;
    const AirTrickDescriptor& trick = *j.TrickDescription();
    const float s = j.TakeoffSpeed();
    const float l = pDefaultLandingAngle;
    // The landing speed carries a direction here, 1 or -1; a standing take-off gets -1 whatever
    // the trick.
    if (s > 0.0f) {
        j.SetLandingSpeed(trick.LandOnLeadingFoot() ? 1.0f : -1.0f);
    } else if (s < 0.0f) {
        j.SetLandingSpeed(trick.LandOnLeadingFoot() ? -1.0f : 1.0f);
    } else {
        j.SetLandingSpeed(-1.0f);
    }
    float base = (j.TakeoffDir() * s).x >= 0.0f ? l : -180.0f - l;
    if (s < 0.0f) base += 180.0f;
    const float takeoffHeading = QVAMath::Vector3_AngleXZ(j.TakeoffDir());
    const float d = WrapOnce(takeoffHeading - base);
    const float required = static_cast<float>(trick.RotationRequired());
    j.SetRotationRequired(s >= 0.0f ? d - required : d + required);
    j.SetRotationAchievedPerc(0.0f);
    j.SetLandingRotation(Yaw(takeoffHeading - j.RotationRequired()));
    // Baseline for the first bookkeeping step; a heading kept from an earlier jump would count as
    // rotation.
    mLastJumpRotationAngle = RightAxisHeading();
}

// Moves the heading change since the last call from the required to the achieved rotation, so
// their sum stays as planned. From -330 required, a rise of 10 degrees leaves -320 required and
// -10 achieved, 10 / 330 or 3% done. The wrap assumes less than half a turn between calls.
void JumpPhysics::RotationBookkeeping() {
    JumpData& j = mJumpData;
    const float h = RightAxisHeading();
    const float g = WrapOnce(h - mLastJumpRotationAngle);
    j.SetRotationAchieved(j.RotationAchieved() - g);
    j.SetRotationRequired(j.RotationRequired() + g);
    const float done = mathf::Abs(j.RotationAchieved());
    const float total = done + mathf::Abs(j.RotationRequired());
    j.SetRotationAchievedPerc(total > 0.0f ? done / total : 1.0f);
    mLastJumpRotationAngle = h;
}

void JumpPhysics::InAirRotation(const KiteData& kiteData) {
    RotateTowardsJumpAxis(kiteData);
    JumpData& j = mJumpData;
    const AirTrickType trick = j.TrickDescription()->TrickType();
    if (trick == AirTrickType::JUMP || trick == AirTrickType::HOOKED_RALEY) {
        // Straight jumps keep only what the pop gave them.
        if (mStateTimer > mRotateToJumpAxisTime) BeginLandingTurn();
        return;
    }
    const float window = (trick == AirTrickType::BACK_180 && j.ToesideTakeoff()) ? 90.0f : 135.0f;
    // Needs both the fall and a small enough remainder, so a rider still rising keeps spinning
    // even when nearly round.
    if (j.Velocity().y < 0.0f && mathf::Abs(j.RotationRequired()) < window) {
        BeginLandingTurn();
        return;
    }
    RotationBookkeeping();
    const float dt = Dt();
    // Spreads the remainder evenly over the time left. With 0.02 s steps, -300 degrees and 1 s to
    // go give -6 per step; with 0.5 s to go, -12 is cut to the cap of 7.2. Less than one step
    // before landing the division is skipped, so a zero time cannot reach it.
    float r = j.TimeToLand() >= dt ? j.RotationRequired() / j.TimeToLand() * dt : j.RotationRequired();
    const float cap = pMaxRotationPerSecond * dt;
    r = mathf::Clamp(r, -cap, cap);
    mJumpRotationY -= r;
}

// Freezes the rotation and time to land that LandingTurn blends from.
void JumpPhysics::BeginLandingTurn() {
    mStateTimer = 0.0f;
    mStartStateRotation = GetTransform().LocalRotation();
    mJumpData.SetJumpStatus(JumpState::Land);
    mTimeForLanding = mJumpData.TimeToLand();
}

float JumpPhysics::JumpToLandProportion(float timeToLand) const {
    // Starting from 0.8 s, 0.2 s left gives 0.75. Without a usable start time the turn counts as
    // complete instead of dividing by zero.
    if (timeToLand <= 0.0f || !(mTimeForLanding > 0.0f)) return 1.0f;
    return 1.0f - timeToLand / mTimeForLanding;
}

void JumpPhysics::LandingTurn() {
    JumpData& j = mJumpData;
    const AirTrickDescriptor& trick = *j.TrickDescription();
    const float l = pDefaultLandingAngle;
    // The landing heading follows the flight but keeps at least |l| degrees downwind of across.
    const Vector3 v = mRigidbody != nullptr ? mRigidbody->Velocity() : j.Velocity();
    float a = QVAMath::Vector3_AngleXZ(v);
    // With the limit at -30, a flight heading of 10 becomes -30 while -50 stays. Toward -x the
    // bound is -150, so 170, read as -190, becomes -150.
    if (v.x >= 0.0f) {
        a = mathf::Min(a, l);
    } else if (QVAMath::Angle_AsNegative(a) < -180.0f - l) {
        a = -180.0f - l;
    }
    if (j.TakeoffSpeed() < 0.0f) a += 180.0f;
    if (!trick.LandOnLeadingFoot()) a += 180.0f;
    j.SetLandingRotation(Yaw(a));

    // The blend runs from the frozen start, not the current pose, so a step held back by the rate
    // limit can be caught up later.
    const float q = JumpToLandProportion(j.TimeToLand());
    const Quaternion target = Quaternion::Slerp(mStartStateRotation, j.LandingRotation(), q);
    eng::Transform& t = GetTransform();
    const float dt = Dt();
    const float alpha = Quaternion::Angle(t.LocalRotation(), target);
    const float rate = alpha / dt;
    if (rate > pMaxRotationPerSecond) {
        // A gap of 14.4 degrees in a 0.02 s step is 720 degrees/s, twice the limit, so half of it
        // is turned.
        t.SetLocalRotation(Quaternion::Slerp(t.LocalRotation(), target, pMaxRotationPerSecond / rate));
    } else {
        t.SetLocalRotation(target);
    }
}

void JumpPhysics::Touchdown(float gameTime, Vector3 rightFootDir, float seaHeight) {
    JumpData& j = mJumpData;
    j.SetToesideLanding(CommonPhysics::RidingToeside(rightFootDir));
    j.SetTimeLanded(gameTime);
    j.SetHasLanded(true);
    if (mRigidbody != nullptr) mRigidbody->SetKinematic(true);
    eng::Transform& t = GetTransform();
    const Vector3 p = t.Position();
    t.SetPosition({p.x, seaHeight, p.z});

    // Reaching the water before the landing turn began counts as under-rotated. After that the
    // tolerance is 1.25 steps of the fastest turn, 9 degrees at 360 degrees/s and 0.02 s.
    bool underRotated = true;
    if (j.JumpStatus() == JumpState::Land) {
        underRotated =
            Quaternion::Angle(t.LocalRotation(), j.LandingRotation()) > pMaxRotationPerSecond * Dt() * 1.25f;
    }
    const bool grabbing = j.CurrentGrab() != BoardGrabType::NONE;
    WipeoutType type = WipeoutType::None;
    if (grabbing) {
        type = underRotated ? WipeoutType::UnderRotationAndGrabbing : WipeoutType::Grabbing;
    } else if (underRotated) {
        type = WipeoutType::UnderRotation;
    }
    j.SetWipeout(type);
    if (type != WipeoutType::None) StartWipeout(type, j.Velocity());
}

void JumpPhysics::StartWipeout(WipeoutType type, Vector3 velocity) {
    JumpData& j = mJumpData;
    j.SetWipeout(type);
    j.SetJumpStatus(JumpState::Wipeout);
    mWipeoutTimer = 0.0f;
    mWipeoutLandingSpeedStart = j.LandingSpeed();
    eng::Transform& t = GetTransform();
    mWipeoutRotationStart = t.LocalRotation();
    mWipeoutVelocityStart = Vector3(velocity.x, 0.0f, velocity.z) * 0.8f;
    StartInAirPercRampDown(pWipeoutZeroInAirPercTimeMax);

    const bool grabbing = type == WipeoutType::Grabbing || type == WipeoutType::UnderRotationAndGrabbing;
    const Vector3 forward = t.LocalRotation() * Vector3::Forward();
    const Vector3 lying = (grabbing || forward.y < 0.0f) ? Vector3::Down() : Vector3::Up();
    // Lying flat, the head points along the slide; without a slide, along the rider's own heading.
    Vector3 head = Vector3(velocity.x, 0.0f, velocity.z).Normalized();
    // A normalised vector has length 1 or 0 and 0.5 tells them apart; the right axis serves a
    // rider facing straight up or down.
    if (head.SqrMagnitude() < 0.5f) head = Vector3(forward.x, 0.0f, forward.z).Normalized();
    if (head.SqrMagnitude() < 0.5f) head = t.LocalRotation() * Vector3::Right();
    mWipeoutRotationEnd = Quaternion::LookRotation(lying, head);

    const float turn = Quaternion::Angle(mWipeoutRotationStart, mWipeoutRotationEnd);
    // A quarter turn takes 0.2 + 90 * 0.3 / 180 = 0.35 s.
    mWipeoutRotationTime =
        pWipeoutRotationTimeMin + turn * (pWipeoutRotationTimeMax - pWipeoutRotationTimeMin) / 180.0f;
}

float JumpPhysics::WipeoutRotationProportion() const {
    if (mWipeoutTimer >= pWipeoutRotationTimeMax || !(mWipeoutRotationTime > 0.0f)) return 1.0f;
    return mathf::Min(mWipeoutTimer / mWipeoutRotationTime, 1.0f);
}

float JumpPhysics::WipeoutVelocityProportion() const {
    if (mWipeoutTimer >= pWipeoutVelocityTimeMax || !(pWipeoutVelocityTimeMax > 0.0f)) return 1.0f;
    return mWipeoutTimer / pWipeoutVelocityTimeMax;
}

// Returns true once the slide, the turn, the landing sign and the pose ramp have all finished, or
// at once without a jump record. Needs the start values stored by StartWipeout.
bool JumpPhysics::FixedUpdateWipeout(float seaHeight) {
    if (!mHasJumpData) return true;
    const float dt = Dt();
    mWipeoutTimer += dt;
    const float t = mWipeoutTimer;
    eng::Transform& tr = GetTransform();
    tr.SetLocalRotation(
        Quaternion::Slerp(mWipeoutRotationStart, mWipeoutRotationEnd, WipeoutRotationProportion()));
    const Vector3 slide = Vector3::Lerp(mWipeoutVelocityStart, Vector3::Zero(), WipeoutVelocityProportion());
    Vector3 p = tr.Position() + slide * dt;
    p.y = seaHeight;
    tr.SetPosition(p);

    const float zeroTime = pWipeoutZeroInAirPercTimeMax;
    const float start = mWipeoutLandingSpeedStart;
    mJumpData.SetLandingSpeed(t >= zeroTime || !(zeroTime > 0.0f) ? 0.0f : start - start * t / zeroTime);
    AdvanceInAirPercRampDown();
    return t >= pWipeoutVelocityTimeMax && t >= mWipeoutRotationTime && t >= zeroTime &&
           InAirPercRampDownDone();
}

void JumpPhysics::FixedUpdatePostLanding() {
    if (mHasJumpData && mJumpData.HasLanded() && mJumpData.AnimInAirPerc() > 0.0f) AdvanceInAirPercRampDown();
}
