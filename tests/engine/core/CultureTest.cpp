#include "engine/core/Culture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/TextFormat.h"

namespace {
using eng::Culture;
using eng::CultureId;

TEST(Culture, LocaleNamesPickTheLanguagesCulture) {
    struct Case {
        const char* locale;
        CultureId id;
    };
    const Case cases[] = {
        {"fr_FR.UTF-8", CultureId::French}, {"fr_CA", CultureId::French},
        {"de_DE@euro", CultureId::German},  {"EN_us", CultureId::English},
        {"en", CultureId::English},         {"es_ES.UTF-8", CultureId::Spanish},
        {"it_IT", CultureId::Italian},      {"nl_BE.UTF-8", CultureId::Dutch},
        {"sv-SE", CultureId::Swedish},      {"pt_BR.UTF-8", CultureId::Portuguese},
        {"pl_PL", CultureId::Polish},       {"C", CultureId::Invariant},
        {"C.UTF-8", CultureId::Invariant},  {"POSIX", CultureId::Invariant},
        {"", CultureId::Invariant},         {"ja_JP.UTF-8", CultureId::Invariant},
        {"eng", CultureId::Invariant},
    };
    for (const Case& c : cases) EXPECT_EQ(Culture::FromLocale(c.locale).Id(), c.id) << c.locale;
}

// Sets the locale variables for one test and puts the old values back.
class LocaleEnvironment : public ::testing::Test {
protected:
    static constexpr const char* cNames[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            const char* v = std::getenv(cNames[i]);
            mSaved[i] = v ? std::optional<std::string>(v) : std::nullopt;
        }
    }
    void TearDown() override {
        for (int i = 0; i < 3; ++i) {
            if (mSaved[i]) {
                setenv(cNames[i], mSaved[i]->c_str(), 1);
            } else {
                unsetenv(cNames[i]);
            }
        }
        Culture::ResetCurrent();
    }
    void Set(const char* all, const char* numeric, const char* lang) {
        const char* values[] = {all, numeric, lang};
        for (int i = 0; i < 3; ++i) {
            if (values[i]) {
                setenv(cNames[i], values[i], 1);
            } else {
                unsetenv(cNames[i]);
            }
        }
        Culture::ResetCurrent();
    }
    std::optional<std::string> mSaved[3];
};

TEST_F(LocaleEnvironment, CurrentCultureFollowsTheDeviceLocale) {
    Set(nullptr, nullptr, "fr_FR.UTF-8");
    EXPECT_EQ(Culture::Current().Id(), CultureId::French);
    Set(nullptr, "pl_PL.UTF-8", "fr_FR.UTF-8");  // the numeric locale wins over LANG
    EXPECT_EQ(Culture::Current().Id(), CultureId::Polish);
    Set("de_DE.UTF-8", "pl_PL.UTF-8", "fr_FR.UTF-8");  // LC_ALL wins over both
    EXPECT_EQ(Culture::Current().Id(), CultureId::German);
    Set("", "", "sv_SE");  // empty values count as unset
    EXPECT_EQ(Culture::Current().Id(), CultureId::Swedish);
    Set(nullptr, nullptr, nullptr);
    EXPECT_EQ(Culture::Current().Id(), CultureId::Invariant);
    EXPECT_EQ(Culture::DeviceLocale(), "");
}

TEST_F(LocaleEnvironment, TestsCanSetTheCurrentCultureAndNumbersFollowIt) {
    Set(nullptr, nullptr, "en_US.UTF-8");
    EXPECT_EQ(eng::fmt::Number(1.5, "F1"), "1.5");
    Culture::SetCurrent(Culture::Get(CultureId::German));
    EXPECT_EQ(eng::fmt::Number(1.5, "F1"), "1,5");
    EXPECT_EQ(eng::fmt::FloatToString(0.25f), "0,25");
    Culture::ResetCurrent();
    EXPECT_EQ(Culture::Current().Id(), CultureId::English);
}

TEST(Culture, SeparatorsAndShortDateAndTimePerCulture) {
    struct Case {
        CultureId id;
        const char* name;
        const char* grouped;    // 1234567 with "#,#"
        const char* fixed;      // 1234.5 with "F2"
        const char* date;       // 2024-03-07
        const char* afternoon;  // 15:05:09
        const char* morning;    // 09:05
    };
    const Case cases[] = {
        {CultureId::Invariant, "", "1,234,567", "1234.50", "03/07/2024", "15:05", "09:05"},
        {CultureId::English, "en-US", "1,234,567", "1234.50", "3/7/2024", "3:05 PM", "9:05 AM"},
        {CultureId::French, "fr-FR", "1\u00A0234\u00A0567", "1234,50", "07/03/2024", "15:05", "09:05"},
        {CultureId::Spanish, "es-ES", "1.234.567", "1234,50", "07/03/2024", "15:05", "9:05"},
        {CultureId::Italian, "it-IT", "1.234.567", "1234,50", "07/03/2024", "15:05", "09:05"},
        {CultureId::German, "de-DE", "1.234.567", "1234,50", "07.03.2024", "15:05", "09:05"},
        {CultureId::Dutch, "nl-NL", "1.234.567", "1234,50", "7-3-2024", "15:05", "09:05"},
        {CultureId::Swedish, "sv-SE", "1\u00A0234\u00A0567", "1234,50", "2024-03-07", "15:05", "09:05"},
        {CultureId::Portuguese, "pt-BR", "1.234.567", "1234,50", "07/03/2024", "15:05", "09:05"},
        {CultureId::Polish, "pl-PL", "1\u00A0234\u00A0567", "1234,50", "07.03.2024", "15:05", "09:05"},
    };
    const eng::DateTime afternoon(2024, 3, 7, 15, 5, 9);
    const eng::DateTime morning(2024, 3, 7, 9, 5, 0);
    for (const Case& c : cases) {
        const Culture& culture = Culture::Get(c.id);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(culture.Name(), c.name);
        EXPECT_EQ(eng::fmt::Number(1234567, "#,#", culture), c.grouped);
        EXPECT_EQ(eng::fmt::Number(1234.5, "F2", culture), c.fixed);
        EXPECT_EQ(eng::fmt::ShortDate(afternoon, culture), c.date);
        EXPECT_EQ(eng::fmt::ShortTime(afternoon, culture), c.afternoon);
        EXPECT_EQ(eng::fmt::ShortTime(morning, culture), c.morning);
    }
}

TEST(Culture, TwelveHourClockAroundMidnightAndNoon) {
    const Culture& en = Culture::Get(CultureId::English);
    EXPECT_EQ(eng::fmt::ShortTime(eng::DateTime(2024, 1, 1, 0, 7, 0), en), "12:07 AM");
    EXPECT_EQ(eng::fmt::ShortTime(eng::DateTime(2024, 1, 1, 12, 0, 0), en), "12:00 PM");
    EXPECT_EQ(eng::fmt::ShortDate(eng::DateTime(2024, 12, 25), en), "12/25/2024");
}

}  // namespace
