#pragma once
// The competition zone: score as many trick points as the countdown allows inside a box of the
// location, ringed by buoys on the water. The zone becomes the session's riding-area boundary; the
// run ends when the time is up, and the total is judged against the stars.
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/Challenges/VZLChallenge.h"

namespace eng {
class BoxCollider;
class GameObject;
}  // namespace eng
class QVAMeshCombinerAllChildren;

class Challenge_CompZone : public VZLChallenge {
public:
    eng::Ref<QVAMeshCombinerAllChildren> pBoundaryRoot;  // parent of the buoys, merged into one mesh
    std::string pBoundaryBuoyPrefab;
    float pMetresBetweenBuoys = 5.0f;  // the shortest spacing along an edge

    void Cleanup() override;

    // The buoys placed, in ring order.
    const std::vector<eng::Ref<eng::GameObject>>& BoundaryBuoys() const { return mBoundaryBuoys; }
    // The boundary and its ring for `zone`, the buoys kept off `terrainColliders`; no zone: nothing.
    void CreateCompZoneBoundary(const eng::BoxCollider* zone,
                                const std::vector<eng::Collider*>& terrainColliders);
    // Buoys dividing a to b into equal parts of at least the spacing, the first point only when
    // `includeFirst`; none where land lies under a point, none on an edge shorter than the spacing.
    void PlaceBuoysAlongLine(eng::Vector3 pointA, eng::Vector3 pointB,
                             const std::vector<eng::Collider*>& terrainColliders, bool includeFirst);
    // What the last judging put on its page: the session total.
    int ResultTotal() const { return mResultTotal; }

protected:
    void InitialiseKind(TerrainManager* terrainManager) override;
    void EnterChallengeEnd() override;

private:
    std::vector<eng::Ref<eng::GameObject>> mBoundaryBuoys;
    int mResultTotal = 0;
};

// On each zone buoy: a random roll about its forward axis at creation, so the ring never looks
// repeated.
class Buoy : public eng::Component {
protected:
    void OnCreate() override;
};
