#include "game/Terrain/BillboardShrub.h"

#include <algorithm>

#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"

void BillboardShrub::SetScale(float scaleMultiplier) {
    const float s = GetTransform().LocalScale().y * scaleMultiplier;
    // A shrub's width is set to 1 whatever it was authored with.
    GetTransform().SetLocalScale(pIsTree ? eng::Vector3{s, s, s} : eng::Vector3{1.0f, s, 1.0f});
}

std::vector<eng::Ref<eng::MeshFilter>> BillboardShrub::GetMeshFilters() const {
    std::vector<eng::Ref<eng::MeshFilter>> filters;
    filters.reserve(pShrubQuads.size());
    for (const eng::Ref<eng::GameObject>& quad : pShrubQuads)
        filters.emplace_back(quad ? quad->GetComponent<eng::MeshFilter>() : nullptr);
    return filters;
}

void BillboardShrub::SetUV(int index0to15) {
    const int i = std::clamp(index0to15, 0, 15);
    const float a = static_cast<float>(i % 4) * 0.25f;
    const float b = static_cast<float>(i / 4) * 0.25f;
    const float p = padding;
    // The far edges are inset by 2p and the near by p, in this vertex order.
    const std::vector<eng::Vector2> uvs = {{a + p, b + p},
                                           {a + 0.25f - 2.0f * p, b + 0.25f - 2.0f * p},
                                           {a + 0.25f - 2.0f * p, b + p},
                                           {a + p, b + 0.25f - 2.0f * p}};
    for (const eng::Ref<eng::MeshFilter>& filter : GetMeshFilters())
        if (filter && filter->SharedMesh()) filter->SharedMesh()->SetUVs(uvs);
}
