#include "tools/ridebot/RideBot.h"

#include <algorithm>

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

float RideBot::SteerKite(RideRig& rig) {
    const ActionState action = rig.Action();
    const bool airborne = action == ActionState::Pop || action == ActionState::Jump;
    return SteerKite(rig.KiteState().Position() - rig.Rider().GetTransform().Position(), rig.KiteNose(),
                     rig.Rider().RiderIsUpOnBoard(), airborne, RideRig::cStep);
}

float RideBot::SteerKite(Vector3 p, Vector3 kiteNose, bool riderUp, bool airborne, float dt) {
    mClock += dt;
    const float elevation = 90.0f - Vector3::Angle(Vector3::Up(), p);
    const float outward = mathf::Atan2(p.x, p.z) * mathf::cRad2Deg * mPlan.travelSide;

    // Which way across the window, and at what height.
    float side = mPlan.travelSide;
    float wantedElevation = mPlan.kiteElevation;
    if (airborne) {
        mReturning = false;
        if (mPlan.sendKiteHigh) wantedElevation = mPlan.airElevation;
    } else if (mTurning && mHeelsideTurn && mHoldingKite) {
        // The kite flies on as it was until the board is edged up to where it stops: sent over
        // before that, it is round behind the rider's back before the board has stopped.
        side = -side;
    } else if (mTurning && mHeelsideTurn) {
        // A heelside turn dives the kite low through the power zone to the other side: its pull
        // there stops the board and drives it back before the rider has sunk. Parked at the far
        // edge it pulls too little: back up toward the middle and down again.
        if (!mReturning && outward > mPlan.divePassBearing) mReturning = true;
        if (mReturning && outward < mPlan.divePassBearing * 0.5f) mReturning = false;
        wantedElevation = mPlan.diveElevation;
        if (mReturning) {
            side = -side;
            wantedElevation += mPlan.startReturnRise;
        }
    } else if (!riderUp) {
        // Only a kite crossing toward the travel side pulls the rider up: pass low, come back high.
        if (!mReturning && outward > mPlan.startPassBearing) mReturning = true;
        if (mReturning && outward < 0.0f) mReturning = false;
        wantedElevation = mPlan.startElevation;
        if (mReturning) {
            side = -side;
            wantedElevation += mPlan.startReturnRise;
        }
    } else {
        mReturning = false;
        // A turn's kite goes up through the top, then down to the riding height past downwind, where
        // it pulls the board round the carve.
        if (mTurning && outward < 0.0f) wantedElevation = mPlan.turnElevation;
    }

    const Vector3 radial = p.Normalized();
    const Vector3 skyward = Vector3::ProjectOnPlane(Vector3::Up(), radial).Normalized();
    Vector3 wanted = skyward;
    if (elevation >= mPlan.kiteFloor) {
        const Vector3 across = Vector3::ProjectOnPlane(Vector3::Right() * side, radial).Normalized();
        const float climb =
            mPlan.elevationBand > 0.0f ? (wantedElevation - elevation) / mPlan.elevationBand : 0.0f;
        wanted = across + skyward * mathf::Clamp(climb, -1.0f, 1.0f);
    }
    // The kite drives along its nose (the lines root's -z); the bar turns the nose about the lines.
    const Vector3 nose = Vector3::ProjectOnPlane(kiteNose, radial);
    if (nose.SqrMagnitude() < 1e-8f || wanted.SqrMagnitude() < 1e-6f) return mBar;
    float error = Vector3::SignedAngle(nose, wanted, radial);
    // A turn of more than a right angle goes round through the sky, never through the sea.
    if (mathf::Abs(error) > 90.0f && Vector3::Angle(nose, skyward) > 60.0f)
        error = Vector3::SignedAngle(nose, skyward, radial);
    // The error's change per step, taken the short way round.
    const float errorRate = dt > 0.0f ? mathf::DeltaAngle(mLastError, error) / dt : 0.0f;
    mLastError = error;
    mBar = mathf::Clamp(mPlan.barGain * error + mPlan.barDamping * errorRate, -55.0f, 55.0f);
    return mBar;
}

