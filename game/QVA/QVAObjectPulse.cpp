/*
 * Throbs as a chain of scale transitions: StartPulse begins the first, and OnFrame starts the
 * opposite swing whenever one lands. StopPulse clears isPulsing but leaves inScaleTransition set,
 * so OnFrame still finishes the return to the own size.
 */
#include "game/QVA/QVAObjectPulse.h"

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "game/QVA/QVAScaleStep.h"

using eng::Vector3;

// An own scale of (2, 2, 2) with factor 1.5 gives (3, 3, 1).
Vector3 QVAObjectPulse::Multiple(float factor) const {
    return {originalScale.x * factor, originalScale.y * factor, 1.0f};
}

void QVAObjectPulse::StartTransition(Vector3 target, float seconds) {
    targetScale = target;
    scaleTransitionSpeed = QVAScaleStep::Speed(GetTransform().LocalScale(), target, seconds);
    inScaleTransition = true;
}

void QVAObjectPulse::StartPulse() {
    if (isPulsing) return;
    originalScale = GetTransform().LocalScale();
    pulseTimer = pulseTime;
    isPulsing = true;
    pulseUp = true;
    // The first swing starts from the own size, half-way between small and large.
    StartTransition(Multiple(maxPulseScale), pulseUpTime * 0.5f);
}

void QVAObjectPulse::StopPulse() {
    if (!isPulsing) return;
    pulseTimer = 0.0f;
    pulseUp = GetTransform().LocalScale().x < 1.0f;
    StartTransition(Multiple(1.0f), pulseUp ? pulseUpTime : pulseDnTime);
    isPulsing = false;
}

void QVAObjectPulse::StopPulseImmediate() {
    if (!isPulsing) return;
    isPulsing = false;
    inScaleTransition = false;
    GetTransform().SetLocalScale(Multiple(1.0f));
}

void QVAObjectPulse::OnFrame() {
    const float dt = eng::Time::DeltaTime();
    if (inScaleTransition && QVAScaleStep::Advance(GetTransform(), targetScale, scaleTransitionSpeed, dt)) {
        if (isPulsing) {
            // pulseUp still describes the swing that has just landed, so a finished growth leads
            // to a shrink; it is flipped only afterwards.
            if (pulseUp)
                StartTransition(Multiple(minPulseScale), pulseDnTime);
            else
                StartTransition(Multiple(maxPulseScale), pulseUpTime);
            pulseUp = !pulseUp;
        } else {
            inScaleTransition = false;
        }
    }
    // Comes after the swing step, so if the time runs out as a swing lands, the return to the own
    // size replaces the swing just started.
    if (isPulsing && !pulseIndefinitely) {
        if (pulseTimer > 0.0f) pulseTimer -= dt;
        if (pulseTimer <= 0.0f) StopPulse();  // also a pulse authored with no time at all
    }
}
