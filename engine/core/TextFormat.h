#pragma once
// Text of numbers and dates in the .NET forms the game's texts use.
//
// Number formats (the letter may be lower case):
//   "F<n>"  fixed point with n decimals (2 when n is left out)
//   "D<n>"  a whole number with at least n digits, zero padded (whole numbers only)
//   "G<n>"  general: n significant digits (a float's default 7, a double's 15), fixed
//           notation unless the decimal exponent is below -4 or at least n: 0.0001, 1E-05, 1.234568E+07
//   "#,#"   a whole number in groups of three; zero gives an empty text
//   ""      the general form
// Rounding: a float is first rounded to 7 significant digits and a double to 15 (their
// .NET precision), then to the digits of the format; every rounding goes half away from
// zero and starts from the exact binary value, so 2.5 F0 is "3", 0.125 F2 is "0.13" and
// 0.15 F1 is "0.2". A result that rounds to zero has no minus sign. NaN and the infinities
// are "NaN", "Infinity" and "-Infinity" in every culture. An unsupported format logs an
// error and gives the general form.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Clock.h"
#include "engine/core/Culture.h"

namespace eng::fmt {

namespace detail {
std::string FormatInteger(bool negative, uint64_t magnitude, std::string_view format, const Culture& culture);
std::string FormatFloat(float value, std::string_view format, const Culture& culture);
std::string FormatDouble(double value, std::string_view format, const Culture& culture);

template <class T>
constexpr bool IsNegative(T value) {
    if constexpr (std::is_signed_v<T>) {
        return value < 0;
    } else {
        return false;
    }
}
template <class T>
constexpr uint64_t Magnitude(T value) {
    if constexpr (std::is_signed_v<T>) {
        return value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    } else {
        return static_cast<uint64_t>(value);
    }
}
}  // namespace detail

// `value` in `format` ("F1", "D2", "#,#", "G15"...). float and double keep their own
// precision (7 and 15 digits); integers are exact.
template <class T>
requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) std::string
    Number(T value, std::string_view format, const Culture& culture = Culture::Current()) {
    if constexpr (std::is_same_v<T, float>) {
        return detail::FormatFloat(value, format, culture);
    } else if constexpr (std::is_floating_point_v<T>) {
        return detail::FormatDouble(static_cast<double>(value), format, culture);
    } else {
        return detail::FormatInteger(detail::IsNegative(value), detail::Magnitude(value), format, culture);
    }
}

// One argument of a composite format. It holds text by view: build it inside the call.
class Arg {
public:
    enum class Type : unsigned char { Integer, Float, Double, Bool, Text };

    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) Arg(T value)
        : mType(Type::Integer), mNegative(detail::IsNegative(value)), mMagnitude(detail::Magnitude(value)) {}
    Arg(float value) : mType(Type::Float), mFloat(value) {}
    Arg(double value) : mType(Type::Double), mDouble(value) {}
    Arg(bool value) : mType(Type::Bool), mBool(value) {}
    Arg(std::string_view text) : mType(Type::Text), mText(text) {}
    Arg(const char* text) : mType(Type::Text), mText(text) {}
    Arg(const std::string& text) : mType(Type::Text), mText(text) {}

    // The argument's text for the item's format ("" for its default form). Text and
    // booleans ("True", "False") ignore the format.
    std::string ToText(std::string_view format, const Culture& culture) const;

private:
    Type mType;
    bool mNegative = false;  // integers: the sign, kept beside the magnitude
    bool mBool = false;
    uint64_t mMagnitude = 0;
    float mFloat = 0.0f;
    double mDouble = 0.0;
    std::string_view mText;
};

// .NET composite formatting: "{index}", "{index:format}" and "{index,width}" (right
// aligned, or left aligned when negative, padded with blanks); "{{" and "}}" are braces.
// A bad pattern or an index without an argument logs an error and gives the pattern unchanged.
std::string CompositeArgs(const Culture& culture, std::string_view pattern, std::initializer_list<Arg> args);

template <class... A>
std::string Composite(std::string_view pattern, const A&... args) {
    return CompositeArgs(Culture::Current(), pattern, {Arg(args)...});
}
template <class... A>
std::string Composite(const Culture& culture, std::string_view pattern, const A&... args) {
    return CompositeArgs(culture, pattern, {Arg(args)...});
}

// A float's default text: the general form with 7 significant digits.
std::string FloatToString(float value, const Culture& culture = Culture::Current());
// A double in the general form with 15 significant digits.
std::string DoubleG15(double value, const Culture& culture = Culture::Current());

// Reads a float as .NET's float parse does: blanks around it, a leading sign, digits with
// the culture's group separators before its decimal separator, an exponent, or "NaN",
// "Infinity", "-Infinity". A value too large for a float, or any other text, returns false
// and leaves `out` alone; one too small gives zero. Pass Culture::Invariant() for
// culture-free text.
bool TryParseFloat(std::string_view text, float& out, const Culture& culture = Culture::Current());

// The culture's short date ("3/7/2024", "07/03/2024", "07.03.2024") and short time
// ("3:05 PM", "15:05") of a wall time.
std::string ShortDate(const DateTime& time, const Culture& culture = Culture::Current());
std::string ShortTime(const DateTime& time, const Culture& culture = Culture::Current());

}  // namespace eng::fmt
