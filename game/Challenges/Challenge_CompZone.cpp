#include "game/Challenges/Challenge_CompZone.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Geometry.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/Challenges/VZLChallenge_UI.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/QVA/QVAMeshCombinerAllChildren.h"
#include "game/Shared/Pallix.h"
#include "game/Terrain/TerrainManager.h"

namespace {
constexpr float cZoneInnerSpacing = 5.0f;    // m from the inner to the middle box
constexpr float cZoneOuterSpacing = 100.0f;  // m from the middle to the outer box
constexpr float cLandRayClearance = 1.0f;    // m over the land's top: a ray from inside a box misses it
constexpr float cLandRayDepth = 1.0f;        // m under the water line the ray ends

// Land stands under `p`: the ray starts over the collider's top, however high the land rises.
bool OverLand(eng::Vector3 p, const eng::Collider& land) {
    const float top = land.WorldBounds().Max().y + cLandRayClearance;
    const eng::Ray down({p.x, top, p.z}, eng::Vector3::Down());
    eng::RaycastHit hit;
    return land.Raycast(down, hit, top + cLandRayDepth);
}
}  // namespace

void Challenge_CompZone::InitialiseKind(TerrainManager* terrainManager) {
    InitialiseRunCountdown();
    if (terrainManager)
        CreateCompZoneBoundary(terrainManager->GetCompZoneChallengeBoundary(mDescriptor.challengeID),
                               terrainManager->TerrainColliders());
    if (QVAMeshCombinerAllChildren* root = pBoundaryRoot.Get()) root->CombineMeshes();
}

void Challenge_CompZone::CreateCompZoneBoundary(const eng::BoxCollider* zone,
                                                const std::vector<eng::Collider*>& terrainColliders) {
    mBoundaryBuoys.clear();
    if (!zone) return;  // logged by the location: the location's own boundary stays
    const eng::Transform& t = zone->GetTransform();
    const eng::Vector3 size = zone->Size();
    InitialiseBoundaryAtTransformWithSizeAndSpacing(t, size, cZoneInnerSpacing, cZoneOuterSpacing);
    const eng::Vector3 c = zone->Center();
    const float hx = size.x / 2.0f;
    const float hz = size.z / 2.0f;
    const eng::Vector3 corners[] = {t.TransformPoint(c + eng::Vector3{-hx, 0.0f, hz}),
                                    t.TransformPoint(c + eng::Vector3{hx, 0.0f, hz}),
                                    t.TransformPoint(c + eng::Vector3{hx, 0.0f, -hz}),
                                    t.TransformPoint(c + eng::Vector3{-hx, 0.0f, -hz})};
    // Each edge without its first point: every corner gets one buoy, as the end of its edge.
    for (int i = 0; i < 4; ++i)
        PlaceBuoysAlongLine(corners[i], corners[(i + 1) % 4], terrainColliders, false);
}

void Challenge_CompZone::PlaceBuoysAlongLine(eng::Vector3 pointA, eng::Vector3 pointB,
                                             const std::vector<eng::Collider*>& terrainColliders,
                                             bool includeFirst) {
    const eng::Vector3 d = pointB - pointA;
    const float length = d.Magnitude();
    const int n = pMetresBetweenBuoys > 0.0f ? static_cast<int>(length / pMetresBetweenBuoys) : 0;
    if (n <= 0) return;  // shorter than the spacing: no part to divide
    const eng::Vector3 step = d.Normalized() * (length / static_cast<float>(n));
    eng::Scene& scene = GetGameObject().GetScene();
    eng::Transform* parent = pBoundaryRoot ? &pBoundaryRoot->GetTransform() : &GetTransform();
    for (int i = includeFirst ? 0 : 1; i <= n; ++i) {
        const eng::Vector3 p = pointA + step * static_cast<float>(i);
        bool overLand = false;
        for (const eng::Collider* land : terrainColliders)
            overLand = overLand || (land && OverLand(p, *land));
        if (overLand) continue;
        eng::GameObject* buoy = eng::Templates::Instantiate(scene, pBoundaryBuoyPrefab, parent);
        if (!buoy) {
            eng::log::Error("challenge", "Competition zone has no buoy template");
            return;
        }
        buoy->GetTransform().SetLocalScale(eng::Vector3::One());
        buoy->GetTransform().SetPosition(p);
        mBoundaryBuoys.emplace_back(buoy);
    }
}

void Challenge_CompZone::EnterChallengeEnd() {
    VZLChallenge::EnterChallengeEnd();
    // Running out of time is this kind's normal end: only the total is judged.
    mResultTotal = SessionPoints();
    JudgeRun(mResultTotal >= mDescriptor.oneStarPtsOrSecs, 0, 0, mResultTotal);
}

void Challenge_CompZone::Cleanup() {
    VZLChallenge::Cleanup();
    eng::Scene& scene = GetGameObject().GetScene();
    for (const eng::Ref<eng::GameObject>& buoy : mBoundaryBuoys)
        if (buoy) scene.DestroyImmediate(buoy.Get());
    mBoundaryBuoys.clear();
    if (QVAMeshCombinerAllChildren* root = pBoundaryRoot.Get())
        scene.DestroyImmediate(&root->GetGameObject());
    pBoundaryRoot.Reset();
}

void Buoy::OnCreate() {
    const float roll = eng::Random::Range(0.0f, 360.0f);
    eng::Transform& t = GetTransform();
    t.SetLocalRotation(t.LocalRotation() * eng::Quaternion::AngleAxis(roll, eng::Vector3::Forward()));
}
