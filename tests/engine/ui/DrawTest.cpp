/*
 * Checks what the interface draws, from the triangles of a single image up to the batches of a
 * whole frame. The tests place elements on a canvas over an 800 x 600 screen, build a draw list
 * and read its vertices, textures, colours and clip rectangles. State is changed between builds,
 * and each build has to reflect the state of that moment: fill, tint, group opacity, label text.
 * Fill shapes are judged by area and by sample points, so the way an image is cut into triangles
 * may change freely.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UITestScene.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"

using namespace eng;
using uitest::Placement;

namespace {

// Half the length of the cross product of two edges. The absolute value makes the winding
// irrelevant: (0,0), (100,0), (0,100) gives 10000 / 2 = 5000 in either direction.
float TriangleArea(Vector2 a, Vector2 b, Vector2 c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
}

// Every three vertices form one triangle, with no index list. Writing the bound as i + 2 < size
// keeps an empty mesh from wrapping around below zero. Overlapping triangles are counted twice, so
// an overlap shows up as too much area.
float MeshArea(const UIMesh& m) {
    float a = 0.0f;
    for (size_t i = 0; i + 2 < m.vertices.size(); i += 3)
        a += TriangleArea(m.vertices[i].position, m.vertices[i + 1].position, m.vertices[i + 2].position);
    return a;
}

// A point inside a triangle splits it into three whose areas add up to the whole; from a point
// outside, the sum is larger. For the triangle above, (25,25) gives 2500 + 1250 + 1250 = 5000,
// while (100,100) gives 5000 + 5000 + 5000. Points on an edge count as covered.
bool MeshCovers(const UIMesh& m, Vector2 p) {
    for (size_t i = 0; i + 2 < m.vertices.size(); i += 3) {
        const Vector2 a = m.vertices[i].position, b = m.vertices[i + 1].position,
                      c = m.vertices[i + 2].position;
        const float whole = TriangleArea(a, b, c);
        // Triangles without area cover nothing, and their tolerance would be zero too.
        if (whole <= 0.0f) continue;
        if (std::fabs(TriangleArea(p, b, c) + TriangleArea(a, p, c) + TriangleArea(a, b, p) - whole) <
            1e-3f * whole)
            return true;
    }
    return false;
}

class DrawTest : public uitest::UIScene {};

struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float expectedArea;       // of a 100 x 100 rectangle
    Vector2 inside, outside;  // rectangle-local points, origin at the centre
};

TEST_F(DrawTest, FillAmountsShowTheRightPartOfTheImage) {
    using M = Image::FillMethod;
    // The rectangle runs from -50 to 50 on both axes. A horizontal fill of 0.3 from the left ends
    // at x = -20, so -45 is covered and -15 is not; a vertical fill of 0.75 from the bottom ends
    // at y = 25, between 20 and 30. The sample points lie close to the edge of the fill or in the
    // neighbouring part, so a wrong origin or direction is noticed even where the area is right.
    const FillCase cases[] = {
        {"horizontal from left", M::Horizontal, 0, true, 0.3f, 3000, {-45, 0}, {-15, 0}},
        {"horizontal from right", M::Horizontal, 1, true, 0.3f, 3000, {45, 0}, {15, 0}},
        {"vertical from bottom", M::Vertical, 0, true, 0.75f, 7500, {0, 20}, {0, 30}},
        {"vertical from top", M::Vertical, 1, true, 0.25f, 2500, {0, 30}, {0, 20}},
        // Radial 360 from the bottom, clockwise: the first quarter is the lower-left quadrant.
        {"radial 360 quarter", M::Radial360, 0, true, 0.25f, 2500, {-25, -25}, {25, -25}},
        {"radial 360 half", M::Radial360, 0, true, 0.5f, 5000, {-25, 25}, {25, 25}},
        {"radial 360 anticlockwise", M::Radial360, 0, false, 0.25f, 2500, {25, -25}, {-25, -25}},
        {"radial 360 from the top", M::Radial360, 2, true, 0.25f, 2500, {25, 25}, {-25, 25}},
        {"radial 360 full", M::Radial360, 0, true, 1.0f, 10000, {49, 49}, {0, 51}},
        // Radial 180 around the bottom edge's midpoint, clockwise from the left.
        {"radial 180 half", M::Radial180, 0, true, 0.5f, 5000, {-25, 0}, {25, 0}},
        // Radial 90 around the bottom-left corner, clockwise from the left edge: half is the upper-left
        // triangle.
        {"radial 90 half", M::Radial90, 0, true, 0.5f, 5000, {-30, 30}, {30, -30}},
        {"empty", M::Horizontal, 0, true, 0.0f, 0, {100, 100}, {0, 0}},
    };
    Canvas* canvas = MakeCanvas();
    Image* image = Panel("bar", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}});
    image->SetType(Image::Type::Filled);
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        UIMesh mesh;
        UIMeshContext ctx;
        // The mesh is built directly in the image's own rectangle, without canvas or screen
        // position, which is why the sample points can be local ones.
        ctx.rect = RectOf(image)->GetRect();
        image->PopulateMesh(mesh, ctx);
        EXPECT_NEAR(MeshArea(mesh), c.expectedArea, 1.0f);
        // An empty fill has no covered point, so the inside entry of that case is never looked at.
        if (c.expectedArea > 0) {
            EXPECT_TRUE(MeshCovers(mesh, c.inside));
        }
        EXPECT_FALSE(MeshCovers(mesh, c.outside));
    }
    image->SetFillAmount(2.0f);
    EXPECT_EQ(image->FillAmount(), 1.0f);
    // Comparisons with NaN are false, so a plain clamp could let it through; it has to end as an
    // empty fill.
    image->SetFillAmount(std::nanf(""));
    EXPECT_EQ(image->FillAmount(), 0.0f);
}

TEST_F(DrawTest, SpritesMapTheirPartOfTheTexture) {
    Texture atlas(256, 128);
    Canvas* canvas = MakeCanvas();
    Image* image = Panel("icon", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64}});
    // The sprite is the part of the atlas starting at texel (128, 64), 64 wide and 32 high. The
    // element is also 64 wide but 64 high, so screen size and texture part cannot be mixed up
    // unnoticed.
    image->SetSprite(Sprite(&atlas, {128, 64, 64, 32}));
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Horizontal);
    image->SetFillAmount(0.5f);
    DrawList2D list;
    ui.BuildDrawList(list);
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].texture, &atlas);
    float maxU = 0, minV = 1, maxX = 0;
    for (const Vertex2D& v : list.batches[0].vertices) {
        maxU = std::max(maxU, v.uv.x);
        minV = std::min(minV, v.uv.y);
        maxX = std::max(maxX, v.position.x);
    }
    EXPECT_NEAR(maxU, 0.625f, 1e-5f);  // (128 + 32) / 256: half the sprite's width
    // The sprite's rows run from 64 / 128 to 96 / 128. A horizontal fill leaves them whole, so the
    // smallest v stays 0.5.
    EXPECT_NEAR(minV, 0.5f, 1e-5f);
    // Centred on x = 400, the image would span 368 to 432; half of it ends at 400. Position and
    // texture are thus cut at the same place.
    EXPECT_NEAR(maxX, 400.0f, 1e-3f);
}

TEST_F(DrawTest, DrawListRunsBackToFrontWithGroupAlphaAndButtonTints) {
    Canvas* canvas = MakeCanvas();
    Image* back = Panel("back", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    back->SetColor({1, 0, 0, 1});
    Image* front = Panel("front", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}});
    auto* button = front->GetGameObject().AddComponent<Button>();
    auto* group = front->GetGameObject().AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);

    // Builds a new list at each call and takes one colour per quad of six vertices. The order is
    // the drawing order, so entry 0 is the back panel and entry 1 the button's image.
    auto vertexColours = [&] {
        DrawList2D list;
        ui.BuildDrawList(list);
        std::vector<Color> colours;
        for (const DrawBatch2D& b : list.batches)
            for (size_t i = 0; i < b.vertices.size(); i += 6) colours.push_back(b.vertices[i].color);
        return colours;
    };
    std::vector<Color> c = vertexColours();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0], Color(1, 0, 0, 1));
    EXPECT_EQ(c[1], Color(1, 1, 1, 0.5f));

    // The front panel covers 350 to 450 by 250 to 350, so this press hits it and the later move to
    // (10, 10) leaves it.
    ui.Events().Process({0, PointerPhase::Began, {400, 300}});
    c = vertexColours();
    EXPECT_EQ(c[1], Color(0.78f, 0.78f, 0.78f, 0.5f)) << "pressed tint while held";
    ui.Events().Process({0, PointerPhase::Moved, {10, 10}});
    EXPECT_EQ(vertexColours()[1], Color(1, 1, 1, 0.5f)) << "not pressed once the finger leaves";
    // Lifts the finger, so that no held pointer influences the disabled states that follow.
    ui.Events().Process({0, PointerPhase::Ended, {10, 10}});

    button->SetInteractable(false);
    // The disabled tint has an opacity of its own, which multiplies with the group's: 0.5 * 0.5 =
    // 0.25.
    EXPECT_EQ(vertexColours()[1], Color(0.78f, 0.78f, 0.78f, 0.25f)) << "disabled tint";
    // The button itself is enabled again first, so the tint below can come only from the group.
    button->SetInteractable(true);
    group->SetInteractable(false);
    EXPECT_EQ(vertexColours()[1], Color(0.78f, 0.78f, 0.78f, 0.25f)) << "a group can disable a button too";

    group->SetAlpha(0.0f);
    EXPECT_EQ(vertexColours().size(), 1u) << "a transparent group draws nothing";
}

TEST_F(DrawTest, MaskedElementsCarryTheirClipRectangle) {
    Canvas* canvas = MakeCanvas();
    RectTransform* strip =
        Element("strip", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    strip->GetGameObject().AddComponent<RectMask>();
    Panel("inside", strip);
    Panel("outside", canvas);
    DrawList2D list;
    ui.BuildDrawList(list);
    // The strip has no graphic of its own, so the two batches are the two panels. A clip rectangle
    // belongs to a whole batch, and a masked panel therefore cannot share one with an unmasked
    // panel.
    ASSERT_EQ(list.batches.size(), 2u);
    EXPECT_TRUE(list.batches[0].clip);
    // 200 x 100 centred on (400, 300) begins at (300, 250).
    uitest::ExpectRectNear(list.batches[0].clipRect, {300, 250, 200, 100});
    EXPECT_FALSE(list.batches[1].clip);
}

// What a reader of the screen is told is drawn: each graphic's screen rectangle cut by the mask over
// it, its opacity with its own colour's and the groups' folded in, whether its groups let it be
// pressed; a fully transparent one, or one masked away, is left out.
TEST_F(DrawTest, DrawnGraphicsListWhatTheFrameShowsAndWhere) {
    Canvas* canvas = MakeCanvas();
    RectTransform* strip =
        Element("strip", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    strip->GetGameObject().AddComponent<RectMask>();
    // Its centre is 100 to the right of the strip's, so it spans x 450 to 550 while the mask ends
    // at 500: only the left 50 remain. The next panel is 200 higher and lies entirely above the
    // mask.
    Panel("cut", strip, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {100, 40}});
    Panel("masked away", strip, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {40, 40}});
    Image* faint = Panel("faint", canvas, {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 30}});
    faint->SetColor({1, 1, 1, 0.5f});
    auto* group = faint->GetGameObject().AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    group->SetInteractable(false);
    // Opaque groups do not help here: a colour with zero alpha is enough to keep the panel off the
    // list.
    Panel("hidden", canvas)->SetColor({1, 1, 1, 0});

    std::vector<UISystem::DrawnGraphic> drawn;
    ui.DrawnGraphics(drawn);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].object->Name(), "cut");
    uitest::ExpectRectNear(drawn[0].screen, {450, 280, 50, 40});
    EXPECT_FLOAT_EQ(drawn[0].alpha, 1.0f);
    EXPECT_TRUE(drawn[0].interactable);
    EXPECT_EQ(drawn[1].object->Name(), "faint");
    uitest::ExpectRectNear(drawn[1].screen, {10, 20, 50, 30});
    // The image's own 0.5 times the group's 0.5.
    EXPECT_FLOAT_EQ(drawn[1].alpha, 0.25f);
    EXPECT_FALSE(drawn[1].interactable);
}

TEST_F(DrawTest, LabelsDrawGlyphsFromTheFontAtlasOnWholePixels) {
    Canvas* canvas = MakeCanvas();
    // The position is fractional on purpose; vertices copied from it without rounding would fail
    // the whole-pixel check.
    RectTransform* rt = Element("title", canvas, {{0, 0}, {0, 0}, {0, 0}, {100.3f, 200.6f}, {300, 40}});
    auto* label = rt->GetGameObject().AddComponent<Label>();
    label->SetText("Żółw <color=#00ff00>Åsa</color>");
    label->SetFontSize(20);
    label->SetColor({1, 1, 1, 0.5f});
    DrawList2D list;
    ui.BuildDrawList(list);
    ASSERT_EQ(list.batches.size(), 1u);
    const DrawBatch2D& b = list.batches[0];
    EXPECT_EQ(b.mode, Draw2DMode::AlphaMask);
    EXPECT_EQ(b.texture, &label->GetFont()->Atlas());
    // Four letters and three letters; the space between them and the markup tags produce no quad.
    EXPECT_EQ(b.vertices.size(), 7u * 6u);  // seven visible characters
    for (const Vertex2D& v : b.vertices) {
        EXPECT_FLOAT_EQ(v.position.x, std::round(v.position.x));
        EXPECT_FLOAT_EQ(v.position.y, std::round(v.position.y));
    }
    EXPECT_EQ(b.vertices.front().color, Color(1, 1, 1, 0.5f));
    // The tag gives no opacity of its own, so only red, green and blue are replaced.
    EXPECT_EQ(b.vertices.back().color, Color(0, 1, 0, 0.5f)) << "markup colour keeps the label's opacity";
    // The glyph quads sample inked texels.
    const Texture& atlas = label->GetFont()->Atlas();
    // Vertices 0 and 2 are taken as opposite corners of the first quad. Texture coordinates times
    // the atlas size give texels; the column halfway across the glyph is scanned from top to
    // bottom, and one texel more than half opaque is enough.
    const Vertex2D& v = b.vertices[0];
    const Vertex2D& w = b.vertices[2];
    const int cx = static_cast<int>((v.uv.x + w.uv.x) * 0.5f * atlas.Width());
    bool inked = false;
    for (int y = static_cast<int>(std::min(v.uv.y, w.uv.y) * atlas.Height());
         y < static_cast<int>(std::max(v.uv.y, w.uv.y) * atlas.Height()); ++y)
        inked |= atlas.GetPixel(cx, y).a > 0.5f;
    EXPECT_TRUE(inked);
}

// A label warmed with the characters it may show draws any text of them from the cache: the glyphs
// were rendered at the raster size the draw asks for, whatever scales the label on screen.
TEST_F(DrawTest, AWarmedLabelDrawsItsCharactersWithoutRenderingGlyphs) {
    // The cases vary what lies between font size and pixels. A 400 x 300 reference doubles
    // everything on this screen, so size 52 is rendered at 104 pixels, and the scaled parent turns
    // 17 into 25.5.
    const struct {
        const char* name;
        Vector2 reference;  // canvas reference resolution on the 800 x 600 screen
        float parentScale;
        FontStyle style;
        float fontSize;  // canvas units
    } cases[] = {
        {"one pixel per unit", {800, 600}, 1.0f, FontStyle::Regular, 52},
        {"canvas scaled up", {400, 300}, 1.0f, FontStyle::Regular, 52},
        {"canvas scaled down", {1280, 720}, 1.0f, FontStyle::Bold, 30},
        {"parent scaled", {800, 600}, 1.5f, FontStyle::Regular, 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas* canvas = MakeCanvas(c.name, c.reference);
        RectTransform* parent =
            Element("speed box", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100}});
        parent->SetLocalScale({c.parentScale, c.parentScale, 1.0f});
        RectTransform* rt = Element("digits", parent, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
        auto* label = rt->GetGameObject().AddComponent<Label>();
        // A font of its own, so the count is this label's.
        label->SetFont(Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                  "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"));
        label->SetFontSize(c.fontSize);
        label->SetStyle(c.style);
        label->SetText("");
        const Font& font = *label->GetFont();
        // Eleven different characters, hence eleven cached glyphs. If drawing asked for another
        // raster size than warming did, new entries would appear and the count below would rise.
        label->WarmGlyphs("-0123456789");
        EXPECT_EQ(font.CachedGlyphCount(), 11u);
        DrawList2D list;
        for (const char* text : {"0", "7", "19", "-3", "864250"}) {
            label->SetText(text);
            ui.BuildDrawList(list);
            EXPECT_EQ(font.CachedGlyphCount(), 11u) << text;
        }
        // Switches this canvas off, so its label stays out of the draw lists of the following
        // cases.
        canvas->GetGameObject().SetActive(false);
    }
}

// An invisible area must still take touches: the draw list stays empty while the hit test at the
// screen centre finds the element.
TEST_F(DrawTest, HitAreasDrawNothing) {
    Canvas* canvas = MakeCanvas();
    Element("touch zone", canvas)->GetGameObject().AddComponent<HitArea>();
    DrawList2D list;
    ui.BuildDrawList(list);
    EXPECT_TRUE(list.batches.empty());
    EXPECT_EQ(HitNames({400, 300}), std::vector<std::string>{"touch zone"});
}

}  // namespace
