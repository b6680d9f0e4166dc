/*
 * Turns numbers and dates into text for a Culture, fills composite patterns such as "{0,5:F2}",
 * and reads floats back from text. ParseSpec picks a layout, the number becomes a Decimal, and
 * rounding works on its decimal digits before FixedText, GroupedText or GeneralText writes them
 * out. CompositeArgs reaches the same path through Arg::ToText. Dates take another route, in which
 * FormatDate walks a pattern run by run. An unsupported number format is logged and replaced by
 * the default, a bad composite pattern is logged and returned as it is, and TryParseFloat reports
 * failure only through its result.
 */
#include "engine/core/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace eng::fmt {
namespace {
constexpr int cFloatPrecision = 7;    // significant digits .NET keeps of a float
constexpr int cDoublePrecision = 15;  // and of a double
constexpr int cMaxPrecision = 99;     // the largest digit count a format may ask for
// A double's exact decimal expansion has at most 767 significant digits.
constexpr int cMaxExactDigits = 770;

// value = (negative ? -1 : 1) * 0.d[0]d[1]...d[count-1] * 10^scale; no trailing zeros; count 0 is zero.
struct Decimal {
    // The scientific text has one digit before the point on top of the requested ones, so up to
    // cMaxExactDigits + 1 digits land here.
    char digits[cMaxExactDigits + 10];
    int count = 0;
    int scale = 0;
    bool negative = false;
};

void StripTrailingZeros(Decimal& d) {
    while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
}

// Keeps `keep` leading digits, rounding half away from zero on the first digit dropped.
void RoundToDigits(Decimal& d, int keep) {
    // Nothing to drop. This also covers zero with keep 0, so digits[keep] below is a stored digit.
    if (keep >= d.count) return;
    // The first dropped place lies above the leading digit, so the value is under a tenth of a
    // unit there and becomes zero: 0.04 with no decimals has scale -1 and keep -1.
    if (keep < 0) {
        d.count = 0;
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.count = keep;
    if (up) {
        // Carries through trailing nines: 1.996 kept to 3 digits drops the 6, skips both nines and
        // turns the 1 into 2.
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') --i;
        // All kept digits were nines, or none were kept, so the result is a single 1 one place
        // higher: 9.96 to 2 digits becomes 10, and 0.5 to 0 digits becomes 1.
        if (i < 0) {
            d.digits[0] = '1';
            d.count = 1;
            d.scale += 1;
        } else {
            d.digits[i] = static_cast<char>(d.digits[i] + 1);
            d.count = i + 1;
        }
    }
    StripTrailingZeros(d);
}

// The exact digits of a finite double, then rounded to `precision` significant digits.
void DecimalFromDouble(double value, int precision, Decimal& d) {
    d.negative = std::signbit(value);
    d.count = 0;
    d.scale = 0;
    const double x = std::fabs(value);
    // Zero keeps count 0, which the layout functions test before writing a minus, so -0.0 prints
    // without a sign.
    if (x == 0.0) return;
    // x = m * 2^(e - 53) with m below 2^53: when e < 53 the expansion has at most
    // 17 + (53 - e) * log10(5) significant digits; otherwise x is a whole number of at most 309.
    int e = 0;
    std::frexp(x, &e);
    // Asks for enough digits that to_chars doesn't round, because its rounding followed by ours
    // could push a value up twice. For 1.0, e is 1 and the request is 18 + 37 = 55 digits.
    int needed = e >= 53 ? 310 : 18 + static_cast<int>(std::ceil((53 - e) * 0.69897000433601886));
    needed = std::min(needed, cMaxExactDigits);
    char text[cMaxExactDigits + 16];
    const std::to_chars_result r =
        std::to_chars(text, text + sizeof(text), x, std::chars_format::scientific, needed);
    // "d.ddddde+XX"
    const char* p = text;
    d.digits[d.count++] = *p++;
    if (p < r.ptr && *p == '.') ++p;
    while (p < r.ptr && *p >= '0' && *p <= '9') d.digits[d.count++] = *p++;
    int exponent = 0;
    // p stands on the 'e'. from_chars takes a minus but rejects a plus, so a plus is stepped over.
    std::from_chars(p + 1 < r.ptr && p[1] == '+' ? p + 2 : p + 1, r.ptr, exponent);
    // The text has one digit before the point while Decimal has none, hence the extra one: 1234.5
    // reads as 1.2345e+03 and gets scale 4.
    d.scale = exponent + 1;
    StripTrailingZeros(d);
    RoundToDigits(d, precision);
}

void DecimalFromInteger(bool negative, uint64_t magnitude, Decimal& d) {
    d.negative = negative;
    char text[24];
    const std::to_chars_result r = std::to_chars(text, text + sizeof(text), magnitude);
    d.count = static_cast<int>(r.ptr - text);
    std::copy(text, r.ptr, d.digits);
    // Must be set before the zeros are stripped, since the scale alone remembers them: 1200 ends
    // as digits "12" with scale 4.
    d.scale = d.count;
    if (magnitude == 0) d.count = d.scale = 0;
    StripTrailingZeros(d);
}

char DigitAt(const Decimal& d, int index) {
    // Places outside the stored digits are zeros on both sides, so callers can ask for stripped
    // trailing zeros or for the zeros right after the decimal separator.
    return index >= 0 && index < d.count ? d.digits[index] : '0';
}

void AppendIntegerPart(std::string& out, const Decimal& d, const Culture* grouping) {
    if (d.scale <= 0) {
        out += '0';
        return;
    }
    for (int i = 0; i < d.scale; ++i) {
        // A separator goes before a digit when a multiple of three digits is left. 1234567 has
        // scale 7, so it is split before i = 1 and i = 4.
        if (grouping != nullptr && i > 0 && (d.scale - i) % 3 == 0) out += grouping->GroupSeparator();
        out += DigitAt(d, i);
    }
}

std::string FixedText(const Decimal& d, int decimals, const Culture& culture) {
    std::string out;
    // The sign is tested after rounding, so -0.001 with two decimals gives 0.00 and not -0.00.
    if (d.count > 0 && d.negative) out += '-';
    AppendIntegerPart(out, d, nullptr);
    if (decimals > 0) {
        out += culture.DecimalSeparator();
        // Index d.scale is the first decimal place. For 0.05 the scale is -1, so the indexes -1
        // and 0 yield '0' and '5'.
        for (int i = 0; i < decimals; ++i) out += DigitAt(d, d.scale + i);
    }
    return out;
}

// "#,#": the whole number in groups; nothing at all for zero.
std::string GroupedText(const Decimal& d, const Culture& culture) {
    std::string out;
    if (d.count == 0) return out;
    if (d.negative) out += '-';
    AppendIntegerPart(out, d, &culture);
    return out;
}

std::string GeneralText(const Decimal& d, int precision, char exponentChar, const Culture& culture) {
    if (d.count == 0) return "0";
    std::string out;
    if (d.negative) out += '-';
    // Scientific form is used when the whole part has more digits than the precision, or the value
    // is below 0.0001. So 0.0001 (scale -3) stays plain and 0.00001 (scale -4) becomes 1E-05.
    if (d.scale > precision || d.scale < -3) {
        out += d.digits[0];
        if (d.count > 1) {
            out += culture.DecimalSeparator();
            out.append(d.digits + 1, static_cast<size_t>(d.count - 1));
        }
        const int exponent = d.scale - 1;
        out += exponentChar;
        out += exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        // The exponent has at least two digits; three-digit ones are written in full.
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
        return out;
    }
    if (d.scale <= 0) {
        out += '0';
        out += culture.DecimalSeparator();
        // The scale is zero or negative here and counts the zeros between the separator and the
        // first digit: 0.05 has scale -1 and gets one.
        out.append(static_cast<size_t>(-d.scale), '0');
        out.append(d.digits, static_cast<size_t>(d.count));
        return out;
    }
    // Fills up with zeros when fewer digits than places are stored, as for 1200.
    AppendIntegerPart(out, d, nullptr);
    if (d.count > d.scale) {
        out += culture.DecimalSeparator();
        out.append(d.digits + d.scale, static_cast<size_t>(d.count - d.scale));
    }
    return out;
}

struct Spec {
    enum class Kind { General, Fixed, Integer, Grouped } kind = Kind::General;
    int precision = -1;  // -1: the format's default
    char exponentChar = 'E';
};

// Reads a letter with up to two digits, or exactly "#,#". An empty format means General. Anything
// else is logged and also gives General, so callers need no error path.
Spec ParseSpec(std::string_view format) {
    Spec spec;
    if (format.empty()) return spec;
    if (format == "#,#") {
        spec.kind = Spec::Kind::Grouped;
        return spec;
    }
    const std::string_view digits = format.substr(1);
    bool valid = digits.size() <= 2 &&
                 std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    switch (format[0]) {
        case 'F':
        case 'f':
            spec.kind = Spec::Kind::Fixed;
            break;
        case 'D':
        case 'd':
            spec.kind = Spec::Kind::Integer;
            break;
        case 'G':
            spec.kind = Spec::Kind::General;
            break;
        case 'g':
            spec.kind = Spec::Kind::General;
            spec.exponentChar = 'e';
            break;
        default:
            valid = false;
            break;
    }
    if (!valid) {
        log::Error("core", "Unsupported number format");
        return Spec{};
    }
    // Without digits the precision stays -1, which keeps "F" (the default) apart from "F0" (no
    // decimals).
    if (!digits.empty()) std::from_chars(digits.data(), digits.data() + digits.size(), spec.precision);
    return spec;
}

// ownPrecision is the number of significant digits the source type is trusted for, and it applies
// when the format names none. NaN and the infinities return first, so their format isn't parsed
// and their text ignores the culture.
std::string FormatReal(double value, std::string_view format, int ownPrecision, const Culture& culture) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    Spec spec = ParseSpec(format);
    if (spec.kind == Spec::Kind::Integer) {
        log::Error("core", "Number format D needs a whole number");
        // The default spec takes over, so the number still prints in General form.
        spec = Spec{};
    }
    Decimal d;
    switch (spec.kind) {
        case Spec::Kind::Fixed: {
            const int decimals = spec.precision < 0 ? 2 : spec.precision;
            // Rounds to the type's own digits first, then to the decimals. The double 2.675 is
            // stored slightly below that value; 15 digits bring it back to 2.675, and two decimals
            // then give 2.68.
            DecimalFromDouble(value, ownPrecision, d);
            // Digits to keep are counted from the leading one, so the whole part's places are
            // added: 12.345 has scale 2 and keeps 4 digits for two decimals. The sum can be
            // negative for tiny values, which RoundToDigits turns into zero.
            RoundToDigits(d, d.scale + decimals);
            return FixedText(d, decimals, culture);
        }
        case Spec::Kind::Grouped:
            DecimalFromDouble(value, ownPrecision, d);
            // Keeps just the whole part. 0.4 rounds to zero and so prints as empty text, while 0.6
            // prints as 1.
            RoundToDigits(d, d.scale);
            return GroupedText(d, culture);
        case Spec::Kind::General:
        case Spec::Kind::Integer:
            break;
    }
    // "G0" counts as no precision given, just like "G".
    const int precision = spec.precision > 0 ? spec.precision : ownPrecision;
    DecimalFromDouble(value, precision, d);
    return GeneralText(d, precision, spec.exponentChar, culture);
}

// A run of the same letter is one field, and its length picks the form: "H" writes 7 as 7, "HH" as
// 07. Characters with no meaning here, such as ':' or '/', are copied as they stand.
std::string FormatDate(const DateTime& time, std::string_view pattern, const Culture& culture) {
    std::string out;
    auto twoDigits = [&out](int v) {
        out += static_cast<char>('0' + v / 10 % 10);
        out += static_cast<char>('0' + v % 10);
    };
    auto number = [&](int v, int run) {
        if (run >= 2) {
            twoDigits(v);
        } else {
            out += std::to_string(v);
        }
    };
    const int hour = time.Hour();
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        switch (c) {
            case 'd':
                number(time.Day(), static_cast<int>(run));
                break;
            case 'M':
                number(time.Month(), static_cast<int>(run));
                break;
            case 'H':
                number(hour, static_cast<int>(run));
                break;
            case 'h':
                // The twelve-hour clock has no zero: hours 0 and 12 show 12, and 13 shows 1.
                number(hour % 12 == 0 ? 12 : hour % 12, static_cast<int>(run));
                break;
            case 'm':
                number(time.Minute(), static_cast<int>(run));
                break;
            case 's':
                number(time.Second(), static_cast<int>(run));
                break;
            case 'y':
                if (run <= 2) {
                    number(time.Year() % 100, static_cast<int>(run));
                } else {
                    std::string year = std::to_string(time.Year());
                    // Longer runs pad the full year with zeros and never shorten it: "yyyy" writes
                    // 987 as 0987.
                    if (year.size() < run) year.insert(0, run - year.size(), '0');
                    out += year;
                }
                break;
            case 't': {
                const std::string_view designator =
                    hour < 12 ? culture.AmDesignator() : culture.PmDesignator();
                out += run == 1 ? designator.substr(0, 1) : designator;
                break;
            }
            case '\'':
            case '"': {
                // Quoted text is copied without its quotes up to the next quote of the same kind,
                // or to the end of the pattern if there is none. The run length plays no part, so
                // this case sets i itself.
                const size_t close = pattern.find(c, i + 1);
                const size_t end = close == std::string_view::npos ? pattern.size() : close;
                out += pattern.substr(i + 1, end - i - 1);
                i = end == pattern.size() ? end : end + 1;
                continue;
            }
            case '\\':
                if (i + 1 < pattern.size()) out += pattern[i + 1];
                // Steps over the backslash and the character it protects. After a final backslash
                // i passes the end, which the loop condition accepts.
                i += 2;
                continue;
            default:
                out.append(run, c);
                break;
        }
        i += run;
    }
    return out;
}

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool At(std::string_view text, size_t pos, std::string_view what) {
    // An empty separator never matches. Otherwise the digit loop in TryParseFloat would match it
    // without moving forward and never end.
    return !what.empty() && text.substr(pos, what.size()) == what;
}
}  // namespace

