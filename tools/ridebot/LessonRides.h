#pragma once
// A lesson's task as a player rides it in the game's own scene, from the panel that hands over to
// him to the lesson's end panel: the kite by tilt, the board by the edging thumb, the panels in
// between tapped where they are drawn. For the scenarios that take a lesson, or all of them, end to
// end.
#include <string>

namespace eng {
class Harness;
}

namespace ridebot {
class ScenePlayer;

// Changing direction's two tacks, from the lesson's right tack under way (its your-turn-right panel
// tapped): out through the right finish line aiming at its middle, a heelside turn once through,
// back to the come-back line; the your-turn-left panel tapped; the same on the left. Empty once
// the end panel is up within `seconds`, otherwise what stopped the ride (a failure panel, time).
std::string RideChangingDirectionTacks(eng::Harness& harness, ScenePlayer& player, float seconds = 120.0f);

}  // namespace ridebot
