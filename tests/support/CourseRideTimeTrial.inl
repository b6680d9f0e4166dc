// The time trial: once standing, the board is held on the bearing to the next gate (then the
// finish), all on one tack. The fast line also jumps for the power-up, whose run stops the stopwatch.
#pragma once

#include "game/Challenges/Panel_PowerUp.h"

namespace flowtest {

inline void CourseRideFixture::RideTimeTrial(Challenge_TimeTrial& kind, RideStyle style, RunOutcome& out) {
    // From the press to the landing a jump takes some 2.7 s (2.85 s in the stronger winds), and the
    // bar ignores landings while its power-up runs: pressed with 2.5 s left, the jump lands just
    // after the pause ends and charges the next one at once.
    constexpr float cJumpLead = 2.5f;  // s of power-up left when the next jump is pressed
    // The back 180 button: a single one charges the bar, and it lands sooner than a straight jump.
    constexpr int cPowerUpTrick = 2;
    const bool fast = style == RideStyle::Fast;
    const float jumps = jumpEvery;
    const int button = trickButton;
    trickButton = cPowerUpTrick;
    bool stood = false;
    auto aim = [&] {
        stood = stood || upFor >= 2.0f;
        jumpEvery = 0.0f;
        if (fast) {
            // A jump as soon as the bar is empty, and one timed to land as the running power-up ends;
            // jumping while the stopwatch is stopped only slows the ride.
            const Panel_PowerUp* bar = kind.pUIManager->pPowerUpPanel.Get();
            if (bar && (!bar->PowerUpInProgress() || bar->PowerUpTimer() <= cJumpLead)) jumpEvery = 0.01f;
        }
        pilot.Plan().course = -12.0f;  // the water start's broad reach
        eng::Transform* next = kind.NextTarget();
        if (!stood || !next) return;
        // Straight at the target: aiming lower for speed and rising later gains under half a second,
        // and aimed 15 degrees low the longest course was never finished.
        const eng::Vector3 d = next->Position() - Coordinator()->RiderTransform().Position();
        const float bearing = std::atan2(-d.z, std::fabs(d.x)) * 180.0f / 3.14159265f;
        pilot.Plan().course = std::clamp(bearing, -30.0f, 20.0f);
    };
    FlyFor(120.0f, [&] {
        aim();
        return kind.ChallengeInEndState();
    });
    jumpEvery = jumps;
    trickButton = button;
    out.score = static_cast<int>(kind.pUIManager->GetStopwatchTime());
}

}  // namespace flowtest
