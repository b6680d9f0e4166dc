/*
 * Loads a regular and an optional bold TrueType face and draws glyphs on demand into one shared
 * atlas texture. Glyph picks the face, looks in the cache, and on a miss asks Place for a
 * rectangle and copies the bitmap there. Place fills shelves from left to right; when space runs
 * out it calls Grow, or ClearAtlas once the atlas is at its largest. Both raise the generation
 * counters, after which normalised coordinates taken earlier no longer hold. Advance, Kerning and
 * VerticalMetrics never touch the atlas and scale linearly with the size.
 */
#include "engine/text/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/WholeFile.h"
#include "engine/text/Utf8.h"

namespace eng {

namespace {
// Default depends on these files being installed; without them it still returns a Font, but
// IsValid is false.
constexpr const char* cDejaVuRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* cDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr char32_t cDirectLookup = 0x250;  // Latin-1 and Latin Extended-A/B keep a flat glyph table
constexpr int cGlyphPadding = 1;           // px of empty border so bilinear sampling never bleeds
unsigned sAnyGeneration = 0;

// The most a font file holds, in bytes: a face has at most 65,535 glyphs (its count is 16 bits),
// and at 512 bytes an outline, large for a glyph, with its tables that is some 32 MiB.
constexpr std::size_t cMaxFontFileBytes = std::size_t{32} << 20;

// An empty file counts as a failure too. Only the oversized case is logged here; Load logs a
// failed face in general.
bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    switch (ReadWholeFile(path, cMaxFontFileBytes, out)) {
        case WholeFileResult::Read:
            break;
        case WholeFileResult::TooLarge:
            log::Error("text", "font file larger than a font can be");
            return false;
        default:
            return false;
    }
    // The face keeps these bytes: no growth slack is held.
    out.shrink_to_fit();
    return !out.empty();
}

// Font files store numbers high byte first: bytes 01 02 give 258. There is no bounds check, so
// callers compare against the file size first.
uint32_t ReadBig(const std::vector<unsigned char>& d, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | d[at + static_cast<size_t>(i)];
    return v;
}

// The parser trusts every offset it reads, so a cut-off file would send it past the end: the
// header, the table directory and every table it lists must lie inside the file. Returns the
// offset of the font's header, or -1.
long CheckedFontOffset(const std::vector<unsigned char>& d) {
    constexpr size_t cHeader = 12;                // sfnt version, table count, three search fields
    constexpr size_t cTableRecord = 16;           // tag, checksum, offset, length
    constexpr uint32_t cCollection = 0x74746366;  // "ttcf": the first font's offset follows
    if (d.size() < cHeader) return -1;
    size_t start = 0;
    if (ReadBig(d, 0, 4) == cCollection) {
        if (d.size() < cHeader + 4) return -1;
        start = ReadBig(d, 12, 4);
        // Testing start first keeps the unsigned subtraction from wrapping round to a huge
        // remainder.
        if (start > d.size() || d.size() - start < cHeader) return -1;
    }
    const size_t tables = ReadBig(d, start + 4, 2);
    // Ten tables in a plain font need 12 + 10 * 16 = 172 bytes before any table data.
    const size_t directoryEnd = start + cHeader + tables * cTableRecord;
    if (tables == 0 || directoryEnd > d.size()) return -1;
    for (size_t i = 0; i < tables; ++i) {
        const size_t record = start + cHeader + i * cTableRecord;
        // Held in 64 bits because two 32-bit values can wrap when added: 0xFFFFFFF0 + 0x20 would
        // become 0x10 and pass the test. Offsets count from the start of the file, also within a
        // collection.
        const uint64_t offset = ReadBig(d, record + 8, 4), length = ReadBig(d, record + 12, 4);
        if (offset + length > d.size()) return -1;
    }
    return static_cast<long>(start);
}
}  // namespace

// One parsed font file. `info` points into `data`, so the bytes must neither move nor change while
// the face lives. The lookup tables are mutable because const queries such as Advance fill them,
// so const calls on one font must not overlap between threads.
struct Font::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    mutable std::vector<int> direct;  // glyph index per code point below cDirectLookup; -1 unknown
    mutable std::unordered_map<char32_t, int> other;
    mutable std::unordered_set<char32_t> reportedMissing;
    int ascent = 0, descent = 0, lineGap = 0;  // font units
};

