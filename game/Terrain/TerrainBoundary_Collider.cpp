#include "game/Terrain/TerrainBoundary_Collider.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"

void TerrainBoundary_Collider::SetOriginAndSizeXZ(eng::Vector3 origin, eng::Vector3 boundarySize) {
    GetTransform().SetLocalPosition(origin);
    GetTransform().SetLocalScale(boundarySize);
}

eng::BoxCollider* TerrainBoundary_Collider::boxCollider() {
    if (!mCollider) mCollider = GetGameObject().GetComponent<eng::BoxCollider>();
    return mCollider;
}

// Every notification counts and the latest wins: the box does not ask what touched it.
void TerrainBoundary_Collider::OnTriggerEnter(eng::Collider& /*other*/) {
    mWithinBounds = true;
    mHasReported = true;
}

void TerrainBoundary_Collider::OnTriggerStay(eng::Collider& /*other*/) {
    mWithinBounds = true;
    mHasReported = true;
}

void TerrainBoundary_Collider::OnTriggerExit(eng::Collider& /*other*/) {
    mWithinBounds = false;
    mHasReported = true;
}
