#pragma once
// Triangle geometry: per-vertex positions, normals, texture coordinates and colours, and one index
// list per sub-mesh (each sub-mesh draws with its own material). Front faces wind clockwise seen
// from the front, so Cross(b - a, c - a) points out of the face.
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene/Object.h"

namespace eng {

class Mesh;

// One part of a combine: a mesh (one sub-mesh of it, or all when subMeshIndex is -1) and the
// matrix that places it in the merged mesh.
struct CombineInstance {
    const Mesh* mesh = nullptr;
    int subMeshIndex = -1;
    Matrix4x4 transform;
};

class Mesh : public Object {
public:
    Mesh() = default;
    // Meshes are copied explicitly (Copy); the object identity stays unique.
    std::shared_ptr<Mesh> Copy() const;

    int VertexCount() const { return static_cast<int>(mVertices.size()); }
    const std::vector<Vector3>& Vertices() const { return mVertices; }
    const std::vector<Vector3>& Normals() const { return mNormals; }
    const std::vector<Vector2>& UVs() const { return mUVs; }
    const std::vector<Color>& Colors() const { return mColors; }
    // Changing the vertex count keeps the index lists; call SetTriangles after when they no longer fit.
    void SetVertices(std::vector<Vector3> v);
    // The other attributes are optional: empty, or one per vertex (anything else is dropped, logged).
    void SetNormals(std::vector<Vector3> n);
    void SetUVs(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> c);

    int SubMeshCount() const { return static_cast<int>(mSubMeshes.size()); }
    void SetSubMeshCount(int count);
    const std::vector<int>& GetTriangles(int subMesh) const;
    // All sub-meshes' indices, in sub-mesh order.
    std::vector<int> GetAllTriangles() const;
    // Indices must come in threes and name existing vertices; otherwise the list is refused (logged).
    // Sub-mesh `subMesh` is created when it does not exist yet.
    void SetTriangles(std::vector<int> indices, int subMesh = 0);
    int IndexCount() const;
    // Offset of a sub-mesh's first index when all index lists are laid end to end.
    int SubMeshIndexStart(int subMesh) const;
    int TriangleCount() const { return IndexCount() / 3; }

    void Clear();
    // Area-weighted face normals summed per vertex (shared vertices give smooth shading).
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& GetBounds() const { return mBounds; }

    // Replaces this mesh with the parts laid into one. With mergeSubMeshes all parts land in one
    // sub-mesh, else each part becomes its own. Without useMatrices the transforms are ignored.
    // A mirroring matrix flips the winding so faces stay front-facing.
    void CombineMeshes(const std::vector<CombineInstance>& parts, bool mergeSubMeshes = true,
                       bool useMatrices = true);

    // Moves with every change, so GPU copies refresh.
    unsigned Version() const { return mVersion; }

private:
    void Changed() { ++mVersion; }

    std::vector<Vector3> mVertices;
    std::vector<Vector3> mNormals;
    std::vector<Vector2> mUVs;
    std::vector<Color> mColors;
    std::vector<std::vector<int>> mSubMeshes;
    Bounds mBounds;
    unsigned mVersion = 1;
};

// The axis-aligned box around `local` after `m` (the eight corners transformed).
Bounds TransformBounds(const Bounds& local, const Matrix4x4& m);

}  // namespace eng
