#pragma once
// The carving-turns lesson's states; the values are fixed.
#include <cstdint>

enum class CarvingTurnState : int32_t {
    None = 0,
    Entry = 1,
    Normal = 2,
    ResetAfterCollision = 3,
    InstructionIntro = 4,
    InstructionHeelToe = 5,
    InstructionToeside_A = 6,
    InstructionToeside_B = 7,
    InstructionToeHeel = 8,
    YourTurn = 9,
    TutorialEnd = 10,
    Restarting = 11,
    Skipping = 12,
};
