/*
 * Checks how the game's language is chosen, applied, stored and listed. Each test loads a small
 * text table through LoadTable, then drives the static LanguageManager and compares three things:
 * its answer, the language active in eng::Localization and the number under "CurrentLanguage" in
 * the preferences. A stored number takes precedence over the device's language, and a choice that
 * cannot be used ends in English. Because the manager's state is static, the order of calls
 * matters: the list of available languages has to be reset whenever a new table should count.
 */
#include "game/Shared/LanguageManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loc/Localization.h"
#include "engine/prefs/Prefs.h"
#include "game/Core/CoreTestSupport.h"

namespace {

using coretest::EchoTable;

// The two lists run in parallel, and entry i belongs to the enum value i + 1: English is 1, Dutch
// 6 and Polish 9. The order must therefore follow VzLLanguage.
const std::vector<std::string> cAllLanguages = {"English", "French",  "Spanish",    "Italian", "German",
                                                "Dutch",   "Swedish", "Portuguese", "Polish"};
// These are lookup keys and must match the terms the manager asks for letter by letter,
// "LangPortguguese" included.
const std::vector<std::string> cLanguageTerms = {"LangEnglish", "LangFrench",      "LangSpanish",
                                                 "LangItalian", "LangGerman",      "LangDutch",
                                                 "LangSwedish", "LangPortguguese", "LangPolish"};

class LanguageManagerTest : public coretest::CoreFixture {
protected:
    // A table with Portuguese and Dutch present but disabled.
    void LoadTable(const std::vector<std::string>& disabled = {"Portuguese", "Dutch"}) {
        eng::Localization::LoadFromText(EchoTable(cAllLanguages, cLanguageTerms, disabled));
        // The available languages are built once and then kept, so without this reset a list from
        // an earlier table would survive the load.
        LanguageManager::ResetAvailableLanguages();
    }
    static void Device(const std::string& language) {
        // The query is called later, after this function has returned, so it captures its own copy
        // of the string.
        LanguageManager::SetDeviceLanguageQuery([language] { return language; });
    }
};

TEST_F(LanguageManagerTest, ChoosesStoredOrDeviceLanguage) {
    LoadTable();
    // A stored value of 0 stands for no key at all. The last four cases give the device a usable
    // language other than the expected one, which shows that a stored number shuts the device out
    // even when it is no use: 6 (Dutch, disabled) and 57 (outside 1..9) both end in English, not
    // in German or French.
    const struct {
        const char* name;
        int stored;
        const char* device;
        VzLLanguage expected;
        const char* applied;
    } cases[] = {
        {"nothing stored: the device's", 0, "German", VzLLanguage::German, "German"},
        {"device language without texts", 0, "Japanese", VzLLanguage::English, "English"},
        {"unknown device language", 0, "", VzLLanguage::English, "English"},
        {"device language disabled", 0, "Portuguese", VzLLanguage::English, "English"},
        {"stored beats device", 9, "German", VzLLanguage::Polish, "Polish"},
        {"stored language since disabled", 6, "German", VzLLanguage::English, "English"},
        {"stored English", 1, "French", VzLLanguage::English, "English"},
        {"stored garbage", 57, "French", VzLLanguage::English, "English"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Prefs::DeleteAll();
        if (c.stored != 0) eng::Prefs::SetInt("CurrentLanguage", c.stored);
        Device(c.device);
        // This read does the work: it resolves the choice, applies it and writes it back. The
        // checks on the localization and the store depend on it having run first.
        EXPECT_EQ(LanguageManager::CurrentLanguage(), c.expected);
        EXPECT_EQ(eng::Localization::CurrentLanguage(), c.applied);
        // The applied language is written back (plain).
        EXPECT_EQ(eng::Prefs::GetInt("CurrentLanguage"), static_cast<int>(c.expected));
        EXPECT_EQ(eng::Prefs::Signature("CurrentLanguage"), "");
    }
}

TEST_F(LanguageManagerTest, WritingAppliesAndStoresWhatWasApplied) {
    LoadTable();
    LanguageManager::SetCurrentLanguage(VzLLanguage::Swedish);
    EXPECT_EQ(eng::Localization::CurrentLanguage(), "Swedish");
    EXPECT_EQ(eng::Prefs::GetInt("CurrentLanguage"), static_cast<int>(VzLLanguage::Swedish));

    // What gets stored is the fallback and not the request: asking for Dutch (6) leaves 1 in the
    // preferences.
    LanguageManager::SetCurrentLanguage(VzLLanguage::Dutch);  // disabled
    EXPECT_EQ(eng::Localization::CurrentLanguage(), "English");
    EXPECT_EQ(eng::Prefs::GetInt("CurrentLanguage"), static_cast<int>(VzLLanguage::English));

    // None, Last and a negative number name no language. Each logs an error and leaves English
    // both applied and stored.
    for (VzLLanguage bad : {VzLLanguage::None, VzLLanguage::Last, static_cast<VzLLanguage>(-4)}) {
        eng::LogCapture log;
        LanguageManager::SetCurrentLanguage(bad);
        EXPECT_TRUE(log.Contains("Language doesn't have an associated language!", eng::LogLevel::Error));
        EXPECT_EQ(eng::Prefs::GetInt("CurrentLanguage"), static_cast<int>(VzLLanguage::English));
    }
}

// The change is told only when the applied language moves: a choice that falls back to the language
// already on show refreshes nothing.
TEST_F(LanguageManagerTest, ChangeIsRaisedOnlyWhenTheAppliedLanguageMoves) {
    LoadTable();
    int heard = 0;
    // The address of the counter serves as the listener's key for Remove below. The lambda refers
    // to a local, so it must be gone before the test ends.
    LanguageManager::LanguageChanged.Add(&heard, [&heard] { ++heard; });
    // The steps build on each other and cannot be reordered. Dutch raises the event because Polish
    // was showing and English replaces it; Portuguese falls back to English too, but by then
    // English is already showing.
    const struct {
        VzLLanguage choice;
        int raised;
    } steps[] = {
        {VzLLanguage::English, 0},  // already applied
        {VzLLanguage::German, 1},     {VzLLanguage::German, 0},
        {VzLLanguage::Polish, 1},     {VzLLanguage::Dutch, 1},  // disabled: English again
        {VzLLanguage::Portuguese, 0},                           // disabled, English already
        {VzLLanguage::None, 0},                                 // logged, English already
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(static_cast<int>(s.choice));
        eng::LogCapture log;
        // Cleared for each step, so that the count belongs to that one choice.
        heard = 0;
        LanguageManager::SetCurrentLanguage(s.choice);
        EXPECT_EQ(heard, s.raised);
    }
    LanguageManager::LanguageChanged.Remove(&heard);
}

TEST_F(LanguageManagerTest, AvailableLanguagesAreEnglishThenEnabledInOrder) {
    LoadTable();
    // Dutch and Portuguese are in the table but disabled, so they drop out while the others keep
    // their order.
    const std::vector<VzLLanguage> expected = {
        VzLLanguage::English, VzLLanguage::French,  VzLLanguage::Spanish, VzLLanguage::Italian,
        VzLLanguage::German,  VzLLanguage::Swedish, VzLLanguage::Polish};
    EXPECT_EQ(LanguageManager::AvailableLanguages(), expected);
    // Built once: a later change to the table does not alter the list of this run.
    eng::Localization::LoadFromText(EchoTable({"French"}, {"LangFrench"}));
    EXPECT_EQ(LanguageManager::AvailableLanguages(), expected);

    // English leads even in a table that lacks it.
    LanguageManager::ResetAvailableLanguages();
    // The new table only takes effect after the reset. It holds French alone, yet English is still
    // put in front.
    EXPECT_EQ(LanguageManager::AvailableLanguages(),
              (std::vector<VzLLanguage>{VzLLanguage::English, VzLLanguage::French}));
}

TEST_F(LanguageManagerTest, LanguageNamesInTheCurrentLanguage) {
    LoadTable();
    LanguageManager::SetCurrentLanguage(VzLLanguage::Italian);
    // The echo table's texts have the form "language:term", so value 8 must give
    // "Italian:LangPortguguese". Being disabled does not take a language's name away.
    for (int v = 1; v <= 9; ++v) {
        EXPECT_EQ(LanguageManager::StringForLanguage(static_cast<VzLLanguage>(v)),
                  "Italian:" + cLanguageTerms[static_cast<std::size_t>(v - 1)]);
    }
    eng::LogCapture log;
    EXPECT_EQ(LanguageManager::StringForLanguage(VzLLanguage::None), "Unknown");
    EXPECT_EQ(LanguageManager::StringForLanguage(VzLLanguage::Last), "Unknown");
    EXPECT_EQ(log.Count("Language doesn't have an integrated string"), 2);
}

TEST_F(LanguageManagerTest, InitialiseAppliesTheStoredLanguage) {
    LoadTable();
    eng::Prefs::SetInt("CurrentLanguage", static_cast<int>(VzLLanguage::Spanish));
    // The stored 3 has no effect on the localization until this call, which has to come after the
    // table is loaded.
    LanguageManager::Initialise();
    EXPECT_EQ(eng::Localization::CurrentLanguage(), "Spanish");
}

}  // namespace
