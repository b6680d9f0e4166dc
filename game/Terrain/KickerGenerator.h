#pragma once
// Settings of a ramp spawner (dormant: nothing spawns ramps yet).
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace eng {
class Texture;
}

class KickerGenerator {
public:
    std::string pKickerPrefab;      // template path of the ramp
    float pKickerLifetime = 30.0f;  // s a ramp lives
    float pKickerSpeed = 5.0f;      // m/s a ramp travels with the water
    int pKickerPoolSize = 1;        // ramps kept ready
    float mKickerInterval = 0.0f;   // never set or read
    float mKickerOffset = 0.0f;     // never set or read

    void SetWeatherTime(eng::Color /*foamColor*/, eng::Color /*waterColor*/,
                        const eng::Texture* /*reflective*/) {}
    void SetKickerReflectionTexture(const eng::Texture* /*texture*/) {}
    void UpdateKickerWaterValues(eng::Vector4 /*offset*/, eng::Vector4 /*waveScale*/) {}
};
