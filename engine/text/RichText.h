#pragma once
// The markup the game's texts carry: <color=#rrggbb> or <color=#rrggbbaa>, <b> and <size=N>, each
// closed by its </...> tag. Anything else that looks like a tag is shown as written.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace eng {

struct TextStyle {
    bool bold = false;
    bool hasColor = false;  // colour replaces the label's colour (alpha still multiplies)
    Color color;
    float size = 0.0f;  // canvas units; 0 keeps the label's size
    bool operator==(const TextStyle&) const = default;
};

struct StyledChar {
    char32_t codepoint = 0;
    uint16_t style = 0;  // index into StyledText::styles
};

struct StyledText {
    std::vector<StyledChar> chars;
    std::vector<TextStyle> styles;  // styles[0] is the unstyled base
};

// Parses UTF-8 text; with `richText` false every character is literal. Unclosed tags run to the
// end; a closing tag closes the latest open tag of its kind, and one with nothing to close is text.
StyledText ParseRichText(std::string_view utf8, bool richText = true);
// The same into `out`, whose storage is reused: a label whose text changes while it is shown
// re-parses without allocating once its buffers have grown.
void ParseRichText(std::string_view utf8, bool richText, StyledText& out);

// Reads "#rrggbb" or "#rrggbbaa" (hex digits in either case).
bool ParseHexColor(std::string_view text, Color& out);

}  // namespace eng
