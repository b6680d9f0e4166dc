#pragma once
// The game's way into the preference store: plain writes for settings and the
// language, signed writes (a keyless checksum stored beside the value) for
// progress, achievements and statistics. Nothing ever checks a signature; it
// only marks values the game wrote itself. A key never written reads as 0,
// 0.0, false or "", and a bool reads true only when the stored int is 1.
#include <string>
#include <string_view>

class ProfilePrefs {
public:
    static int GetInt(std::string_view key);
    static float GetFloat(std::string_view key);
    static bool GetBool(std::string_view key);
    static std::string GetString(std::string_view key);

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetBool(std::string_view key, bool value);
    static void SetString(std::string_view key, std::string_view value);

    static void SetSignedInt(std::string_view key, int value);
    static void SetSignedFloat(std::string_view key, float value);
    static void SetSignedBool(std::string_view key, bool value);
};
