#include "tools/turnpilot/TurnPilot.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/BoardController_EdgingSlider.h"
#include "game/Controls/GameControlsManager.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Character/CharacterPhysics.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Types/KiteData.h"

namespace turnpilot {
namespace {

using eng::Vector3;
namespace mathf = eng::mathf;

constexpr int cThumb = 6;                  // the finger on the edging slider
constexpr float cMaxBar = 55.0f;           // degrees of bar at full steering
constexpr float cBarGain = 2.0f;           // degrees of bar per degree the nose points off the way wanted
constexpr float cBarDamping = 0.1f;        // per degree/s of change in that
constexpr float cKeyDeadBand = 12.0f;      // degrees of bar wanted before a key is held
constexpr float cKiteFloor = 8.0f;         // degrees: lower than this the kite is steered straight up
constexpr float cWorkBelow = 4.0f;         // m/s: slower than this the kite is worked for pull
constexpr float cPullAzimuth = 50.0f;      // degrees from downwind past which a kite pulls too little
constexpr float cReturnRise = 30.0f;       // degrees higher on the way back, where it pulls little
constexpr float cJibeHeight = 65.0f;       // degrees: the jibe's kite up toward the top of the window
constexpr float cHeightBand = 15.0f;       // degrees off the height that steer straight up or down
constexpr float cParkHeight = 35.0f;       // degrees over the water the kite rides at
constexpr float cThumbTravelTime = 0.15f;  // s the thumb takes across the whole slider
constexpr float cCourseGain = 0.05f;       // edging per degree off the course
constexpr float cStuckFor = 0.3f;          // s a knob may lag the thumb before it is pressed again

float Azimuth(Vector3 kite) {
    return mathf::Atan2(kite.x, kite.z) * mathf::cRad2Deg;
}

float Elevation(Vector3 kite) {
    return 90.0f - Vector3::Angle(Vector3::Up(), kite);
}

// The stick deflection (-1..+1) the game reads as `bar` degrees at the default sensitivity: tipping
// right steers left, past a dead zone of 0.1 g, full at 0.3 g.
float StickFor(float bar) {
    if (mathf::Abs(bar) < 0.5f) return 0.0f;
    const float g = -std::copysign(0.1f + 0.2f * std::min(mathf::Abs(bar) / cMaxBar, 1.0f), bar);
    return std::asin(g) * mathf::cRad2Deg / eng::TiltEmulator::cMaxRollDegrees;
}

eng::RectTransform* ShownKnob(const eng::Harness& harness) {
    auto* slider = harness.FindObjectOfType<BoardController_EdgingSlider>();
    if (!slider || !slider->GetGameObject().IsActiveInHierarchy()) return nullptr;
    return eng::RectTransform::Of(slider->GetGameObject());
}

}  // namespace

const char* StyleName(TurnStyle style) {
    switch (style) {
        case TurnStyle::CarvedJibe:
            return "carved jibe";
        case TurnStyle::QuickHeelside:
            return "quick heelside";
        case TurnStyle::EdgeThenDive:
            return "edge then dive";
    }
    return "?";
}

Sight Look(const eng::Harness& harness) {
    Sight s;
    KiteSurfManager* k = harness.FindObjectOfType<KiteSurfManager>();
    KiteManager* kite = harness.FindObjectOfType<KiteManager>();
    if (!k || !kite || !kite->pLinesRoot || !k->pCharacterManager || !k->pCharacterManager->Physics())
        return s;
    const CharacterPhysics& rider = *k->pCharacterManager->Physics();
    s.riding = true;
    s.up = k->pCharacterManager->RiderIsUpOnBoard();
    s.inWater = k->RiderIsInWater();
    s.kiteDown = kite->CollidingWithWater();
    s.kite = k->GetKiteData().Position() - k->RiderTransform().Position();
    s.nose = kite->pLinesRoot->GetTransform().Rotation() * Vector3::Back();
    s.velocity = rider.Velocity();
    s.speed = mathf::Abs(rider.Speed());
    const Vector3 way = s.velocity.SqrMagnitude() > 1e-4f ? s.velocity : rider.RightFootDirection();
    s.heading = mathf::Atan2(-way.z, mathf::Abs(way.x)) * mathf::cRad2Deg;
    s.travel = way.x >= 0.0f ? 1.0f : -1.0f;
    s.toeside = rider.RightFootDirection().x < 0.0f;
    return s;
}

void TurnPilot::Turn(TurnStyle style, const Hands& hands) {
    if (Turning()) return;
    mStyle = style;
    mHands = hands;
    mPhase = Phase::Wait;
    mPhaseTime = 0.0f;
    mDiveReturning = false;
    mCarveEdge = 0.0f;
    mDiveSpeed = -1.0f;
}

void TurnPilot::FlyKite(eng::Harness& harness, const Sight& s, float toward, float height) {
    const Vector3 r = s.kite.Normalized();
    const Vector3 skyward = Vector3::ProjectOnPlane(Vector3::Up(), r).Normalized();
    const float elevation = Elevation(s.kite);
    // Across toward that side, climbing or sinking toward the height; straight up when low.
    Vector3 way = skyward;
    if (elevation >= cKiteFloor) {
        const Vector3 across = Vector3::ProjectOnPlane(Vector3::Right() * toward, r).Normalized();
        way = across + skyward * mathf::Clamp((height - elevation) / cHeightBand, -1.0f, 1.0f);
    }
    const Vector3 nose = Vector3::ProjectOnPlane(s.nose, r);
    float bar = 0.0f;
    if (nose.SqrMagnitude() > 1e-8f && way.SqrMagnitude() > 1e-8f) {
        float error = Vector3::SignedAngle(nose, way, r);
        // More than a right angle round goes by way of the sky, never down through the sea.
        if (mathf::Abs(error) > 90.0f && Vector3::Angle(nose, skyward) > 60.0f)
            error = Vector3::SignedAngle(nose, skyward, r);
        const float dt = harness.FrameTime();
        const float rate = dt > 0.0f ? mathf::DeltaAngle(mLastError, error) / dt : 0.0f;
        mLastError = error;
        bar = mathf::Clamp(cBarGain * error + cBarDamping * rate, -cMaxBar, cMaxBar);
    }
    float stick = StickFor(bar);
    if (mHands.keys) stick = mathf::Abs(bar) < cKeyDeadBand ? 0.0f : (stick > 0.0f ? 1.0f : -1.0f);
    mTilt.SetTarget(stick, 0.0f);
    harness.Input().SetAcceleration(mTilt.Step(harness.FrameTime()));
}

void TurnPilot::Thumb(eng::Harness& harness, float edge) {
    eng::RectTransform* knob = ShownKnob(harness);
    // While the controls are off (a lesson's panel) the slider lets go of a thumb for good: it is
    // lifted, and put down afresh once they are on again.
    GameControlsManager* controls = harness.FindObjectOfType<GameControlsManager>();
    if (!knob || !controls || !controls->GameControlsEnabled()) {
        if (mThumbDown) harness.Input().ReleaseTouch(cThumb);
        mThumbDown = false;
        return;
    }
    if (!mThumbDown) {
        if (!harness.GetEngine().GetUI().ElementScreenCentre(BoardController_EdgingSlider::cKnobName,
                                                             mThumbRest))
            return;
        mThumb = mThumbRest;
        mThumbDown = true;
    }
    // A knob that does not follow the thumb (the press fell on a panel fading out over it) is
    // pressed afresh.
    const float shown = controls->GameControllerData().BoardEdgeForce();
    mStuckFor = mathf::Abs(mThumb.y - mThumbRest.y) > 10.0f && mathf::Abs(shown) < 0.05f
                    ? mStuckFor + harness.FrameTime()
                    : 0.0f;
    if (mStuckFor > cStuckFor) {
        harness.Input().ReleaseTouch(cThumb);
        mThumbDown = false;
        mStuckFor = 0.0f;
        return;
    }
    const auto* slider = harness.FindObjectOfType<BoardController_EdgingSlider>();
    const float pixelsPerUnit = knob->Height() > 0.0f ? knob->ScreenRect().height / knob->Height() : 1.0f;
    const float travel = slider->MaxTravel() * pixelsPerUnit;
    // Heel edging pulls the knob down.
    const float want = mThumbRest.y - mathf::Clamp(edge, -1.0f, 1.0f) * travel;
    const float step = 2.0f * travel / cThumbTravelTime * harness.FrameTime();
    mThumb.y += mathf::Clamp(want - mThumb.y, -step, step);
    harness.Input().SetTouch(cThumb, mThumb);
}

float TurnPilot::CourseEdge(const Sight& s, float wanted) const {
    const float edge = mathf::Clamp((wanted - s.heading) * cCourseGain, -1.0f, 1.0f);
    return s.toeside ? -edge : edge;  // toeside the toes carve upwind
}

void TurnPilot::Frame(eng::Harness& harness) {
    const Sight s = Look(harness);
    if (!s.riding) {
        mTilt.SetTarget(0.0f, 0.0f);
        harness.Input().SetAcceleration(mTilt.Step(harness.FrameTime()));
        return;
    }
    mPhaseTime += harness.FrameTime();
    Steer(harness, s);
}

void TurnPilot::Ride(eng::Harness& harness, const Sight& s, float azimuth) {
    if (!s.up || s.speed < cWorkBelow) {
        // Starting, or short of pull: the kite worked low through the power zone toward the side and
        // back up higher, again and again.
        if (!mWorkReturning && azimuth * side > 35.0f) mWorkReturning = true;
        mComingIn = false;
        if (mWorkReturning && azimuth * side < 15.0f) mWorkReturning = false;
        FlyKite(harness, s, mWorkReturning ? -side : side, mWorkReturning ? 48.0f : 18.0f);
    } else {
        // Riding: the kite held toward the side, brought back in when it drifts out to where it
        // pulls little.
        mWorkReturning = false;
        if (!mComingIn && azimuth * side > cPullAzimuth) mComingIn = true;
        if (mComingIn && azimuth * side < cPullAzimuth - 20.0f) mComingIn = false;
        FlyKite(harness, s, mComingIn ? -side : side, cParkHeight);
    }
    Thumb(harness, s.up ? CourseEdge(s, course) : 0.0f);
}

void TurnPilot::Steer(eng::Harness& harness, const Sight& s) {
    const float from = side;  // the side ridden to before the turn
    const float to = -side;
    const float azimuth = Azimuth(s.kite);
    auto next = [&](Phase p) {
        if (p == Phase::Dive) mDiveSpeed = s.speed;
        mPhase = p;
        mPhaseTime = 0.0f;
    };

    switch (mPhase) {
        case Phase::Reach:
            Ride(harness, s, azimuth);
            mReachSpeed = s.speed;
            return;
        case Phase::Wait:
            // Still riding the reach until the hands move.
            FlyKite(harness, s, from, cParkHeight);
            Thumb(harness, CourseEdge(s, course));
            if (mPhaseTime >= mHands.reaction) {
                if (mStyle == TurnStyle::CarvedJibe)
                    next(Phase::Climb);
                else if (mStyle == TurnStyle::QuickHeelside)
                    next(Phase::Dive);
                else
                    next(Phase::Brake);
            }
            return;
        case Phase::Brake:
            // Edged hard against the pull with the kite held where it rides, until the board has
            // slowed or the rider tires of waiting.
            FlyKite(harness, s, from, mHands.holdHeight);
            Thumb(harness, s.toeside ? -mHands.edge : mHands.edge);
            if (s.speed <= mHands.slowTo * mReachSpeed || mPhaseTime > mHands.brakeFor || s.travel == to)
                next(Phase::Dive);
            return;
        case Phase::Dive:
            // Low through the power zone to the other side, the board held on its edge until it runs
            // the new way. A kite that reaches the far side first no longer pulls the board round: it
            // is sent back up toward the middle on that side and dived again.
            if (!mDiveReturning && azimuth * to > mHands.diveTo) mDiveReturning = true;
            if (mDiveReturning && azimuth * to < mHands.diveTo * 0.5f) mDiveReturning = false;
            if (mDiveReturning)
                FlyKite(harness, s, from, mHands.diveHeight + cReturnRise);
            else
                FlyKite(harness, s, to, mHands.diveHeight);
            Thumb(harness, s.toeside ? -mHands.edge : mHands.edge);
            if (s.travel == to && s.speed > 1.0f) {
                side = to;
                next(Phase::RunOut);
            }
            return;
        case Phase::Climb:
            // Up toward the top of the window and over, the board carving downwind all the way round
            // onto the other edge: the toes press from heelside, the heels from toeside.
            if (mCarveEdge == 0.0f) mCarveEdge = s.toeside ? mHands.edge : -mHands.edge;
            if (azimuth * to < 0.0f)
                FlyKite(harness, s, to, cJibeHeight);
            else
                FlyKite(harness, s, to, cParkHeight);  // down where it pulls the board round
            Thumb(harness, mCarveEdge);
            if (s.travel == to) {
                side = to;
                next(Phase::RunOut);
            }
            return;
        case Phase::RunOut:
            // On the new way: ridden on, until the rider stands (or, in the water, starts again).
            Ride(harness, s, azimuth);
            if ((s.up && mPhaseTime > 1.0f) || s.inWater) next(Phase::Reach);
            return;
    }
}

}  // namespace turnpilot
