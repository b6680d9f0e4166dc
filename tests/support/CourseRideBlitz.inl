// The downwind blitz: a reach toward the finish, downwind of the start. Steady holds the plain broad
// reach with a straight jump now and then; Fast bears away further and jumps as often as the ride
// allows, turning rotations from the fan's first set, the largest first, since a trick's points
// outweigh the seconds it costs many times over.
#pragma once

namespace flowtest {

inline void CourseRideFixture::RideBlitz(Challenge_Dblitz& kind, RideStyle style, RunOutcome& out) {
    const bool fast = style == RideStyle::Fast;
    pilot.Plan().course = fast ? -20.0f : -12.0f;  // degrees below across the wind
    jumpEvery = fast ? 2.5f : 6.0f;
    // The heelside set's rotations, each once before a repeat so none scores at its repeat factor.
    constexpr int cRotations[] = {4, 3, 2};  // back 540, back 360, back 180
    std::size_t next = 0;
    bool wasAirborne = false;
    trickButton = fast ? cRotations[0] : 1;
    FlyFor(kind.Descriptor().timeLimit + 5.0f, [&] {
        const ActionState a = Action();
        const bool airborne = a == ActionState::Pop || a == ActionState::Jump;
        if (fast && wasAirborne && !airborne) {
            next = (next + 1) % std::size(cRotations);
            trickButton = cRotations[next];
        }
        wasAirborne = airborne;
        return kind.ChallengeInEndState();
    });
    out.score = kind.ResultTotal();
    jumpEvery = 6.0f;
    trickButton = 1;
}

}  // namespace flowtest
