/*
 * Eases a speed over distance by a sine shifted a quarter period: 5 of 10 gives half of maxSpeed.
 */
#include "game/KiteSurf/Character/CommonPhysics.h"

#include "engine/math/Mathf.h"

float CommonPhysics::CalculateSpeedFromDistance(float distance, float maxDistance, float maxSpeed) {
    namespace mathf = eng::mathf;
    if (!(maxDistance > 0.0f) || mathf::Abs(distance) >= maxDistance) return maxSpeed;
    return maxSpeed * (mathf::Sin(mathf::cPi * distance / maxDistance - mathf::cPi * 0.5f) + 1.0f) * 0.5f;
}
