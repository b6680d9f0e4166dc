/*
 * Checks the language table behind eng::Localization: which languages it lists and enables, how a
 * key becomes text, and what is answered when text or the table itself is missing. The table and
 * the current language are shared by the whole process, so the fixture resets them around each
 * test and points Resources at its own content. Most tests never load anything themselves: their
 * first query reads the fixture table. The last two pass in JSON text to reach the failure paths.
 * Many checks count log lines, so a LogCapture has to exist before the call that logs.
 */
#include "engine/loc/Localization.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {

using Names = std::vector<std::string>;

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // KS_SOURCE_DIR must be a string literal defined by the build, as it is joined to the path
        // at compile time.
        eng::Resources::SetContentRoot(KS_SOURCE_DIR "/tests/engine/loc/fixtures");
        eng::Localization::Reset();
    }
    void TearDown() override {
        // Restores the content root and drops the fixture table, so that later tests in the same
        // process do not see either.
        eng::Resources::SetContentRoot("");
        eng::Localization::Reset();
    }
};

TEST_F(LocalizationTest, LoadsOnFirstUseWithEnabledFlags) {
    eng::LogCapture log;
    // This first query triggers the load, which is why the capture above comes before it.
    EXPECT_EQ(eng::Localization::Languages(), (Names{"English", "French", "Portuguese", "German"}));
    EXPECT_EQ(log.Count("Localisation text in an unknown language - Klingon"), 1);
    const struct {
        const char* name;
        bool enabled;
    } cases[] = {{"English", true},
                 {"French", true},
                 {"Portuguese", false},
                 {"German", false /* no flag */},
                 {"Dutch", false /* not in the table */},
                 {"english", false}};
    // Names match exactly, case included. A language without a flag counts as disabled, just like
    // one that is not listed.
    for (const auto& c : cases) EXPECT_EQ(eng::Localization::IsLanguageEnabled(c.name), c.enabled) << c.name;
    // Being listed and being enabled are separate: German has no flag but is still in the table.
    EXPECT_TRUE(eng::Localization::HasLanguage("German"));
    EXPECT_FALSE(eng::Localization::HasLanguage("Dutch"));
}

TEST_F(LocalizationTest, TranslatesInTheCurrentLanguage) {
    // Nothing has been chosen since the reset, so this is the starting language.
    EXPECT_EQ(eng::Localization::CurrentLanguage(), "English");
    EXPECT_EQ(eng::Localization::Translate("Conditions/Speed16"), "16 knots");
    EXPECT_TRUE(eng::Localization::SetCurrentLanguage("French"));
    EXPECT_EQ(eng::Localization::Translate("Conditions/Speed16"), "16 nœuds");
    EXPECT_EQ(eng::Localization::Translate("LangEnglish"), "Anglais");
    // A disabled language can still be chosen; whether to is the caller's rule.
    EXPECT_TRUE(eng::Localization::SetCurrentLanguage("Portuguese"));
    EXPECT_EQ(eng::Localization::Translate("Conditions/Speed16"), "16 nós");

    eng::LogCapture log;
    // A refused choice returns false and leaves the previous language in place.
    EXPECT_FALSE(eng::Localization::SetCurrentLanguage("Dutch"));
    EXPECT_EQ(eng::Localization::CurrentLanguage(), "Portuguese");
    EXPECT_TRUE(log.Contains("Localisation language unknown - Dutch", eng::LogLevel::Error));
}

