#pragma once
// The scripted rider: per physics step it sets the bar angle, the edging and the trick presses from
// simple rules, so whole rides run headless:
//   - the kite is steered toward a point of the wind window on the side the rider travels to (high
//     overhead while airborne, when the plan sends it up for hang time);
//   - the board is edged heelside to hold a course a little upwind, harder while carving;
//   - a trick is pressed at a set time, held while the rider loads, and released to pop; a grab may
//     be held for part of the flight.
// The rules read the ride only through the rig's public state.
#include "engine/math/Vector3.h"
#include "game/Types/AirTrickType.h"
#include "game/Types/BoardGrabType.h"
#include "game/Types/GameControlsData.h"

namespace ridebot {
class RideRig;

struct RidePlan {
    float travelSide = 1.0f;      // +1: ride toward +x; -1: toward -x
    float kiteAzimuth = 40.0f;    // degrees from downwind toward the travel side
    float kiteElevation = 30.0f;  // degrees above the horizon
    float course = 5.0f;          // degrees above across-the-wind the board is edged to hold
    float courseGain = 0.05f;     // edging per degree of course error
    float carveAt = -1.0f;        // s of ride time to start a carve (< 0: none)
    float carveFor = 1.5f;        // s the carve lasts
    float carveEdge = 1.0f;       // edging during the carve
    float popAt = -1.0f;          // s of ride time to press the trick (< 0: never)
    float loadFor = 0.8f;         // s the trick is held before the release
    AirTrickType trick = AirTrickType::JUMP;
    bool sendKiteHigh = true;  // steer the kite toward the zenith while airborne
    BoardGrabType grab = BoardGrabType::NONE;
    float grabAfter = 0.3f;  // s after take-off
    float grabFor = 0.5f;    // s held
    float barGain = 1.2f;    // degrees of bar per degree of heading error
};

class RideBot {
public:
    explicit RideBot(const RidePlan& plan = {}) : mPlan(plan) {}

    // Fills this step's control record and presses or releases tricks as the trick selector would.
    void Update(RideRig& rig, GameControlsData& controls);

    const RidePlan& Plan() const { return mPlan; }
    RidePlan& Plan() { return mPlan; }
    // Where the bot steers the kite now (world, relative to the harness).
    eng::Vector3 KiteTarget() const { return mTarget; }

private:
    float SteerKite(RideRig& rig);

    RidePlan mPlan;
    eng::Vector3 mLastKite;  // kite offset at the last update
    bool mHasLastKite = false;
    eng::Vector3 mTarget;
    float mBar = 0.0f;  // degrees
    bool mTrickHeld = false;
    bool mPopped = false;
    float mTrickPressedAt = 0.0f;  // s
    float mAirborneAt = -1.0f;     // s
    bool mGrabbing = false;
};

}  // namespace ridebot
