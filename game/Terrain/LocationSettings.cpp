/*
 * Finds the weather conditions authored for a lesson or challenge, and builds the names and paths
 * that go with a location. The three getters each run Conditions and take one field from its
 * entry, or from cFallback when it returns null, so a failed lookup is logged once per getter
 * called.
 */
#include "game/Terrain/LocationSettings.h"

#include "engine/core/Log.h"
#include "engine/loc/Localization.h"
#include "game/Shared/Pallix.h"
#include "game/Types/GameParameters.h"

namespace {
const WeatherConditions cFallback{};  // E, kt24, Patchy
}

// The value is the index, so the table order must follow WindDirection's values: 3 gives SE.
std::string WindDirectionName(::WindDirection windDirection) {
    static const char* const names[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
    const int i = static_cast<int>(windDirection);
    return (i >= 0 && i < 8) ? names[i] : "";
}

// The result points into one of the two condition lists and is valid only while that list is
// unchanged.
const WeatherConditions* LocationSettings::Conditions(const GameParameters& gameParameters) const {
    switch (gameParameters.GameMode()) {
        case ::GameMode::Tutorial: {
            const auto i = static_cast<size_t>(gameParameters.Tutorial());
            // The sign is tested on the int because i is unsigned: a negative value has already
            // wrapped to a huge index there.
            if (static_cast<int>(gameParameters.Tutorial()) >= 0 && i < pTutorialConditions.size())
                return &pTutorialConditions[i];
            eng::log::Error("terrain", "Tutorial has no conditions set");
            return nullptr;
        }
        case ::GameMode::Freeride:
            eng::log::Error("terrain", "FREERIDE is user selectable - code shouldn't reach here!");
            return nullptr;
        case ::GameMode::ChallengeMode: {
            const auto i = static_cast<size_t>(gameParameters.ChallengeID());
            if (static_cast<int>(gameParameters.ChallengeID()) >= 0 && i < pChallengeConditions.size())
                return &pChallengeConditions[i];
            eng::log::Error("terrain", "Challenge has no conditions set");
            return nullptr;
        }
        default:
            eng::log::Error("terrain", "Invalid game mode when returning Wind Direction");
            return nullptr;
    }
}

::WindDirection LocationSettings::GetWindDirection(const GameParameters& gameParameters) const {
    const WeatherConditions* c = Conditions(gameParameters);
    return (c ? *c : cFallback).windDirection;
}

::WindSpeed LocationSettings::GetWindSpeed(const GameParameters& gameParameters) const {
    const WeatherConditions* c = Conditions(gameParameters);
    return (c ? *c : cFallback).windSpeed;
}

::WeatherTime LocationSettings::GetWeatherTime(const GameParameters& gameParameters) const {
    const WeatherConditions* c = Conditions(gameParameters);
    return (c ? *c : cFallback).weatherTime;
}

std::string LocationSettings::GetLocationFlyInResourceName(int flyInIdx) const {
    std::string wind;
    // With three fly-ins and a south-east wind, index 0 ends in LeMorneFlyInSE0 and index 2, the
    // last, in LeMorneFlyIn2. Without a profile, or for another location, the wind part stays
    // empty as well.
    if (pLocation == ::Location::LeMorne && flyInIdx < pNumFlyIns - 1) {
        Pallix* profile = Pallix::instance();
        if (profile) wind = WindDirectionName(profile->GameSettings()->WindDirection());
    }
    return "Locations/LeMorne/Flyins/LeMorneFlyIn" + wind + std::to_string(flyInIdx);
}

std::string LocationSettings::GetLocationPlaceString(::Location location) {
    return location == ::Location::LeMorne ? eng::Localization::Translate("Location/LeMorne") : "Unknown";
}

std::string LocationSettings::GetLocationCountryString(::Location location) {
    return location == ::Location::LeMorne ? eng::Localization::Translate("Location/Mauritius") : "Nowhere";
}
