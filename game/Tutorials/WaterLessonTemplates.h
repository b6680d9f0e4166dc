#pragma once
#include "engine/math/Vector3.h"

// The templates of the lessons ridden in the water: body dragging and board starts, with the board
// starts' finish line and off-screen marker.
inline constexpr const char* cBodyDraggingTemplate = "Tutorials/BodyDragging";
inline constexpr const char* cBoardStartsTemplate = "Tutorials/BoardStarts";

void RegisterWaterLessonTemplates();

// The board starts' lines lie across the wind, 40 m to each side of the start and a little downwind,
// where a rider planing off on a reach meets them (the recorder checks its hand-over against them).
inline constexpr eng::Vector3 cFinishLineRight{40.0f, 0.0f, 8.0f};
inline constexpr eng::Vector3 cFinishLineLeft{-40.0f, 0.0f, 8.0f};
inline constexpr float cFinishLineLength = 24.0f;  // m, along the wind
