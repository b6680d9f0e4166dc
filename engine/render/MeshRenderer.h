#pragma once
// Draws the mesh of the MeshFilter on its object, sub-mesh i with material slot i.
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/RendererComponent.h"
#include "engine/scene/Object.h"

namespace eng {

class Mesh;
class MeshFilter;

class MeshRenderer : public RendererComponent {
public:
    Bounds WorldBounds() const override;
    bool HasGeometry() const override;
    void AppendDrawItems(const Camera& camera, const Matrix4x4& view, std::vector<DrawItem>& out) override;
    size_t MaxDrawItems() const override;
    bool MayJoinStaticBatch() const override;

    // Part of a static batch: it then draws its slice of the batch's world-space mesh and no
    // longer follows its transform or its filter's mesh.
    bool IsStaticBatched() const { return mBatch != nullptr; }

private:
    friend class StaticBatching;
    struct BatchSlice {
        std::shared_ptr<Mesh> mesh;
        std::vector<std::pair<int, int>> ranges;  // per sub-mesh: first index, index count
        Bounds bounds;
    };
    MeshFilter* Filter() const;

    std::unique_ptr<BatchSlice> mBatch;
    mutable Ref<MeshFilter> mFilter;
    // The world box and what it was made from: recomputed only when the world matrix or the mesh's
    // box differs from these.
    mutable Bounds mWorldBounds;
    mutable Matrix4x4 mBoundsMatrix;
    mutable Bounds mBoundsLocal;
    mutable bool mBoundsKnown = false;
};

}  // namespace eng
