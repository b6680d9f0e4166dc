/*
 * Collects interface quads as triangles, joining consecutive ones with equal texture and mode into
 * one batch.
 */
#include "engine/render/DrawList2D.h"

namespace eng {

DrawBatch2D& DrawList2D::Batch(const Texture* texture, Draw2DMode mode) {
    // A clipped last batch is never extended, so its scissor cannot spill onto later quads.
    if (batches.empty() || batches.back().texture != texture || batches.back().mode != mode ||
        batches.back().clip) {
        batches.push_back({});
        batches.back().texture = texture;
        batches.back().mode = mode;
    }
    return batches.back();
}

void DrawList2D::AddQuad(const Texture* texture, const Vector2 corners[4], const Vector2 uvs[4], Color color,
                         Draw2DMode mode) {
    DrawBatch2D& b = Batch(texture, mode);
    // The two triangles share the diagonal from corner 0 to 2.
    static constexpr int cOrder[6] = {0, 1, 2, 0, 2, 3};
    for (int i : cOrder) b.vertices.push_back({corners[i], uvs[i], color});
}

}  // namespace eng
