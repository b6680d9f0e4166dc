#pragma once
// A player turning onto the other tack, with only a player's hands: the kite steered by a pad's
// stick or the arrow keys (the tilt the game makes of them), the board by a thumb on the edging
// slider. It watches what a player watches: where the kite stands in the window and which way its
// nose points, which way and how fast the board runs, whether the rider stands. Between turns it
// rides a reach with the kite held toward the side it rides to, brought back in when it drifts out
// to the window's edge; to start riding, or when short of pull, it works the kite low through the
// power zone and back up, again and again.
//
// Three ways to turn:
//   - carved jibe: the kite sent up high and over while the board carves downwind through the run
//     onto the other edge (the board must be allowed toeside), and back the same way;
//   - quick heelside turn: the kite sent over to the other side at once while the board is edged
//     upwind, so it stops and runs back on the same edge;
//   - edge then dive: the board edged hard upwind first with the kite held where it is, and the
//     kite sent over once the board has slowed.
// A kite sent over that reaches the far side before the board has turned is worked back up and
// down on that side.
#include <cstdint>

#include "engine/input/TiltEmulator.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace eng {
class Harness;
}

namespace turnpilot {

enum class TurnStyle { CarvedJibe, QuickHeelside, EdgeThenDive };

const char* StyleName(TurnStyle style);

// How one person does it: the delays and holds of a hand, within a person's spread.
struct Hands {
    float reaction = 0.25f;    // s from deciding to turn to the first move of kite or board
    float edge = 1.0f;         // share of the slider's travel the thumb pushes to in a turn
    float slowTo = 0.45f;      // edge then dive: share of the reach speed the board slows to first,
    float brakeFor = 2.5f;     // or the seconds of braking a rider waits for that at most
    float diveHeight = 22.0f;  // degrees over the water the dive's low point is aimed at
    float diveTo = 40.0f;      // degrees past downwind on the new side where the dive turns back up
    float holdHeight = 35.0f;  // degrees over the water the kite is held at while braking
    bool keys = false;         // the arrow keys (full left, none or full right) instead of a stick
};

// What the pilot sees of the ride this frame.
struct Sight {
    bool riding = false;    // a ride with its kite is on screen
    bool up = false;        // the rider stands on the board
    bool inWater = false;   // the rider lies in the water
    bool kiteDown = false;  // the kite lies in the water
    eng::Vector3 kite;      // m, the kite from the rider
    eng::Vector3 nose;      // unit, the way the kite flies
    eng::Vector3 velocity;
    float speed = 0.0f;    // m/s
    float heading = 0.0f;  // degrees of the travel upwind of across the wind (+90 straight upwind)
    bool toeside = false;
    float travel = 1.0f;  // +1 running toward +x, -1 toward -x
};
Sight Look(const eng::Harness& harness);

class TurnPilot {
public:
    // Before each frame: looks, then moves the stick and the thumb.
    void Frame(eng::Harness& harness);
    // Turns toward the other side the way asked, with these hands; ignored while a turn is on.
    void Turn(TurnStyle style, const Hands& hands);
    bool Turning() const { return mPhase != Phase::Reach && mPhase != Phase::RunOut; }
    // m/s the board ran at when the kite was sent over in the last turn (< 0: not yet sent).
    float DiveSpeed() const { return mDiveSpeed; }
    // The side ridden to (+1: +x), and the course held there (degrees upwind of across the wind).
    float side = 1.0f;
    float course = 5.0f;
    // Where the first reach began, kept to by the course and the turns.
    eng::Vector3 anchor;
    bool anchored = false;

private:
    enum class Phase : std::uint8_t { Reach, Wait, Brake, Dive, Climb, RunOut };

    // Steers across toward the side `toward` (+1: +x) at `height` degrees over the water.
    void FlyKite(eng::Harness& harness, const Sight& s, float toward, float height);
    void Thumb(eng::Harness& harness, float edge);
    void Steer(eng::Harness& harness, const Sight& s);
    // Riding on toward `side`, the course held; `azimuth` is the kite's (degrees from downwind).
    void Ride(eng::Harness& harness, const Sight& s, float azimuth);
    float CourseEdge(const Sight& s, float wanted) const;

    eng::TiltEmulator mTilt;
    float mLastError = 0.0f;
    bool mThumbDown = false;
    eng::Vector2 mThumbRest;
    eng::Vector2 mThumb;
    float mStuckFor = 0.0f;  // s the knob has not followed the thumb
    Phase mPhase = Phase::Reach;
    TurnStyle mStyle = TurnStyle::QuickHeelside;
    Hands mHands;
    float mPhaseTime = 0.0f;  // s in this phase
    float mReachSpeed = 0.0f;
    float mDiveSpeed = -1.0f;
    bool mComingIn = false;  // the kite brought back in from the window's edge
    bool mWorkReturning = false;
    bool mDiveReturning = false;
    float mCarveEdge = 0.0f;  // the jibe's edging, set as it starts
};

}  // namespace turnpilot
