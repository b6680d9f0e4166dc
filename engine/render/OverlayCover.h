#pragma once
// Where the interface leaves the 3D picture showing: the opaque, untextured rectangles of the
// frame's overlay (panels, bars) hide what the cameras drew under them, so the cameras drawing to
// the screen need shade only the box around what stays uncovered.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/DrawList2D.h"

namespace eng {

// A box of screen pixels [x0, x1) x [y0, y1), y up; empty when x0 >= x1 or y0 >= y1.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
    constexpr bool operator==(const PixelBox&) const = default;
};

class OverlayCover {
public:
    // The smallest box holding every pixel of a `width` x `height` screen that no opaque overlay
    // rectangle covers (the whole screen when none does). It errs towards the larger box: only
    // whole tiles of pixels count as covered. Allocates only when the screen grows.
    PixelBox Uncovered(const DrawList2D* lists, size_t count, int width, int height);

private:
    void Cover(float x0, float y0, float x1, float y1);
    std::vector<uint8_t> mCovered;  // per tile, row by row from the bottom
    int mColumns = 0, mRows = 0;
};

}  // namespace eng
