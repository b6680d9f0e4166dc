/*
 * Does its main work once, at creation: the group goes to the world origin, its plants are scaled,
 * their mesh filters gathered and merged, the plants destroyed and the group put back. Later
 * weather changes only recolour the shared material and leave the mesh alone.
 */
#include "game/Terrain/BillboardBatchGroup.h"

#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Terrain/BillboardShrub.h"
#include "game/Terrain/VegetationMerge.h"
#include "game/Terrain/WeatherTimeEntry.h"

void BillboardBatchGroup::OnCreate() {
    eng::Transform& t = GetTransform();
    mOriginalPosition = t.LocalPosition();
    mOriginalRotation = t.LocalRotation();
    t.SetPositionAndRotation(eng::Vector3::Zero(), eng::Quaternion::Identity());
    // Reseeded for every group so the plants come out the same on every run.
    eng::Random::Seed(0);
    const std::vector<BillboardShrub*> plants = GetGameObject().GetComponentsInChildren<BillboardShrub>(true);
    std::vector<eng::Ref<eng::MeshFilter>> filters;
    for (BillboardShrub* plant : plants) {
        // Draws follow the order of the plants, so adding or removing one shifts the sizes of
        // those after it. A shrub of y scale 2 that draws 0.8 ends as (1, 1.6, 1).
        if (!plant->pIsTree)
            plant->SetScale(eng::Random::Range(0.75f, 1.0f));
        else if (plant->pHeight == BillboardShrubHeight::Small)
            plant->SetScale(eng::Random::Range(1.0f, 1.2f));
        else if (plant->pHeight == BillboardShrubHeight::Medium)
            plant->SetScale(eng::Random::Range(1.2f, 1.4f));
        // A tall tree keeps its authored size and takes no draw.
        const std::vector<eng::Ref<eng::MeshFilter>> own = plant->GetMeshFilters();
        // Must follow the scaling, so that the merge sees the final sizes. A quad without a mesh
        // filter adds a null entry here.
        filters.insert(filters.end(), own.begin(), own.end());
    }
    CombineMeshes(filters, pCombinedShrubsMaterial, "CombinedBillboards");
    // Only now may the plants go, since the merge reads the filters of their quads.
    for (BillboardShrub* plant : plants) {
        eng::GameObject& obj = plant->GetGameObject();
        obj.SetActive(false);
        obj.GetScene().Destroy(&obj);
    }
    t.SetLocalPosition(mOriginalPosition);
    t.SetLocalRotation(mOriginalRotation);
    // The authored scale is not saved: it is still in force during the merge and is replaced by
    // one here.
    t.SetLocalScale(eng::Vector3::One());
}

eng::GameObject* BillboardBatchGroup::CombineMeshes(const std::vector<eng::Ref<eng::MeshFilter>>& meshFilters,
                                                    std::shared_ptr<eng::Material> sharedMat,
                                                    const std::string& objectName) {
    eng::GameObject* merged =
        MergeVegetation(GetTransform(), pCombindPrefab, meshFilters, std::move(sharedMat), objectName);
    if (merged) merged->SetLayer(GetGameObject().Layer());
    return merged;
}

void BillboardBatchGroup::SetWeatherTime(WeatherTime weatherTime) {
    // Without a colour for this weather the material keeps its last tint.
    const eng::Color* light = WeatherTimeEntry(pWeatherTimeLightColors, weatherTime);
    if (light && pCombinedShrubsMaterial && pCombinedShrubsMaterial->HasProperty("_LightColor"))
        pCombinedShrubsMaterial->SetColor("_LightColor", *light);
}
