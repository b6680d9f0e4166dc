#pragma once
// The scripted rider: per physics step it sets the bar angle, the edging and the trick presses from
// simple rules, so whole rides run headless:
//   - the kite is flown across toward the side the rider travels to at a set elevation, so it parks
//     at that edge of the wind window; for the water start it is passed low through the power zone
//     and brought back high until the rider stands; airborne it may be sent up for hang time;
//   - the board is edged heelside to hold a course a little upwind, harder while carving;
//   - a turn sends the kite up through the top of the window to the other side while the board
//     carves downwind through the run onto the other edge, so it never stops; a heelside turn dives
//     the kite low to the other side while the board is edged to a stop and runs back;
//   - a trick is pressed at a set time, held while the rider loads, and released to pop; a grab may
//     be held for part of the flight.
// The rules read the ride only through the rig's public state.
#include "engine/math/Vector3.h"
#include "game/Types/AirTrickType.h"
#include "game/Types/BoardGrabType.h"
#include "game/Types/GameControlsData.h"

class CharacterPhysics;

namespace ridebot {
class RideRig;

struct RidePlan {
    float travelSide = 1.0f;         // +1: ride toward +x; -1: toward -x
    float kiteElevation = 30.0f;     // degrees above the horizon the kite is held at while riding
    float startElevation = 18.0f;    // degrees: the water start's low passes
    float startPassBearing = 35.0f;  // degrees from downwind where a pass turns back
    float startReturnRise = 30.0f;   // degrees higher on the way back, where it pulls little
    float elevationBand = 15.0f;     // degrees of elevation error that steer straight up or down
    float kiteFloor = 8.0f;          // degrees: below this the kite is steered straight up
    float course = 5.0f;             // degrees above across-the-wind the board is edged to hold
    float courseGain = 0.05f;        // edging per degree of course error
    float carveAt = -1.0f;           // s of ride time to start a carve (< 0: none)
    float carveFor = 1.5f;           // s the carve lasts
    float carveEdge = 1.0f;          // edging during the carve
    float popAt = -1.0f;             // s of ride time to press the trick (< 0: never)
    float loadFor = 0.8f;            // s the trick is held before the release
    AirTrickType trick = AirTrickType::JUMP;
    bool sendKiteHigh = true;    // steer the kite toward the zenith while airborne
    float airElevation = 75.0f;  // degrees: how high it is sent
    BoardGrabType grab = BoardGrabType::NONE;
    float grabAfter = 0.3f;       // s after take-off
    float grabFor = 0.5f;         // s held
    float turnElevation = 60.0f;  // degrees the kite climbs toward in a turn until it is past downwind
    float turnEdge = 1.0f;        // edging of the downwind carve of a turn
    float stopEdge = 1.0f;        // edging upwind that stops the board in a heelside turn, at most
    // Degrees upwind the board is held at while it stops. Edged on to the upwind limit the rider
    // turns his back on the kite before it has stopped him from speed, and the kite no longer pulls.
    float stopHeading = 30.0f;
    float stopGain = 0.1f;   // edging per degree short of that heading
    float diveLead = 10.0f;  // degrees short of that heading at which the kite is sent over
    // A heelside turn braked first, as the lessons teach it: the board edged hard against the pull
    // with the kite held where it rides until it has slowed to `brakeTo` of its speed, or for
    // `brakeFor` s at most, and only then the dive (0: the kite goes over once the board is edged
    // up).
    float brakeTo = 0.0f;
    float brakeFor = 2.5f;  // s
    float diveEdge = 1.0f;  // edging at most while the kite dives and the board comes round
    // For `runOutFor` s once the board runs the new way its edging is held to `runOutEdge` at most:
    // the kite's pull brings it up to speed before the rider edges to his course.
    float runOutFor = 0.0f;  // s
    float runOutEdge = 1.0f;
    float diveElevation = 25.0f;    // degrees the kite dives toward across the window in a heelside turn
    float divePassBearing = 60.0f;  // degrees from downwind where such a dive turns back
    float barGain = 1.2f;           // degrees of bar per degree of heading error
    float barDamping = 0.1f;        // degrees of bar per degree/s of change in that error (damps the swing)
};

class RideBot {
public:
    explicit RideBot(const RidePlan& plan = {}) : mPlan(plan) {}

    // Fills this step's control record and presses or releases tricks as the trick selector would.
    void Update(RideRig& rig, GameControlsData& controls);

    const RidePlan& Plan() const { return mPlan; }
    RidePlan& Plan() { return mPlan; }

    // The bar (degrees) that flies the kite by the plan's rules, from the kite's offset from the
    // harness and its nose (world), whether the rider stands and is airborne, and the time since the
    // last call (s). For riders outside the rig (the game's own scene).
    float SteerKite(eng::Vector3 kiteOffset, eng::Vector3 kiteNose, bool riderUp, bool airborne, float dt);

    // The edging (-1..+1) that holds the plan's course, or carves, at ride time `t` (s).
    float EdgeBoard(const CharacterPhysics& rider, float t);

    // Turns onto the other tack without leaving the board: the kite sent up through the top of the
    // window toward the other side while the board carves downwind through the run onto the other
    // edge (heelside to toeside or back; the board must be allowed toeside). Ends once the board holds
    // the plan's course the other way.
    void Turn();
    // Turns onto the other tack on the same edge, for a board held heelside: the board edged upwind
    // and held there, and once it is nearly there the kite dived low through the power zone to the
    // other side (and back up and down again if it reaches the edge first), so the board stops and
    // runs back the other way; the rider may sit down for a moment, but is pulled up before he lies
    // in the water. Ends once the board runs the new way.
    void HeelsideTurn();
    bool Turning() const { return mTurning; }

private:
    float SteerKite(RideRig& rig);

    RidePlan mPlan;
    float mBar = 0.0f;        // degrees
    float mLastError = 0.0f;  // degrees of heading error at the last update
    bool mReturning = false;  // the water start's kite on its way back high
    bool mTrickHeld = false;
    bool mPopped = false;
    float mTrickPressedAt = 0.0f;  // s
    float mAirborneAt = -1.0f;     // s
    bool mGrabbing = false;
    bool mTurning = false;
    float mTurnEdge = 0.0f;      // the carve's edging, set as it starts (0: not yet)
    bool mHeelsideTurn = false;  // the turn stops the board on its edge instead of carving
    bool mHoldingKite = false;   // the heelside turn's kite waits until the board is edged up
    bool mBraking = false;       // the heelside turn's board edged hard before the dive
    float mBrakeFrom = -1.0f;    // m/s the board ran at as the braking began (< 0: not yet)
    float mBrakeStart = 0.0f;    // s on the clock
    float mRunOutStart = -1.0f;  // s on the clock the board began to run the new way (< 0: none)
    float mClock = 0.0f;         // s of steering, the kite steered once a frame
};

}  // namespace ridebot
