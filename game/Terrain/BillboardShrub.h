#pragma once
// One billboard plant below a billboard batch: its crossed quads, whether it is a small tree, and
// its size class; the batch varies its height before merging it.
#include <cstdint>
#include <vector>

#include "engine/render/MeshFilter.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class GameObject;
}

enum class BillboardShrubHeight : int32_t { Small = 0, Medium = 1, Tall = 2 };

class BillboardShrub : public eng::Component {
public:
    std::vector<eng::Ref<eng::GameObject>> pShrubQuads;  // each with a mesh filter
    bool pIsTree = false;
    BillboardShrubHeight pHeight = BillboardShrubHeight::Small;  // size class of a tree
    float padding = 0.002f;  // texture-coordinate inset of SetUV, against bleeding from the next cell

    // s = local scale y x scaleMultiplier: a tree becomes (s, s, s), a shrub (1, s, 1).
    void SetScale(float scaleMultiplier);
    // The mesh filter of each quad, in order (null for a quad without one).
    std::vector<eng::Ref<eng::MeshFilter>> GetMeshFilters() const;
    // Cell 0..15 of a 4 x 4 atlas on every quad's mesh.
    void SetUV(int index0to15);
};
