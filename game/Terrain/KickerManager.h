#pragma once
// Answers where the sea surface is under a point for the rider physics: the game's sea is flat, so the
// answer is the point at height 0 with the normal straight up and no ramp. Sits on the water object.
// It also owns the dormant ramp-feature settings, which nothing reads yet.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "game/Terrain/KickerGenerator.h"
#include "game/Terrain/KickerLUT.h"

class Kicker;
namespace eng {
class Texture;
}

class KickerManager : public eng::Component {
public:
    std::vector<KickerGenerator> pGenerators;  // authored ramp spawners; not read
    bool mInitialisedGenerators = false;       // not read
    KickerLUT mKickerLUT;                      // not read

    // (point.x, 0, point.z), normal up, no ramp: the point's height is ignored.
    eng::Vector3 PositionAndNormalOfSeaFloor(eng::Vector3 point, eng::Vector3& pointNormal,
                                             Kicker*& onKicker) const;

    // Hooks of the reflecting water; nothing to do while no ramps exist.
    void SetKickerReflectionTexture(const eng::Texture* /*texture*/) {}
    void UpdateKickerWaterValues(eng::Vector4 /*offset*/, eng::Vector4 /*waveScale*/) {}
    void SetWeatherTime(eng::Color /*foamColor*/, eng::Color /*waterColor*/,
                        const eng::Texture* /*reflectiveColor*/) {}
};
