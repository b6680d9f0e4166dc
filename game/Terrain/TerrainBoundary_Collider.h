#pragma once
// One box of a riding-area boundary: a unit-cube trigger sized by its transform's scale, recording
// whether something is inside it. What can touch it is the scene's layer set-up, not this box's.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace eng {
class BoxCollider;
class Collider;
}  // namespace eng

class TerrainBoundary_Collider : public eng::Component {
public:
    // Local position := origin, local scale := the box's size in metres.
    void SetOriginAndSizeXZ(eng::Vector3 origin, eng::Vector3 boundarySize);
    bool WithinBounds() const { return mWithinBounds; }
    // A contact notification has reached this box since it was made.
    bool HasReported() const { return mHasReported; }
    void Reset() { mWithinBounds = true; }
    // The box on this object, found on first use; null when the object has none.
    eng::BoxCollider* boxCollider();

protected:
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerStay(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

private:
    bool mWithinBounds = false;             // false until the first contact notification
    bool mHasReported = false;              // any notification so far
    eng::BoxCollider* mCollider = nullptr;  // the box on this object, kept once found
};
