#pragma once
// The session coordinator's action state. Read by the game flow, challenges, lessons and the
// heads-up display.
#include <cstdint>

enum class ActionState : int32_t {
    None = 0,                    // no session
    Default = 1,                 // riding, body dragging or standing, ready for a trick
    Load = 2,                    // loading the board for a jump while the trick is held
    Pop = 3,                     // the trick was released; popping off the water
    Jump = 4,                    // in the air
    Wipeout = 5,                 // a jump ended in a wipeout
    CrashIntoTerrain = 6,        // the rider or board hit land
    BodyDragHitShore = 7,        // a body-dragging rider reached the shore
    ResetCharacterPosition = 8,  // being put back behind a screen fade
    ResetAfterFall = 9           // fell and recovering in the water
};