// Loaded on the first call and shared from then on; a failed load is kept as well and not tried
// again.
std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> sDefault = Load(cDejaVuRegular, cDejaVuBold);
    return sDefault;
}

// Never returns null: the faces load independently and a failed one stays empty, so callers check
// IsValid. An empty boldPath means no bold face and logs nothing.
std::shared_ptr<Font> Font::Load(const std::string& regularPath, const std::string& boldPath) {
    auto font = std::make_shared<Font>();
    auto loadFace = [](const std::string& path) -> std::unique_ptr<Face> {
        auto face = std::make_unique<Face>();
        if (!ReadFile(path, face->data)) return nullptr;
        const long offset = CheckedFontOffset(face->data);
        if (offset < 0) {
            log::Error("text", "font file is cut short or damaged");
            return nullptr;
        }
        if (!stbtt_InitFont(&face->info, face->data.data(), static_cast<int>(offset))) return nullptr;
        stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
        // -1 marks a code point not looked up yet, since 0 is a real answer: the font has no such
        // glyph.
        face->direct.assign(cDirectLookup, -1);
        return face;
    };
    font->mFaces[0] = loadFace(regularPath);
    if (!font->mFaces[0]) log::Error("text", "Text: font file could not be loaded");
    if (!boldPath.empty()) {
        font->mFaces[1] = loadFace(boldPath);
        if (!font->mFaces[1])
            log::Error("text", "Text: bold font file could not be loaded; using the regular face");
    }
    return font;
}

Font::Font() : mAtlas(std::make_unique<Texture>(cInitialAtlasSize, cInitialAtlasSize)) {
    mAtlas->SetName("FontAtlas");
    mAtlas->SetWrap(TextureWrap::Clamp);
    mAtlas->SetFilter(TextureFilter::Bilinear);
}

// Face is complete only in this file, so the destructor that frees the faces is defined here.
Font::~Font() = default;

// Counts atlas changes across all fonts, so one comparison tells whether any atlas grew or was
// cleared.
unsigned Font::AnyAtlasGeneration() {
    return sAnyGeneration;
}

bool Font::IsValid() const {
    return mFaces[0] || mFaces[1];
}

// Either face stands in for the other when it is missing; null only when neither loaded.
const Font::Face* Font::FaceFor(FontStyle style) const {
    const int i = style == FontStyle::Bold ? 1 : 0;
    if (mFaces[i]) return mFaces[i].get();
    return mFaces[0] ? mFaces[0].get() : mFaces[1].get();
}

// Returns 0 for a character the face lacks, and that index is still measured and drawn as the
// font's missing-glyph shape.
int Font::GlyphIndex(const Face& face, char32_t cp) const {
    if (cp < cDirectLookup) {
        int& slot = face.direct[cp];
        if (slot < 0) slot = stbtt_FindGlyphIndex(&face.info, static_cast<int>(cp));
        // Control characters such as a newline are not reported. A stored 0 comes through here on
        // each call, so the set keeps it to one warning per character and face.
        if (slot == 0 && cp >= 0x20 && face.reportedMissing.insert(cp).second)
            log::Warning("text", "Text: character missing from font");
        return slot;
    }
    auto it = face.other.find(cp);
    if (it != face.other.end()) return it->second;
    const int g = stbtt_FindGlyphIndex(&face.info, static_cast<int>(cp));
    face.other.emplace(cp, g);
    if (g == 0 && face.reportedMissing.insert(cp).second)
        log::Warning("text", "Text: character missing from font");
    return g;
}

// Asks the parser directly instead of GlyphIndex, so probing for a character logs no warning.
bool Font::HasGlyph(char32_t cp, FontStyle style) const {
    const Face* f = FaceFor(style);
    return f && stbtt_FindGlyphIndex(&f->info, static_cast<int>(cp)) != 0;
}

