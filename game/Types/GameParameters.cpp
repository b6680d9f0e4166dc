/*
 * Copies session settings and turns the weather, wind direction and wind speed values into text
 * for display. The copy constructor carries the choices and abilities over and starts the reward
 * fields afresh. The three text functions are static and touch no session; they pass a key to the
 * localization lookup or return a fixed string, and share one fallback that logs an error.
 */
#include "game/Types/GameParameters.h"

#include "engine/core/Log.h"
#include "engine/loc/Localization.h"

// The members are listed by hand, so a new field that is not added here silently takes its default
// in every copy. That is what happens to the two unused setting flags, which are false in a copy.
// Keep the list in declaration order, because members are initialised in that order whatever is
// written here.
GameParameters::GameParameters(const GameParameters& gameParameters)
    : mGameMode(gameParameters.mGameMode),
      mTutorial(gameParameters.mTutorial),
      mLocation(gameParameters.mLocation),
      mWeatherTime(gameParameters.mWeatherTime),
      mWindDirection(gameParameters.mWindDirection),
      mWindSpeed(gameParameters.mWindSpeed),
      mChallengeID(gameParameters.mChallengeID),
      mChallengeType(gameParameters.mChallengeType),
      mKiteID(gameParameters.mKiteID),
      mKiteColorID(gameParameters.mKiteColorID),
      mBoardID(gameParameters.mBoardID),
      mCharacterID(gameParameters.mCharacterID),
      mHarnessID(gameParameters.mHarnessID),
      mChallengeShakasAwarded(0),
      mBoardInUse(gameParameters.mBoardInUse),
      mBoardCanCarve(gameParameters.mBoardCanCarve),
      mCanJump(gameParameters.mCanJump),
      mCanGrab(gameParameters.mCanGrab),
      mFirstTimeGameModeSuccess(false) {}

std::string GameParameters::WeatherTimeDisplayText(::WeatherTime weatherTime) {
    switch (weatherTime) {
        case ::WeatherTime::Sunny:
            return eng::Localization::Translate("Conditions/WeatherSunshine");
        case ::WeatherTime::Dawn:
            return eng::Localization::Translate("Conditions/TimeDawn");
        case ::WeatherTime::Dusk:
            return eng::Localization::Translate("Conditions/TimeDusk");
        case ::WeatherTime::Overcast:
            return eng::Localization::Translate("Conditions/WeatherOvercast");
        case ::WeatherTime::Patchy:
            return eng::Localization::Translate("Conditions/WeatherCloudSun");
        // Last is a count and not a weather, so it leaves the switch and ends in the same error as
        // a number outside the enumeration. With no default label, a compiler that checks switches
        // can point out a newly added value.
        case ::WeatherTime::Last:
            break;
    }
    eng::log::Error("types", "Unknown weather time");
    return "Unknown";
}

std::string GameParameters::WindDirectionDisplayText(::WindDirection windDirection) {
    // Four of the eight have fixed English texts; the others are translated.
    switch (windDirection) {
        case ::WindDirection::N:
            // This text skips the lookup, so it reads the same in every interface language, as do
            // the other fixed ones below.
            return "NORTH";
        case ::WindDirection::NE:
            return "NORTH-EAST";
        case ::WindDirection::E:
            return eng::Localization::Translate("Conditions/DirectionEastLong");
        case ::WindDirection::SE:
            return eng::Localization::Translate("Conditions/DirectionSouthEastLong");
        case ::WindDirection::S:
            return eng::Localization::Translate("Conditions/DirectionSouthLong");
        case ::WindDirection::SW:
            return eng::Localization::Translate("Conditions/DirectionSouthWestLong");
        case ::WindDirection::W:
            return "WEST";
        case ::WindDirection::NW:
            return "NORTH-WEST";
        case ::WindDirection::Last:
            break;
    }
    eng::log::Error("types", "Unknown wind direction");
    return "Unknown";
}

std::string GameParameters::WindSpeedDisplayText(::WindSpeed windSpeed) {
    // The labels read 16, 20 and 28 knots although the values are named 16, 24 and 32.
    switch (windSpeed) {
        case ::WindSpeed::kt16:
            return eng::Localization::Translate("Conditions/Speed16");
        case ::WindSpeed::kt24:
            // The key follows the label and not the enumerator: kt24 looks up Speed20, and kt32
            // below looks up Speed28.
            return eng::Localization::Translate("Conditions/Speed20");
        case ::WindSpeed::kt32:
            return eng::Localization::Translate("Conditions/Speed28");
        case ::WindSpeed::Last:
            break;
    }
    eng::log::Error("types", "Unknown wind speed");
    return "Unknown";
}
