// The time trial: once standing, the board is held on the bearing to the next gate (then the
// finish), all on one tack.
#pragma once

namespace flowtest {

inline void CourseRideFixture::RideTimeTrial(Challenge_TimeTrial& kind, RideStyle style, RunOutcome& out) {
    (void)style;
    const float jumps = jumpEvery;
    jumpEvery = 0.0f;
    bool stood = false;
    auto aim = [&] {
        stood = stood || upFor >= 2.0f;
        pilot.Plan().course = -12.0f;  // the water start's broad reach
        eng::Transform* next = kind.NextTarget();
        if (!stood || !next) return;
        const eng::Vector3 d = next->Position() - Coordinator()->RiderTransform().Position();
        const float bearing = std::atan2(-d.z, std::fabs(d.x)) * 180.0f / 3.14159265f;
        pilot.Plan().course = std::clamp(bearing, -30.0f, 20.0f);
    };
    FlyFor(120.0f, [&] {
        aim();
        return kind.ChallengeInEndState();
    });
    jumpEvery = jumps;
    out.score = static_cast<int>(kind.pUIManager->GetStopwatchTime());
}

}  // namespace flowtest
