// The time trial: the board is held on the bearing to the next gate (then the finish), as high as its
// speed allows. A gate left behind unpassed is ridden back for on the other tack, the board slowed
// first. The fast line also jumps for the power-up, whose run stops the stopwatch.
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
    // The water start's broad reach, and the lowest course once planing. From 18 to 22 degrees down
    // every row rides alike; at 14 the fast rider in 24 knots passes the second gate low and misses
    // it, at 24 the newcomer in 16 knots never gets going.
    constexpr float cStartReach = -18.0f;  // degrees from across the wind
    constexpr float cPlanedReach = -12.0f;
    constexpr float cPlaningSpeed = 6.0f;  // m/s
    // Pointed up at a slow board the kite loses its pull and the rider sinks, so the course may only
    // rise with the speed: 9 degrees above the lowest per m/s over 4 m/s (so, planed, across the wind
    // at 5.3 m/s and at its highest from 8.1 m/s).
    constexpr float cRiseFrom = 4.0f;        // m/s at which the course may leave the lowest
    constexpr float cRisePerSpeed = 9.0f;    // degrees per m/s
    constexpr float cHighestCourse = 25.0f;  // degrees upwind
    // A gate is 12 m across: its centre this far behind along the reach, it was missed.
    constexpr float cMissedBy = 8.0f;  // m
    // Turned at speed the kite drags the rider down: pointed up until slow, turned late at the latest.
    constexpr float cTackSpeed = 5.0f;    // m/s
    constexpr float cTackLate = 15.0f;    // m further on
    constexpr float cSlowCourse = 40.0f;  // degrees upwind
    const bool fast = style == RideStyle::Fast;
    const float jumps = jumpEvery;
    const int button = trickButton;
    trickButton = cPowerUpTrick;
    bool planed = false;
    auto aim = [&] {
        jumpEvery = 0.0f;
        pilot.Plan().course = cStartReach;
        eng::Transform* next = kind.NextTarget();
        if (!next || !Up()) return;
        const float speed = std::fabs(Rider().Speed());
        const eng::Vector3 d = next->Position() - Coordinator()->RiderTransform().Position();
        const float behind = -d.x * pilot.Plan().travelSide;  // m the target lies back along the reach
        if (behind > cMissedBy) {
            if (Action() != ActionState::Default) return;
            if (speed < cTackSpeed || behind > cMissedBy + cTackLate)
                pilot.Plan().travelSide = -pilot.Plan().travelSide;
            else
                pilot.Plan().course = cSlowCourse;
            return;
        }
        if (fast) {
            // A jump as soon as the bar is empty, and one timed to land as the running power-up ends;
            // jumping while the stopwatch is stopped only slows the ride.
            const Panel_PowerUp* bar = kind.pUIManager->pPowerUpPanel.Get();
            if (bar && (!bar->PowerUpInProgress() || bar->PowerUpTimer() <= cJumpLead)) jumpEvery = 0.01f;
        }
        planed = planed || speed >= cPlaningSpeed;
        const float lowest = planed ? cPlanedReach : cStartReach;
        const float highest =
            std::clamp(lowest + cRisePerSpeed * (speed - cRiseFrom), lowest, cHighestCourse);
        const float bearing = std::atan2(-d.z, std::fabs(d.x)) * 180.0f / 3.14159265f;
        pilot.Plan().course = std::clamp(bearing, -30.0f, highest);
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
