/*
 * Forwards each call unchanged to the engine's preference store and keeps no copy, so a read gives
 * what the store holds at that moment.
 */
#include "game/Core/ProfilePrefs.h"

#include "engine/prefs/Prefs.h"

int ProfilePrefs::GetInt(std::string_view key) {
    return eng::Prefs::GetInt(key);
}
float ProfilePrefs::GetFloat(std::string_view key) {
    return eng::Prefs::GetFloat(key);
}
bool ProfilePrefs::GetBool(std::string_view key) {
    return eng::Prefs::GetBool(key);
}
std::string ProfilePrefs::GetString(std::string_view key) {
    return eng::Prefs::GetString(key);
}

// Keys and values pass through as given, with no range check or clamping here; a caller that needs
// limits applies them first.
void ProfilePrefs::SetInt(std::string_view key, int value) {
    eng::Prefs::SetInt(key, value);
}
void ProfilePrefs::SetFloat(std::string_view key, float value) {
    eng::Prefs::SetFloat(key, value);
}
void ProfilePrefs::SetBool(std::string_view key, bool value) {
    eng::Prefs::SetBool(key, value);
}
void ProfilePrefs::SetString(std::string_view key, std::string_view value) {
    eng::Prefs::SetString(key, value);
}

// Signed writes exist for int, float and bool but not for strings, so text can only go through the
// plain write.
void ProfilePrefs::SetSignedInt(std::string_view key, int value) {
    eng::Prefs::SetSignedInt(key, value);
}
void ProfilePrefs::SetSignedFloat(std::string_view key, float value) {
    eng::Prefs::SetSignedFloat(key, value);
}
void ProfilePrefs::SetSignedBool(std::string_view key, bool value) {
    eng::Prefs::SetSignedBool(key, value);
}
