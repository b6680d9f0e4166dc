#pragma once
// The templates of the jump lessons taught with the trick selector: advanced jumping and grabs.
inline constexpr const char* cAdvancedJumpingTemplate = "Tutorials/AdvancedJumping";
inline constexpr const char* cGrabsTemplate = "Tutorials/Grabs";

void RegisterJumpLessonTemplates();
