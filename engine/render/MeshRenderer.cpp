/*
 * Turns one object into draw items, one for each sub-mesh that has both a material and indices.
 * The geometry comes from the filter's mesh placed by the transform or, once mBatch is set, from
 * ranges of the batch's mesh; the queries test mBatch first, so the filter no longer matters then.
 */
#include "engine/render/MeshRenderer.h"

#include <cstring>

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"

namespace eng {

// Looks the filter up again whenever the cached reference gives null, so a filter added later is
// still found.
MeshFilter* MeshRenderer::Filter() const {
    if (MeshFilter* f = mFilter.Get()) return f;
    mFilter = Ref<MeshFilter>(GetGameObject().GetComponent<MeshFilter>());
    return mFilter.Get();
}

Bounds MeshRenderer::WorldBounds() const {
    if (mBatch) return mBatch->bounds;
    const MeshFilter* f = Filter();
    // Without a mesh the box is a point at the object's position.
    if (!f || !f->SharedMesh()) return Bounds(GetTransform().Position(), Vector3::Zero());
    const Matrix4x4& model = GetTransform().LocalToWorld();
    const Bounds& local = f->SharedMesh()->GetBounds();
    // Compared bit for bit: any change at all, even to a NaN, makes a new box.
    if (!mBoundsKnown || std::memcmp(&model, &mBoundsMatrix, sizeof model) != 0 ||
        std::memcmp(&local, &mBoundsLocal, sizeof local) != 0) {
        // Result, inputs and flag are stored together; a stale input would let an old box pass as
        // current.
        mWorldBounds = TransformBounds(local, model);
        mBoundsMatrix = model;
        mBoundsLocal = local;
        mBoundsKnown = true;
    }
    return mWorldBounds;
}

bool MeshRenderer::HasGeometry() const {
    if (mBatch) return true;
    const MeshFilter* f = Filter();
    return f && f->SharedMesh() && f->SharedMesh()->IndexCount() > 0;
}

bool MeshRenderer::MayJoinStaticBatch() const {
    return !mBatch && GetGameObject().IsStatic();
}

// An upper bound: it also counts sub-meshes that AppendDrawItems skips.
size_t MeshRenderer::MaxDrawItems() const {
    if (mBatch) return mBatch->ranges.size();
    const MeshFilter* f = Filter();
    return f && f->SharedMesh() ? static_cast<size_t>(f->SharedMesh()->SubMeshCount()) : 0;
}

void MeshRenderer::AppendDrawItems(const Camera& /*camera*/, const Matrix4x4& view,
                                   std::vector<DrawItem>& out) {
    const Bounds b = WorldBounds();
    // One depth, from the box centre, serves all sub-meshes of this renderer.
    const float depth = view.MultiplyPoint3x4(b.center).z;
    if (mBatch) {
        for (size_t i = 0; i < mBatch->ranges.size(); ++i) {
            const Material* m = MaterialFor(static_cast<int>(i));
            // Empty ranges keep their place in the list, so i still matches the material slot.
            if (!m || mBatch->ranges[i].second == 0) continue;
            DrawItem d;
            // `model` is left at its default because the batch's vertices are already in world
            // space.
            d.mesh = mBatch->mesh.get();
            d.firstIndex = mBatch->ranges[i].first;
            d.indexCount = mBatch->ranges[i].second;
            d.material = m;
            d.object = &GetGameObject();
            d.queue = m->RenderQueue();
            d.depth = depth;
            d.mergeable = true;
            out.push_back(d);
        }
        return;
    }
    const MeshFilter* f = Filter();
    if (!f || !f->SharedMesh()) return;
    const Mesh& mesh = *f->SharedMesh();
    const Matrix4x4& model = GetTransform().LocalToWorld();
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const Material* m = MaterialFor(s);
        const int count = static_cast<int>(mesh.GetTriangles(s).size());
        if (!m || count == 0) continue;
        DrawItem d;
        // The item holds plain pointers, so mesh, material and object must outlive the list.
        d.mesh = &mesh;
        d.firstIndex = mesh.SubMeshIndexStart(s);
        d.indexCount = count;
        d.material = m;
        d.model = model;
        d.object = &GetGameObject();
        d.queue = m->RenderQueue();
        d.depth = depth;
        out.push_back(d);
    }
}

}  // namespace eng
