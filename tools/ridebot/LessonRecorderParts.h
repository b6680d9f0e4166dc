#pragma once
// What the demonstration recorder's pieces share: the lessons' parts and fan presses as the lessons
// make them, and the scripted player's frame for each lesson.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "tools/ridebot/LessonRecorder.h"

namespace eng {
class Harness;
}

namespace ridebot {
class AirGrab;
class ScenePlayer;
}  // namespace ridebot

namespace ridebot::recorder {

// Which part of the demonstration `t` s falls in (the tail counts as the last part).
size_t PartAt(const Demonstration& d, float t);

// A fan press as the lesson makes it, in s from the demonstration's start.
struct MadePress {
    TrickSelectionButton button;
    size_t part;
    float down, up;
};
// Each press once it is due and the one before it released, as long as its part still plays.
std::vector<MadePress> MadePresses(const Demonstration& d);

std::string Where(eng::Vector3 v);

// One frame of the scripted player in each lesson's demonstration, `t` s into it.
void ActKiteControl(const Demonstration& d, float t, ScenePlayer& player, eng::Harness& h);
void ActBodyDragging(const Demonstration& d, float t, ScenePlayer& player, eng::Harness& h);
void ActBoardStarts(const Demonstration& d, float t, ScenePlayer& player, eng::Harness& h);
void ActBoardControl(const Demonstration& d, float t, ScenePlayer& player, eng::Harness& h);
void ActChangeDirection(const Demonstration& d, float t, eng::Vector3 start, ScenePlayer& player,
                        eng::Harness& h);
void ActCarvingTurns(float t, ScenePlayer& player, eng::Harness& h);
void ActFirstJumps(float t, ScenePlayer& player, eng::Harness& h);
void ActAdvancedJumping(const Demonstration& d, float t, ScenePlayer& player, eng::Harness& h);
// `grab` is the rider's hand in the air.
void ActGrabs(const Demonstration& d, float t, ScenePlayer& player, AirGrab& grab, eng::Harness& h);

}  // namespace ridebot::recorder
