// The language chosen by the settings page's arrows reaches every text on screen: each page of the
// menus, the rank bar's popup, the loading screen, a free ride's pause pages and a lesson's first
// panel are walked label by label, and a label still showing a term's English text where the
// chosen language has its own is a fault.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/loc/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "support/KiteSchoolRoadFixture.h"
#include "support/TempTree.h"

namespace {

using flowtest::KiteSchoolRoadFixture;

class LanguageFollow : public KiteSchoolRoadFixture {
protected:
    void SetUp() override {
        KiteSchoolRoadFixture::SetUp();
        const std::string path = std::string(KS_SOURCE_DIR) + "/content/Localization/Terms.json";
        terms = nlohmann::json::parse(test::TempTree::Read(path))["terms"];
        ASSERT_FALSE(terms.empty());
        for (const auto& [key, texts] : terms.items()) english.insert(texts.value("English", ""));
    }

    void BootToHome() {
        Boot();
        ToMenus();
        harness->StepSeconds(0.6f);  // the loading screen's halves slide away
    }

    // Rich-text tags and surrounding blanks are the template's, not the term's.
    static std::string Plain(const std::string& text) {
        std::string out;
        bool inTag = false;
        for (char c : text) {
            if (c == '<') inTag = true;
            if (!inTag) out += c;
            if (c == '>') inTag = false;
        }
        const size_t first = out.find_first_not_of(" \n");
        if (first == std::string::npos) return "";
        return out.substr(first, out.find_last_not_of(" \n") - first + 1);
    }

    // Every label on show whose text is a term's English and no term's text in the language.
    void Walk(const std::string& where) {
        const std::string language = eng::Localization::CurrentLanguage();
        std::set<std::string> spoken;
        for (const auto& [key, texts] : terms.items()) spoken.insert(texts.value(language, ""));
        for (const eng::Label* label : harness->FindObjectsOfType<eng::Label>()) {
            const std::string text = Plain(label->Text());
            if (english.count(text) && !spoken.count(text))
                faults.insert(language + " " + where + ": " + label->GetGameObject().Name() + " \"" + text +
                              "\"");
        }
    }

    // On the settings page's arrows, from the home page and back to it.
    void Choose(VzLLanguage language) {
        ASSERT_TRUE(Menus()->OnHomePage());
        Press("ProfileButton");
        Press("PreferencesButton");
        Press("XPInfoButton");  // the rank bar and its popup stay on show through the change
        for (int i = 0; i < 9 && LanguageManager::CurrentLanguage() != language; ++i)
            Press("LanguageNextButton");
        ASSERT_EQ(LanguageManager::CurrentLanguage(), language);
        Walk("settings");
        Press("XPInfoCloseButton");
        Press("PreferencesBackButton");
        Press("ProfileBackButton");
    }

    // Each page of the menus from the home page, by its buttons, and back.
    void VisitMenus() {
        const struct {
            const char* where;
            std::vector<const char*> there, back;
        } pages[] = {
            {"home", {}, {}},
            {"rank popup", {"XPInfoButton"}, {"XPInfoCloseButton"}},
            {"profile", {"ProfileButton"}, {"ProfileBackButton"}},
            {"statistics",
             {"ProfileButton", "LifetimeStatsButton"},
             {"LifetimeStatsBackButton", "ProfileBackButton"}},
            {"achievements",
             {"ProfileButton", "AchievementsButton"},
             {"AchievementsBackButton", "ProfileBackButton"}},
            {"control settings",
             {"ProfileButton", "PreferencesButton", "PreferencesControlsButton"},
             {"ControlSettingsBackButton", "PreferencesBackButton", "ProfileBackButton"}},
            {"control layouts",
             {"ProfileButton", "PreferencesButton", "PreferencesControlsButton",
              "ControlSettingsLayoutButton"},
             {"ControlLayoutsBackButton", "ControlSettingsBackButton", "PreferencesBackButton",
              "ProfileBackButton"}},
            {"conditions", {"FreerideButton"}, {"ConditionsBackButton"}},
            {"kite", {"FreerideButton", "ConditionsNextButton"}, {"KiteBackButton", "ConditionsBackButton"}},
            {"board",
             {"FreerideButton", "ConditionsNextButton", "KiteContinueButton"},
             {"BoardBackButton", "KiteBackButton", "ConditionsBackButton"}},
            {"challenges", {"ChallengesButton"}, {"ChallengesBackButton"}},
            {"kite school", {"KiteSchoolButton"}, {"KiteSchoolBackButton"}},
            {"saved rides", {"SavedRecordingsButton"}, {"SavedRecordingsBackButton"}},
        };
        for (const auto& p : pages) {
            SCOPED_TRACE(p.where);
            for (const char* tap : p.there) Press(tap);
            harness->Step(2);
            Walk(p.where);
            for (const char* tap : p.back) Press(tap);
            ASSERT_TRUE(Menus()->OnHomePage()) << p.where;
        }
    }

