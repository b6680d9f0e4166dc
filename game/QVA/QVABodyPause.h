#pragma once
// A body's motion held while the game is paused: the body made kinematic, and its gravity, velocity
// and spin given back on resume (a body that was kinematic already stays as it is).
#include "engine/math/Vector3.h"

namespace eng {
class Rigidbody;
}

class QVABodyPause {
public:
    // Holds `body` (null: only the paused flag is set); nothing while already paused.
    void Pause(eng::Rigidbody* body);
    // Gives `body` its motion back; nothing unless paused.
    void Resume(eng::Rigidbody* body);
    // Forgets the pause without touching the body, for a reset that sets the body itself.
    void Clear() { mPaused = false; }
    bool Paused() const { return mPaused; }

private:
    bool mPaused = false;
    bool mWasKinematic = false;
    bool mUsedGravity = false;
    eng::Vector3 mVelocity;         // m/s
    eng::Vector3 mAngularVelocity;  // degrees/s
};
