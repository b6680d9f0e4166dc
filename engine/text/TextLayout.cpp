#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cstdint>

namespace eng {

namespace {

constexpr float cFitTolerance = 1e-3f;  // canvas units; rounding noise never forces a break

struct Item {
    char32_t cp;
    FontStyle style;
    float size;
    float advance;  // without kerning
    Color color;
    bool markupColor;
};

struct Line {
    size_t begin, end;  // items [begin, end), trailing spaces included
};

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t';
}
bool IsInvisible(char32_t c) {
    return c < 0x20 || c == ' ' || c == 0x00A0 || (c >= 0x2000 && c <= 0x200B);
}

// The characters to lay out, each with its own style and advance; carriage returns dropped.
void CollectItems(const Font& font, const StyledText& text, const TextLayoutSettings& s, float baseSize,
                  std::vector<Item>& items) {
    items.clear();
    items.reserve(text.chars.size());
    for (const StyledChar& sc : text.chars) {
        if (sc.codepoint == '\r') continue;
        const TextStyle& st = sc.style < text.styles.size() ? text.styles[sc.style] : text.styles.front();
        Item it;
        it.cp = sc.codepoint == '\t' ? U' ' : sc.codepoint;
        it.style = (st.bold || s.style == FontStyle::Bold) ? FontStyle::Bold : FontStyle::Regular;
        it.size = st.size > 0.0f ? st.size : baseSize;
        it.color = st.hasColor ? Color(st.color.r, st.color.g, st.color.b, st.color.a * s.color.a) : s.color;
        it.markupColor = st.hasColor;
        it.advance = it.cp == '\n' ? 0.0f : font.Advance(it.style, it.cp, it.size);
        items.push_back(it);
    }
}

// Kerning before item i; none at a line's start or across a change of style or size.
float KerningBefore(const Font& font, const std::vector<Item>& items, size_t i, size_t lineBegin) {
    if (i == lineBegin) return 0.0f;
    const Item& a = items[i - 1];
    const Item& b = items[i];
    if (a.style != b.style || a.size != b.size || a.cp == '\n') return 0.0f;
    return font.Kerning(a.style, a.cp, b.cp, b.size);
}

// A line's width without its trailing spaces.
float WidthOf(const Font& font, const std::vector<Item>& items, size_t begin, size_t end) {
    while (end > begin && IsSpace(items[end - 1].cp)) --end;
    float w = 0.0f;
    for (size_t i = begin; i < end; ++i) w += items[i].advance + KerningBefore(font, items, i, begin);
    return w;
}

// Greedy line breaking.
void BreakLines(const Font& font, const std::vector<Item>& items, const TextLayoutSettings& s,
                std::vector<Line>& lines, bool& brokeWord) {
    lines.clear();
    const float maxWidth = s.rect.width;
    size_t lineBegin = 0;
    size_t lastSpace = SIZE_MAX;  // last space after some ink on the current line: a break point
    bool ink = false;             // the current line has a visible character
    float x = 0.0f;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (it.cp == '\n') {
            lines.push_back({lineBegin, i});
            lineBegin = i + 1;
            lastSpace = SIZE_MAX;
            ink = false;
            x = 0.0f;
            continue;
        }
        const float step = it.advance + KerningBefore(font, items, i, lineBegin);
        if (s.wrap && !IsSpace(it.cp) && ink && x + step > maxWidth + cFitTolerance) {
            if (lastSpace != SIZE_MAX) {
                lines.push_back({lineBegin, lastSpace});
                lineBegin = lastSpace + 1;
            } else {
                lines.push_back({lineBegin, i});  // a word wider than the line breaks where it must
                lineBegin = i;
                brokeWord = true;
            }
            lastSpace = SIZE_MAX;
            x = 0.0f;
            for (size_t k = lineBegin; k <= i; ++k)
                x += items[k].advance + KerningBefore(font, items, k, lineBegin);
            continue;
        }
        if (IsSpace(it.cp)) {
            if (ink) lastSpace = i;
        } else {
            ink = true;
        }
        x += step;
    }
    lines.push_back({lineBegin, items.size()});
}

struct LineMetrics {
    float ascent, height, width;
};

// Line heights: the tallest size on each line decides. Sets the block's size in `out`.
void MeasureLines(const Font& font, const std::vector<Item>& items, const std::vector<Line>& lines,
                  const TextLayoutSettings& s, float baseSize, std::vector<LineMetrics>& metrics,
                  TextLayoutResult& out) {
    metrics.clear();
    metrics.reserve(lines.size());
    float total = 0.0f, widest = 0.0f;
    const FontVerticalMetrics baseMetrics = font.VerticalMetrics(s.style, baseSize);
    for (const Line& ln : lines) {
        FontVerticalMetrics m;
        bool any = false;
        for (size_t i = ln.begin; i < ln.end; ++i) {
            const FontVerticalMetrics g = font.VerticalMetrics(items[i].style, items[i].size);
            m.ascent = std::max(m.ascent, g.ascent);
            m.descent = std::max(m.descent, g.descent);
            m.lineGap = std::max(m.lineGap, g.lineGap);
            any = true;
        }
        if (!any) m = baseMetrics;
        const float w = WidthOf(font, items, ln.begin, ln.end);
        metrics.push_back({m.ascent, m.LineHeight() * s.lineSpacing, w});
        total += m.LineHeight() * s.lineSpacing;
        widest = std::max(widest, w);
    }
    out.lineCount = static_cast<int>(lines.size());
    out.size = {widest, total};
}

// Places each line's visible glyphs, aligned in the rectangle.
void PlaceGlyphs(const Font& font, const std::vector<Item>& items, const std::vector<Line>& lines,
                 const std::vector<LineMetrics>& metrics, const TextLayoutSettings& s,
                 TextLayoutResult& out) {
    const float total = out.size.y;
    const int column = static_cast<int>(s.alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(s.alignment) / 3;     // 0 upper, 1 middle, 2 lower
    float top = s.rect.YMax();
    if (row == 1) top = s.rect.Center().y + total * 0.5f;
    if (row == 2) top = s.rect.YMin() + total;

    float lineTop = top;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& ln = lines[li];
        const LineMetrics& m = metrics[li];
        float penX = s.rect.XMin();
        if (column == 1) penX += (s.rect.width - m.width) * 0.5f;
        if (column == 2) penX += s.rect.width - m.width;
        const float baseline = lineTop - m.ascent;  // extra spacing goes below the line
        for (size_t i = ln.begin; i < ln.end; ++i) {
            const Item& it = items[i];
            penX += KerningBefore(font, items, i, ln.begin);
            if (!IsInvisible(it.cp))
                out.glyphs.push_back({it.cp, it.style, it.size, {penX, baseline}, it.color, it.markupColor});
            penX += it.advance;
        }
        lineTop -= m.height;
    }
}

}  // namespace

void LayoutText(const Font& font, const StyledText& text, const TextLayoutSettings& s,
                TextLayoutResult& out) {
    out.Clear();
    const float baseSize = s.fontSize > 0.0f ? s.fontSize : 0.0f;
    // Scratch kept between calls (one thread lays text out), so a relayout allocates nothing.
    thread_local std::vector<Item> sItems;
    thread_local std::vector<Line> sLines;
    thread_local std::vector<LineMetrics> sMetrics;
    CollectItems(font, text, s, baseSize, sItems);
    BreakLines(font, sItems, s, sLines, out.brokeWord);
    MeasureLines(font, sItems, sLines, s, baseSize, sMetrics, out);
    PlaceGlyphs(font, sItems, sLines, sMetrics, s, out);
}

}  // namespace eng
