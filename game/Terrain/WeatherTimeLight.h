#pragma once
// Sets the light on this object (colour, intensity, direction) for the session's weather and time.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Types/GameEnums.h"

namespace eng {
class Light;
}

struct WeatherTimeLightSettings {
    float intensity = 1.0f;
    eng::Vector3 rotation;         // Euler angles, degrees
    bool isRotationLocal = false;  // rotation is the object's local one, else its world one
    eng::Color color = eng::Color::White();
};

class WeatherTimeLight : public eng::Component {
public:
    std::vector<WeatherTimeLightSettings> pWeatherTimeLightSettings;  // by WeatherTime

    void SetWeatherTime(WeatherTime weatherTime);
    // The light on this object, found on first use and kept (null without one).
    eng::Light* GetLight();

private:
    eng::Ref<eng::Light> mLight;
    bool mLooked = false;
};