void RideBot::Turn() {
    mPlan.travelSide = -mPlan.travelSide;
    mTurning = true;
    mTurnEdge = 0.0f;
    mHeelsideTurn = false;
}

void RideBot::HeelsideTurn() {
    Turn();
    mHeelsideTurn = true;
    mHoldingKite = true;
    mBraking = mPlan.brakeTo > 0.0f;
    mBrakeFrom = -1.0f;
}

float RideBot::EdgeBoard(const CharacterPhysics& rider, float t) {
    // Hold the course: the travel direction's heading folded to the upwind scale (+90 upwind).
    const Vector3 travel =
        rider.Velocity().SqrMagnitude() > 1e-4f ? rider.Velocity() : rider.RightFootDirection();
    float heading = mathf::Atan2(-travel.z, mathf::Abs(travel.x)) * mathf::cRad2Deg;
    const bool toeside = CommonPhysics::RidingToeside(rider.RightFootDirection());
    // The turn's carve ends once the board runs the new way at the course.
    if (mTurning && travel.x * mPlan.travelSide > 0.0f && heading >= mPlan.course) {
        if (mHeelsideTurn) mRunOutStart = mClock;
        mTurning = false;
    }
    if (mTurning && mHeelsideTurn && mBraking) {
        // Edged hard against the pull while the kite flies on where it was, until the board has
        // slowed.
        const float speed = rider.Velocity().Magnitude();
        if (mBrakeFrom < 0.0f) {
            mBrakeFrom = speed;
            mBrakeStart = mClock;
        }
        if (speed <= mPlan.brakeTo * mBrakeFrom || mClock - mBrakeStart > mPlan.brakeFor ||
            travel.x * mPlan.travelSide > 0.0f)
            mBraking = mHoldingKite = false;
        else
            return toeside ? -mPlan.stopEdge : mPlan.stopEdge;
    }
    if (mTurning && mHeelsideTurn) {
        // Until the board runs the new way it is edged against the old one; the kite's pull on
        // the other side then drives it back.
        if (heading >= mPlan.stopHeading - mPlan.diveLead) mHoldingKite = false;
        if (travel.x * mPlan.travelSide > 0.0f) {
            mTurning = mHeelsideTurn = mHoldingKite = false;
            mRunOutStart = mClock;
        } else {
            float stop =
                mathf::Clamp((mPlan.stopHeading - heading) * mPlan.stopGain, -mPlan.stopEdge, mPlan.stopEdge);
            // Braked first, the board is held on its edge at a steady bite while the kite brings it
            // round, never dug in as it stops.
            if (mPlan.brakeTo > 0.0f && !mHoldingKite) stop = mPlan.diveEdge;
            return toeside ? -stop : stop;
        }
    }
    if (mTurning) {
        // Downwind, one way all round: from heelside the toes press, from toeside the heels.
        if (mTurnEdge == 0.0f) mTurnEdge = toeside ? mPlan.turnEdge : -mPlan.turnEdge;
        return mTurnEdge;
    }
    float edge = mathf::Clamp((mPlan.course - heading) * mPlan.courseGain, -1.0f, 1.0f);
    // Toeside the toes carve upwind.
    if (toeside) edge = -edge;
    if (mPlan.carveAt >= 0.0f && t >= mPlan.carveAt && t < mPlan.carveAt + mPlan.carveFor)
        edge = mPlan.carveEdge;
    if (mRunOutStart >= 0.0f && mClock - mRunOutStart < mPlan.runOutFor)
        edge = mathf::Clamp(edge, -mPlan.runOutEdge, mPlan.runOutEdge);
    return edge;
}

void RideBot::Update(RideRig& rig, GameControlsData& controls) {
    const float t = rig.GameTime();
    const float bar = SteerKite(rig);

    const float edge = EdgeBoard(rig.Rider(), t);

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

    const bool forced = rig.Coordinator().RiderHoldsBarNeutral();
    controls.UpdateGameControlsData(forced ? 0.0f : bar, forced, false, forced, edge);
}

}  // namespace ridebot
