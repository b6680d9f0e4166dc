#include "engine/render/NullRenderBackend.h"

#include "engine/render/DrawList2D.h"

namespace eng {

void NullRenderBackend::DrawOverlay(const DrawList2D& list, int /*screenWidth*/, int /*screenHeight*/) {
    for (const DrawBatch2D& b : list.batches) mOverlayTriangles += static_cast<int>(b.vertices.size() / 3);
}

}  // namespace eng
