/*
 * Checks the markup parser and the UTF-8 conversion beneath it. Parsing yields a list of
 * characters, each with an index into a shared list of styles; two helpers flatten that into plain
 * strings, so a table can state the expected text and styling side by side. Markup that is not
 * recognised has to come out unchanged as text, and malformed bytes have to become replacement
 * characters while the decoder carries on.
 */
#include <gtest/gtest.h>

#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"

using namespace eng;

namespace {

// Joins the code points and encodes them again, so the result can be compared with an ordinary
// UTF-8 literal.
std::string Plain(const StyledText& t) {
    std::u32string s;
    for (const StyledChar& c : t.chars) s.push_back(c.codepoint);
    return EncodeUtf8(s);
}

// One letter per style: '.' plain, 'b' bold, 'c' coloured, 's' sized, 'B' bold and coloured.
std::string Styles(const StyledText& t) {
    std::string out;
    for (const StyledChar& c : t.chars) {
        // A character holds only an index, so its style must be looked up in the same StyledText
        // it came from.
        const TextStyle& s = t.styles[c.style];
        char k = '.';
        // The combined case has to be tested first, or bold would hide the colour. Size comes
        // last, so a sized character that is also bold or coloured shows as the other letter.
        if (s.bold && s.hasColor)
            k = 'B';
        else if (s.bold)
            k = 'b';
        else if (s.hasColor)
            k = 'c';
        else if (s.size > 0)
            k = 's';
        out.push_back(k);
    }
    return out;
}

// Both expected strings have one letter per character that remains after parsing, so "a<b>bc</b>d"
// gives four of each. In the second group of cases the tag characters themselves survive and count
// as plain ones.
TEST(RichTextTest, TagsStyleTheTextBetweenThem) {
    struct Case {
        const char* input;
        const char* plain;
        const char* styles;
    };
    const Case cases[] = {
        {"plain", "plain", "....."},
        {"a<b>bc</b>d", "abcd", ".bb."},
        {"<color=#ff0000>red</color>!", "red!", "ccc."},
        {"<COLOR=#FF000080>x</Color>", "x", "c"},
        {"<color=\"#00ff00\">q</color>", "q", "c"},
        {"<size=30>big</size>", "big", "sss"},
        {"<b><color=#112233>x</b>y</color>", "xy", "Bc"},  // closing out of order still closes
        {"<b>runs to the end", "runs to the end", "bbbbbbbbbbbbbbb"},
        // Not our markup: shown as written.
        {"a < b", "a < b", "....."},
        {"<i>x</i>", "<i>x</i>", "........"},
        {"</b>x", "</b>x", "....."},
        {"<color=red>x", "<color=red>x", "............"},
        {"<color=#12345>x", "<color=#12345>x", "..............."},
        {"<size=-4>x", "<size=-4>x", ".........."},
        {"<size=abc>x", "<size=abc>x", "..........."},
        {"<b", "<b", ".."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const StyledText t = ParseRichText(c.input);
        EXPECT_EQ(Plain(t), c.plain);
        EXPECT_EQ(Styles(t), c.styles);
    }
}

TEST(RichTextTest, StylesCarryTheTagValues) {
    const StyledText t = ParseRichText("<color=#ff800040><size=12.5>x</size></color>");
    ASSERT_EQ(t.chars.size(), 1u);
    const TextStyle& s = t.styles[t.chars[0].style];
    EXPECT_TRUE(s.hasColor);
    // Eight hex digits include opacity: ff, 80, 00 and 40 are 255, 128, 0 and 64.
    EXPECT_EQ(s.color, Color::FromBytes(255, 128, 0, 64));
    EXPECT_FLOAT_EQ(s.size, 12.5f);
    EXPECT_EQ(t.styles[0], TextStyle{}) << "style 0 is the plain base";
}

TEST(RichTextTest, RichTextOffKeepsTagsAsText) {
    EXPECT_EQ(Plain(ParseRichText("<b>x</b>", false)), "<b>x</b>");
}

TEST(Utf8Test, DecodesAndReplacesMalformedBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
        bool errors;
    };
    // An overlong form, a surrogate or a sequence cut off at the end gives one replacement for the
    // whole sequence, not one per byte. When an ordinary letter interrupts a sequence, the letter
    // is kept. The literals are split after \x80 and \xC3 because a hex escape would otherwise
    // swallow the following letter.
    const Case cases[] = {
        {"ascii", "ab", U"ab", false},
        {"two-byte", "\xC3\xA9", U"\u00E9", false},
        {"three-byte", "\xE2\x82\xAC", U"\u20AC", false},
        {"four-byte", "\xF0\x9F\x98\x80", U"\U0001F600", false},
        {"stray continuation",
         "a\x80"
         "b",
         U"a\uFFFDb", true},
        {"truncated then ascii",
         "\xC3"
         "a",
         U"\uFFFDa", true},
        {"overlong", "\xC0\xAF", U"\uFFFD", true},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD", true},
        {"truncated at end", "\xE2\x82", U"\uFFFD", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool errors = false;
        EXPECT_EQ(DecodeUtf8(c.bytes, &errors), c.expected);
        EXPECT_EQ(errors, c.errors);
    }
    EXPECT_EQ(EncodeUtf8(U"\u00C5\u017C\U0001F600"), "\xC3\x85\xC5\xBC\xF0\x9F\x98\x80");
}

}  // namespace
