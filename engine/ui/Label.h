#pragma once
// Text in a rectangle, with the rich-text subset of engine/text. Layout is kept until the text, its
// settings or the rectangle's size change; glyphs are rasterised at the size they take on screen.
#include <memory>
#include <string>
#include <string_view>

#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace eng {

class Label : public Graphic {
public:
    Label();

    const std::string& Text() const { return mText; }
    void SetText(std::string text);
    // The default font (DejaVu Sans) until another is set; null restores the default.
    const std::shared_ptr<Font>& GetFont() const { return mFont; }
    void SetFont(std::shared_ptr<Font> font);
    float FontSize() const { return mFontSize; }
    void SetFontSize(float size);  // canvas units, clamped to 1..1000
    FontStyle Style() const { return mStyle; }
    void SetStyle(FontStyle s);
    TextAnchor Alignment() const { return mAlignment; }
    void SetAlignment(TextAnchor a);
    bool Wrap() const { return mWrap; }
    void SetWrap(bool w);
    bool RichText() const { return mRichText; }
    void SetRichText(bool r);
    float LineSpacing() const { return mLineSpacing; }
    void SetLineSpacing(float s);
    // Shrink to fit: with a size above 0 the text is laid out at the largest size from the font size
    // down to this one at which it fits the rectangle (its lines within the height, and within the
    // width unwrapped or with no word broken when wrapped); at this size when none fits. 0 is off.
    float MinFitSize() const { return mMinFitSize; }
    void SetMinFitSize(float size);

    // The text block as laid out in the current rectangle (widest line, total height).
    Vector2 TextSize() const;
    int LineCount() const;
    // The size the text is laid out at: the font size, or less where it shrinks to fit.
    float LaidOutFontSize() const;
    // True when a word wider than the rectangle had to be broken inside.
    bool BreaksAWord() const;
    // Size of the text on one line per explicit line break (no wrapping).
    Vector2 PreferredSize() const;
    // Renders `characters` (UTF-8) into the font's cache at the size this label takes on screen now,
    // so a text made of them shows later without rendering glyphs mid-frame.
    void WarmGlyphs(std::string_view characters) const;

    void PopulateMesh(UIMesh& mesh, const UIMeshContext& ctx) override;
    const Texture* MainTexture() const override;
    Draw2DMode DrawMode() const override { return Draw2DMode::AlphaMask; }

private:
    const TextLayoutResult& Layout(const Rect& rect) const;
    void LayoutAt(float size, const Rect& rect) const;
    bool LaidOutFits(const Rect& rect) const;
    void MarkTextChanged() {
        mLayoutValid = false;
        mParsedValid = false;
    }

    std::string mText;
    std::shared_ptr<Font> mFont;
    float mFontSize = 14.0f;
    FontStyle mStyle = FontStyle::Regular;
    TextAnchor mAlignment = TextAnchor::UpperLeft;
    bool mWrap = true;
    bool mRichText = true;
    float mLineSpacing = 1.0f;
    float mMinFitSize = 0.0f;  // canvas units; 0: the text keeps its size

    mutable StyledText mParsed;
    mutable bool mParsedValid = false;
    mutable TextLayoutResult mLayout;
    mutable bool mLayoutValid = false;
    mutable Rect mLayoutRect;
    mutable float mLaidOutSize = 0.0f;
};

}  // namespace eng
