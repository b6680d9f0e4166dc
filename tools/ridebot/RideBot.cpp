#include "tools/ridebot/RideBot.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/KiteSurf/Character/CharacterPhysics.h"
#include "game/KiteSurf/Character/CommonPhysics.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Types/KiteData.h"
#include "tools/ridebot/RideRig.h"

namespace ridebot {

using eng::Vector3;
namespace mathf = eng::mathf;

namespace {

Vector3 WindowPoint(float azimuthDeg, float elevationDeg, float radius) {
    const float az = azimuthDeg * mathf::kDeg2Rad;
    const float el = elevationDeg * mathf::kDeg2Rad;
    return {radius * mathf::Cos(el) * mathf::Sin(az), radius * mathf::Sin(el),
            radius * mathf::Cos(el) * mathf::Cos(az)};
}

}  // namespace

float RideBot::SteerKite(RideRig& rig) {
    const KiteData& kite = rig.KiteState();
    const Vector3 harness = rig.Rider().GetTransform().Position();
    const Vector3 p = kite.Position() - harness;
    const float radius = p.Magnitude();
    const ActionState action = rig.Action();
    const bool airborne = action == ActionState::Pop || action == ActionState::Jump;

    float azimuth = mPlan.kiteAzimuth * mPlan.travelSide;
    float elevation = mPlan.kiteElevation;
    if (airborne && mPlan.sendKiteHigh) {
        azimuth = 10.0f * mPlan.travelSide;
        elevation = 75.0f;
    }
    mTarget = WindowPoint(azimuth, elevation, radius);

    if (!mHasLastKite) {
        mLastKite = p;
        mHasLastKite = true;
        return 0.0f;
    }
    // The kite drives along its nose (the lines root's -z); the bar turns the nose about the lines.
    const Vector3 radial = p.Normalized();
    const Vector3 nose = Vector3::ProjectOnPlane(rig.KiteNose(), radial);
    const Vector3 wanted = Vector3::ProjectOnPlane(mTarget - p, radial);
    mLastKite = p;
    if (nose.SqrMagnitude() < 1e-8f || wanted.SqrMagnitude() < 1e-6f) return mBar;
    const float error = Vector3::SignedAngle(nose, wanted, radial);
    mBar = mathf::Clamp(mPlan.barGain * error, -55.0f, 55.0f);
    return mBar;
}

void RideBot::Update(RideRig& rig, GameControlsData& controls) {
    const float t = rig.GameTime();
    const float bar = SteerKite(rig);

    // Hold the course: the travel direction's heading folded to the upwind scale (+90 upwind).
    CharacterPhysics& rider = rig.Rider();
    const Vector3 travel =
        rider.Velocity().SqrMagnitude() > 1e-4f ? rider.Velocity() : rider.RightFootDirection();
    float heading = mathf::Atan2(-travel.z, mathf::Abs(travel.x)) * mathf::kRad2Deg;
    float edge = mathf::Clamp((mPlan.course - heading) * mPlan.courseGain, -1.0f, 1.0f);
    // Toeside the toes carve upwind.
    if (CommonPhysics::RidingToeside(rider.RightFootDirection())) edge = -edge;
    if (mPlan.carveAt >= 0.0f && t >= mPlan.carveAt && t < mPlan.carveAt + mPlan.carveFor)
        edge = mPlan.carveEdge;

    if (mPlan.popAt >= 0.0f && !mTrickHeld && !mPopped && t >= mPlan.popAt &&
        rig.Action() == ActionState::Default) {
        Panel_TrickSelection::RequestLoadForTrick.Raise();
        if (rig.Action() == ActionState::Load) {
            mTrickHeld = true;
            mTrickPressedAt = t;
        }
    }
    if (mTrickHeld) {
        if (rig.Action() != ActionState::Load) {
            mTrickHeld = false;  // the load was cancelled
        } else if (t - mTrickPressedAt >= mPlan.loadFor) {
            Panel_TrickSelection::RequestPopForTrick.Raise(mPlan.trick);
            mTrickHeld = false;
            mPopped = true;
        }
    }
    if (rig.Action() == ActionState::Jump) {
        if (mAirborneAt < 0.0f) mAirborneAt = t;
        const float sinceTakeoff = t - mAirborneAt;
        if (mPlan.grab != BoardGrabType::NONE && !mGrabbing && sinceTakeoff >= mPlan.grabAfter &&
            sinceTakeoff < mPlan.grabAfter + mPlan.grabFor) {
            Panel_TrickSelection::GrabRequestedForJump.Raise(mPlan.grab);
            mGrabbing = true;
        } else if (mGrabbing && sinceTakeoff >= mPlan.grabAfter + mPlan.grabFor) {
            Panel_TrickSelection::ReleaseGrabRequestedForJump.Raise();
            mGrabbing = false;
        }
    } else {
        mAirborneAt = -1.0f;
        mGrabbing = false;
    }

    const bool forced = rig.Coordinator().ForceNeautralBar();
    controls.UpdateGameControlsData(forced ? 0.0f : bar, forced, false, forced, edge);
}

}  // namespace ridebot
