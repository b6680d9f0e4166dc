#pragma once
// One on-demand trick request: the jump, the grab and the take-off side asked for, the time given for
// it and the height the jump must exceed.
#include "game/Types/AirTrickType.h"
#include "game/Types/BoardGrabType.h"

struct ChallengeTrickRequirement {
    AirTrickType jumpType = AirTrickType::JUMP;
    BoardGrabType grabType = BoardGrabType::NONE;  // NONE asks for no grab
    bool fromToeside = false;                      // the take-off side asked for
    bool hasTimeLimit = true;                      // not read: every request is timed
    float timeLimit = 0.0f;                        // s for the request
    float minHeight = 0.0f;                        // m the jump's highest point must exceed
};
