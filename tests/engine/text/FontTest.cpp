/*
 * Exercises font loading, measuring and glyph rasterising against the DejaVu files installed on
 * the machine. A load hands back a font object even when it fails, so the tests ask IsValid and
 * read the messages gathered by a LogCapture that was created before the load. Glyph requests fill
 * a cache and an atlas texture that may grow, and the tests compare cache counts, atlas size and
 * pixels before and after. The damaged-file tests write their own broken fonts into a temporary
 * tree and expect the same answers as for a file that does not exist.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/text/Font.h"
#include "engine/text/Utf8.h"
#include "tests/support/TempTree.h"

using namespace eng;

namespace {

// The samples are decoded to code points first, so an accented letter is looked up as one
// character and the spaces and punctuation are checked as well. Each is asked of the regular and
// the bold face separately, because a face may lack a glyph the other has.
TEST(FontTest, EveryLanguageOfTheGameHasItsGlyphsInBothFaces) {
    // Sentences with each language's own letters, as the game's texts use them.
    const struct {
        const char* language;
        const char* sample;
    } samples[] = {
        {"English", "Kite school: ride upwind & land your first jump!"},
        {"French", "À l'école de kite : « Sautez » où le vent souffle, déjà Ÿ œ Ç ê ï ù"},
        {"Spanish", "¿Listo? ¡Salta! Añade más señales: ó ú í é á Ñ ü"},
        {"Italian", "Perché è già così? Velocità più alta: à È ì ò ù"},
        {"German", "Größere Sprünge über das Wasser: Äpfel Öl Übung ß"},
        {"Dutch", "Vlieger één keer hoger: ĳzer café geïnteresseerd"},
        {"Swedish", "Hoppa högre över vågorna: Å Ä Ö å ä ö"},
        {"Portuguese", "Manobras não são fáceis: ação coração à ê õ ç"},
        {"Polish", "Żółć gęślą jaźń: Ą Ć Ę Ł Ń Ó Ś Ź Ż ą ć ę ł ń ó ś ź ż"},
    };
    auto font = Font::Default();
    ASSERT_TRUE(font->IsValid()) << "fonts-dejavu-core must be installed";
    for (const auto& s : samples) {
        SCOPED_TRACE(s.language);
        for (char32_t cp : DecodeUtf8(s.sample)) {
            EXPECT_TRUE(font->HasGlyph(cp, FontStyle::Regular))
                << "U+" << std::hex << static_cast<unsigned>(cp);
            EXPECT_TRUE(font->HasGlyph(cp, FontStyle::Bold)) << "U+" << std::hex << static_cast<unsigned>(cp);
        }
    }
    // The whole of Latin-1 and Latin Extended-A.
    for (char32_t cp = 0xA0; cp <= 0x17F; ++cp)
        EXPECT_TRUE(font->HasGlyph(cp)) << std::hex << static_cast<unsigned>(cp);
}

TEST(FontTest, GlyphsAreCachedAndTheAtlasKeepsThemWhenItGrows) {
    auto font = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "");
    const AtlasGlyph* a = font->Glyph(FontStyle::Regular, U'A', 32);
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->width, 10);
    EXPECT_GT(a->top, 15);  // a capital stands well above the baseline at 32 px
    // Copied by value: the later pixel comparison must use the place the glyph had before the
    // atlas grew, so a glyph that moved would be noticed.
    const AtlasGlyph first = *a;
    // Compares addresses, not contents, so the second request has to return the very same cache
    // entry.
    EXPECT_EQ(font->Glyph(FontStyle::Regular, U'A', 32), a) << "second request comes from the cache";
    const size_t cached = font->CachedGlyphCount();

    std::vector<uint8_t> before;
    // Reads the atlas anew at each call, always at the rectangle of the first glyph. Alpha is
    // turned back into a byte with rounding (0.5 gives 127.5 + 0.5, so 128), which lets the two
    // readings be compared exactly.
    auto alphaOfFirst = [&] {
        std::vector<uint8_t> out;
        for (int y = first.y; y < first.y + first.height; ++y)
            for (int x = first.x; x < first.x + first.width; ++x)
                out.push_back(static_cast<uint8_t>(font->Atlas().GetPixel(x, y).a * 255.0f + 0.5f));
        return out;
    };
    before = alphaOfFirst();
    const int startSize = font->Atlas().Width();
    const unsigned generation = font->AtlasGeneration();
    // Asks for new sizes until the atlas widens. The width is looked at only between sizes, so an
    // alphabet once begun is finished. The bound of 120 ends the loop after at most 20 sizes, or
    // 520 glyphs, so an atlas that never grows fails the next check instead of looping forever.
    for (int size = 40; size < 120 && font->Atlas().Width() == startSize; size += 4)
        for (char32_t c = U'a'; c <= U'z'; ++c) font->Glyph(FontStyle::Regular, c, size);
    EXPECT_GT(font->Atlas().Width(), startSize);
    // Pixel positions survive the growth, but texture coordinates are fractions of the atlas size
    // and do not, so the generation has to change as well.
    EXPECT_NE(font->AtlasGeneration(), generation);
    EXPECT_GT(font->CachedGlyphCount(), cached);
    EXPECT_EQ(alphaOfFirst(), before) << "earlier glyphs keep their pixels in the larger atlas";
}

TEST(FontTest, MissingFilesAndCharactersFallBackWithALogLine) {
    LogCapture log;
    auto none = Font::Load("/no/such/font.ttf", "/no/such/bold.ttf");
    EXPECT_FALSE(none->IsValid());
    EXPECT_TRUE(log.Contains("font file could not be loaded", LogLevel::Error));
    // A font without a face still answers: no glyph and a zero advance. Callers must therefore
    // test the glyph pointer before reading it.
    EXPECT_EQ(none->Glyph(FontStyle::Regular, U'A', 20), nullptr);
    EXPECT_EQ(none->Advance(FontStyle::Regular, U'A', 20), 0.0f);

    // A missing bold file alone does not make the font unusable; bold text is then measured with
    // the regular face.
    auto regularOnly = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/no/such/bold.ttf");
    EXPECT_TRUE(log.Contains("bold font file could not be loaded"));
    EXPECT_EQ(regularOnly->Advance(FontStyle::Bold, U'm', 20),
              regularOnly->Advance(FontStyle::Regular, U'm', 20));

    // Drops the messages of the two failed loads, so the count below covers only the missing
    // character.
    log.Clear();
    auto font = Font::Default();
    font->Advance(FontStyle::Regular, 0xE000, 20);  // private use: not in the font
    font->Advance(FontStyle::Regular, 0xE000, 20);
    EXPECT_EQ(log.Count("character missing from font"), 1) << "reported once";
    EXPECT_NE(font->Glyph(FontStyle::Regular, 0xE000, 20), nullptr) << "drawn as the missing-glyph box";
}

// Reads a big-endian unsigned number, the byte order of font files: the bytes 01 02 give 0x0102,
// or 258. The cast to unsigned char matters because a negative char would set all the higher bits
// when it is or-ed in. At most four bytes fit the result, and the caller must keep the range
// inside the string.
uint32_t Big(const std::string& d, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(d[at + static_cast<size_t>(i)]);
    return v;
}

// A font file cut short anywhere (inside the header, the table directory or any table) loads as
// a missing font does; only a cut past every table's end still loads.
TEST(FontTest, ATruncatedFontFallsBackAsAMissingOne) {
    const std::string whole = test::TempTree::Read("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_GT(whole.size(), 12u) << "fonts-dejavu-core must be installed";
    // The file header is 12 bytes with the table count at byte 4, followed by one 16-byte record
    // per table. With 19 tables the directory would end at 12 + 16 * 19 = 316.
    const size_t tables = Big(whole, 4, 2);
    const size_t directoryEnd = 12 + 16 * tables;
    // Starts with the boundary cases: empty, one byte short of the header, the header alone, the
    // directory alone, and one byte missing at the end. Being a set, it tries a length shared by
    // neighbouring tables only once.
    std::set<size_t> lengths = {0, 11, 12, directoryEnd, whole.size() - 1};
    size_t lastEnd = 0;
    for (size_t i = 0; i < tables; ++i) {
        // Within a record the table's offset is at byte 8 and its length at byte 12. Cutting at
        // the offset loses the table entirely; cutting at its end keeps it but loses whatever lies
        // behind.
        const size_t offset = Big(whole, 12 + 16 * i + 8, 4), length = Big(whole, 12 + 16 * i + 12, 4);
        lengths.insert(offset);
        lengths.insert(offset + length);
        // Takes the maximum because the records need not be listed in the order the tables have in
        // the file.
        lastEnd = std::max(lastEnd, offset + length);
    }
    ASSERT_GT(lengths.size(), tables) << "the directory lists distinct tables";

    test::TempTree tree;
    for (size_t length : lengths) {
        SCOPED_TRACE(length);
        const std::string path = tree.Write("cut.ttf", whole.substr(0, length));
        // A new capture for each length, so a message from an earlier cut cannot satisfy this
        // one's checks.
        LogCapture log;
        auto font = Font::Load(path, path);
        // Every call a label makes, so a face that slipped through would be read here.
        font->Advance(FontStyle::Bold, U'W', 20);
        font->Kerning(FontStyle::Regular, U'A', U'V', 20);
        font->VerticalMetrics(FontStyle::Regular, 20);
        const AtlasGlyph* glyph = font->Glyph(FontStyle::Regular, U'g', 24);
        // Bytes after the last table are only padding, so losing them does no harm. The cut at one
        // byte less than the whole can fall on either side of this limit, depending on such
        // padding.
        if (length >= lastEnd) {
            EXPECT_TRUE(font->IsValid());
            ASSERT_NE(glyph, nullptr);
            EXPECT_GT(glyph->width, 0);
        } else {
            EXPECT_FALSE(font->IsValid());
            EXPECT_EQ(glyph, nullptr);
            EXPECT_TRUE(log.Contains("font file could not be loaded", LogLevel::Error));
            // For an empty file only the general load error is required, not the message about
            // damage.
            if (length > 0) {
                EXPECT_TRUE(log.Contains("[text] font file is cut short or damaged"));
            }
        }
    }
}

// Before: a font file was read whole at its size, so a sparse file of 200 GiB (no disk used) threw
// bad_alloc out of the start. A file larger than a font can be is refused unread, as a missing one.
TEST(FontTest, AFontFileLargerThanAFontCanBeFallsBackAsAMissingOne) {
    test::TempTree tree;
    const std::string path = tree.Write("huge.ttf", "");
    // The braces make the operand 64 bits wide before the shift; 200 << 30 does not fit an int.
    std::filesystem::resize_file(path, std::uintmax_t{200} << 30);
    LogCapture log;
    std::shared_ptr<Font> font;
    ASSERT_NO_THROW(font = Font::Load(path, path));
    EXPECT_FALSE(font->IsValid());
    EXPECT_EQ(font->Glyph(FontStyle::Regular, U'g', 24), nullptr);
    // Two messages are expected: the particular reason and the general load failure that every
    // unusable file reports.
    EXPECT_TRUE(log.Contains("[text] font file larger than a font can be", LogLevel::Error));
    EXPECT_TRUE(log.Contains("font file could not be loaded", LogLevel::Error));
}

}  // namespace
