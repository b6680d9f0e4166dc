/*
 * Turns a label's string into textured quads in three stages: parsing the markup, laying it out in
 * a rectangle, and emitting one quad per visible glyph. The setters do none of this work; they
 * only clear validity flags. Layout() then does whatever is stale and keeps the result in mutable
 * members, which the const measuring queries and PopulateMesh share. A change of text, font or
 * markup mode drops the parse as well, other settings only the layout.
 */
#include "engine/ui/Label.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
constexpr float cMinFontSize = 1.0f;            // canvas units
constexpr float cMaxFontSize = 1000.0f;         // canvas units
constexpr float cAxisAlignedTolerance = 1e-4f;  // off-axis matrix terms below this allow pixel snapping
constexpr float cFitStep = 0.25f;               // canvas units: the shrinking search stops this close
constexpr float cFitTolerance = 0.01f;          // canvas units of rounding a fitted text may exceed by
}  // namespace

Label::Label() : mFont(Font::Default()) {}

void Label::SetText(std::string text) {
    if (text == mText) return;
    mText = std::move(text);
    MarkTextChanged();
}

void Label::SetFont(std::shared_ptr<Font> font) {
    // Null is replaced here because layout and drawing dereference mFont without a check.
    mFont = font ? std::move(font) : Font::Default();
    MarkTextChanged();
}

void Label::SetFontSize(float size) {
    // Only NaN differs from itself, so it becomes 14; 0.2 is raised to 1 and 5000 lowered to 1000.
    size = (size == size) ? mathf::Clamp(size, cMinFontSize, cMaxFontSize) : 14.0f;
    if (size == mFontSize) return;
    mFontSize = size;
    mLayoutValid = false;
}

void Label::SetStyle(FontStyle s) {
    if (s == mStyle) return;
    mStyle = s;
    mLayoutValid = false;
}

void Label::SetAlignment(TextAnchor a) {
    if (a == mAlignment) return;
    mAlignment = a;
    mLayoutValid = false;
}

void Label::SetWrap(bool w) {
    if (w == mWrap) return;
    mWrap = w;
    mLayoutValid = false;
}

void Label::SetRichText(bool r) {
    if (r == mRichText) return;
    mRichText = r;
    MarkTextChanged();
}

void Label::SetLineSpacing(float s) {
    // Written as a negated test so that NaN is refused along with zero and negatives; the old
    // spacing then stays.
    if (!(s > 0.0f) || s == mLineSpacing) return;
    mLineSpacing = s;
    mLayoutValid = false;
}

void Label::SetMinFitSize(float size) {
    // NaN, zero and negatives all turn fitting off, while a small positive size such as 0.3
    // becomes 1.
    size = (size == size && size > 0.0f) ? mathf::Clamp(size, cMinFontSize, cMaxFontSize) : 0.0f;
    if (size == mMinFitSize) return;
    mMinFitSize = size;
    mLayoutValid = false;
}

// Overwrites mLayout and mLaidOutSize together, so after several trial sizes the last call decides
// what is kept.
void Label::LayoutAt(float size, const Rect& rect) const {
    TextLayoutSettings s;
    s.fontSize = size;
    s.style = mStyle;
    s.color = Color::White();  // the label's colour is applied when drawing, so fades keep the layout
    s.alignment = mAlignment;
    s.wrap = mWrap;
    s.lineSpacing = mLineSpacing;
    s.rect = rect;
    LayoutText(*mFont, mParsed, s, mLayout);
    mLaidOutSize = size;
}

// Judges whatever LayoutAt produced last, so it must follow a LayoutAt for the same rectangle.
bool Label::LaidOutFits(const Rect& rect) const {
    if (mLayout.size.y > rect.height + cFitTolerance) return false;
    return mWrap ? !mLayout.brokeWord : mLayout.size.x <= rect.width + cFitTolerance;
}

const TextLayoutResult& Label::Layout(const Rect& rect) const {
    if (!mParsedValid) {
        ParseRichText(mText, mRichText, mParsed);
        mParsedValid = true;
        mLayoutValid = false;
    }
    if (!mLayoutValid || !(rect == mLayoutRect)) {
        LayoutAt(mFontSize, rect);
        if (mMinFitSize > 0.0f && mMinFitSize < mFontSize && !LaidOutFits(rect)) {
            // The largest size that fits, to within a step; the smallest when none does.
            float fits = mMinFitSize, fails = mFontSize;
            LayoutAt(fits, rect);
            if (LaidOutFits(rect)) {
                // Bisection: fits is a size that fitted, fails one that did not. Between 10 and 14
                // the gap goes 4, 2, 1, 0.5, 0.25 and stops after four trials.
                while (fails - fits > cFitStep) {
                    const float mid = 0.5f * (fits + fails);
                    LayoutAt(mid, rect);
                    (LaidOutFits(rect) ? fits : fails) = mid;
                }
                // The last trial may have been one that failed, leaving its layout in mLayout.
                if (mLaidOutSize != fits) LayoutAt(fits, rect);
            }
        }
        mLayoutRect = rect;
        mLayoutValid = true;
    }
    return mLayout;
}

