/*
 * Builds one merged vegetation object: it instantiates the template under the group, poses it,
 * gathers the usable meshes with their world matrices, combines them and hands mesh and material
 * to the template's components. The result is null only when the template could not be
 * instantiated; an empty list still yields an object.
 */
#include "game/Terrain/VegetationMerge.h"

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

eng::GameObject* MergeVegetation(eng::Transform& group, const std::string& prefab,
                                 const std::vector<eng::Ref<eng::MeshFilter>>& meshFilters,
                                 std::shared_ptr<eng::Material> sharedMat, const std::string& objectName) {
    eng::GameObject* copy = eng::Templates::Instantiate(group.GetGameObject().GetScene(), prefab, &group);
    if (!copy) return nullptr;  // Instantiate has logged the unknown template
    // The vertices will hold world positions, so the copy must add no offset of its own: a vertex
    // baked at x = 5 under a copy standing at x = 10 would draw at 15.
    copy->GetTransform().SetPositionAndRotation(eng::Vector3::Zero(), eng::Quaternion::Identity());
    copy->GetTransform().SetLocalScale(eng::Vector3::One());
    copy->SetName(objectName);
    std::vector<eng::CombineInstance> parts;
    parts.reserve(meshFilters.size());
    for (const eng::Ref<eng::MeshFilter>& filter : meshFilters) {
        if (!filter || !filter->SharedMesh()) continue;  // nothing to add, and no gap left for it
        // The mesh pointer is borrowed, so the filter has to keep its mesh until CombineMeshes has
        // run.
        parts.push_back({.mesh = filter->SharedMesh().get(),
                         .subMeshIndex = -1,
                         .transform = filter->GetTransform().LocalToWorld()});
    }
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->CombineMeshes(parts);
    auto* filter = copy->GetComponent<eng::MeshFilter>();
    auto* renderer = copy->GetComponent<eng::MeshRenderer>();
    if (!filter || !renderer) {
        eng::log::Error("vegetation", "Batch template has no mesh filter and renderer");
        return copy;
    }
    filter->SetSharedMesh(std::move(mesh));
    renderer->SetSharedMaterial(std::move(sharedMat));
    copy->SetStatic(true);
    return copy;
}
