/*
 * Builds triangle lists for graphics; the default mesh is one quad over the whole rectangle with
 * the full texture, coloured by the graphic's colour times the tint.
 */
#include "engine/ui/Graphic.h"

namespace eng {

void UIMesh::AddQuad(const Vector2 corners[4], const Vector2 uvs[4], Color color) {
    // Two triangles share the diagonal from corner 0 to corner 2, so a quad adds six vertices.
    static constexpr int cOrder[6] = {0, 1, 2, 0, 2, 3};
    for (int i : cOrder) vertices.push_back({corners[i], uvs[i], color});
}

void UIMesh::AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c) {
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
}

void Graphic::PopulateMesh(UIMesh& mesh, const UIMeshContext& ctx) {
    const Rect& r = ctx.rect;
    const Vector2 corners[4] = {
        {r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
    const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh.AddQuad(corners, uvs, mColor * ctx.tint);
}

}  // namespace eng
