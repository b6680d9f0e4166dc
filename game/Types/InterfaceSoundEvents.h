#pragma once
// The interface sounds a settings widget below the audio floor asks for; the audio manager hears the
// event and plays the clip of the same name.
#include <cstdint>

#include "engine/core/Event.h"

enum class InterfaceSound : int32_t { ProceedButton = 0, BackButton = 1, OptionButton = 2 };

struct InterfaceSoundEvents {
    static inline eng::StaticEvent<InterfaceSound> Requested;
};
