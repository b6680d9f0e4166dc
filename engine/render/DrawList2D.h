#pragma once
// Screen-space triangles that the interface hands to the renderer each frame. Positions are in
// pixels with y up from the bottom of the screen; batches draw in order, later over earlier.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vector2.h"

namespace eng {

class Texture;

struct Vertex2D {
    Vector2 position;  // pixels, y up
    Vector2 uv;        // 0..1, v up
    Color color;       // multiplied with the texture (premultiplied nowhere)
};

enum class Draw2DMode {
    Textured,   // texture RGBA times colour (a null texture reads white)
    AlphaMask,  // texture alpha times colour: font glyphs
};

struct DrawBatch2D {
    const Texture* texture = nullptr;
    Draw2DMode mode = Draw2DMode::Textured;
    bool clip = false;               // scissor to clipRect when set
    Rect clipRect;                   // pixels
    std::vector<Vertex2D> vertices;  // triangle list, three per triangle
};

struct DrawList2D {
    std::vector<DrawBatch2D> batches;
    void Clear() { batches.clear(); }
    // Starts a new batch unless the last one has the same texture, mode and clip.
    DrawBatch2D& Batch(const Texture* texture, Draw2DMode mode = Draw2DMode::Textured);
    // Two triangles for a quad given bottom-left, top-left, top-right, bottom-right corners.
    void AddQuad(const Texture* texture, const Vector2 corners[4], const Vector2 uvs[4], Color color,
                 Draw2DMode mode = Draw2DMode::Textured);
};

}  // namespace eng