// A gap shows the key on screen and is logged once per key and language.
TEST_F(LocalizationTest, MissingTermShowsItsKeyAndLogsOnce) {
    eng::LogCapture log;
    EXPECT_EQ(eng::Localization::Translate("XP/Unknown"), "XP/Unknown");
    EXPECT_EQ(eng::Localization::Translate("XP/Unknown"), "XP/Unknown");
    EXPECT_EQ(log.Count("Localisation term missing - XP/Unknown"), 1);

    eng::Localization::SetCurrentLanguage("French");
    EXPECT_EQ(eng::Localization::Translate("Stats/Jumps"), "Stats/Jumps");  // empty text = no text
    EXPECT_EQ(eng::Localization::Translate("XP/Unknown"), "XP/Unknown");
    EXPECT_EQ(log.Count("Localisation term missing - Stats/Jumps"), 1);
    // The capture spans both languages: one line from English and one from French, however often
    // the key was asked for.
    EXPECT_EQ(log.Count("Localisation term missing - XP/Unknown"), 2);
    // HasTerm asks whether the key is in the table, not whether the current language has text for
    // it.
    EXPECT_TRUE(eng::Localization::HasTerm("Stats/Jumps"));
    EXPECT_FALSE(eng::Localization::HasTerm("XP/Unknown"));
}

TEST_F(LocalizationTest, MissingTermsPerLanguage) {
    // The language is passed in, so the current one plays no part.
    EXPECT_EQ(eng::Localization::MissingTerms("English"), Names{});
    EXPECT_EQ(eng::Localization::MissingTerms("German"), Names{});
    EXPECT_EQ(eng::Localization::MissingTerms("French"), Names{"Stats/Jumps"});
    EXPECT_EQ(eng::Localization::MissingTerms("Portuguese"), (Names{"LangEnglish", "Stats/Jumps"}));
    // A language the table does not list gets the keys back as missing rather than an empty list.
    EXPECT_EQ(eng::Localization::MissingTerms("Klingon"),
              (Names{"Conditions/Speed16", "LangEnglish", "Stats/Jumps"}));
}

TEST_F(LocalizationTest, BadTablesLeaveAnEmptyTableThatStillAnswers) {
    // Three stages of failure: text that does not parse, valid JSON that is not an object, and an
    // object without terms.
    const struct {
        const char* json;
        const char* logged;
    } cases[] = {
        {R"({"languages": [{"name": "English", "enabled": true}], "terms": )", "JSON text is malformed"},
        {R"([1, 2])", "Localisation table is missing or malformed"},
        {R"({"languages": [{"name": "English", "enabled": true}]})", "Localisation table has no terms"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        eng::LogCapture log;
        EXPECT_FALSE(eng::Localization::LoadFromText(c.json));
        EXPECT_TRUE(log.Contains(c.logged, eng::LogLevel::Error));
        // The fixture table has text for this key, so getting the key back shows that a failed
        // load neither keeps old text nor falls back to loading the fixture.
        EXPECT_EQ(eng::Localization::Translate("Conditions/Speed16"), "Conditions/Speed16");
    }
    eng::LogCapture log;
    EXPECT_FALSE(eng::Localization::Load("Localization/Absent"));
    EXPECT_TRUE(log.Contains("JSON resource not found - Localization/Absent"));
    // The last bad table did list English as enabled; nothing of it may remain here.
    EXPECT_TRUE(eng::Localization::Languages().empty());
    EXPECT_FALSE(eng::Localization::IsLanguageEnabled("English"));
}

TEST_F(LocalizationTest, LanguagesWithoutANameOrListedTwiceAreDropped) {
    eng::LogCapture log;
    // Bad entries are dropped one by one and the load still succeeds: B is skipped while A keeps
    // its text.
    EXPECT_TRUE(eng::Localization::LoadFromText(
        R"({"languages": [{"name": "English", "enabled": true}, {"enabled": true}, {"name": "English"}],
            "terms": {"A": {"English": "a"}, "B": "not a record"}})"));
    EXPECT_EQ(eng::Localization::Languages(), Names{"English"});
    EXPECT_TRUE(eng::Localization::IsLanguageEnabled("English"));  // the first entry counts
    // One for the entry without a name and one for the second English.
    EXPECT_EQ(log.Count("Localisation language without a name or listed twice"), 2);
    EXPECT_EQ(log.Count("Localisation term is not a record - B"), 1);
    EXPECT_EQ(eng::Localization::Translate("A"), "a");
}

}  // namespace
