/*
 * Draws nothing, but records the billboards of the latest pass and counts overlay triangles, so a
 * run without a screen can still be inspected.
 */
#include "engine/render/NullRenderBackend.h"

#include "engine/render/DrawList2D.h"

namespace eng {

int NullRenderBackend::RenderPass(const PassDesc& pass, const std::vector<DrawItem>& items) {
    mLastPassBillboards.clear();
    mLastPassBillboards.reserve(pass.billboardCapacity);
    for (const DrawItem& d : items) {
        // The sign tests come first so the casts cannot wrap. A range reaching past the end is
        // skipped whole, yet its item still counts in the result.
        if (d.billboardCount <= 0 || d.billboardFirst < 0 ||
            static_cast<size_t>(d.billboardFirst) + static_cast<size_t>(d.billboardCount) >
                pass.billboards.size())
            continue;
        const auto first = pass.billboards.begin() + d.billboardFirst;
        mLastPassBillboards.insert(mLastPassBillboards.end(), first, first + d.billboardCount);
    }
    return static_cast<int>(items.size());
}

void NullRenderBackend::DrawOverlay(const DrawList2D& list, int /*screenWidth*/, int /*screenHeight*/) {
    for (const DrawBatch2D& b : list.batches) mOverlayTriangles += static_cast<int>(b.vertices.size() / 3);
}

}  // namespace eng
