/*
 * Lays short texts out in a rectangle 200 units high and checks line breaks, alignment and the
 * effect of markup on metrics. Expected widths and baselines are computed from the font's own
 * advances and vertical metrics, so the tests do not depend on fixed pixel numbers. The y axis
 * points up: the first line is near y = 200 and later lines have smaller values.
 */
#include <gtest/gtest.h>

#include "engine/text/TextLayout.h"

using namespace eng;

namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    std::shared_ptr<Font> font = Font::Default();

    TextLayoutResult Lay(const char* text, float width, TextAnchor align = TextAnchor::UpperLeft,
                         bool wrap = true) {
        TextLayoutSettings s;
        s.fontSize = 20;
        s.alignment = align;
        s.wrap = wrap;
        s.rect = {0, 0, width, 200};
        TextLayoutResult r;
        LayoutText(*font, ParseRichText(text), s, r);
        return r;
    }
    // Sums single advances at the same size 20 that Lay uses, without kerning. It takes one byte
    // as one character, so it suits ASCII words only.
    float Width(const char* word) {
        float w = 0;
        for (const char* p = word; *p; ++p)
            w += font->Advance(FontStyle::Regular, static_cast<unsigned char>(*p), 20);
        return w;
    }
    // The baseline of each laid-out glyph, in order, one entry per line change.
    static std::vector<float> Baselines(const TextLayoutResult& r) {
        // Only neighbouring glyphs are compared, and a line without glyphs leaves no entry, so the
        // result can be shorter than lineCount.
        std::vector<float> ys;
        for (const LaidOutGlyph& g : r.glyphs)
            if (ys.empty() || ys.back() != g.origin.y) ys.push_back(g.origin.y);
        return ys;
    }
};

TEST_F(TextLayoutTest, LinesBreakAtSpacesThenInsideWordsTooLongForALine) {
    const float wide = Width("lesson") * 1.2f;  // "lesson" fits, "one two" does not
    struct Case {
        const char* text;
        float width;
        bool wrap;
        int lines;
    };
    const Case cases[] = {
        {"lesson one", 1000, true, 1},     {"lesson one", wide, true, 2},
        {"lesson one two", wide, true, 3}, {"lesson   one", wide, true, 2},  // a run of spaces is one break
        {"lesson one", wide, false, 1},    {"first\nsecond", 1000, true, 2},
        {"first\n\nthird", 1000, true, 3}, {"", 100, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TextLayoutResult r = Lay(c.text, c.width, TextAnchor::UpperLeft, c.wrap);
        EXPECT_EQ(r.lineCount, c.lines);
        // The width limit holds only when wrapping; an unwrapped line may stick out of the
        // rectangle. The small tolerance absorbs rounding in the summed advances.
        if (c.wrap && c.width < 1000) {
            EXPECT_LE(r.size.x, c.width + 1e-3f);
        }
    }
    // The line is as wide as six letters of another word, so this word of 28 letters has no space
    // to break at and must be split inside.
    const TextLayoutResult longWord = Lay("unbreakablewordthatistoolong", Width("lesson"));
    EXPECT_GE(longWord.lineCount, 4);
    EXPECT_TRUE(longWord.brokeWord);
    EXPECT_FALSE(Lay("lesson one two", wide).brokeWord);  // broken at spaces only
    EXPECT_LE(longWord.size.x, Width("lesson") + 1e-3f);
    // Nothing is lost or repeated by breaking.
    EXPECT_EQ(longWord.glyphs.size(), 28u);
    // Fourteen characters give twelve glyphs: the two spaces, both at line breaks here, produce
    // none.
    EXPECT_EQ(Lay("lesson one two", wide).glyphs.size(), 12u);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheRectangle) {
    const float w = Width("ride");
    struct Case {
        TextAnchor align;
        float expectedLeft;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0.0f},
        {TextAnchor::MiddleCenter, (300.0f - w) * 0.5f},
        {TextAnchor::LowerRight, 300.0f - w},
    };
    for (const Case& c : cases) {
        const TextLayoutResult r = Lay("ride", 300, c.align);
        ASSERT_FALSE(r.glyphs.empty());
        EXPECT_NEAR(r.glyphs.front().origin.x, c.expectedLeft, 0.5f);
    }
    // The baseline lies one ascent below the top of its line. With an ascent of 19 and a line
    // height of 23, one line would sit at 200 - 19 = 181 when at the top, 23 - 19 = 4 at the
    // bottom, and 100 + 11.5 - 19 = 92.5 in the middle.
    const FontVerticalMetrics m = font->VerticalMetrics(FontStyle::Regular, 20);
    EXPECT_NEAR(Lay("ride", 300, TextAnchor::UpperLeft).glyphs[0].origin.y, 200 - m.ascent, 1e-3f);
    EXPECT_NEAR(Lay("ride", 300, TextAnchor::LowerLeft).glyphs[0].origin.y, m.LineHeight() - m.ascent, 1e-3f);
    EXPECT_NEAR(Lay("ride", 300, TextAnchor::MiddleLeft).glyphs[0].origin.y,
                100 + m.LineHeight() * 0.5f - m.ascent, 1e-3f);
}

TEST_F(TextLayoutTest, MarkupSizesAndBoldChangeMetrics) {
    const TextLayoutResult plain = Lay("a\nb", 300);
    const TextLayoutResult big = Lay("<size=40>a</size>\nb", 300);
    // As y grows upwards, the first baseline minus the second is the positive distance between the
    // lines.
    const std::vector<float> p = Baselines(plain), b = Baselines(big);
    ASSERT_EQ(p.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    // The big first line pushes the second one further down.
    EXPECT_GT(b[0] - b[1], p[0] - p[1]);
    EXPECT_EQ(big.glyphs[0].size, 40.0f);
    EXPECT_EQ(big.glyphs[1].size, 20.0f);
    EXPECT_GT(Lay("<b>mmmm</b>", 300).size.x, Lay("mmmm", 300).size.x);
    EXPECT_EQ(Lay("<b>m</b>m", 300).glyphs[0].style, FontStyle::Bold);
}

}  // namespace
