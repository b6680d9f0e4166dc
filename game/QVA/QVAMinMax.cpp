/*
 * Blends between two ends; a reversed pair simply runs downwards.
 */
#include "game/QVA/QVAMinMax.h"

// With min 10 and max 4, a scalar of 0.25 gives 10 + (-6) * 0.25 = 8.5.
float QVAMinMax::ScaledValue(float scalar) const {
    if (scalar <= 0.0f) return min;
    if (scalar >= 1.0f) return max;
    return min + (max - min) * scalar;
}
