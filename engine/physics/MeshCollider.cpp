/*
 * Checks a triangle mesh, moves it into the collider and flags the shape for rebuilding. A refused
 * mesh is stored as empty, replacing the previous one, and BuildShape then makes no shape.
 */
#include "engine/physics/MeshCollider.h"

#include <cmath>

#include "engine/core/Log.h"

namespace eng {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    bool ok = !triangles.empty() && triangles.size() % 3 == 0;
    for (size_t i = 0; ok && i < triangles.size(); ++i)
        ok = triangles[i] >= 0 && static_cast<size_t>(triangles[i]) < vertices.size();
    // Vertices no triangle uses are checked too, since Bullet is given the whole array.
    for (size_t i = 0; ok && i < vertices.size(); ++i)
        ok = std::isfinite(vertices[i].x) && std::isfinite(vertices[i].y) && std::isfinite(vertices[i].z);
    if (!ok) {
        log::Error("physics",
                   "MeshCollider mesh refused: no triangles, an index out of range or a bad vertex");
        vertices.clear();
        triangles.clear();
    }
    mVertices = std::move(vertices);
    mTriangles = std::move(triangles);
    MarkShapeDirty();
}

}  // namespace eng
