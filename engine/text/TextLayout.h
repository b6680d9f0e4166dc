#pragma once
// Places styled text in a rectangle: line breaks at spaces (or inside a word too long for a line),
// explicit newlines, horizontal and vertical alignment. Units are the caller's (canvas units), y up.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/text/Font.h"
#include "engine/text/RichText.h"

namespace eng {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextLayoutSettings {
    float fontSize = 14.0f;  // em size, canvas units
    FontStyle style = FontStyle::Regular;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;          // break lines that are wider than the rectangle
    float lineSpacing = 1.0f;  // multiple of each line's natural height
    Rect rect;                 // the box to align in; its width bounds wrapped lines
};

struct LaidOutGlyph {
    char32_t codepoint = 0;
    FontStyle style = FontStyle::Regular;
    float size = 0.0f;  // em size, canvas units
    Vector2 origin;     // pen position on the baseline
    Color color;
    bool markupColor = false;  // the colour came from a <color> tag
};

struct TextLayoutResult {
    std::vector<LaidOutGlyph> glyphs;  // visible characters only (no spaces or breaks)
    int lineCount = 0;
    Vector2 size;            // widest line (trailing spaces left out) and the sum of the line heights
    bool brokeWord = false;  // a word wider than the rectangle was broken inside
    void Clear() {
        glyphs.clear();
        lineCount = 0;
        size = {};
        brokeWord = false;
    }
};

void LayoutText(const Font& font, const StyledText& text, const TextLayoutSettings& settings,
                TextLayoutResult& out);

}  // namespace eng
