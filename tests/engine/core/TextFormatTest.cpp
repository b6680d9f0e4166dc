/*
 * Pins down the text that numbers are turned into and the text that reads back as a float, culture
 * by culture. Tables of value, format and expected text go through the number formatter for
 * doubles, floats and integers, which start from different digits: usually 15 significant ones for
 * a double, 7 for a float, the exact value for an integer. Bad formats and patterns run under a
 * log capture, because they report an error and still return text. Parsing is tested alone first,
 * then against the writer in a round trip.
 */
#include "engine/core/TextFormat.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace {
using eng::Culture;
using eng::CultureId;
namespace fmt = eng::fmt;

const Culture& Inv() {
    return Culture::Invariant();
}

// The F rows round twice: 9.995 is stored slightly below that value, becomes 9.99500000000000 at
// 15 digits, and only then rounds away from zero to 10.00. The G rows switch to an exponent when
// the integer part has more digits than the precision (1234.5 with G3) or the value drops below
// 0.0001. With #,# a value that rounds to zero has no digit to show, so the text is empty.
TEST(TextFormat, DoublesRoundTo15DigitsThenHalfAwayFromZero) {
    struct Case {
        double value;
        const char* format;
        const char* text;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {2.5, "F0", "3"},
        {-2.5, "F0", "-3"},
        {0.5, "F0", "1"},
        {0.125, "F2", "0.13"},  // exactly representable: a true tie, away from zero
        {0.125, "F1", "0.1"},
        {-0.04, "F1", "0.0"},  // rounds to zero: no minus sign
        {-0.0, "F0", "0"},
        {-0.05, "F1", "-0.1"},
        {0.15, "F1", "0.2"},  // 0.1499999999999999944 is 0.150000000000000 at 15 digits
        {1.005, "F2", "1.01"},
        {9.995, "F2", "10.00"},
        {1234.5678, "F2", "1234.57"},
        {123.456, "F", "123.46"},  // two decimals by default
        {2.5, "f0", "3"},
        {0.0, "F2", "0.00"},
        {1e21, "F1", "1000000000000000000000.0"},
        {123456789012345678.0, "F0", "123456789012346000"},  // digits past the 15th are zeros
        {0.1, "G15", "0.1"},
        {0.1 + 0.2, "G", "0.3"},
        {1.0 / 3.0, "G15", "0.333333333333333"},
        {2.0 / 3.0, "G15", "0.666666666666667"},
        {763139109.0, "G15", "763139109"},
        {763139109.5, "G15", "763139109.5"},
        {123456789012345.0, "G15", "123456789012345"},
        {1234567890123456.0, "G15", "1.23456789012346E+15"},
        {1e21, "G15", "1E+21"},
        {0.0001, "G15", "0.0001"},
        {0.00001, "G15", "1E-05"},
        {-0.0, "G15", "0"},
        {1e-10, "g", "1e-10"},
        {0.1, "G17", "0.10000000000000001"},
        {1234.5, "G3", "1.23E+03"},
        {5e-324, "G15", "4.94065645841247E-324"},  // exact digits 4.940656458412465441...
        {DBL_MAX, "G15", "1.79769313486232E+308"},
        {1234567.0, "#,#", "1,234,567"},
        {-1234.0, "#,#", "-1,234"},
        {999.5, "#,#", "1,000"},
        {0.4, "#,#", ""},
        {-0.4, "#,#", ""},
        {std::nan(""), "F1", "NaN"},
        {inf, "#,#", "Infinity"},
        {-inf, "G15", "-Infinity"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fmt::Number(c.value, c.format, Inv()), c.text) << c.value << " " << c.format;
    }
}

