#pragma once
// A font family (regular and bold faces) rasterised with stb_truetype. Glyphs are rendered on first
// use at a whole pixel size and kept in one alpha atlas texture that grows as needed.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

namespace eng {

enum class FontStyle : uint8_t { Regular = 0, Bold = 1 };

struct FontVerticalMetrics {
    float ascent = 0.0f;   // above the baseline, units of the requested size
    float descent = 0.0f;  // below the baseline, positive
    float lineGap = 0.0f;
    float LineHeight() const { return ascent + descent + lineGap; }
};

// One glyph in the atlas, at one raster size.
struct AtlasGlyph {
    int x = 0, y = 0;           // atlas pixels of the bitmap's bottom-left (rows from the bottom)
    int width = 0, height = 0;  // bitmap pixels; 0 for blank glyphs such as a space
    int left = 0;               // pixels from the pen to the bitmap's left edge
    int top = 0;                // pixels from the baseline up to the bitmap's top edge
};

class Font {
public:
    static constexpr int cMinRasterSize = 4;       // px; smaller text is drawn from this size scaled down
    static constexpr int cMaxRasterSize = 256;     // px; larger text is scaled up from this size
    static constexpr int cInitialAtlasSize = 256;  // px square
    static constexpr int cMaxAtlasSize = 2048;     // px square; when full the cache starts again

    // DejaVu Sans and DejaVu Sans Bold from the system font folder, loaded once.
    static std::shared_ptr<Font> Default();
    // A missing or unreadable file logs an error; a missing bold face falls back to the regular one.
    // The result is never null; without any face it draws nothing.
    static std::shared_ptr<Font> Load(const std::string& regularPath, const std::string& boldPath);

    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool IsValid() const;
    bool HasGlyph(char32_t codepoint, FontStyle style = FontStyle::Regular) const;
    FontVerticalMetrics VerticalMetrics(FontStyle style, float size) const;
    // Horizontal advance of one character at `size` (em size in the caller's units).
    float Advance(FontStyle style, char32_t codepoint, float size) const;
    float Kerning(FontStyle style, char32_t left, char32_t right, float size) const;

    // The glyph at a raster size in pixels (clamped to the raster limits), rendered into the atlas
    // on first use. Null only when the font has no face.
    const AtlasGlyph* Glyph(FontStyle style, char32_t codepoint, int rasterSize);
    static int RasterSizeFor(float pixelSize);
    // Renders every character of `characters` (UTF-8) at a raster size now, so text drawn from
    // them later finds its glyphs cached and adds nothing to the atlas.
    void WarmGlyphs(FontStyle style, std::string_view characters, int rasterSize);

    Texture& Atlas() { return *mAtlas; }
    const Texture& Atlas() const { return *mAtlas; }
    // Moves whenever earlier glyph coordinates become stale (the atlas grew or was cleared).
    unsigned AtlasGeneration() const { return mGeneration; }
    // Moves with the generation of any font: a draw list built across a move must be built again.
    static unsigned AnyAtlasGeneration();
    size_t CachedGlyphCount() const { return mGlyphs.size(); }

private:
    struct Face;
    const Face* FaceFor(FontStyle style) const;
    int GlyphIndex(const Face& face, char32_t codepoint) const;
    bool Place(int w, int h, int& x, int& y);
    bool Grow();
    void ClearAtlas();

    std::unique_ptr<Face> mFaces[2];
    std::unique_ptr<Texture> mAtlas;
    std::unordered_map<uint64_t, AtlasGlyph> mGlyphs;  // key: style, raster size, code point
    int mShelfX = 0, mShelfY = 0, mShelfHeight = 0;    // packing cursor, atlas pixels
    unsigned mGeneration = 0;
};

}  // namespace eng