Vector2 Label::TextSize() const {
    const RectTransform* rt = GetRectTransform();
    return Layout(rt ? rt->GetRect() : Rect{}).size;
}

int Label::LineCount() const {
    const RectTransform* rt = GetRectTransform();
    return Layout(rt ? rt->GetRect() : Rect{}).lineCount;
}

float Label::LaidOutFontSize() const {
    const RectTransform* rt = GetRectTransform();
    // Called for its side effect of bringing mLaidOutSize up to date.
    Layout(rt ? rt->GetRect() : Rect{});
    return mLaidOutSize;
}

bool Label::BreaksAWord() const {
    const RectTransform* rt = GetRectTransform();
    return Layout(rt ? rt->GetRect() : Rect{}).brokeWord;
}

Vector2 Label::PreferredSize() const {
    if (!mParsedValid) {
        ParseRichText(mText, mRichText, mParsed);
        mParsedValid = true;
        // With the parse marked valid, Layout() would no longer notice the new text by itself.
        mLayoutValid = false;
    }
    TextLayoutSettings s;
    s.fontSize = mFontSize;
    s.style = mStyle;
    s.wrap = false;
    s.lineSpacing = mLineSpacing;
    // A local result leaves the cached layout alone. The full font size is used, even where the
    // label shrinks to fit.
    TextLayoutResult r;
    LayoutText(*mFont, mParsed, s, r);
    return r.size;
}

void Label::WarmGlyphs(std::string_view characters) const {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return;
    // Pixels per local unit as the draw walk measures them from the same matrix.
    const Matrix4x4 m = rt->LocalToWorld();
    // Length of the local y axis after the transform: at a scale of 2, size 14 is warmed for 28
    // pixels.
    const float ppu = Vector2(m(0, 1), m(1, 1)).Magnitude();
    mFont->WarmGlyphs(mStyle, characters, Font::RasterSizeFor(LaidOutFontSize() * (ppu > 0.0f ? ppu : 1.0f)));
}

const Texture* Label::MainTexture() const {
    return &mFont->Atlas();
}

void Label::PopulateMesh(UIMesh& mesh, const UIMeshContext& ctx) {
    const TextLayoutResult& layout = Layout(ctx.rect);
    if (layout.glyphs.empty()) return;
    const Texture& atlas = mFont->Atlas();
    const Matrix4x4& m = ctx.localToScreen;
    // Snap glyphs to whole screen pixels when the label is not rotated, so text stays sharp.
    const bool snap = mathf::Abs(m(0, 1)) < cAxisAlignedTolerance &&
                      mathf::Abs(m(1, 0)) < cAxisAlignedTolerance && m(0, 0) > 0.0f && m(1, 1) > 0.0f;
    const float ppu = ctx.pixelsPerUnit > 0.0f ? ctx.pixelsPerUnit : 1.0f;
    for (const LaidOutGlyph& g : layout.glyphs) {
        const int raster = Font::RasterSizeFor(g.size * ppu);
        const AtlasGlyph* a = mFont->Glyph(g.style, g.codepoint, raster);
        if (!a || a->width <= 0) continue;
        // Size of one raster pixel in local units.
        const float k = g.size / static_cast<float>(raster);
        Vector2 origin = g.origin;
        if (snap) {
            // To the screen, round, and back: with scale 2 and offset 100.3, x = 5 lands on 110.3,
            // rounds to 110 and returns as 4.85.
            const float sx = m(0, 3) + m(0, 0) * origin.x, sy = m(1, 3) + m(1, 1) * origin.y;
            origin = {(std::round(sx) - m(0, 3)) / m(0, 0), (std::round(sy) - m(1, 3)) / m(1, 1)};
        }
        // The bitmap hangs down from its top edge: left and top are raster pixels from the glyph
        // origin, scaled by k.
        const float x0 = origin.x + static_cast<float>(a->left) * k;
        const float y1 = origin.y + static_cast<float>(a->top) * k;
        const float x1 = x0 + static_cast<float>(a->width) * k;
        const float y0 = y1 - static_cast<float>(a->height) * k;
        const float aw = static_cast<float>(atlas.Width()), ah = static_cast<float>(atlas.Height());
        const float u0 = static_cast<float>(a->x) / aw, u1 = static_cast<float>(a->x + a->width) / aw;
        const float v0 = static_cast<float>(a->y) / ah, v1 = static_cast<float>(a->y + a->height) / ah;
        const Vector2 corners[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
        const Vector2 uvs[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
        // Markup replaces the label's colour but still fades with it: alpha 0.8 in a label at 0.5
        // draws at 0.4, before the tint.
        const Color c = g.markupColor ? Color(g.color.r, g.color.g, g.color.b, g.color.a * mColor.a) : mColor;
        mesh.AddQuad(corners, uvs, c * ctx.tint);
    }
}

}  // namespace eng
