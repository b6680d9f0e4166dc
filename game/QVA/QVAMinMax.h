#pragma once
// An authored tuning pair with a clamped linear blend. Nothing requires min to be below max.
struct QVAMinMax {
    float min = 0.0f;
    float max = 0.0f;

    // min at scalar <= 0, max at scalar >= 1, a straight line between.
    float ScaledValue(float scalar) const;
};