// The 7-digit step comes before the requested decimals: 16777216 becomes 1.677722E+07, so F0
// prints 16777220 with a zero in the last place. G9 asks for more than 7 digits and shows what the
// float really holds, 0.300000012.
TEST(TextFormat, FloatsRoundTo7DigitsFirst) {
    struct Case {
        float value;
        const char* format;
        const char* text;
    };
    const Case cases[] = {
        {0.1f, "", "0.1"},
        {1e-5f, "", "1E-05"},
        {0.0001f, "", "0.0001"},
        {1234567.0f, "", "1234567"},
        {12345678.0f, "", "1.234568E+07"},
        {3.14159265f, "", "3.141593"},
        {100.0f, "", "100"},
        {-0.0f, "", "0"},
        {1e21f, "", "1E+21"},
        {FLT_MAX, "", "3.402823E+38"},
        {0.3f, "G9", "0.300000012"},
        {1.05f, "F1", "1.1"},  // 1.04999995 is 1.050000 at 7 digits
        {2.675f, "F2", "2.68"},
        {1.25f, "F1", "1.3"},
        {-1.25f, "F1", "-1.3"},
        {2.99f, "F1", "3.0"},
        {16777216.0f, "F0", "16777220"},
        {1234.5f, "#,#", "1,235"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fmt::Number(c.value, c.format, Inv()), c.text) << c.value << " " << c.format;
        // Rows without a format use the default form, which FloatToString has to reproduce
        // exactly.
        if (c.format[0] == '\0') {
            EXPECT_EQ(fmt::FloatToString(c.value, Inv()), c.text);
        }
    }
}

