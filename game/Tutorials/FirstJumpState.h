#pragma once
// The first-jumps lesson's states; the values are fixed. Nothing leads to InstructionAnotherLook.
#include <cstdint>

enum class FirstJumpState : int32_t {
    None = 0,
    Entry = 1,
    Normal = 2,
    ResetAfterCollision = 3,
    InstructionIntro = 4,
    InstructionLoadPop = 5,
    InstructionSendKite = 6,
    InstructionInAir = 7,
    InstructionAnotherLook = 8,
    YourTurn = 9,
    TutorialEnd = 10,
    Restarting = 11,
    Skipping = 12,
};
