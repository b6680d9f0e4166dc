#pragma once
// The merge both vegetation batches share: a copy of the batch's template under the group at the
// world origin, holding the given meshes in world space with one shared material, marked static.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/MeshFilter.h"
#include "engine/scene/Object.h"

namespace eng {
class GameObject;
class Material;
class Transform;
}  // namespace eng

eng::GameObject* MergeVegetation(eng::Transform& group, const std::string& prefab,
                                 const std::vector<eng::Ref<eng::MeshFilter>>& meshFilters,
                                 std::shared_ptr<eng::Material> sharedMat, const std::string& objectName);
