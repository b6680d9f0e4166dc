#pragma once
// A triangle mesh for static ground (terrain, sea floor). It meets bodies of any kind but is meant to
// stay static: a mesh on a dynamic body gets no contacts against other meshes.
#include <vector>

#include "engine/physics/Collider.h"

namespace eng {

class MeshCollider : public Collider {
public:
    MeshCollider() : Collider(ShapeKind::Mesh) {}

    // Vertices in the object's local frame (m) and three indices per triangle. A mesh with no
    // triangles, a count not divisible by three or an index out of range is refused with a log line
    // and leaves the collider without a shape.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    const std::vector<Vector3>& Vertices() const { return mVertices; }
    const std::vector<int>& Triangles() const { return mTriangles; }
    int TriangleCount() const { return static_cast<int>(mTriangles.size() / 3); }

private:
    friend struct physics_internal::WorldImpl;
    std::vector<Vector3> mVertices;
    std::vector<int> mTriangles;
};

}  // namespace eng
