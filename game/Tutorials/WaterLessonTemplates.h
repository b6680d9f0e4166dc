#pragma once
// The templates of the lessons ridden in the water: body dragging and board starts, with the board
// starts' finish line and off-screen marker.
inline constexpr const char* cBodyDraggingTemplate = "Tutorials/BodyDragging";
inline constexpr const char* cBoardStartsTemplate = "Tutorials/BoardStarts";

void RegisterWaterLessonTemplates();
