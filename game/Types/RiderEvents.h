#pragma once
// The rider's class-level events that the trick fan and the in-game interface hear, declared here so
// that neither includes the rider.
#include "engine/core/Event.h"
#include "game/Types/TrickSelectionType.h"

struct RiderEvents {
    // The tricks on offer changed (CharacterManager::TricksAvailableChanged names the same event).
    static inline eng::StaticEvent<TrickSelectionType> TricksAvailableChanged;
    // A jump ended on the board: max height (m), air time (s) (CharacterManager::AirTimeEndedInSuccess).
    static inline eng::StaticEvent<float, float> AirTimeEndedInSuccess;
    // A launch off a ramp; raised by nothing yet (CharacterPhysics::ForcePopOffKicker).
    static inline eng::StaticEvent<> ForcePopOffKicker;
};