// Integers must not pass through a double, which would lose the last digits of INT64_MIN and
// UINT64_MAX. D pads with zeros after the sign, so -5 with D2 is -05. G with too small a precision
// still rounds: 999 with G2 carries over to 1E+03.
TEST(TextFormat, WholeNumbersAreExact) {
    struct Case {
        int64_t value;
        const char* format;
        const char* text;
    };
    const Case cases[] = {
        {0, "#,#", ""},
        {999, "#,#", "999"},
        {1234567, "#,#", "1,234,567"},
        {-1234, "#,#", "-1,234"},
        {5, "D2", "05"},
        {-5, "D2", "-05"},
        {0, "D2", "00"},
        {123, "D2", "123"},
        {7, "D", "7"},
        {7, "F1", "7.0"},
        {-7, "F0", "-7"},
        {12, "F", "12.00"},
        {42, "", "42"},
        {-42, "G", "-42"},
        {123456, "G3", "1.23E+05"},
        {999, "G2", "1E+03"},
        {INT64_MIN, "", "-9223372036854775808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fmt::Number(c.value, c.format, Inv()), c.text) << c.value << " " << c.format;
    }
    EXPECT_EQ(fmt::Number(UINT64_MAX, "#,#", Inv()), "18,446,744,073,709,551,615");
    // Narrow types have to print as numbers, not as characters, and keep their sign when widened.
    EXPECT_EQ(fmt::Number(uint8_t{200}, "D4", Inv()), "0200");
    EXPECT_EQ(fmt::Number(short{-3}, "D3", Inv()), "-003");
}

TEST(TextFormat, UnsupportedFormatsLogAndFallBackToTheGeneralForm) {
    struct Case {
        const char* format;
        const char* logged;
    };
    for (const Case c :
         {Case{"D2", "Number format D needs a whole number"}, Case{"X4", "Unsupported number format"},
          Case{"F123", "Unsupported number format"}, Case{"0.00", "Unsupported number format"}}) {
        // A new capture for each format, so that an error logged for one case cannot satisfy the
        // check of the next.
        eng::LogCapture log;
        EXPECT_EQ(fmt::Number(2.5, c.format, Inv()), "2.5") << c.format;
        EXPECT_TRUE(log.Contains(c.logged, eng::LogLevel::Error)) << c.format;
    }
}

// The digits of G15 must be the exact value's, rounded: compare with the C library's
// correctly rounded "%.14e" over many bit patterns (ties, which would differ, are vanishingly rare).
TEST(TextFormat, General15DigitsAgreeWithTheCLibrary) {
    // The fixed start value makes a failure repeatable, while the multiply-and-add step varies
    // sign, exponent and mantissa.
    uint64_t bits = 0x9E3779B97F4A7C15ull;
    int checked = 0;
    for (int i = 0; i < 3000; ++i) {
        bits = bits * 6364136223846793005ull + 1442695040888963407ull;
        double value;
        // Copying the bytes reinterprets the bits as a double without breaking the aliasing rules.
        std::memcpy(&value, &bits, sizeof(value));
        // Infinities and NaNs have no digits to compare. They take up about one bit pattern in
        // 2048.
        if (!std::isfinite(value)) continue;
        char reference[64];
        std::snprintf(reference, sizeof(reference), "%.14e", value);
        const std::string ours = fmt::DoubleG15(value, Inv());
        // The layouts differ, 1E-05 against 1.00000000000000e-05, so both texts are read back and
        // compared as doubles. Each carries up to 15 significant digits.
        EXPECT_EQ(std::strtod(ours.c_str(), nullptr), std::strtod(reference, nullptr))
            << ours << " " << reference;
        ++checked;
    }
    // Guards against a loop that skips nearly everything and so passes without testing.
    EXPECT_GT(checked, 2500);
}

TEST(TextFormat, CompositeFormatsItsArguments) {
    const Culture& fr = Culture::Get(CultureId::French);
    EXPECT_EQ(fmt::Composite(Inv(), "({0:F1}, {1:F1})", 1.25f, -3.0f), "(1.3, -3.0)");
    EXPECT_EQ(fmt::Composite(fr, "({0:F1}, {1:F1})", 1.25f, -3.0f), "(1,3, -3,0)");
    EXPECT_EQ(fmt::Composite(Inv(), "{0} / {1}", 3, 10), "3 / 10");
    EXPECT_EQ(fmt::Composite(Inv(), "{1}{0}{1}", "a", std::string("b")), "bab");
    // A doubled brace stands for a literal one, so this pattern is an opening brace, item 0 and a
    // closing brace.
    EXPECT_EQ(fmt::Composite(Inv(), "{{{0}}}", 5), "{5}");
    // The number after the comma is a minimum width: 5 puts three blanks before 42, -5 puts them
    // after it.
    EXPECT_EQ(fmt::Composite(Inv(), "[{0,5}|{0,-5}]", 42), "[   42|42   ]");
    EXPECT_EQ(fmt::Composite(Inv(), "{0:D2}' {1:D2}\"", 1, 35), "01' 35\"");
    // Each argument is formatted by its own type: the float 0.1f goes through 7 digits and the
    // double 0.1 through 15, so both print as 0.1.
    EXPECT_EQ(fmt::Composite(Inv(), "{0} {1} {2} {3}", true, 0.1f, 0.1, -7), "True 0.1 0.1 -7");
    EXPECT_EQ(fmt::Composite(fr, "{0:#,#} pts", 12345), "12\u00A0345 pts");
    EXPECT_EQ(fmt::Composite(Inv(), "no items"), "no items");
}

TEST(TextFormat, BadCompositePatternsLogAndComeBackUnchanged) {
    // "{1}" is well formed, but only argument 0 is passed. Whatever the fault, the pattern comes
    // back whole, with no item already filled in.
    for (const char* pattern : {"{0", "{1}", "x}", "{a}", "{0:F1", "{}", "{0,}"}) {
        eng::LogCapture log;
        EXPECT_EQ(fmt::Composite(Inv(), pattern, 1.5), pattern);
        EXPECT_TRUE(log.Contains("Bad composite format", eng::LogLevel::Error)) << pattern;
    }
}

// Group separators need not mark off groups of three, which is why "1,5" is accepted as 15. Blanks
// around the number are ignored, but a blank inside it counts only where the culture groups with a
// space.
TEST(TextFormat, ParseFloatAcceptsWhatTheCultureWrites) {
    struct Case {
        CultureId culture;
        const char* text;
        float value;
    };
    const Case cases[] = {
        {CultureId::Invariant, "1.5", 1.5f},
        {CultureId::Invariant, " -2.25e3 ", -2250.0f},
        {CultureId::Invariant, "1E+05", 100000.0f},
        {CultureId::Invariant, "0.1", 0.1f},
        {CultureId::Invariant, "1,234.5", 1234.5f},
        {CultureId::Invariant, "1,5", 15.0f},  // the comma is the invariant group separator
        {CultureId::Invariant, ".5", 0.5f},
        {CultureId::Invariant, "5.", 5.0f},
        {CultureId::Invariant, "+3", 3.0f},
        {CultureId::Invariant, "3.4028235e38", FLT_MAX},
        {CultureId::Invariant, "1e-50", 0.0f},  // too small is zero, not a failure
        {CultureId::French, "-0,25", -0.25f},
        {CultureId::French, "1\u00A0234,5", 1234.5f},
        {CultureId::French, "1 234,5", 1234.5f},  // typed with a plain blank
        {CultureId::German, "1.234,5", 1234.5f},
        {CultureId::German, "1,5e2", 150.0f},
    };
    for (const Case& c : cases) {
        // No row expects -99, so a parse that reports success without writing its result is
        // caught.
        float out = -99.0f;
        EXPECT_TRUE(fmt::TryParseFloat(c.text, out, Culture::Get(c.culture))) << c.text;
        // Exact equality: the parser must arrive at the same float as the compiler does for the
        // literal.
        EXPECT_EQ(out, c.value) << c.text;
    }
    float out = 0.0f;
    // Underflow keeps the sign. -0.0 compares equal to 0.0, so only the sign bit can show it.
    ASSERT_TRUE(fmt::TryParseFloat("-1e-50", out, Inv()));
    EXPECT_TRUE(std::signbit(out));
    ASSERT_TRUE(fmt::TryParseFloat("Infinity", out, Inv()));
    EXPECT_EQ(out, std::numeric_limits<float>::infinity());
    ASSERT_TRUE(fmt::TryParseFloat("-Infinity", out, Inv()));
    EXPECT_EQ(out, -std::numeric_limits<float>::infinity());
    ASSERT_TRUE(fmt::TryParseFloat("NaN", out, Inv()));
    EXPECT_TRUE(std::isnan(out));
}

// 1e39 lies beyond FLT_MAX, about 3.4e38, and fails rather than turning into infinity, although a
// value that is too small is accepted as zero. The special names depend on case: "NaN" parses and
// "nan" does not. In French the point is neither the decimal mark nor a group separator.
TEST(TextFormat, ParseFloatRejectsOtherText) {
    struct Case {
        CultureId culture;
        const char* text;
    };
    const Case cases[] = {
        {CultureId::Invariant, ""},     {CultureId::Invariant, "  "},    {CultureId::Invariant, "abc"},
        {CultureId::Invariant, "1.5x"}, {CultureId::Invariant, "1e39"},  {CultureId::Invariant, "-1e39"},
        {CultureId::Invariant, "e5"},   {CultureId::Invariant, "--1"},   {CultureId::Invariant, "1e"},
        {CultureId::Invariant, "1e+"},  {CultureId::Invariant, "1.2.3"}, {CultureId::Invariant, ",5"},
        {CultureId::Invariant, "1 5"},  {CultureId::Invariant, "-"},     {CultureId::Invariant, "."},
        {CultureId::Invariant, "0x10"}, {CultureId::Invariant, "nan"},   {CultureId::French, "1.5"},
    };
    for (const Case& c : cases) {
        // A failed parse must leave the caller's variable alone, so that a default set beforehand
        // survives.
        float out = 42.0f;
        EXPECT_FALSE(fmt::TryParseFloat(c.text, out, Culture::Get(c.culture))) << c.text;
        EXPECT_EQ(out, 42.0f) << c.text;
    }
}

// What the preference store writes with a float's default text it reads back to the same text.
TEST(TextFormat, DefaultFloatTextReadsBackInEveryCulture) {
    uint32_t bits = 12345u;
    // Relies on the culture ids running from 0 without gaps and on Polish being the last; a
    // culture added after it would not be covered.
    for (int id = 0; id <= static_cast<int>(CultureId::Polish); ++id) {
        const Culture& culture = Culture::Get(static_cast<CultureId>(id));
        for (int i = 0; i < 400; ++i) {
            // The state carries over from one culture to the next, so they are tested with
            // different values.
            bits = bits * 1664525u + 1013904223u;
            // Magnitudes from about 1e-6 to 1e7, both signs: the range of positions and sizes.
            const float value = (bits & 1u ? -1.0f : 1.0f) *
                                std::ldexp(static_cast<float>(bits >> 8), -static_cast<int>(bits % 44) - 1);
            const std::string text = fmt::FloatToString(value, culture);
            float back = 0.0f;
            ASSERT_TRUE(fmt::TryParseFloat(text, back, culture)) << culture.Name() << " " << text;
            // Compared as text because 7 digits cannot tell all floats apart; some need 9. The
            // value read back may differ slightly from the one written, but it must print the
            // same.
            EXPECT_EQ(fmt::FloatToString(back, culture), text) << culture.Name();
        }
    }
}

}  // namespace