    nlohmann::json terms;
    std::set<std::string> english;
    std::set<std::string> faults;
};

std::string Listed(const std::set<std::string>& faults) {
    std::string out;
    for (const std::string& f : faults) out += "\n  " + f;
    return out;
}

// Several languages one after another in one run: the menus follow each change, not just the first.
TEST_F(LanguageFollow, EveryMenuPageSpeaksEachChosenLanguage) {
    BootToHome();
    for (VzLLanguage language : {VzLLanguage::German, VzLLanguage::French, VzLLanguage::Polish}) {
        Choose(language);
        VisitMenus();
    }
    EXPECT_TRUE(faults.empty()) << Listed(faults);
}

// A free ride's loading screen, pause pages and replay after a change in the menus, and the saved
// ride's card back in the menus.
TEST_F(LanguageFollow, FreeRidePausePagesSpeakTheChosenLanguage) {
    BootToHome();
    Choose(VzLLanguage::German);
    Settings().SetGameMode(GameMode::Freeride);
    Settings().SetLocation(::Location::LeMorne);
    BuildSession();
    Walk("loading screen");
    Game()->HandleLoadingScreenPlayRequest();
    harness->Step(2);
    Touch();
    ASSERT_TRUE(StepUntilState(GameState::InGame, 400));
    harness->StepSeconds(1.0f);  // a recording to replay
    Walk("ride");
    const struct {
        const char* where;
        const char* tap;
    } pages[] = {
        {"pause", "InGameMenuButton"},
        {"pause settings", "SettingsButton"},
        {"pause control settings", "SettingsControlOptionsButton"},
    };
    for (const auto& p : pages) {
        Press(p.tap);
        harness->Step(2);
        Walk(p.where);
    }
    // The replay, saved, and its card on the saved-rides page.
    for (const char* back : {"ControlSettingsBackButton", "SettingsDoneButton", "ReplayButton"}) {
        Press(back);
        harness->Step();
    }
    harness->Step(2);
    Walk("replay");
    Press("SaveButton");  // the message shows until the save, two frames on
    Walk("replay saving");
    harness->Step(3);
    ASSERT_EQ(ReplaySaveLoad::savedReplays.size(), 1u);
    Press("EjectButton");
    Press("EndButton");
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 400));
    harness->StepSeconds(0.6f);
    Press("SavedRecordingsButton");
    harness->Step(2);
    Walk("saved rides");
    EXPECT_TRUE(faults.empty()) << Listed(faults);
}

// A lesson's first panel after a change in the menus.
TEST_F(LanguageFollow, LessonFirstPanelSpeaksTheChosenLanguage) {
    BootToHome();
    Choose(VzLLanguage::Polish);
    Tap("KiteSchoolButton");
    Walk("kite school");
    StartFromPage(TutorialType::KiteControl);
    FlyFor(8.0f, [] { return false; });
    Walk("lesson");
    EXPECT_TRUE(faults.empty()) << Listed(faults);
}

}  // namespace
