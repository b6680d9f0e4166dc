#pragma once
// The scripted player of the game's own scene, at the harness's frame rate: the kite flown by tilt
// from the rule-based pilot, the board edged by a thumb on the edging slider, straight jumps tapped on
// the trick fan. It reads the ride through the scene's public state and acts only through the
// engine's scripted input, so the tests and the demonstration recorder drive the game alike.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "tools/ridebot/RideBot.h"

namespace eng {
class Harness;
class RectTransform;
}  // namespace eng
class CharacterPhysics;
class GameControlsManager;
class KiteManager;
class KiteSurfManager;
enum class ActionState : int32_t;

namespace ridebot {

class ScenePlayer {
public:
    static KiteSurfManager* Coordinator(const eng::Harness& harness);
    static KiteManager* Kite(const eng::Harness& harness);
    static GameControlsManager* Controls(const eng::Harness& harness);
    static CharacterPhysics& Rider(const eng::Harness& harness);
    static bool Up(const eng::Harness& harness);
    static ActionState Action(const eng::Harness& harness);
    static bool Airborne(const eng::Harness& harness);

    // The device held still at 45 degrees, tipped sideways for a bar of `bar` degrees: full steering
    // needs 0.3 g at the default sensitivity, after a dead zone of 0.1 g; tipping right pulls left.
    static void TiltFor(eng::Harness& harness, float bar);
    // The kite flown by the pilot through the tilt, minding a jump in flight.
    void SteerByTilt(eng::Harness& harness) { SteerByTilt(harness, Up(harness)); }
    // The same, the pilot flying as for a rider up (`riderUp`) or for a water start: a rider standing
    // on the beach, or one letting the board sink with the kite parked, is flown as up.
    void SteerByTilt(eng::Harness& harness, bool riderUp);

    // The edging slider's knob while the slider is shown, or null.
    static eng::RectTransform* ShownEdgingKnob(const eng::Harness& harness);
    // A thumb held on the edging slider's knob, moved each frame so the knob gives `edge`; lifted
    // while the slider is not shown. False when the knob is not on screen to put the thumb on.
    bool EdgeBy(eng::Harness& harness, float edge);
    void LiftEdgeThumb(eng::Harness& harness);
    // The thumb put on the knob where it rests, to hold the course a little upwind from the next
    // frame on; false when the knob is not on screen.
    bool PutThumbOnKnob(eng::Harness& harness);
    // The thumb holding a course a little upwind: it moves until the slider gives the edging wanted,
    // within 80 px of the knob's rest.
    void HoldUpwind(eng::Harness& harness);

    // The edging thumb gives the plan's edging (as the live ride does it); lifted while the rider is
    // down or in a trick, and while the game's controls are off.
    void Edge(eng::Harness& harness);
    // A straight jump from the fan every `jumpEvery` seconds once up and riding; advances the ride
    // clock by one frame.
    void Jump(eng::Harness& harness);
    // One frame of the challenge rides' player before the step: kite, edging, jumps.
    void Ride(eng::Harness& harness) {
        SteerByTilt(harness);
        Edge(harness);
        Jump(harness);
    }
    // Thumbs lifted and the memory of the ride dropped: the next ride starts as a fresh player's does.
    void EndRide(eng::Harness& harness);

    RideBot pilot;
    int edgeFinger = 1;          // the edging thumb's finger
    eng::Vector2 edgeThumb;      // px
    bool edgeThumbDown = false;  // EdgeBy's thumb is on the knob
    eng::Vector2 knobRest;       // px, the knob's centre when PutThumbOnKnob found it
    bool holdUpwind = false;     // the ride moves the thumb to hold the course

    int trickFinger = 3;     // the thumb on the trick fan
    float jumpEvery = 6.0f;  // s between jumps (0: none)
    int trickButton = 1;     // the fan button pressed for a jump (1: the straight jump)
    float rideTime = 0.0f;   // s of ride clock
    float lastJump = 0.0f;
    float heldFor = 0.0f;
    float upFor = 0.0f;  // s up and riding without a break
    bool trickHeld = false;
    eng::Vector2 trickAt;
};

}  // namespace ridebot
