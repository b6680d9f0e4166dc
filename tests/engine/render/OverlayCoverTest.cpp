// Which part of the screen the interface's opaque rectangles leave showing, erring towards the
// larger box.
#include "engine/render/OverlayCover.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Texture.h"

using namespace eng;

namespace {

// Corners are in pixels with y growing upwards, as the "top half" case with y from 360 to 720
// shows. The defaults describe an opaque, untextured, unclipped panel, so a case spells out just
// what differs. The clip is borrowed, and null means none.
struct Quad {
    float x0, y0, x1, y1;
    float alpha = 1.0f;
    bool textured = false;
    const Rect* clip = nullptr;
};

DrawList2D ListOf(const std::vector<Quad>& quads, const Texture* texture) {
    DrawList2D list;
    for (const Quad& q : quads) {
        const Vector2 corners[4] = {{q.x0, q.y0}, {q.x0, q.y1}, {q.x1, q.y1}, {q.x1, q.y0}};
        const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        list.AddQuad(q.textured ? texture : nullptr, corners, uvs, Color(0.1f, 0.2f, 0.3f, q.alpha));
        // The clip belongs to the batch, not to the quad, so it holds for whatever else shares
        // that batch. It is set right after AddQuad, while the last batch is the one the quad went
        // into.
        if (q.clip) {
            list.batches.back().clip = true;
            list.batches.back().clipRect = *q.clip;
        }
    }
    return list;
}

TEST(OverlayCover, OpaqueUntexturedRectanglesHideWhatTheyCoverWholeTilesOnly) {
    const Rect leftHalf{0, 0, 640, 720};
    struct Case {
        std::string name;
        std::vector<Quad> quads;
        PixelBox shown;
    };
    // The answer is a single box, so separate openings are joined: strips at x 0 to 200 and 1080
    // to 1280 give the whole width. The cut at 100.5 leaves its tile showing up to that tile's end
    // at 104. Even an alpha of 0.99 hides nothing.
    const std::vector<Case> cases = {
        {"no interface", {}, {0, 0, 1280, 720}},
        {"two panels meeting over the middle", {{0, 0, 1280, 370}, {0, 350, 1280, 720}}, {0, 0, 0, 0}},
        {"a panel over the top half", {{0, 360, 1280, 720}}, {0, 0, 1280, 360}},
        {"panels off the screen's edges",
         {{-50, -50, 1330, 200}, {-50, 520, 1330, 800}},
         {0, 200, 1280, 520}},
        {"an edge between pixels keeps the tile it cuts", {{0, 100.5f, 1280, 720}}, {0, 0, 1280, 104}},
        {"a panel with a gap on each side", {{200, 0, 1080, 720}}, {0, 0, 1280, 720}},
        {"a translucent panel", {{0, 0, 1280, 720, 0.99f}}, {0, 0, 1280, 720}},
        {"a textured panel", {{0, 0, 1280, 720, 1.0f, true}}, {0, 0, 1280, 720}},
        {"a panel clipped to the left half",
         {{0, 0, 1280, 720, 1.0f, false, &leftHalf}},
         {640, 0, 1280, 720}},
    };
    const Texture texture(1, 1);
    for (const Case& c : cases) {
        const DrawList2D list = ListOf(c.quads, &texture);
        OverlayCover cover;
        const PixelBox got = cover.Uncovered(&list, 1, 1280, 720);
        // When nothing shows, just emptiness is checked, so the test doesn't pin the coordinates
        // an empty box happens to carry.
        if (c.shown.Empty()) {
            EXPECT_TRUE(got.Empty()) << c.name;
        } else {
            EXPECT_EQ(got, c.shown) << c.name << ": " << got.x0 << "," << got.y0 << " - " << got.x1 << ","
                                    << got.y1;
        }
    }
}

TEST(OverlayCover, OnlyTwoTrianglesThatFillTheirRectangleCount) {
    // The same corner left out twice leaves half the rectangle open; so does a triangle off its box.
    auto pair = [](Vector2 a, Vector2 b, Vector2 c, Vector2 d, Vector2 e, Vector2 f) {
        DrawList2D list;
        DrawBatch2D& batch = list.Batch(nullptr);
        // Vertices go in directly instead of through AddQuad, so each case picks its own
        // triangles: every three in a row make one.
        for (Vector2 p : {a, b, c, d, e, f}) batch.vertices.push_back({p, {0, 0}, Color::White()});
        return list;
    };
    const Vector2 bl{0, 0}, tl{0, 720}, tr{1280, 720}, br{1280, 0};
    // One cover answers all four queries, so nothing from an earlier list may leak into a later
    // answer.
    OverlayCover cover;
    const DrawList2D filled = pair(bl, tl, tr, bl, tr, br);
    EXPECT_TRUE(cover.Uncovered(&filled, 1, 1280, 720).Empty());
    const DrawList2D otherDiagonal = pair(tl, tr, br, br, bl, tl);
    EXPECT_TRUE(cover.Uncovered(&otherDiagonal, 1, 1280, 720).Empty());
    // Both triangles are the same upper left half, wound in opposite directions. Their areas add
    // up to the full 1280 by 720 and their bounds match it, so neither of those checks alone would
    // find the open half.
    const DrawList2D halfTwice = pair(bl, tl, tr, tr, tl, bl);
    EXPECT_EQ(cover.Uncovered(&halfTwice, 1, 1280, 720), (PixelBox{0, 0, 1280, 720}));
    // The last corner sits at x 640 instead of 1280. The six points still span the whole screen,
    // but the wedge between (640, 0), (1280, 720) and (1280, 0) stays open.
    const DrawList2D offBox = pair(bl, tl, tr, bl, tr, {640, 0});
    EXPECT_EQ(cover.Uncovered(&offBox, 1, 1280, 720), (PixelBox{0, 0, 1280, 720}));
}

}  // namespace
