// The downwind blitz: a broad reach toward the finish, downwind of the start.
#pragma once

namespace flowtest {

inline void CourseRideFixture::RideBlitz(Challenge_Dblitz& kind, RideStyle style, RunOutcome& out) {
    (void)style;
    pilot.Plan().course = -12.0f;
    FlyFor(kind.Descriptor().timeLimit + 5.0f, [&] { return kind.ChallengeInEndState(); });
    out.score = kind.ResultTotal();
}

}  // namespace flowtest
