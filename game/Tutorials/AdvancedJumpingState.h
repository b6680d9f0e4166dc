#pragma once
// The advanced-jumping lesson's states; the values are fixed.
#include <cstdint>

enum class AdvancedJumpingState : int32_t {
    None = 0,
    Entry = 1,
    Normal = 2,
    ResetAfterCollision = 3,
    InstructionIntro = 4,
    InstructionStraightJump = 5,
    InstructionNoCycle = 6,
    InstructionNoJumps = 7,
    YourTurn = 8,
    TutorialEnd = 9,
    Restarting = 10,
    Skipping = 11,
};
