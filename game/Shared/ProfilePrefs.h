#pragma once
// The game's way into the preference store: plain writes for settings and the
// language, signed writes (a keyless checksum stored beside the value) for
// progress, achievements and statistics. Nothing ever checks a signature; it
// only marks values the game wrote itself. A key never written reads as 0,
// 0.0, false or "", and a bool reads true only when the stored int is 1.
//
// Everything is the engine store's own; what the game adds is the key's
// default for values the game cannot use: a float that is not finite or an
// enumeration value outside its range reads as the default, is logged, and the
// default is written back (signed when the stored value was), so it is
// reported once.
#include <string_view>

#include "engine/prefs/Prefs.h"

class ProfilePrefs : public eng::Prefs {
public:
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    // The stored int when it lies in first..last, otherwise `fallback`.
    static int GetIntInRange(std::string_view key, int first, int last, int fallback);
};
