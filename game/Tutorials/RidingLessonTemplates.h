#pragma once
// The board-control and changing-direction lessons' templates: each lesson with its interface, and
// the changing-direction course's lines.
#include "engine/math/Vector3.h"

inline constexpr const char* cBoardControlTemplate = "Tutorials/BoardControl";
inline constexpr const char* cChangeDirectionTemplate = "Tutorials/ChangeDirection";
inline constexpr const char* cChangeDirectionFinishLineTemplate = "Tutorials/ChangeDirection/FinishLine";
inline constexpr const char* cChangeDirectionComeBackLineTemplate = "Tutorials/ChangeDirection/ComeBackLine";
// The changing-direction course from the rider's start (m): each finish line's place, which the
// riding area is centred on, and how far downwind of it its rope's middle lies.
inline constexpr eng::Vector3 cChangeDirectionLineRight{60.0f, 0.0f, -15.0f};
inline constexpr eng::Vector3 cChangeDirectionLineLeft{-40.0f, 0.0f, -15.0f};
inline constexpr float cChangeDirectionRopeMiddle = 7.0f;
// s board control's demonstration plays: a water start, then both headings edged, to the rider
// sitting in the water again. Its recording is ridden to this length.
inline constexpr float cBoardControlDemonstrationTime = 20.0f;

void RegisterRidingLessonTemplates();
