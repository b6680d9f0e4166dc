// The kite and water lessons' demonstrations: the kite flown from the beach, the body drag and the
// board starts.
#include "engine/testing/Harness.h"
#include "tools/ridebot/LessonRecorderParts.h"
#include "tools/ridebot/ScenePlayer.h"

namespace ridebot::recorder {

void ActKiteControl(const Demonstration& d, float t, ScenePlayer& player, eng::Harness& h) {
    RidePlan& plan = player.pilot.Plan();
    // Sweeps across the window and back every 3.25 s, the rider standing on the beach, the
    // kite held high over the land behind it; aimed higher for the last 1.5 s, it ends at the
    // window's edge, where a bar let go leaves it parked.
    const int sweep = static_cast<int>(t / 3.25f);
    plan.travelSide = sweep % 2 == 0 ? 1.0f : -1.0f;
    plan.kiteElevation = t < d.parts.front() - 1.5f ? 72.0f : 80.0f;
    player.SteerByTilt(h, true);
}

void ActBodyDragging(const Demonstration& d, float t, ScenePlayer& player, eng::Harness& h) {
    RidePlan& plan = player.pilot.Plan();
    const size_t part = PartAt(d, t);
    // Dives through the power zone to the right, then to the left.
    plan.travelSide = part == 0 ? 1.0f : -1.0f;
    plan.startElevation = 40.0f;  // clear of the water, and of the land downwind
    player.SteerByTilt(h);
}

void ActBoardStarts(const Demonstration& d, float t, ScenePlayer& player, eng::Harness& h) {
    RidePlan& plan = player.pilot.Plan();
    const size_t part = PartAt(d, t);
    if (part == 2) {
        // The kite steered straight up to the top of the window: the board slows and sinks.
        plan.kiteFloor = 90.0f;
        player.SteerByTilt(h, true);
        player.EdgeBy(h, 1.0f);  // edged hard upwind to stop
    } else {
        // Out to the right with the kite high and gentle, back to the left with it lower, so
        // the rider ends near the start.
        plan.travelSide = part == 3 ? -1.0f : 1.0f;
        plan.kiteFloor = RidePlan{}.kiteFloor;
        plan.kiteElevation = part == 3 ? 30.0f : 50.0f;
        player.SteerByTilt(h);
        player.Edge(h);
    }
}

}  // namespace ridebot::recorder
