#pragma once
// Swaps the land material's four channel textures for the session's weather and time of day.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/Types/GameEnums.h"

class WeatherTimeLand : public eng::Component {
public:
    // Resource paths of the textures per WeatherTime, one table per channel.
    std::vector<std::string> pWeatherTimeRedTexturePaths;
    std::vector<std::string> pWeatherTimeGreenTexturePaths;
    std::vector<std::string> pWeatherTimeBlueTexturePaths;
    std::vector<std::string> pWeatherTimeAlphaTexturePaths;

    // Every material of the renderer on this object: each channel it has and the table covers is set
    // (a path that names no texture clears the channel).
    void SetWeatherTime(WeatherTime weatherTime);
};
