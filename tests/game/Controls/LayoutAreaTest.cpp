// The layout area that holds the on-screen controls: a place already inside, or outside by no more
// than float rounding, comes back exactly as it was, one outside is moved the least that brings it
// in, a damaged or absurd one lands inside, and a control larger than the area is centred on it; and
// a control's distance from its side across a change of the canvas's width.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/Controls/LayoutArea.h"

namespace {

using eng::Vector2;

// A 1280 x 720 canvas: the area is 1280 wide and 517.5 high (71.875 %), x from -640 to 640.
const LayoutArea cWide = LayoutArea::Of({1280.0f, 720.0f});

TEST(LayoutAreaTest, HoldsABoxInsideAndLeavesOneInsideAsItWas) {
    ASSERT_FLOAT_EQ(cWide.size.y, 517.5f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct Case {
        const char* name;
        Vector2 at, extent, pivot, held;
    } cases[] = {
        // Inside, anchored at the bottom middle (the edging widgets) or the middle (the fan): as it was,
        // to the last bit.
        {"inside, bottom pivot", {530.123f, 40.0f}, {120.0f, 200.0f}, {0.5f, 0.0f}, {530.123f, 40.0f}},
        {"inside, middle pivot", {-0.000123f, 136.0f}, {450.0f, 230.0f}, {0.5f, 0.5f}, {-0.000123f, 136.0f}},
        // Flush with the edges is inside.
        {"flush right and top", {580.0f, 317.5f}, {120.0f, 200.0f}, {0.5f, 0.0f}, {580.0f, 317.5f}},
        // A default in the corner worked out again at another size lands a float step or two past the
        // edge (an ulp of 640 is 6e-5): still inside. -590.0001 is -590.00012 as a float.
        {"rounding past the left edge",
         {-590.0001f, 40.0f},
         {100.0f, 100.0f},
         {0.5f, 0.0f},
         {-590.0001f, 40.0f}},
        // Outside: moved the least, each way on its own; a twentieth of a unit is no rounding.
        {"a twentieth over the top", {0.0f, 467.55f}, {100.0f, 100.0f}, {0.5f, 0.5f}, {0.0f, 467.5f}},
        {"past the right edge", {700.0f, 40.0f}, {120.0f, 200.0f}, {0.5f, 0.0f}, {580.0f, 40.0f}},
        {"past the left edge, below", {-700.0f, -30.0f}, {100.0f, 100.0f}, {0.5f, 0.5f}, {-590.0f, 50.0f}},
        {"above the area", {0.0f, 600.0f}, {100.0f, 100.0f}, {0.5f, 0.5f}, {0.0f, 467.5f}},
        // A finite place no screen has (a damaged store) lands at the area's edge, not at a rounding of it.
        {"absurd", {1e30f, -1e30f}, {120.0f, 200.0f}, {0.5f, 0.0f}, {580.0f, 0.0f}},
        // Not a number: taken from the area's middle.
        {"not a number", {nan, nan}, {100.0f, 100.0f}, {0.5f, 0.5f}, {0.0f, 258.75f}},
        // Wider than the area: centred across it.
        {"wider than the area", {300.0f, 50.0f}, {1400.0f, 100.0f}, {0.0f, 0.0f}, {-700.0f, 50.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector2 held = cWide.Hold(c.at, c.extent, c.pivot);
        EXPECT_EQ(held.x, c.held.x);
        EXPECT_EQ(held.y, c.held.y);
    }
}

// A box [left, right] on a canvas of one width, placed on another: as far from the side its middle
// is nearer, measured from its outer edge, even when it is now narrower.
TEST(LayoutAreaTest, APlaceKeepsItsDistanceFromItsSide) {
    const struct Case {
        const char* name;
        float left, right, oldWidth, newWidth, newBoxWidth, middle;
    } cases[] = {
        // 50 from the right edge of 1280 (590 - 640), 120 wide; on 405, half as wide: 202.5 - 50 - 30.
        {"right side, narrower", 470.0f, 590.0f, 1280.0f, 405.0f, 60.0f, 122.5f},
        // 0 from the left edge (the bar in its corner), 300 wide; on 1680, as wide: -840 + 150.
        {"left side, wider", -640.0f, -340.0f, 1280.0f, 1680.0f, 300.0f, -690.0f},
        // 40 from the left edge, 100 wide; on 405, 50 wide: 40 + 25 - 202.5.
        {"left side, narrower", -600.0f, -500.0f, 1280.0f, 405.0f, 50.0f, -137.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlaceNote note = PlaceNote::Of(c.left, c.right, c.oldWidth, false);
        EXPECT_FLOAT_EQ(note.MiddleOn(c.newWidth, c.newBoxWidth), c.middle);
    }
}

}  // namespace
