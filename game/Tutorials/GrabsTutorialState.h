#pragma once
// The grabs lesson's states; the values are fixed.
#include <cstdint>

enum class GrabsTutorialState : int32_t {
    None = 0,
    Entry = 1,
    Normal = 2,
    ResetAfterCollision = 3,
    InstructionIntro = 4,
    InstructionButtons = 5,
    InstructionNoGrabs = 6,
    YourTurn = 7,
    TutorialEnd = 8,
    Restarting = 9,
    Skipping = 10,
};
