// The riding lessons' demonstrations: board control, changing direction and carving turns.
#include <algorithm>
#include <cmath>

#include "engine/testing/Harness.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Tutorials/RidingLessonTemplates.h"
#include "game/Tutorials/WaterLessonTemplates.h"
#include "tools/ridebot/LessonRecorderParts.h"
#include "tools/ridebot/ScenePlayer.h"

namespace ridebot::recorder {
namespace {

// s into the changing-direction demonstration's left part of the stop back between the lines.
constexpr float cStopAt = 16.0f;
// m past a line where the demonstration's rider starts to brake for the turn.
constexpr float cPastTheLine = 1.0f;
// Board control's demonstration: s into it of the turn from the downwind heading to the upwind one,
// the last seconds in which the board sinks, and the headings' degrees off straight across the wind
// (the lesson's own).
constexpr float cBoardControlUpwindAt = 9.0f;
constexpr float cBoardControlSinkTime = 4.0f;
constexpr float cBoardControlCourse = 30.0f;

}  // namespace

void ActBoardControl(const Demonstration& d, float t, ScenePlayer& player, eng::Harness& h) {
    RidePlan& plan = player.pilot.Plan();
    // Up on the board to the right, then the edging both ways: eased off, the board runs
    // downwind; dug in, it points upwind. Last the kite steered up to the top of the window
    // lets the board sink, where the player's own start takes over (a demonstration stopped
    // just as the rider stands leaves him stalled on the board). The rider ends to the right
    // of the start, so the player's first leg, to the left, has the bay's width.
    plan.travelSide = 1.0f;
    if (t > d.parts.front() - cBoardControlSinkTime) {
        plan.kiteFloor = 90.0f;
        player.SteerByTilt(h, true);
        player.EdgeBy(h, 1.0f);
    } else {
        // The board turned up over a couple of seconds, the kite held a little higher.
        const float turned = std::clamp((t - cBoardControlUpwindAt) / 2.0f, 0.0f, 1.0f);
        plan.course = cBoardControlCourse * (2.0f * turned - 1.0f);
        plan.kiteElevation = 40.0f;
        player.SteerByTilt(h);
        player.Edge(h);
    }
}

void ActChangeDirection(const Demonstration& d, float t, eng::Vector3 start, ScenePlayer& player,
                        eng::Harness& h) {
    RidePlan& plan = player.pilot.Plan();
    // Out to the right through its line, aimed at its rope's middle, and the heelside turn the
    // lesson teaches (toeside is not open yet, so no carve): the board edged hard to slow it
    // with the kite held where it rides, then the kite dived to the other side while the
    // board holds a steady edge, eased while it comes up to speed the other way. Back past
    // the start, through the left line and the same turn; back in between the lines, where
    // the kite steered up to the top of the window lets the board sink.
    if (t == 0.0f) {
        plan.travelSide = 1.0f;
        plan.brakeTo = 0.5f;
        plan.diveEdge = 0.6f;
        plan.runOutFor = 2.0f;
        plan.runOutEdge = 0.3f;
        // Turned back up before the window's edge, so it flies over the water beside the
        // tilt display in the corner rather than low behind it.
        plan.diveElevation = 30.0f;
        plan.divePassBearing = 50.0f;
    }
    const eng::Vector3 off = ScenePlayer::Coordinator(h)->RiderTransform().Position() - start;
    const eng::Vector3 line = plan.travelSide > 0.0f ? cChangeDirectionLineRight : cChangeDirectionLineLeft;
    const float offWind = line.z + cChangeDirectionRopeMiddle - off.z;
    plan.course = std::clamp(std::atan2(-offWind, 30.0f) * 57.29578f, -20.0f, 10.0f);
    if (!player.pilot.Turning() && (off.x - line.x) * plan.travelSide > cPastTheLine &&
        t < d.parts.front() + cStopAt)
        player.pilot.HeelsideTurn();
    if (t > d.parts.front() + cStopAt) {
        plan.kiteFloor = 90.0f;
        player.SteerByTilt(h, true);
        player.EdgeBy(h, 1.0f);
    } else {
        player.SteerByTilt(h);
        player.Edge(h);
    }
}

void ActCarvingTurns(float t, ScenePlayer& player, eng::Harness& h) {
    RidePlan& plan = player.pilot.Plan();
    // Out heelside, a carve onto toeside back the other way at 8 s (the water start takes some
    // 5 s, and the carve wants speed), and a carve back onto heelside at 16 s.
    if (ScenePlayer::Up(h) && !player.pilot.Turning() &&
        ((t >= 8.0f && t < 16.0f && plan.travelSide > 0.0f) || (t >= 16.0f && plan.travelSide < 0.0f)))
        player.pilot.Turn();
    player.SteerByTilt(h);
    player.Edge(h);
}

}  // namespace ridebot::recorder
