#pragma once
// A wave ramp (dormant: nothing spawns, drives or queries one yet). Spawned, it travels with the water,
// grows over its ramp-up time, holds, and shrinks over its last ramp-down time.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class BoxCollider;
class MeshCollider;
class GameObject;
class Texture;
}  // namespace eng

class Kicker : public eng::Component {
public:
    eng::Ref<eng::BoxCollider> pBoxCollider;              // bounding box: the on-ramp test and the grid
    eng::Ref<eng::MeshCollider> pMeshCollider;            // the ramp's surface, enabled at spawn
    float pRampUpTime = 3.0f;                             // s to grow
    float pRampDnTime = 3.0f;                             // s to shrink
    std::vector<eng::Ref<eng::GameObject>> pCrestPoints;  // the crest line, in order

    void Spawn(eng::Vector3 position, float lifetime, eng::Vector3 direction, float speed);
    void UpdateKickerForTime(float currentTime, float lifeTime, eng::Vector3 position, eng::Vector3 direction,
                             float speed);
    // Strictly inside the box (a point on a face is not on the ramp).
    bool PointIsOnKicker(eng::Vector3 point) const;
    // The segment point1-point2 crosses the crest line in the horizontal plane.
    bool PointsOverlapCrest(eng::Vector3 point1, eng::Vector3 point2) const;

    // Water and weather looks: the ramp has no material of its own until the renderer offers them.
    void SetReflectionTexture(const eng::Texture* /*texture*/) {}
    void SetWaterValues(eng::Vector4 /*offset*/, eng::Vector4 /*waveScale*/) {}
    void SetWeatherTime(eng::Color /*foamColor*/, eng::Color /*waterColor*/,
                        const eng::Texture* /*reflective*/) {}

    eng::Vector3 velocity() const { return mDirection * mSpeed; }
    eng::BoxCollider* boundingBox() const { return pBoxCollider.Get(); }
    // Current growth, 0..1: the ramp object's local scale in y.
    float scaleFactor() const;
    float LifeRemaining() const { return mLifeRemain; }

private:
    float mLifeRemain = 0.0f;  // s
    float mLifeTotal = 0.0f;   // s
    float mSpeed = 0.0f;       // m/s
    eng::Vector3 mDirection;
};