namespace detail {
// The sign comes apart from the magnitude, so the whole uint64_t range can be printed with either
// sign.
std::string FormatInteger(bool negative, uint64_t magnitude, std::string_view format,
                          const Culture& culture) {
    const Spec spec = ParseSpec(format);
    Decimal d;
    DecimalFromInteger(negative, magnitude, d);
    switch (spec.kind) {
        case Spec::Kind::Fixed:
            return FixedText(d, spec.precision < 0 ? 2 : spec.precision, culture);
        case Spec::Kind::Grouped:
            return GroupedText(d, culture);
        case Spec::Kind::Integer: {
            std::string out = std::to_string(magnitude);
            // Without a digit count the width is -1 and no zeros are added.
            const int width = std::min(spec.precision, cMaxPrecision);
            if (static_cast<int>(out.size()) < width)
                out.insert(0, static_cast<size_t>(width) - out.size(), '0');
            // The sign goes in after the padding and doesn't count towards the width: -42 with
            // "D5" gives -00042.
            if (negative && magnitude != 0) out.insert(0, 1, '-');
            return out;
        }
        case Spec::Kind::General:
            break;
    }
    // Whole numbers print every digit unless the format asks for fewer.
    const int precision = spec.precision > 0 ? std::min(spec.precision, cMaxPrecision) : std::max(d.scale, 1);
    // By default the precision equals the scale, so nothing is rounded and GeneralText stays out
    // of scientific form. With "G2", 1234 keeps "12" at scale 4 and prints as 1.2E+03 in a culture
    // with a point.
    RoundToDigits(d, precision);
    return GeneralText(d, precision, spec.exponentChar, culture);
}

std::string FormatFloat(float value, std::string_view format, const Culture& culture) {
    // Widening to double is exact but exposes the float's binary error. Seven digits hide it
    // again: 0.1f widens to 0.10000000149... and prints as 0.1.
    return FormatReal(static_cast<double>(value), format, cFloatPrecision, culture);
}

std::string FormatDouble(double value, std::string_view format, const Culture& culture) {
    return FormatReal(value, format, cDoublePrecision, culture);
}
}  // namespace detail

