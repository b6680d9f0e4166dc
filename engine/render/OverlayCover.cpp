#include "engine/render/OverlayCover.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr int cTile = 8;  // pixels a side

// The axis-aligned rectangle two triangles `v[0..6)` fill exactly, if they do: four distinct corners,
// each triangle leaving out one of them, the two left out lying across a diagonal.
bool FilledRect(const Vertex2D* v, float& x0, float& y0, float& x1, float& y1) {
    x0 = x1 = v[0].position.x;
    y0 = y1 = v[0].position.y;
    for (int i = 1; i < 6; ++i) {
        x0 = std::min(x0, v[i].position.x);
        x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        y1 = std::max(y1, v[i].position.y);
    }
    if (!(x0 < x1) || !(y0 < y1)) return false;
    int left[2] = {-1, -1};  // the corner each triangle leaves out: bit 0 right, bit 1 top
    for (int t = 0; t < 2; ++t) {
        int seen = 0;
        for (int i = 0; i < 3; ++i) {
            const Vector2 p = v[t * 3 + i].position;
            const bool atX = p.x == x0 || p.x == x1, atY = p.y == y0 || p.y == y1;
            if (!atX || !atY) return false;
            seen |= 1 << ((p.x == x1 ? 1 : 0) | (p.y == y1 ? 2 : 0));
        }
        if (__builtin_popcount(static_cast<unsigned>(seen)) != 3) return false;
        left[t] = __builtin_ctz(static_cast<unsigned>(~seen & 0xF));
    }
    return (left[0] ^ left[1]) == 3;
}

bool Opaque(const Vertex2D* v) {
    for (int i = 0; i < 6; ++i)
        if (!(v[i].color.a >= 1.0f)) return false;
    return true;
}

}  // namespace

void OverlayCover::Cover(float x0, float y0, float x1, float y1) {
    // Whole tiles only: a tile counts when the rectangle holds all of it.
    const int c0 = std::max(0, static_cast<int>(std::ceil(x0 / cTile)));
    const int r0 = std::max(0, static_cast<int>(std::ceil(y0 / cTile)));
    const int c1 = std::min(mColumns, static_cast<int>(std::floor(x1 / cTile)));
    const int r1 = std::min(mRows, static_cast<int>(std::floor(y1 / cTile)));
    for (int r = r0; r < r1; ++r)
        std::fill(mCovered.begin() + r * mColumns + c0, mCovered.begin() + r * mColumns + std::max(c0, c1),
                  uint8_t{1});
}

PixelBox OverlayCover::Uncovered(const DrawList2D* lists, size_t count, int width, int height) {
    const PixelBox screen{0, 0, std::max(width, 0), std::max(height, 0)};
    if (screen.Empty()) return screen;
    // Tiles hanging over the top or right edge are never covered whole, so they keep the box whole.
    mColumns = (width + cTile - 1) / cTile;
    mRows = (height + cTile - 1) / cTile;
    mCovered.assign(static_cast<size_t>(mColumns) * static_cast<size_t>(mRows), 0);
    bool any = false;
    for (size_t l = 0; l < count; ++l)
        for (const DrawBatch2D& b : lists[l].batches) {
            if (b.texture || b.vertices.size() % 6 != 0) continue;  // a texture may let the scene through
            for (size_t i = 0; i < b.vertices.size(); i += 6) {
                const Vertex2D* v = &b.vertices[i];
                float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
                if (!Opaque(v) || !FilledRect(v, x0, y0, x1, y1)) continue;
                if (b.clip) {
                    x0 = std::max(x0, b.clipRect.XMin());
                    y0 = std::max(y0, b.clipRect.YMin());
                    x1 = std::min(x1, b.clipRect.XMax());
                    y1 = std::min(y1, b.clipRect.YMax());
                }
                Cover(x0, y0, x1, y1);
                any = true;
            }
        }
    if (!any) return screen;
    PixelBox open{mColumns, mRows, 0, 0};  // in tiles, growing
    for (int r = 0; r < mRows; ++r)
        for (int c = 0; c < mColumns; ++c) {
            if (mCovered[static_cast<size_t>(r * mColumns + c)]) continue;
            open = {std::min(open.x0, c), std::min(open.y0, r), std::max(open.x1, c + 1),
                    std::max(open.y1, r + 1)};
        }
    if (open.Empty()) return {0, 0, 0, 0};
    return {open.x0 * cTile, open.y0 * cTile, std::min(open.x1 * cTile, width),
            std::min(open.y1 * cTile, height)};
}

}  // namespace eng
