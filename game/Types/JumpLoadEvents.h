#pragma once
// The session coordinator's jump-loading events that the in-game interface hears (the pop bar, the
// jump read-out), declared here so the interface does not include the coordinator that drives it.
#include "engine/core/Event.h"

struct JumpLoadEvents {
    // The pop score 0..1 while loading, and whether the rider is within the boundary
    // (KiteSurfManager::LoadingForJump names the same event, as do the two below).
    static inline eng::StaticEvent<float, bool> LoadingForJump;
    static inline eng::StaticEvent<> LoadingForJumpFinished;
    static inline eng::StaticEvent<> LoadingForJumpCancelled;
};
