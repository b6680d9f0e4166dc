/*
 * Holds vertex arrays and one index list per sub-mesh, and checks data as it comes in. Vertices
 * must be set first, because normals, UVs, colours and triangle indices are checked against their
 * count. Attribute arrays that do not fit are dropped, while bad triangles leave the old ones in
 * place. Bounds follow the vertices automatically, but normals change only when set, recalculated,
 * combined or cleared. Combining builds one mesh out of several transformed parts.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

namespace eng {

std::shared_ptr<Mesh> Mesh::Copy() const {
    auto m = std::make_shared<Mesh>();
    m->mVertices = mVertices;
    m->mNormals = mNormals;
    m->mUVs = mUVs;
    m->mColors = mColors;
    m->mSubMeshes = mSubMeshes;
    // Taken over as they are, not recalculated, so the copy matches the source.
    m->mBounds = mBounds;
    m->SetName(Name());
    return m;
}

void Mesh::SetVertices(std::vector<Vector3> v) {
    mVertices = std::move(v);
    RecalculateBounds();
    Changed();
}

template <class T>
static bool FitsVertices(const std::vector<T>& a, size_t vertexCount, const char* what) {
    // An empty array is valid and means the mesh lacks that attribute.
    if (a.empty() || a.size() == vertexCount) return true;
    log::Error("render", what);
    return false;
}

void Mesh::SetNormals(std::vector<Vector3> n) {
    if (!FitsVertices(n, mVertices.size(), "Mesh normals do not match the vertex count; dropped")) n.clear();
    mNormals = std::move(n);
    Changed();
}

void Mesh::SetUVs(std::vector<Vector2> uv) {
    if (!FitsVertices(uv, mVertices.size(), "Mesh UVs do not match the vertex count; dropped")) uv.clear();
    mUVs = std::move(uv);
    Changed();
}

void Mesh::SetColors(std::vector<Color> c) {
    if (!FitsVertices(c, mVertices.size(), "Mesh colours do not match the vertex count; dropped")) c.clear();
    mColors = std::move(c);
    Changed();
}

void Mesh::SetSubMeshCount(int count) {
    // Shrinking discards the triangles of the removed sub-meshes; growing adds empty ones.
    mSubMeshes.resize(static_cast<size_t>(count < 0 ? 0 : count));
    Changed();
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    // Being static, the empty list outlives the call, so returning a reference to it is valid.
    static const std::vector<int> cEmpty;
    if (subMesh < 0 || subMesh >= SubMeshCount()) return cEmpty;
    return mSubMeshes[static_cast<size_t>(subMesh)];
}

std::vector<int> Mesh::GetAllTriangles() const {
    std::vector<int> out;
    out.reserve(static_cast<size_t>(IndexCount()));
    for (const auto& s : mSubMeshes) out.insert(out.end(), s.begin(), s.end());
    return out;
}

void Mesh::SetTriangles(std::vector<int> indices, int subMesh) {
    // The upper limit keeps a stray index from growing the sub-mesh list without bound.
    if (subMesh < 0 || subMesh > 1024) {
        log::Error("render", "Mesh sub-mesh index out of range; triangles ignored");
        return;
    }
    if (indices.size() % 3 != 0) {
        log::Error("render", "Mesh index count is not a multiple of three; triangles ignored");
        return;
    }
    const int n = VertexCount();
    // Every index is checked before anything is stored, so a rejected list leaves the sub-mesh
    // unchanged.
    for (int i : indices)
        if (i < 0 || i >= n) {
            log::Error("render", "Mesh triangle index out of range; triangles ignored");
            return;
        }
    // Skipped sub-meshes come out empty: setting index 3 on a mesh that has one creates 1 and 2
    // without triangles.
    if (subMesh >= SubMeshCount()) mSubMeshes.resize(static_cast<size_t>(subMesh) + 1);
    mSubMeshes[static_cast<size_t>(subMesh)] = std::move(indices);
    Changed();
}

int Mesh::IndexCount() const {
    size_t n = 0;
    for (const auto& s : mSubMeshes) n += s.size();
    return static_cast<int>(n);
}

int Mesh::SubMeshIndexStart(int subMesh) const {
    size_t n = 0;
    // Offsets follow the joined order of GetAllTriangles(). With sizes 6, 3 and 9, sub-mesh 2
    // starts at 9, and an index past the end gives the total, 18.
    for (int i = 0; i < subMesh && i < SubMeshCount(); ++i) n += mSubMeshes[static_cast<size_t>(i)].size();
    return static_cast<int>(n);
}

void Mesh::Clear() {
    mVertices.clear();
    mNormals.clear();
    mUVs.clear();
    mColors.clear();
    mSubMeshes.clear();
    mBounds = Bounds();
    Changed();
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(mVertices.size());
    for (const auto& s : mSubMeshes)
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            const auto a = static_cast<size_t>(s[i]), b = static_cast<size_t>(s[i + 1]),
                       c = static_cast<size_t>(s[i + 2]);
            // The cross product's length is twice the area: larger faces weigh more.
            const Vector3 f = Vector3::Cross(mVertices[b] - mVertices[a], mVertices[c] - mVertices[a]);
            n[a] += f;
            n[b] += f;
            n[c] += f;
        }
    // Vertices shared between faces now hold the sum of their face normals, which scaling to unit
    // length turns into a smooth blend.
    for (Vector3& v : n) v = v.Normalized();
    mNormals = std::move(n);
    Changed();
}

void Mesh::RecalculateBounds() {
    if (mVertices.empty()) {
        mBounds = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box unless the mesh reaches it.
    Vector3 mn = mVertices[0], mx = mVertices[0];
    for (const Vector3& v : mVertices) {
        mn = Vector3::Min(mn, v);
        mx = Vector3::Max(mx, v);
    }
    mBounds.SetMinMax(mn, mx);
}

// Everything is gathered in local arrays and moved in at the end, so this mesh may itself be one
// of the parts.
void Mesh::CombineMeshes(const std::vector<CombineInstance>& parts, bool mergeSubMeshes, bool useMatrices) {
    // Attributes present in any part are kept for all; parts without them get neutral values.
    bool anyNormals = false, anyUVs = false, anyColors = false;
    for (const CombineInstance& p : parts) {
        if (!p.mesh) continue;
        anyNormals |= !p.mesh->mNormals.empty();
        anyUVs |= !p.mesh->mUVs.empty();
        anyColors |= !p.mesh->mColors.empty();
    }
    std::vector<Vector3> verts, normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<std::vector<int>> subs;
    // Merging puts all triangles in this one list. Otherwise each part that is kept adds a single
    // list below, even when it brings several sub-meshes.
    if (mergeSubMeshes) subs.resize(1);

    for (const CombineInstance& p : parts) {
        if (!p.mesh) {
            log::Warning("render", "Mesh combine part without a mesh; skipped");
            continue;
        }
        const Mesh& m = *p.mesh;
        // A negative index passes this test and selects all sub-meshes of the part.
        if (p.subMeshIndex >= m.SubMeshCount()) {
            log::Warning("render", "Mesh combine sub-mesh out of range; skipped");
            continue;
        }
        const Matrix4x4 xf = useMatrices ? p.transform : Matrix4x4::Identity();
        // Normals go through the inverse transpose so that non-uniform scale keeps them perpendicular.
        const Matrix4x4 nxf = xf.Inverse().Transposed();
        // A negative determinant means the transform mirrors, which would turn the faces inside
        // out unless the winding is reversed as well.
        const bool mirror = xf.Determinant() < 0.0f;
        const int base = static_cast<int>(verts.size());
        // All vertices of the part are copied even if one sub-mesh is used, so its indices need
        // only `base` added and no remapping.
        for (size_t i = 0; i < m.mVertices.size(); ++i) {
            verts.push_back(xf.MultiplyPoint3x4(m.mVertices[i]));
            if (anyNormals)
                normals.push_back(m.mNormals.empty() ? Vector3::Up()
                                                     : nxf.MultiplyVector(m.mNormals[i]).Normalized());
            if (anyUVs) uvs.push_back(m.mUVs.empty() ? Vector2() : m.mUVs[i]);
            if (anyColors) colors.push_back(m.mColors.empty() ? Color::White() : m.mColors[i]);
        }
        const int first = p.subMeshIndex < 0 ? 0 : p.subMeshIndex;
        const int last = p.subMeshIndex < 0 ? m.SubMeshCount() - 1 : p.subMeshIndex;
        if (!mergeSubMeshes) subs.emplace_back();
        std::vector<int>& out = subs.back();
        for (int s = first; s <= last; ++s) {
            const std::vector<int>& tri = m.mSubMeshes[static_cast<size_t>(s)];
            for (size_t i = 0; i + 2 < tri.size(); i += 3) {
                out.push_back(base + tri[i]);
                // With base 4, triangle 0, 1, 2 becomes 4, 5, 6, or 4, 6, 5 when mirrored.
                out.push_back(base + (mirror ? tri[i + 2] : tri[i + 1]));
                out.push_back(base + (mirror ? tri[i + 1] : tri[i + 2]));
            }
        }
    }
    mVertices = std::move(verts);
    mNormals = std::move(normals);
    mUVs = std::move(uvs);
    mColors = std::move(colors);
    mSubMeshes = std::move(subs);
    RecalculateBounds();
    Changed();
}

Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    // Centre through the matrix, extents through its absolute 3x3 part: exact for the box of the corners.
    const Vector3 c = m.MultiplyPoint3x4(local.center);
    const Vector3 e = local.extents;
    Vector3 ext;
    // Absolute values keep the extents from going negative or cancelling out. A quarter turn about
    // z takes extents (1, 2, 3) to (2, 1, 3).
    for (int r = 0; r < 3; ++r)
        ext[r] = mathf::Abs(m(r, 0)) * e.x + mathf::Abs(m(r, 1)) * e.y + mathf::Abs(m(r, 2)) * e.z;
    Bounds b;
    b.center = c;
    b.extents = ext;
    return b;
}

}  // namespace eng
