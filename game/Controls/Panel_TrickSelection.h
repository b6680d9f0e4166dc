#pragma once
// The trick selector's panel. For now only its class-level events: the session coordinator hears them
// in the states they can end (load, pop, grab); the selector's buttons raise them once it is built.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/Types/AirTrickType.h"
#include "game/Types/BoardGrabType.h"

class Panel_TrickSelection : public eng::Component {
public:
    static inline eng::Event<> RequestLoadForTrick;                // a jump trick pressed
    static inline eng::Event<AirTrickType> RequestPopForTrick;     // released: pop with it
    static inline eng::Event<> JumpTrickCancelled;                 // a held press dropped
    static inline eng::Event<BoardGrabType> GrabRequestedForJump;  // a grab pressed in the air
    static inline eng::Event<> ReleaseGrabRequestedForJump;        // the grab let go
};
