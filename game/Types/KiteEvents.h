#pragma once
// The kite's class-level event that the audio manager hears, declared here so that the audio does not
// include the kite.
#include <string>

#include "engine/core/Event.h"

struct KiteEvents {
    // The tag of whatever the kite touched; the kite is down from then on
    // (KiteManager::KiteCollidedWithTerrain names the same event).
    static inline eng::StaticEvent<const std::string&> KiteCollidedWithTerrain;
};
