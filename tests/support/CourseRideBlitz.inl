// The downwind blitz: a reach toward the finish line, downwind of the start. Steady holds a plain
// broad reach with a straight jump now and then; Fast holds across the wind, bearing away only as
// far as it takes to meet the line, so the run leaves room for one more jump, and jumps as often as
// the ride allows, turning rotations from the fan's first set, the largest first, since a trick's
// points outweigh the seconds it costs many times over. Neither pops a jump it could not land
// before the line: a trick still in the air at the finish scores nothing.
#pragma once

namespace flowtest {

inline void CourseRideFixture::RideBlitz(Challenge_Dblitz& kind, RideStyle style, RunOutcome& out) {
    if (!kind.FinishLine()) {
        ADD_FAILURE() << "the blitz has no finish line";
        return;
    }
    const bool fast = style == RideStyle::Fast;
    constexpr float cSteadyCourse = -16.0f;  // degrees below across the wind: the plain broad reach
    constexpr float cHalfLine = 50.0f;       // m: the finish line runs along the wind, 100 m buoy to buoy
    constexpr float cAimInside = 10.0f;      // m inside the line's upwind end the fast line makes for
    // s from the press to the landing at the speed toward the line: the slowest jump measured takes
    // 3.0 s worth of it (a back 360 at 32 kt), with a margin.
    constexpr float cJumpSeconds = 3.3f;
    const float every = fast ? 2.5f : 4.0f;  // s from a release to the next press, at the earliest
    // The heelside set's rotations, each once before a repeat so none scores at its repeat factor.
    constexpr int cRotations[] = {4, 3, 2};  // back 540, back 360, back 180
    std::size_t next = 0;
    bool wasAirborne = false;
    trickButton = fast ? cRotations[0] : 1;
    const eng::Vector3 line = kind.FinishLine()->GetTransform().Position();  // +x across, +z downwind
    const eng::Vector3 aim{line.x, 0.0f, line.z - cHalfLine + cAimInside};
    FlyFor(kind.Descriptor().timeLimit + 5.0f, [&] {
        const ActionState a = Action();
        const bool airborne = a == ActionState::Pop || a == ActionState::Jump;
        const eng::Vector3 at = Coordinator()->RiderTransform().Position();
        if (fast) {
            const float bearing = std::atan2(-(aim.z - at.z), std::fabs(aim.x - at.x)) * 180.0f / 3.14159265f;
            pilot.Plan().course = std::clamp(bearing, -30.0f, 0.0f);
        } else {
            pilot.Plan().course = cSteadyCourse;
        }
        if (fast && wasAirborne && !airborne) {
            next = (next + 1) % std::size(cRotations);
            trickButton = cRotations[next];
        }
        const float closing = Rider().Velocity().x;  // m/s toward the line
        const bool lands = closing <= 0.0f || (line.x - at.x) / closing > cJumpSeconds;
        jumpEvery = lands ? every : 0.0f;
        wasAirborne = airborne;
        return kind.ChallengeInEndState();
    });
    out.score = kind.ResultTotal();
    jumpEvery = 6.0f;
    trickButton = 1;
}

}  // namespace flowtest
