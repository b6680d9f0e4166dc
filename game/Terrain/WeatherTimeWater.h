#pragma once
// The sea's colours and reflective ramp for the session's weather and time.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "game/Types/GameEnums.h"

class WeatherTimeWater : public eng::Component {
public:
    std::vector<eng::Color> pWeatherTimeWaterColors;    // by WeatherTime
    std::vector<eng::Color> pWeatherTimeFoamColors;     // by WeatherTime
    std::vector<std::string> pWeatherTimeTexturePaths;  // reflective colour ramp, by WeatherTime

    // Every material of the renderer on this object. With the profile's FixPinkSea on, the
    // depth-faded sea becomes the opaque one (some drivers draw the faded one pink) and gets no foam.
    void SetWeatherTime(WeatherTime weatherTime);
};
