#pragma once
// The sky dome's texture and roll for the session's weather and time.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/Types/GameEnums.h"

class WeatherTimeSky : public eng::Component {
public:
    std::vector<std::string> pWeatherTimeTexturePaths;  // by WeatherTime
    std::vector<float> pWeatherTimeRotAngles;           // degrees about the dome's own z, by WeatherTime

    // The roll adds to the authored rotation: a location applies its look once.
    void SetWeatherTime(WeatherTime weatherTime);
};
