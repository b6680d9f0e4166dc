/*
 * Checks the text returned for enum values and numbers, part of it looked up in a localisation
 * table and part of it fixed English. The fixture loads a table whose entries read back as the
 * language and the key, so an expected value such as "German:ChallengeMode/OnDemandTitle" shows
 * which language and which key were used. Several tests walk an enum by its number and go past the
 * named values to pin the fallback text. The table and the number culture are static state shared
 * between tests, so both are reset after each one.
 */
#include "game/Shared/CommonStrings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Culture.h"
#include "engine/loc/Localization.h"
#include "game/Core/CoreTestSupport.h"

namespace {

using coretest::EchoTable;

// Every test here starts with German selected, so an English result means a fixed string that does
// not go through the table.
class CommonStringsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A key must be listed here before a test can expect its text, so a string that becomes
        // localised needs its key added as well as its expected value changed.
        eng::Localization::LoadFromText(
            EchoTable({"English", "German"},
                      {"ChallengeMode/DownwindBlitzTitle",   "ChallengeMode/DownwindBlitzRules",
                       "ChallengeMode/CompetitionZoneTitle", "ChallengeMode/CompZoneRules",
                       "ChallengeMode/TimeTrialTitle",       "ChallengeMode/TimeTrialRules",
                       "ChallengeMode/OnDemandTitle",        "ChallengeMode/OnDemandRules",
                       "ChallengeMode/OnDemandJumpStraight", "ChallengeMode/OnDemandJumpBack180",
                       "ChallengeMode/OnDemandJumpBack360",  "ChallengeMode/OnDemandJumpBack540",
                       "ChallengeMode/OnDemandJumpFront360", "ChallengeMode/OnDemandJumpFront540",
                       "ChallengeMode/OnDemandJumpRaley",    "ChallengeMode/OnDemandGrabTail",
                       "ChallengeMode/OnDemandGrabIndy",     "ChallengeMode/OnDemandGrabCrail",
                       "ChallengeMode/OnDemandGrabNuclear",  "ChallengeMode/OnDemandGrabSeatbelt",
                       "ChallengeMode/OnDemandGrabMute",     "ChallengeMode/OnDemandGrabNose",
                       "ChallengeMode/OnDemandGrabLien"}));
        // German is the second language of the table, so a lookup that ignored the selection and
        // took the first would give "English:" and fail.
        eng::Localization::SetCurrentLanguage("German");
    }
    // The culture is changed only by the last test, but resetting it here works even if that test
    // ends early.
    void TearDown() override {
        eng::Localization::Reset();
        eng::Culture::ResetCurrent();
    }
};

