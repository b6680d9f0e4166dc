/*
 * Reads a float or a ranged int from the engine store and, when the value is unusable, overwrites
 * it there with the fallback before returning that fallback.
 */
#include "game/Shared/ProfilePrefs.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace {
// Keeps the signing the stored value had, so the repaired key reads as the game's own.
bool WasSigned(std::string_view key) {
    return !eng::Prefs::Signature(key).empty();
}
}  // namespace

float ProfilePrefs::GetFloat(std::string_view key, float fallback) {
    const float stored = eng::Prefs::GetFloat(key);
    if (std::isfinite(stored)) return stored;
    eng::log::Error("prefs", "Preference is not a finite number - reset to its default: " + std::string(key));
    if (WasSigned(key)) {
        eng::Prefs::SetSignedFloat(key, fallback);
    } else {
        eng::Prefs::SetFloat(key, fallback);
    }
    return fallback;
}

int ProfilePrefs::GetIntInRange(std::string_view key, int first, int last, int fallback) {
    const int stored = eng::Prefs::GetInt(key);
    // Both ends count: with first 0 and last 2, a stored 2 is returned and a 3 is replaced. The
    // fallback itself is not tested, so one outside the range would be logged and rewritten on
    // every read.
    if (stored >= first && stored <= last) return stored;
    eng::log::Error("prefs", "Preference is not a known value - reset to its default: " + std::string(key));
    if (WasSigned(key)) {
        eng::Prefs::SetSignedInt(key, fallback);
    } else {
        eng::Prefs::SetInt(key, fallback);
    }
    return fallback;
}