FontVerticalMetrics Font::VerticalMetrics(FontStyle style, float size) const {
    const Face* f = FaceFor(style);
    // Without a face, layout still gets usable line heights: size 20 gives 16 above the baseline
    // and 4 below.
    if (!f) return {size * 0.8f, size * 0.2f, 0.0f};
    const float s = stbtt_ScaleForMappingEmToPixels(&f->info, 1.0f) * size;
    // Font files give the descent as a negative number below the baseline; the sign is turned so
    // callers get a positive depth.
    return {static_cast<float>(f->ascent) * s, static_cast<float>(-f->descent) * s,
            static_cast<float>(f->lineGap) * s};
}

// In a face with 2048 units to the em, an advance of 1024 at size 16 gives 8 px. The result is not
// rounded.
float Font::Advance(FontStyle style, char32_t cp, float size) const {
    const Face* f = FaceFor(style);
    if (!f) return 0.0f;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&f->info, GlyphIndex(*f, cp), &advance, &bearing);
    return static_cast<float>(advance) * stbtt_ScaleForMappingEmToPixels(&f->info, 1.0f) * size;
}

float Font::Kerning(FontStyle style, char32_t left, char32_t right, float size) const {
    const Face* f = FaceFor(style);
    if (!f) return 0.0f;
    const int k = stbtt_GetGlyphKernAdvance(&f->info, GlyphIndex(*f, left), GlyphIndex(*f, right));
    return static_cast<float>(k) * stbtt_ScaleForMappingEmToPixels(&f->info, 1.0f) * size;
}

int Font::RasterSizeFor(float pixelSize) {
    // Written as a negation so that NaN also ends here and never reaches lround.
    if (!(pixelSize > 0.0f)) return cMinRasterSize;
    return std::clamp(static_cast<int>(std::lround(pixelSize)), cMinRasterSize, cMaxRasterSize);
}