// The format affects numbers only; bools and texts ignore it.
std::string Arg::ToText(std::string_view format, const Culture& culture) const {
    switch (mType) {
        case Type::Integer:
            return detail::FormatInteger(mNegative, mMagnitude, format, culture);
        case Type::Float:
            return detail::FormatFloat(mFloat, format, culture);
        case Type::Double:
            return detail::FormatDouble(mDouble, format, culture);
        case Type::Bool:
            return mBool ? "True" : "False";
        case Type::Text:
            break;
    }
    return std::string(mText);
}

std::string CompositeArgs(const Culture& culture, std::string_view pattern, std::initializer_list<Arg> args) {
    std::string out;
    const size_t n = pattern.size();
    // Gives up on the whole pattern: the output built so far is dropped and the caller gets the
    // pattern back unfilled.
    auto bad = [pattern]() {
        log::Error("core", "Bad composite format");
        return std::string(pattern);
    };
    for (size_t i = 0; i < n;) {
        const char c = pattern[i];
        // A closing brace outside an item must be doubled, so a single one makes the pattern bad.
        if (c == '}') {
            if (i + 1 < n && pattern[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            return bad();
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // {index[,width][:format]}
        size_t p = i + 1;
        // At most six digits are read, so the index can't overflow. A seventh digit is left
        // standing where '}' is expected and fails the check further down.
        size_t index = 0;
        const size_t indexStart = p;
        while (p < n && IsDigit(pattern[p]) && p - indexStart < 6) index = index * 10 + (pattern[p++] - '0');
        if (p == indexStart) return bad();
        while (p < n && pattern[p] == ' ') ++p;
        int width = 0;
        if (p < n && pattern[p] == ',') {
            ++p;
            while (p < n && pattern[p] == ' ') ++p;
            // A minus aligns left: 42 under "{0,5}" gets three blanks before it, under "{0,-5}"
            // three after it.
            const bool left = p < n && pattern[p] == '-';
            if (left) ++p;
            const size_t widthStart = p;
            while (p < n && IsDigit(pattern[p]) && p - widthStart < 6)
                width = width * 10 + (pattern[p++] - '0');
            if (p == widthStart) return bad();
            if (left) width = -width;
            while (p < n && pattern[p] == ' ') ++p;
        }
        std::string_view itemFormat;
        if (p < n && pattern[p] == ':') {
            // The item format ends at the first '}', so it can't contain one.
            const size_t close = pattern.find('}', p + 1);
            if (close == std::string_view::npos) return bad();
            itemFormat = pattern.substr(p + 1, close - p - 1);
            p = close;
        }
        // One check for a pattern that ends early, stray characters in the item, and an index with
        // no argument.
        if (p >= n || pattern[p] != '}' || index >= args.size()) return bad();
        std::string text = args.begin()[index].ToText(itemFormat, culture);
        const size_t pad = static_cast<size_t>(std::abs(width));
        if (text.size() < pad) {
            if (width > 0) {
                out.append(pad - text.size(), ' ');
                out += text;
            } else {
                out += text;
                out.append(pad - text.size(), ' ');
            }
        } else {
            // The width is a minimum, so longer text is never cut.
            out += text;
        }
        i = p + 1;
    }
    return out;
}

std::string FloatToString(float value, const Culture& culture) {
    // Seven digits don't identify each float, so the text may read back as a neighbouring value.
    return detail::FormatFloat(value, "G", culture);
}

std::string DoubleG15(double value, const Culture& culture) {
    // Fifteen digits hide the usual binary residue: 0.1 + 0.2 prints as 0.3.
    return detail::FormatDouble(value, "G15", culture);
}

// Rewrites the culture's spelling into the plain form from_chars reads, then converts it. The
// whole text must be used up apart from blanks around it, and out is written only on success.
bool TryParseFloat(std::string_view text, float& out, const Culture& culture) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    if (text == "NaN") {
        out = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    if (text == "Infinity" || text == "-Infinity") {
        out =
            text[0] == '-' ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        return true;
    }
    const std::string_view decimal = culture.DecimalSeparator();
    const std::string_view group = culture.GroupSeparator();
    // Where the group separator is a no-break space, typed text has plain blanks instead.
    const bool blankGroups = group == "\u00A0";

    std::string ascii;  // the number rewritten for from_chars: [-]digits[.digits][e[-]digits]
    size_t i = 0;
    const size_t n = text.size();
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        // A plus is dropped because from_chars doesn't accept one.
        if (text[i] == '-') ascii += '-';
        ++i;
    }
    int integerDigits = 0;         // digits before the separator, from the first non-zero one
    int leadingFractionZeros = 0;  // zeros after the separator before the first non-zero digit
    bool anyDigit = false;
    bool nonZeroSeen = false;
    while (i < n) {
        if (IsDigit(text[i])) {
            nonZeroSeen = nonZeroSeen || text[i] != '0';
            // Leading zeros are left out, so this count is the decimal place of the first
            // significant digit; the range check at the end relies on it.
            if (nonZeroSeen) ++integerDigits;
            ascii += text[i++];
            anyDigit = true;
        } else if (anyDigit && At(text, i, group)) {
            // Group separators are skipped anywhere after the first digit, with no check that
            // groups have three digits: "1,2,3" reads as 123 where the comma groups.
            i += group.size();
        } else if (anyDigit && blankGroups && text[i] == ' ') {
            ++i;
        } else {
            break;
        }
    }
    if (!anyDigit) ascii += '0';
    if (At(text, i, decimal)) {
        i += decimal.size();
        // The point is written only if a digit follows, so "5." is passed on as "5".
        if (i < n && IsDigit(text[i])) ascii += '.';
        while (i < n && IsDigit(text[i])) {
            if (!nonZeroSeen && text[i] == '0') ++leadingFractionZeros;
            nonZeroSeen = nonZeroSeen || text[i] != '0';
            ascii += text[i++];
            anyDigit = true;
        }
    }
    // Rejects texts such as "-" or a lone separator, for which a '0' was put in above.
    if (!anyDigit) return false;
    int exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        const bool negativeExponent = j < n && text[j] == '-';
        if (j < n && (text[j] == '-' || text[j] == '+')) ++j;
        // An exponent needs a digit. In "1e" the 'e' isn't consumed, and the end check below
        // rejects the text.
        if (j < n && IsDigit(text[j])) {
            while (j < n && IsDigit(text[j])) {
                // The cap also keeps the next multiplication by ten within int.
                exponent = std::min(exponent * 10 + (text[j] - '0'), 1'000'000);  // far past any float
                ++j;
            }
            if (negativeExponent) exponent = -exponent;
            ascii += 'e';
            ascii += std::to_string(exponent);
            i = j;
        }
    }
    if (i != n) return false;
    float value = 0.0f;
    const std::from_chars_result r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // from_chars reports overflow and underflow with the same code and leaves value unchanged. For
    // 1e50 the magnitude is 1 + 50 = 51, so it fails; for 1e-50 it is 1 - 50 = -49, so the result
    // is zero.
    if (r.ec == std::errc::result_out_of_range) {
        // Too large fails; too small is zero. The decimal exponent of the leading digit tells which.
        const int magnitude = (integerDigits > 0 ? integerDigits : -leadingFractionZeros) + exponent;
        if (magnitude > 0) return false;
        // An underflowing negative number keeps its sign as -0.0.
        out = ascii[0] == '-' ? -0.0f : 0.0f;
        return true;
    }
    if (r.ec != std::errc() || r.ptr != ascii.data() + ascii.size()) return false;
    out = value;
    return true;
}

std::string ShortDate(const DateTime& time, const Culture& culture) {
    // The pattern sets both the order of the fields and the marks between them, so these follow
    // the culture too.
    return FormatDate(time, culture.ShortDatePattern(), culture);
}

std::string ShortTime(const DateTime& time, const Culture& culture) {
    // The same culture supplies the AM and PM words if its pattern asks for them.
    return FormatDate(time, culture.ShortTimePattern(), culture);
}

}  // namespace eng::fmt
