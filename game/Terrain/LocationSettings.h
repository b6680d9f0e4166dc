#pragma once
// One riding location's authored record in the terrain manager's list (indexed by Location; entry 0
// is the menu backdrop).
#include <string>
#include <vector>

#include "game/Types/GameEnums.h"
#include "game/Types/Location.h"
#include "game/Types/WeatherConditions.h"

class GameParameters;

class LocationSettings {
public:
    ::Location pLocation = ::Location::UI;                      // the location this record describes
    std::string pLocationPrefab;                                // template path of the location
    std::vector<WeatherConditions> pTutorialConditions;         // by TutorialType value (0 never read)
    std::vector<WeatherConditions> pChallengeConditions;        // by ChallengeID value (0 never read)
    std::vector<::WindDirection> pValidFreerideWindDirections;  // offered by the conditions page
    int pNumFlyIns = 0;                                         // camera fly-ins at a session's start

    // The fixed conditions for the settings' lesson or challenge; other modes log and fall back to
    // E, kt24 and Patchy.
    ::WindDirection GetWindDirection(const GameParameters& gameParameters) const;
    ::WindSpeed GetWindSpeed(const GameParameters& gameParameters) const;
    ::WeatherTime GetWeatherTime(const GameParameters& gameParameters) const;

    ::Location GetLocation() const { return pLocation; }
    int GetFlyInCount() const { return pNumFlyIns; }
    const std::vector<::WindDirection>& FreerideWindDirections() const {
        return pValidFreerideWindDirections;
    }
    const std::vector<WeatherConditions>& ChallengeConditions() const { return pChallengeConditions; }
    const std::string& GetLocationPrefab() const { return pLocationPrefab; }
    // "Locations/LeMorne/Flyins/LeMorneFlyIn" + the session's wind (LeMorne, all but the last) + index.
    std::string GetLocationFlyInResourceName(int flyInIdx) const;

    static std::string GetLocationPlaceString(::Location location);
    static std::string GetLocationCountryString(::Location location);

private:
    // The conditions entry for the settings, or null after logging why there is none.
    const WeatherConditions* Conditions(const GameParameters& gameParameters) const;
};

// The text name of a wind direction ("SE"), as the fly-in paths spell it; "" when out of range.
std::string WindDirectionName(::WindDirection windDirection);
