// The competition zone: jumps inside the zone until the countdown ends.
#pragma once

namespace flowtest {

inline void CourseRideFixture::RideZone(Challenge_CompZone& kind, RideStyle style, RunOutcome& out) {
    (void)style;
    pilot.Plan().course = -12.0f;
    FlyFor(kind.Descriptor().timeLimit + 5.0f, [&] { return kind.ChallengeInEndState(); });
    out.score = kind.ResultTotal();
}

}  // namespace flowtest
