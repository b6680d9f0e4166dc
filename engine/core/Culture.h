#pragma once
// Number and date conventions of the languages the game ships in, as the
// platform's culture data gives them. The current culture follows the device's
// locale (not the language chosen in the game); tests may set it.
#include <string>
#include <string_view>

namespace eng {

enum class CultureId {
    Invariant,
    English,
    French,
    Spanish,
    Italian,
    German,
    Dutch,
    Swedish,
    Portuguese,
    Polish
};

class Culture {
public:
    constexpr Culture(CultureId id, std::string_view name, std::string_view decimalSeparator,
                      std::string_view groupSeparator, std::string_view shortDatePattern,
                      std::string_view shortTimePattern, std::string_view amDesignator,
                      std::string_view pmDesignator)
        : mId(id),
          mName(name),
          mDecimalSeparator(decimalSeparator),
          mGroupSeparator(groupSeparator),
          mShortDatePattern(shortDatePattern),
          mShortTimePattern(shortTimePattern),
          mAmDesignator(amDesignator),
          mPmDesignator(pmDesignator) {}

    constexpr CultureId Id() const { return mId; }
    constexpr std::string_view Name() const { return mName; }  // "en-US"; "" for the invariant culture
    constexpr std::string_view DecimalSeparator() const { return mDecimalSeparator; }
    constexpr std::string_view GroupSeparator() const {
        return mGroupSeparator;
    }  // between groups of three digits
    // Date patterns in .NET's custom syntax (d, dd, M, MM, yy, yyyy, h, hh, H, HH, m, mm, s, ss, tt);
    // '/' and ':' stand for themselves.
    constexpr std::string_view ShortDatePattern() const { return mShortDatePattern; }
    constexpr std::string_view ShortTimePattern() const { return mShortTimePattern; }
    constexpr std::string_view AmDesignator() const { return mAmDesignator; }
    constexpr std::string_view PmDesignator() const { return mPmDesignator; }

    static const Culture& Invariant();
    // An unknown id logs an error and gives the invariant culture.
    static const Culture& Get(CultureId id);
    // A POSIX locale name ("fr_FR.UTF-8", "de", "pt-BR"): its language picks the culture
    // (the region is not looked at); an unknown, "C" or empty locale gives the invariant culture.
    static const Culture& FromLocale(std::string_view locale);
    // The device's locale for numbers: LC_ALL, else LC_NUMERIC, else LANG; "" when none is set.
    static std::string DeviceLocale();

    // The device's culture unless a test has set another.
    static const Culture& Current();
    // Keeps a copy; its texts must stay alive (those of the Get() cultures always do).
    static void SetCurrent(const Culture& culture);
    // Back to the device's culture (the locale is read again).
    static void ResetCurrent();

private:
    CultureId mId;
    std::string_view mName;
    std::string_view mDecimalSeparator;
    std::string_view mGroupSeparator;
    std::string_view mShortDatePattern;
    std::string_view mShortTimePattern;
    std::string_view mAmDesignator;
    std::string_view mPmDesignator;
};

}  // namespace eng
