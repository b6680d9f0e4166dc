#pragma once
// The board-control and changing-direction lessons' templates: each lesson with its interface, and
// the changing-direction course's lines.
inline constexpr const char* cBoardControlTemplate = "Tutorials/BoardControl";
inline constexpr const char* cChangeDirectionTemplate = "Tutorials/ChangeDirection";
inline constexpr const char* cChangeDirectionFinishLineTemplate = "Tutorials/ChangeDirection/FinishLine";
inline constexpr const char* cChangeDirectionComeBackLineTemplate = "Tutorials/ChangeDirection/ComeBackLine";
// s board control's demonstration plays: a water start, then both headings edged, to the rider
// sitting in the water again. Its recording is ridden to this length.
inline constexpr float cBoardControlDemonstrationTime = 20.0f;

void RegisterRidingLessonTemplates();
