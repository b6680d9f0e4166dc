/*
 * Merges the meshes of static renderers into one world-space mesh per group, so that slices
 * sharing a material can be drawn together. Combine gathers candidates from one object tree and
 * CombinePending from the registry of all renderers; both hand them to Build, which filters,
 * groups, merges and then gives each member a slice. That slice marks the renderer as batched, so
 * a later pass leaves it alone.
 */
#include "engine/render/StaticBatching.h"

#include <map>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace eng {
namespace {

// Rejects a null renderer before anything is read from it. A renderer that fails here keeps no
// mark of it, so it can still join a new batch on a later pass.
bool Eligible(const MeshRenderer* r) {
    if (!r || r->IsStaticBatched() || !r->IsActiveAndEnabled()) return false;
    const GameObject& o = r->GetGameObject();
    if (!o.IsStatic() || r->SharedMaterials().empty()) return false;
    const MeshFilter* f = o.GetComponent<MeshFilter>();
    return f && f->SharedMesh() && f->SharedMesh()->IndexCount() > 0;
}

}  // namespace

int StaticBatching::Build(const std::vector<MeshRenderer*>& candidates) {
    {
        // Group by scene, layer and the exact list of materials.
        using Key = std::tuple<const Scene*, int, std::vector<const Material*>>;
        // Materials are compared by address and in order, so lists A,B and B,A land in different
        // groups. A group of one still gets its own merged mesh and counts in the result.
        std::map<Key, std::vector<MeshRenderer*>> groups;
        for (MeshRenderer* r : candidates) {
            if (!Eligible(r)) continue;
            std::vector<const Material*> mats;
            for (const auto& m : r->SharedMaterials()) mats.push_back(m.get());
            groups[{&r->GetGameObject().GetScene(), r->GetGameObject().Layer(), std::move(mats)}].push_back(
                r);
        }
        int made = 0;
        for (auto& [key, members] : groups) {
            // The material list is part of the key, so this count holds for every member of the
            // group.
            const size_t slots = std::get<2>(key).size();
            // Sub-mesh k of the batch is every member's sub-mesh k in member order, so the members'
            // slices of one material lie side by side.
            std::vector<Vector3> verts, normals;
            std::vector<Vector2> uvs;
            std::vector<Color> colors;
            std::vector<std::vector<int>> subs(slots);
            // Start and count of each member's indices in each slot, the start relative to that
            // slot. Entries stay {0, 0} for slots a member's mesh does not have.
            std::vector<std::vector<std::pair<int, int>>> localRanges(
                members.size(), std::vector<std::pair<int, int>>(slots));
            // A vertex attribute must cover the whole merged mesh or be absent. If one member has
            // it, the members without it are filled with a default: up, a zero UV or white.
            bool anyNormals = false, anyUVs = false, anyColors = false;
            for (MeshRenderer* r : members) {
                const Mesh& m = *r->GetGameObject().GetComponent<MeshFilter>()->SharedMesh();
                anyNormals |= !m.Normals().empty();
                anyUVs |= !m.UVs().empty();
                anyColors |= !m.Colors().empty();
            }
            for (size_t i = 0; i < members.size(); ++i) {
                MeshRenderer* r = members[i];
                const Mesh& m = *r->GetGameObject().GetComponent<MeshFilter>()->SharedMesh();
                const Matrix4x4 xf = r->GetTransform().LocalToWorld();
                // The inverse transpose keeps normals perpendicular under uneven scale: with a
                // scale of (2, 1, 1), normal (1, 1, 0) becomes (0.5, 1, 0) before normalising.
                const Matrix4x4 nxf = xf.Inverse().Transposed();
                // A negative determinant means the transform mirrors the mesh, which reverses its
                // winding. Swapping the last two corners restores it: with base 10, triangle 0, 1,
                // 2 is stored as 10, 12, 11.
                const bool mirror = xf.Determinant() < 0.0f;
                const int base = static_cast<int>(verts.size());
                for (int v = 0; v < m.VertexCount(); ++v) {
                    const auto vi = static_cast<size_t>(v);
                    verts.push_back(xf.MultiplyPoint3x4(m.Vertices()[vi]));
                    if (anyNormals)
                        normals.push_back(m.Normals().empty()
                                              ? Vector3::Up()
                                              : nxf.MultiplyVector(m.Normals()[vi]).Normalized());
                    if (anyUVs) uvs.push_back(m.UVs().empty() ? Vector2() : m.UVs()[vi]);
                    if (anyColors) colors.push_back(m.Colors().empty() ? Color::White() : m.Colors()[vi]);
                }
                for (size_t s = 0; s < slots && static_cast<int>(s) < m.SubMeshCount(); ++s) {
                    const std::vector<int>& tri = m.GetTriangles(static_cast<int>(s));
                    // Recorded before the indices are appended, so the slot's current size is this
                    // member's start. If the first member adds 6 indices and the second 3, their
                    // ranges are {0, 6} and {6, 3}.
                    localRanges[i][s] = {static_cast<int>(subs[s].size()), static_cast<int>(tri.size())};
                    for (size_t t = 0; t + 2 < tri.size(); t += 3) {
                        subs[s].push_back(base + tri[t]);
                        subs[s].push_back(base + (mirror ? tri[t + 2] : tri[t + 1]));
                        subs[s].push_back(base + (mirror ? tri[t + 1] : tri[t + 2]));
                    }
                }
            }
            auto batch = std::make_shared<Mesh>();
            batch->SetName("Combined Mesh (static batch)");
            batch->SetVertices(std::move(verts));
            if (anyNormals) batch->SetNormals(std::move(normals));
            if (anyUVs) batch->SetUVs(std::move(uvs));
            if (anyColors) batch->SetColors(std::move(colors));
            for (size_t s = 0; s < slots; ++s) batch->SetTriangles(std::move(subs[s]), static_cast<int>(s));
            for (size_t i = 0; i < members.size(); ++i) {
                MeshRenderer* r = members[i];
                auto slice = std::make_unique<MeshRenderer::BatchSlice>();
                slice->mesh = batch;
                slice->bounds = r->WorldBounds();
                // Starts become absolute only now, as a slot's place in the index buffer depends
                // on the sub-meshes set above. If slot 1 starts at 9, a local start of 6 becomes
                // 15.
                for (size_t s = 0; s < slots; ++s)
                    slice->ranges.push_back(
                        {batch->SubMeshIndexStart(static_cast<int>(s)) + localRanges[i][s].first,
                         localRanges[i][s].second});
                r->mBatch = std::move(slice);
            }
            ++made;
        }
        return made;
    }
}

// Walks depth first, parent before children, and takes inactive objects too; Build does the
// filtering.
static void Collect(GameObject& o, std::vector<MeshRenderer*>& out) {
    for (MeshRenderer* r : o.GetComponents<MeshRenderer>()) out.push_back(r);
    for (Transform* c : o.GetTransform().Children()) Collect(c->GetGameObject(), out);
}

int StaticBatching::Combine(GameObject& root) {
    std::vector<MeshRenderer*> found;
    Collect(root, found);
    return Build(found);
}

int StaticBatching::CombinePending() {
    std::vector<MeshRenderer*> found;
    // Asked every frame of every renderer: no type look-up for the ones that cannot join a batch.
    for (RendererComponent* r : RendererComponent::All())
        if (r->MayJoinStaticBatch())
            if (auto* m = static_cast<MeshRenderer*>(r); Eligible(m)) found.push_back(m);
    if (found.empty()) return 0;
    return Build(found);
}

}  // namespace eng
