#pragma once
// The device's tilt made from keys or a game pad's stick on machines without an accelerometer.
// The device starts in the neutral hold (landscape, 45 degrees back, facing the player); left and
// right roll it like a steering wheel, up and down pitch it about the screen's horizontal axis.
// The two are kept apart: rolling leaves the angle in the y-z plane (the board's reading) alone,
// so steering with the keys never edges the board. The pose eases toward the one asked for, so it
// moves like a hand-held phone rather than jumping.
#include "engine/math/Vector3.h"

namespace eng {

class TiltEmulator {
public:
    // Roll at full left or right: sin(25) = 0.42 g across the screen, just past the 0.40 g that
    // gives full steering at the lowest sensitivity.
    static constexpr float cMaxRollDegrees = 25.0f;
    // Pitch at full up or down: past the widest full-edging twist the board reads (22.5 degrees).
    static constexpr float cMaxPitchDegrees = 25.0f;
    // Time constant of the easing toward the asked pose (s): about a hand's turn of the wrist.
    static constexpr float cEaseSeconds = 0.12f;

    // Asked pose from -1 to +1: x right roll (right side down), y up pitch (top edge away from
    // the player, the screen toward flat). Values are clamped.
    void SetTarget(float x, float y);
    // Eases toward the asked pose over `seconds` and returns the acceleration (g, device axes).
    Vector3 Step(float seconds);
    Vector3 Acceleration() const;
    // Straight to the neutral hold, no easing.
    void Reset();

    float RollDegrees() const { return mRoll; }
    float PitchDegrees() const { return mPitch; }

private:
    float mTargetRoll = 0.0f;   // degrees
    float mTargetPitch = 0.0f;  // degrees
    float mRoll = 0.0f;         // degrees, positive: right side down
    float mPitch = 0.0f;        // degrees, positive: toward flat
};

}  // namespace eng
