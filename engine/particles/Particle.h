#pragma once
// One live particle, and what the renderer draws of it.
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace eng {

struct Particle {
    Vector3 position;                // metres, in the system's simulation space
    Vector3 velocity;                // metres per second, same space
    float remainingLifetime = 0.0f;  // s; the particle dies when it reaches 0
    float startLifetime = 0.0f;      // s it was given at birth
    float size = 1.0f;               // metres across its billboard
    Color color = Color::White();
};

// A camera-facing square in world space.
struct Billboard {
    Vector3 position;  // metres, world space, centre of the square
    float size;        // metres across
    Color color;
};

// Particles emitted `count` at once when the system's cycle passes `time`.
struct ParticleBurst {
    float time = 0.0f;  // s into the cycle
    int count = 0;
};

enum class ParticleSpace {
    Local,  // particles move with the system's object
    World,  // particles stay where they were emitted
};

}  // namespace eng
