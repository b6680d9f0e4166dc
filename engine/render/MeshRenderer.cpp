#include "engine/render/MeshRenderer.h"

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"

namespace eng {

MeshFilter* MeshRenderer::Filter() const {
    if (MeshFilter* f = mFilter.Get()) return f;
    mFilter = Ref<MeshFilter>(GetGameObject().GetComponent<MeshFilter>());
    return mFilter.Get();
}

Bounds MeshRenderer::WorldBounds() const {
    if (mBatch) return mBatch->bounds;
    const MeshFilter* f = Filter();
    if (!f || !f->SharedMesh()) return Bounds(GetTransform().Position(), Vector3::Zero());
    return TransformBounds(f->SharedMesh()->GetBounds(), GetTransform().LocalToWorld());
}

bool MeshRenderer::HasGeometry() const {
    if (mBatch) return true;
    const MeshFilter* f = Filter();
    return f && f->SharedMesh() && f->SharedMesh()->IndexCount() > 0;
}

size_t MeshRenderer::MaxDrawItems() const {
    if (mBatch) return mBatch->ranges.size();
    const MeshFilter* f = Filter();
    return f && f->SharedMesh() ? static_cast<size_t>(f->SharedMesh()->SubMeshCount()) : 0;
}

void MeshRenderer::AppendDrawItems(const Camera& camera, std::vector<DrawItem>& out) {
    const Bounds b = WorldBounds();
    const float depth = camera.WorldToCameraMatrix().MultiplyPoint3x4(b.center).z;
    if (mBatch) {
        for (size_t i = 0; i < mBatch->ranges.size(); ++i) {
            const auto m = MaterialFor(static_cast<int>(i));
            if (!m || mBatch->ranges[i].second == 0) continue;
            DrawItem d;
            d.mesh = mBatch->mesh.get();
            d.firstIndex = mBatch->ranges[i].first;
            d.indexCount = mBatch->ranges[i].second;
            d.material = m.get();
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
    const Matrix4x4 model = GetTransform().LocalToWorld();
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto m = MaterialFor(s);
        const int count = static_cast<int>(mesh.GetTriangles(s).size());
        if (!m || count == 0) continue;
        DrawItem d;
        d.mesh = &mesh;
        d.firstIndex = mesh.SubMeshIndexStart(s);
        d.indexCount = count;
        d.material = m.get();
        d.model = model;
        d.object = &GetGameObject();
        d.queue = m->RenderQueue();
        d.depth = depth;
        out.push_back(d);
    }
}

}  // namespace eng
