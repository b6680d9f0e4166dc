#pragma once
// The kite-school lessons in the order they unlock. Stored in the progress word
// (4 bits) and used as bit positions of the available-lessons mask.
#include <cstdint>
#include <string>

enum class TutorialType : int32_t {
    None = 0,
    KiteControl = 1,
    BodyDragging = 2,
    BoardStarts = 3,
    BoardControl = 4,
    ChangeDirection = 5,
    CarvingTurns = 6,
    FirstJumps = 7,
    AdvancedJumping = 8,
    Grabs = 9,
    BoardOffs = 10,
    UnHooked = 11
};

// The enumerator's name ("KiteControl"); a value without a name gives its number.
std::string TutorialTypeName(TutorialType tutorial);
