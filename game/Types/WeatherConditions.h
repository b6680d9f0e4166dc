#pragma once
// The fixed conditions of one lesson or one challenge at a location.
#include "game/Types/GameEnums.h"

struct WeatherConditions {
    WindDirection windDirection = WindDirection::E;
    WindSpeed windSpeed = WindSpeed::kt24;
    WeatherTime weatherTime = WeatherTime::Patchy;
};