TEST_F(CommonStringsTest, ChallengeKinds) {
    // The keys do not follow one pattern: CompZone takes its title from CompetitionZoneTitle but
    // its rules from CompZoneRules. Three kinds have a fixed title and share one fixed rules text,
    // and None and the unnamed value 99 get the same unknown text for both.
    const struct {
        ChallengeType kind;
        const char* title;
        const char* rules;
    } cases[] = {
        {ChallengeType::DownwindBlitz, "German:ChallengeMode/DownwindBlitzTitle",
         "German:ChallengeMode/DownwindBlitzRules"},
        {ChallengeType::CompZone, "German:ChallengeMode/CompetitionZoneTitle",
         "German:ChallengeMode/CompZoneRules"},
        {ChallengeType::TimeTrial, "German:ChallengeMode/TimeTrialTitle",
         "German:ChallengeMode/TimeTrialRules"},
        {ChallengeType::TokenCollector, "TOKEN COLLECTOR", "Rules is rules"},
        {ChallengeType::PhotoShoot, "PHOTO SHOOT", "Rules is rules"},
        {ChallengeType::PerfectRun, "PERFECT RUN", "Rules is rules"},
        {ChallengeType::OnDemand, "German:ChallengeMode/OnDemandTitle", "German:ChallengeMode/OnDemandRules"},
        {ChallengeType::None, "CHALLENGE UNKNOWN", "CHALLENGE UNKNOWN"},
        {static_cast<ChallengeType>(99), "CHALLENGE UNKNOWN", "CHALLENGE UNKNOWN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommonStrings::StringForChallengeType(c.kind), c.title);
        EXPECT_EQ(CommonStrings::StringForChallengeRules(c.kind), c.rules);
    }
    EXPECT_EQ(CommonStrings::StringForFreeride(), "FREERIDE");
}

TEST_F(CommonStringsTest, LessonNames) {
    // The index is the numeric value of TutorialType, so the order here must follow the enum.
    // Lessons are 1 to 11; 0 and 12 are the unknown values on either side. All the names stay
    // English with German selected.
    const char* expected[] = {"TUTORIAL UNKNOWN", "KITE CONTROL",       "BODY DRAGGING", "BOARD STARTS",
                              "BOARD CONTROL",    "CHANGING DIRECTION", "CARVING TURNS", "FIRST JUMPS",
                              "ADVANCED JUMPING", "BOARD GRABS",        "BOARD OFFS",    "RIDING UNHOOKED",
                              "TUTORIAL UNKNOWN"};
    for (int t = 0; t <= 12; ++t) {
        EXPECT_EQ(CommonStrings::StringForTutorialType(static_cast<TutorialType>(t)), expected[t]) << t;
    }
}

TEST_F(CommonStringsTest, TrickAndGrabNames) {
    // Indexed by the value of AirTrickType. FRONT 180, at 4, is the one jump with a fixed name;
    // ALL, NONE and the value after them have no name and give "Unknown".
    const char* jumps[] = {"German:ChallengeMode/OnDemandJumpStraight",
                           "German:ChallengeMode/OnDemandJumpBack180",
                           "German:ChallengeMode/OnDemandJumpBack360",
                           "German:ChallengeMode/OnDemandJumpBack540",
                           "FRONT 180",
                           "German:ChallengeMode/OnDemandJumpFront360",
                           "German:ChallengeMode/OnDemandJumpFront540",
                           "German:ChallengeMode/OnDemandJumpRaley",
                           "Unknown" /* ALL */,
                           "Unknown" /* NONE */,
                           "Unknown"};
    for (int j = 0; j <= 10; ++j) {
        EXPECT_EQ(CommonStrings::StringForAirTrickType(static_cast<AirTrickType>(j)), jumps[j]) << j;
    }
    // In BoardGrabType NONE comes first, at 0, and ALL is at 12, unlike the jumps, where both
    // follow the tricks. Stallfish, slob and melon have fixed names.
    const char* grabs[] = {"Unknown" /* NONE */,
                           "German:ChallengeMode/OnDemandGrabTail",
                           "German:ChallengeMode/OnDemandGrabIndy",
                           "German:ChallengeMode/OnDemandGrabCrail",
                           "German:ChallengeMode/OnDemandGrabNuclear",
                           "STALLFISH GRAB",
                           "German:ChallengeMode/OnDemandGrabSeatbelt",
                           "German:ChallengeMode/OnDemandGrabMute",
                           "SLOB GRAB",
                           "German:ChallengeMode/OnDemandGrabNose",
                           "German:ChallengeMode/OnDemandGrabLien",
                           "MELON GRAB",
                           "Unknown" /* ALL */,
                           "Unknown"};
    for (int g = 0; g <= 13; ++g) {
        EXPECT_EQ(CommonStrings::StringForGrabType(static_cast<BoardGrabType>(g)), grabs[g]) << g;
    }
}

TEST_F(CommonStringsTest, NumbersAndSuffixes) {
    EXPECT_EQ(CommonStrings::KiteSizeForWindString(WindSpeed::kt32), "_7");
    EXPECT_EQ(CommonStrings::KiteSizeForWindString(WindSpeed::kt24), "_9");
    EXPECT_EQ(CommonStrings::KiteSizeForWindString(WindSpeed::kt16), "_12");
    // Last is not a wind speed with a kite of its own and gets the same suffix as kt16.
    EXPECT_EQ(CommonStrings::KiteSizeForWindString(WindSpeed::Last), "_12");

    // Fixes the decimal point to a dot, whatever culture the machine runs under.
    eng::Culture::SetCurrent(eng::Culture::Invariant());
    // Tenths are cut toward zero, not rounded: 2.99 is 29.9 tenths, cut to 29, so "2.9", and -1.25
    // gives "-1.2". -0.05 is cut to nothing and must lose its minus sign too.
    const struct {
        float value;
        const char* text;
    } tenths[] = {{2.99f, "2.9"},  {0.05f, "0.0"}, {-1.25f, "-1.2"},
                  {-0.05f, "0.0"}, {1.0f, "1.0"},  {123.456f, "123.4"}};
    for (const auto& c : tenths) EXPECT_EQ(CommonStrings::ToStringF1(c.value), c.text) << c.value;
    // The separator follows the culture and not the language: German was already the selected
    // language when the values above came out with a dot.
    eng::Culture::SetCurrent(eng::Culture::Get(eng::CultureId::German));
    EXPECT_EQ(CommonStrings::ToStringF1(2.99f), "2,9");  // the current culture's decimal separator

    for (int d = 1; d <= 9; ++d) EXPECT_EQ(CommonStrings::StringFor0to9(d), std::to_string(d));
    // Zero shares its text with everything outside 1 to 9, so a result of "0" does not prove that
    // the input was 0.
    for (int other : {0, 10, -3}) EXPECT_EQ(CommonStrings::StringFor0to9(other), "0") << other;
}

}  // namespace
