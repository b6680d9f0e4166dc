/*
 * Builds and sizes three concentric trigger boxes under one root object and gathers their contact
 * records into one answer. Create makes the root and the boxes as unit cubes, and one of the
 * sizing calls must follow before they enclose a riding area. Sizing touches only the boxes' local
 * transforms while placing touches only the root, so the boxes move and turn together. The box
 * components set their own flags from trigger notifications, and the status methods here read
 * those flags when asked.
 */
#include "game/Terrain/TerrainBoundary.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Shared/Constants.h"
#include "game/Shared/PhysicsLayers.h"

namespace {
// The boxes reach from 10 m below the origin to 50 m above it: high enough for any jump.
constexpr float cBoxCentreHeight = 20.0f;  // m above the boundary's origin

// A missing box reads as not containing the rider, the same answer as a box that has had no
// contact yet.
bool Within(const eng::Ref<TerrainBoundary_Collider>& box) {
    return box && box->WithinBounds();
}

bool Reported(const eng::Ref<TerrainBoundary_Collider>& box) {
    return box && box->HasReported();
}

TerrainBoundary_Collider* Box(eng::Scene& scene, eng::Transform* root, const char* name, const char* tag) {
    eng::GameObject* obj = scene.CreateObject(name, root);
    obj->SetTag(tag);
    obj->SetLayer(Constants::LAYER_TERRAIN_BOUNDARY);
    auto* box = obj->AddComponent<eng::BoxCollider>();
    box->SetSize({1.0f, 1.0f, 1.0f});  // a unit cube: the transform's scale is the box's size
    box->SetTrigger(true);
    return obj->AddComponent<TerrainBoundary_Collider>();
}
}  // namespace

TerrainBoundary* TerrainBoundary::Create(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("TerrainBoundary", parent);
    root->SetTag(Constants::TAG_TERRAIN_BOUNDARY_ROOT);
    auto* boundary = root->AddComponent<TerrainBoundary>();
    eng::Transform* t = &root->GetTransform();
    boundary->pInnerCollider = Box(scene, t, "Inner", Constants::TAG_TERRAIN_BOUNDARY_INNER);
    boundary->pMiddleCollider = Box(scene, t, "Middle", Constants::TAG_TERRAIN_BOUNDARY_MIDDLE);
    boundary->pOuterCollider = Box(scene, t, "Outer", Constants::TAG_TERRAIN_BOUNDARY_OUTER);
    return boundary;
}

// Called for each boundary created, it sets the whole world's layer rules, not something held by
// this boundary.
void TerrainBoundary::KeepKiteAndBoardOut(eng::PhysicsWorld& world) {
    // The ride's one layer matrix: the boxes meet the rider's layer alone.
    PhysicsLayers::Configure(world);
}

void TerrainBoundary::OnCreate() {
    if (eng::PhysicsWorld* world = eng::PhysicsWorld::Current()) KeepKiteAndBoardOut(*world);
}

void TerrainBoundary::SetOriginSizeAndSpacing(eng::Vector3 boundarySize, float innerToMiddle,
                                              float middleToOuter) {
    const eng::Vector3 origin{0.0f, cBoxCentreHeight, 0.0f};
    const float h = Constants::TERRAIN_BOUNDARY_Y;
    // The spacings are total widths, so each side gets half: a middle box 400 m wide with spacings
    // 20 and 60 gives an inner box of 380 m and an outer one of 460 m, edges 10 m inside and 30 m
    // outside the middle's. The inner spacing has to stay below both x and z, or the scale reaches
    // zero or turns negative.
    if (pInnerCollider)
        pInnerCollider->SetOriginAndSizeXZ(
            origin, {boundarySize.x - innerToMiddle, h, boundarySize.z - innerToMiddle});
    if (pMiddleCollider) pMiddleCollider->SetOriginAndSizeXZ(origin, {boundarySize.x, h, boundarySize.z});
    if (pOuterCollider)
        pOuterCollider->SetOriginAndSizeXZ(
            origin, {boundarySize.x + middleToOuter, h, boundarySize.z + middleToOuter});
}

void TerrainBoundary::InitialiseAtPositionWithSizeAndSpacing(eng::Vector3 position, eng::Vector3 sizeXZ,
                                                             float innerToMiddle, float middleToOuter) {
    SetOriginSizeAndSpacing(sizeXZ, innerToMiddle, middleToOuter);
    GetTransform().SetPosition(position);
}

void TerrainBoundary::InitialiseAtTransformWithSizeAndSpacing(const eng::Transform& boundaryCentre,
                                                              eng::Vector3 sizeXZ, float innerToMiddle,
                                                              float middleToOuter) {
    // The pose is copied once, so moving boundaryCentre later does not move the boundary.
    SetOriginSizeAndSpacing(sizeXZ, innerToMiddle, middleToOuter);
    GetTransform().SetPositionAndRotation(boundaryCentre.Position(), boundaryCentre.Rotation());
}

void TerrainBoundary::InitialiseFromPreset() {
    SetOriginSizeAndSpacing(pBoundarySize, pInnerBoundarySpacing, pOuterBoundarySpacing);
}

const std::array<bool, 3>& TerrainBoundary::GetBoundaryStatus() {
    // Callers get a reference to this member, so one that compares two steps must copy the earlier
    // values before calling again.
    mBoundaryStatus = {Within(pInnerCollider), Within(pMiddleCollider), Within(pOuterCollider)};
    return mBoundaryStatus;
}

bool TerrainBoundary::HasReported() const {
    return Reported(pInnerCollider) || Reported(pMiddleCollider) || Reported(pOuterCollider);
}
