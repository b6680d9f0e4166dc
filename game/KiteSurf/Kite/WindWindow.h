#pragma once
// One side edge of the kite's wind window: a vertical plane through the harness whose bearing from
// downwind moves in toward downwind as the board speeds up (apparent wind), and back out to 90 when
// the rider slows. The kite model pushes the kite back when it strays past an edge.
#include "engine/math/Vector3.h"
#include "game/Types/CharacterState.h"

class WindWindow {
public:
    static constexpr float mAcceleration = 120.0f;       // degrees/s^2, change of the edge's speed
    static constexpr float mMaxEdgeSpeed = 30.0f;        // degrees/s
    static constexpr float mAngToStartSlowing = 5.0f;    // degrees from the target where the edge eases in
    static constexpr float mMinWindowEdgeAngle = 10.0f;  // degrees from downwind at full upwind rating
    static constexpr float mMaxWindowEdgeAngle = 90.0f;  // degrees from downwind at rest (across the wind)
    // Rating below which the edges of an airborne rider do not close in further (share of full).
    static constexpr float cInAirMinRating = 0.45f;
    // Highest speed of an edge going back to 90 with no target (degrees/s): slower than a working edge.
    static constexpr float cNeutralEdgeSpeed = 10.5f;

    explicit WindWindow(bool isPositive = false) { Reinitialise(isPositive); }
    // Neutral, at rest, at 90 degrees: what a reset makes, in place.
    void Reinitialise(bool isPositive);

    // One step: the edge's target from the rider's motion and rating, then the edge moves toward it.
    void UpdateNormal(CharacterState characterState, eng::Vector3 boardVelocity, float upwindRating,
                      eng::Vector3 harnessPosition, eng::Vector3 kitePosition, float deltaTime);

    eng::Vector3 Normal() const { return mCurrentNormal; }

    // S x (sin(pi x / D - pi/2) + 1) / 2 below D, S beyond: a smooth rise from 0 to S over D.
    static float EaseSpeed(float distance, float easeDistance, float speed);

    float mCurrentEdgeSpeed = 0.0f;  // degrees/s
    float mCurrentEdgeAng = 90.0f;   // degrees, the edge's bearing from downwind
    eng::Vector3 mCurrentNormal;     // horizontal unit normal of the edge plane, into the window
    bool mIsPositive = false;        // the +x edge
    bool mNeutralPosition = true;    // no target from the rider's motion this step
};
