// Tricks on demand: each asked trick pressed on the fan and landed.
#pragma once

namespace flowtest {

inline void CourseRideFixture::RideOnDemand(Challenge_OnDemand& kind, RideStyle style, RunOutcome& out) {
    (void)style;
    pilot.Plan().course = -12.0f;
    FlyFor(120.0f, [&] { return kind.ChallengeInEndState(); });
    out.score = kind.TotalScore();
}

}  // namespace flowtest
