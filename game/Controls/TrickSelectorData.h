#pragma once
// Authored entries of the trick selector's lists. The name is for the scene's readers only: labels
// come from the translation terms.
#include <string>

#include "game/Types/AirTrickType.h"
#include "game/Types/BoardGrabType.h"

struct TrickSelectorData {
    std::string name;
    AirTrickType airTrickType = AirTrickType::JUMP;
};

struct GrabSelectorData {
    std::string name;
    BoardGrabType grabType = BoardGrabType::NONE;
};