// Returns the cached glyph or draws it first; null only when no face loaded. The pointer refers
// into the cache, so it must not be used after ClearAtlas, which a later call may trigger.
const AtlasGlyph* Font::Glyph(FontStyle style, char32_t cp, int rasterSize) {
    const Face* f = FaceFor(style);
    if (!f) return nullptr;
    rasterSize = std::clamp(rasterSize, cMinRasterSize, cMaxRasterSize);
    // The key uses the face actually drawn, so a missing bold face shares the regular entries.
    const uint64_t faceId = (f == mFaces[1].get()) ? 1u : 0u;
    // The code point takes bits 0 to 23, the size starts at bit 24 and the face at bit 40, so
    // sizes must stay below 65536. 'A' (0x41) at 32 px in the regular face gives 0x20000041.
    const uint64_t key =
        (faceId << 40) | (static_cast<uint64_t>(rasterSize) << 24) | static_cast<uint64_t>(cp & 0xFFFFFF);
    if (auto it = mGlyphs.find(key); it != mGlyphs.end()) return &it->second;

    const int g = GlyphIndex(*f, cp);
    const float scale = stbtt_ScaleForMappingEmToPixels(&f->info, static_cast<float>(rasterSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&f->info, g, scale, scale, &x0, &y0, &x1, &y1);
    AtlasGlyph glyph;
    const int w = x1 - x0, h = y1 - y0;
    // A space has an empty box: it is cached with zero size and takes no atlas room.
    if (w > 0 && h > 0) {
        int px = 0, py = 0;
        // Place may grow or clear the atlas, so its width and pixels are read only afterwards, and
        // the new entry is added only after a possible clear.
        if (!Place(w + 2 * cGlyphPadding, h + 2 * cGlyphPadding, px, py)) {
            return &mGlyphs.emplace(key, glyph).first->second;  // larger than the whole atlas: blank
        }
        std::vector<unsigned char> bitmap(static_cast<size_t>(w) * static_cast<size_t>(h));
        stbtt_MakeGlyphBitmap(&f->info, bitmap.data(), w, h, w, scale, scale, g);
        glyph.x = px + cGlyphPadding;
        glyph.y = py + cGlyphPadding;
        glyph.width = w;
        glyph.height = h;
        glyph.left = x0;
        // The box measures y downwards from the baseline, so y0 = -12 means the glyph rises 12 px
        // above it.
        glyph.top = -y0;
        auto& pixels = mAtlas->MutablePixels();
        const int aw = mAtlas->Width();
        // With h = 3 and glyph.y = 5, bitmap row 0 lands in atlas row 7 and row 2 in row 5.
        for (int r = 0; r < h; ++r) {
            // stb rows run top-down, the atlas rows bottom-up.
            const int row = glyph.y + h - 1 - r;
            for (int c = 0; c < w; ++c) {
                const size_t i =
                    (static_cast<size_t>(row) * static_cast<size_t>(aw) + static_cast<size_t>(glyph.x + c)) *
                    4u;
                // Colour is plain white and the coverage goes into alpha, so edges blend without a
                // dark fringe.
                pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
                pixels[i + 3] =
                    bitmap[static_cast<size_t>(r) * static_cast<size_t>(w) + static_cast<size_t>(c)];
            }
        }
        mAtlas->Apply();
    }
    return &mGlyphs.emplace(key, glyph).first->second;
}

void Font::WarmGlyphs(FontStyle style, std::string_view characters, int rasterSize) {
    for (char32_t cp : DecodeUtf8(characters)) Glyph(style, cp, rasterSize);
}

// Finds room for a w by h rectangle, padding included, and moves the shelf position past it. False
// when a side exceeds the largest atlas.
bool Font::Place(int w, int h, int& x, int& y) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int aw = mAtlas->Width(), ah = mAtlas->Height();
        if (w > cMaxAtlasSize || h > cMaxAtlasSize) return false;
        // The next shelf starts above the tallest glyph of this one: at 250 in a 256 px wide
        // atlas, a 12 px glyph moves to a new shelf.
        if (mShelfX + w > aw) {
            mShelfY += mShelfHeight;
            mShelfX = 0;
            mShelfHeight = 0;
        }
        if (mShelfX + w <= aw && mShelfY + h <= ah) {
            x = mShelfX;
            y = mShelfY;
            mShelfX += w;
            mShelfHeight = std::max(mShelfHeight, h);
            return true;
        }
        // Either way the loop tries again: after growth from the current shelf position, after a
        // clear from the empty corner.
        if (!Grow()) {
            log::Warning("text", "Text: glyph atlas full; glyph cache cleared");
            ClearAtlas();
        }
    }
    return false;
}

// Doubles both sides up to the limit; false when neither can grow. Glyphs keep their pixel
// positions, but x = 64 moves from 0.25 to 0.125 of the width when 256 becomes 512.
bool Font::Grow() {
    const int aw = mAtlas->Width(), ah = mAtlas->Height();
    if (aw >= cMaxAtlasSize && ah >= cMaxAtlasSize) return false;
    const int nw = std::min(aw * 2, cMaxAtlasSize), nh = std::min(ah * 2, cMaxAtlasSize);
    std::vector<uint8_t> old = std::move(mAtlas->MutablePixels());
    mAtlas->Resize(nw, nh);
    auto& pixels = mAtlas->MutablePixels();
    // Copied row by row because the row length changed: old row 1 starts at byte aw * 4, new row 1
    // at nw * 4.
    for (int r = 0; r < ah; ++r)
        std::copy_n(old.begin() + static_cast<std::ptrdiff_t>(r) * aw * 4, aw * 4,
                    pixels.begin() + static_cast<std::ptrdiff_t>(r) * nw * 4);
    mAtlas->Apply();
    ++mGeneration;  // normalised coordinates of earlier glyphs changed
    ++sAnyGeneration;
    return true;
}

void Font::ClearAtlas() {
    mGlyphs.clear();
    // Glyph never writes its padding, so old pixels left here would show up in the borders of new
    // glyphs.
    std::fill(mAtlas->MutablePixels().begin(), mAtlas->MutablePixels().end(), uint8_t{0});
    mAtlas->Apply();
    mShelfX = mShelfY = mShelfHeight = 0;
    ++mGeneration;
    ++sAnyGeneration;
}

}  // namespace eng
