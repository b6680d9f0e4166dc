/*
 * Prepares the palms below this object once, at creation, along one of two paths that pUseDiffuse
 * picks, and from then on only switches renderers and tints materials. Both paths start from the
 * palm sets collected in OnCreate and fill per-level arrays, with merged objects in one case and
 * the original renderers in the other; SetLODLevel reads the pair that belongs to the mode. The
 * mode must therefore stay as it was at creation. Merging starts out at level 0, the diffuse path
 * at level 1.
 */
#include "game/Terrain/TreeBatchGroup.h"

#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Terrain/PalmGroup.h"
#include "game/Terrain/VegetationMerge.h"
#include "game/Terrain/WeatherTimeEntry.h"

namespace {
using Filters = std::vector<eng::Ref<eng::MeshFilter>>;

// A level other than 0 or 1 falls to the lod2 list. The reference points into the palm group, so
// Merge copies the entries out before it destroys the groups.
const Filters& FrondsOf(const PalmGroup& p, int level) {
    return level == 0 ? p.frongs_lod0 : level == 1 ? p.frongs_lod1 : p.frongs_lod2;
}
const Filters& TrunksOf(const PalmGroup& p, int level) {
    return level == 0 ? p.trunks_lod0 : level == 1 ? p.trunks_lod1 : p.trunks_lod2;
}

// Switches the renderer and leaves the object itself active. The reference is null when
// CombineMeshes got no copy of the template.
void Show(const eng::Ref<eng::GameObject>& obj, bool shown) {
    if (!obj) return;
    if (auto* renderer = obj->GetComponent<eng::RendererComponent>()) renderer->SetEnabled(shown);
}

// Settings are null when the table has no entry for the weather; the material then keeps its last
// tint.
void Tint(eng::Material* material, const WeatherTimeTreeSettings* settings) {
    if (!material || !settings) return;
    if (material->HasProperty("_Color")) material->SetColor("_Color", settings->color);
    if (material->HasProperty("_BaseLight")) material->SetFloat("_BaseLight", settings->baseLight);
}
}  // namespace

void TreeBatchGroup::OnCreate() {
    for (PalmGroup* palms : GetGameObject().GetComponentsInChildren<PalmGroup>(true))
        mPalmSets.emplace_back(palms);
    if (pUseDiffuse)
        SetUpDiffuse();
    else
        Merge();
}

void TreeBatchGroup::Merge() {
    // The group's scale stays while it stands at the origin, so it is baked into the merged meshes.
    eng::Transform& t = GetTransform();
    mOriginalPosition = t.LocalPosition();
    mOriginalRotation = t.LocalRotation();
    // MergeVegetation bakes world matrices, so with the group at the origin the vertices come out
    // relative to it: a palm 5 units along x from an unrotated group at x = 100 bakes at 5, not
    // 105.
    t.SetPositionAndRotation(eng::Vector3::Zero(), eng::Quaternion::Identity());
    for (int level = 0; level < cLevels; ++level) {
        Filters fronds, trunks;
        for (const eng::Ref<PalmGroup>& palms : mPalmSets) {
            if (!palms) continue;
            const Filters& f = FrondsOf(*palms, level);
            const Filters& k = TrunksOf(*palms, level);
            fronds.insert(fronds.end(), f.begin(), f.end());
            trunks.insert(trunks.end(), k.begin(), k.end());
        }
        const std::string n = std::to_string(level);
        const size_t i = static_cast<size_t>(level);
        mFrongs[i] = CombineMeshes(fronds, pCombinedFrongsMaterial, "CombinedFrongsLOD" + n);
        if (mFrongs[i]) mFrongs[i]->SetLayer(pCombinedFrongsLayer);
        mTrunks[i] = CombineMeshes(trunks, pCombinedTrunksMaterial, "CombinedTrunksLOD" + n);
        if (mTrunks[i]) mTrunks[i]->SetLayer(pCombinedTrunksLayer);
    }
    SetLODLevel(0);
    // Hidden at once, gone at the end of the frame: the merged copies draw in their place.
    for (const eng::Ref<PalmGroup>& palms : mPalmSets) {
        if (!palms) continue;
        eng::GameObject& obj = palms->GetGameObject();
        obj.SetActive(false);
        obj.GetScene().Destroy(&obj);
    }
    // The merged copies are children of the group, so they follow it back to its place.
    t.SetLocalPosition(mOriginalPosition);
    t.SetLocalRotation(mOriginalRotation);
    // The scale is already in the vertices; leaving a group scale of 2 here would draw the palms
    // at 4 times their size.
    t.SetLocalScale(eng::Vector3::One());
}

void TreeBatchGroup::SetUpDiffuse() {
    for (const eng::Ref<PalmGroup>& palms : mPalmSets) {
        if (!palms) continue;
        for (int level = 0; level < cLevels; ++level) {
            const size_t i = static_cast<size_t>(level);
            for (const eng::Ref<eng::MeshFilter>& f : FrondsOf(*palms, level))
                if (auto* r = f ? f->GetGameObject().GetComponent<eng::RendererComponent>() : nullptr) {
                    r->SetSharedMaterial(pDiffuseFrondsMaterial);
                    mDiffuseFronds[i].emplace_back(r);
                }
            for (const eng::Ref<eng::MeshFilter>& f : TrunksOf(*palms, level))
                if (auto* r = f ? f->GetGameObject().GetComponent<eng::RendererComponent>() : nullptr) {
                    r->SetSharedMaterial(pDiffuseTrunksMaterial);
                    mDiffuseTrunks[i].emplace_back(r);
                }
        }
    }
    SetLODLevel(1);
}

eng::GameObject* TreeBatchGroup::CombineMeshes(const std::vector<eng::Ref<eng::MeshFilter>>& meshFilters,
                                               std::shared_ptr<eng::Material> sharedMat,
                                               const std::string& objectName) {
    return MergeVegetation(GetTransform(), pCombindPrefab, meshFilters, std::move(sharedMat), objectName);
}

void TreeBatchGroup::SetLODLevel(int lodLevel) {
    if (lodLevel == mCurrentLOD) return;
    // A new level outside 0 to 2 matches no pass of this loop and hides everything.
    for (int level = 0; level < cLevels; ++level) {
        const size_t i = static_cast<size_t>(level);
        const bool fronds = level == lodLevel;
        const bool trunks = level == lodLevel && lodLevel != 2;  // far palms are fronds only
        if (pUseDiffuse) {
            for (const eng::Ref<eng::RendererComponent>& r : mDiffuseFronds[i])
                if (r) r->SetEnabled(fronds);
            for (const eng::Ref<eng::RendererComponent>& r : mDiffuseTrunks[i])
                if (r) r->SetEnabled(trunks);
        } else {
            Show(mFrongs[i], fronds);
            Show(mTrunks[i], trunks);
        }
    }
    mCurrentLOD = lodLevel;
}

void TreeBatchGroup::SetWeatherTime(WeatherTime weatherTime) {
    // The combined materials are not assigned to the palms in this mode.
    if (pUseDiffuse) return;
    // One tint of the shared material reaches the merged copies of all levels, hidden ones too, so
    // a later level change needs no new tint.
    Tint(pCombinedFrongsMaterial.get(), WeatherTimeEntry(pWeatherTimeFrondsColors, weatherTime));
    Tint(pCombinedTrunksMaterial.get(), WeatherTimeEntry(pWeatherTimeTrunksColors, weatherTime));
}
