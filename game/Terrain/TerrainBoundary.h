#pragma once
// A riding-area boundary: three nested trigger boxes (inner, middle, outer) sharing one centre and
// orientation. Each box records whether something is inside it; the session coordinator polls the
// three records once per physics step and turns them into the warning and the reset.
#include <array>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Terrain/TerrainBoundary_Collider.h"

namespace eng {
class PhysicsWorld;
class Scene;
class Transform;
}  // namespace eng

class TerrainBoundary : public eng::Component {
public:
    eng::Ref<TerrainBoundary_Collider> pInnerCollider;
    eng::Ref<TerrainBoundary_Collider> pMiddleCollider;
    eng::Ref<TerrainBoundary_Collider> pOuterCollider;
    float pInnerBoundarySpacing = 20.0f;  // m narrower the inner box is than the middle, in total width
    float pOuterBoundarySpacing = 60.0f;  // m wider the outer box is than the middle, likewise
    eng::Vector3 pBoundarySize;           // m, the middle box along x and z; y unused

    // Builds a boundary object under `parent`: the root and its three unit-cube boxes, tagged, on the
    // boundary layer, not yet sized.
    static TerrainBoundary* Create(eng::Scene& scene, eng::Transform* parent);
    // Only the rider's trigger reaches the boxes: the kite and the board would clear its flag.
    static void KeepKiteAndBoardOut(eng::PhysicsWorld& world);

    // Sizes and places the three boxes from the middle box's size and the two spacings (metres).
    void SetOriginSizeAndSpacing(eng::Vector3 boundarySize, float innerToMiddle, float middleToOuter);
    // Sizes the boxes, then moves the root to `position`; the authored rotation stays.
    void InitialiseAtPositionWithSizeAndSpacing(eng::Vector3 position, eng::Vector3 sizeXZ,
                                                float innerToMiddle, float middleToOuter);
    // Sizes the boxes, then gives the root the world position and rotation of `boundaryCentre`.
    void InitialiseAtTransformWithSizeAndSpacing(const eng::Transform& boundaryCentre, eng::Vector3 sizeXZ,
                                                 float innerToMiddle, float middleToOuter);
    // Sizes the boxes from the authored size and spacings.
    void InitialiseFromPreset();

    // {within inner, within middle, within outer}; the same array object, refilled at every call.
    const std::array<bool, 3>& GetBoundaryStatus();
    // Some box has had a contact: until then the records say nothing about where the rider is.
    bool HasReported() const;
    // The boundary's own object: the riding area's centre.
    eng::Transform& Origin() { return GetTransform(); }

protected:
    void OnCreate() override;

private:
    std::array<bool, 3> mBoundaryStatus{false, false, false};
};
