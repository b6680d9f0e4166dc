// The conditions page and the profile's pages in the real main scene, used by scripted touches only:
// the conditions' arrows and Randomise carried into the ride, the statistics of a fresh profile,
// the settings' switches and the language arrows that the pages' texts follow.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/Terrain/LocationManager.h"
#include "game/UI/OutGame/Panel_Conditions.h"
#include "game/UI/OutGame/Panel_LifetimeStats.h"
#include "game/UI/SettingsOption.h"
#include "support/GameFlowFixture.h"

namespace {

using flowtest::GameFlowFixture;

class ProfilePagesScenario : public GameFlowFixture {
protected:
    // A stored profile with free riding unlocked, booted to the home page with the loading screen gone.
    void BootToHome() {
        Boot();
        eng::Prefs::SetSignedInt("Ziruzi", 1 << (static_cast<int>(UnlockType::Freeride) + 6));
        ToMenus();
        harness->StepSeconds(0.6f);
    }
    std::string Text(const std::string& name) const {
        eng::GameObject* o = harness->Find(name);
        eng::Label* label = o ? o->GetComponentInChildren<eng::Label>(true) : nullptr;
        return label ? label->Text() : "<missing " + name + ">";
    }
    bool Interactable(const std::string& name) const {
        eng::GameObject* o = harness->Find(name);
        eng::Button* b = o ? o->GetComponent<eng::Button>() : nullptr;
        return b && b->Interactable();
    }
    Panel_Conditions* Conditions() const { return harness->FindObjectOfType<Panel_Conditions>(true); }
    void ExpectConditionTexts() {
        EXPECT_EQ(Text("WeatherTimeText"), GameParameters::WeatherTimeDisplayText(Settings().WeatherTime()));
        EXPECT_EQ(Text("WindDirectionText"),
                  GameParameters::WindDirectionDisplayText(Settings().WindDirection()));
        EXPECT_EQ(Text("WindSpeedText"), GameParameters::WindSpeedDisplayText(Settings().WindSpeed()));
    }
};

// The arrows wrap at both ends and cycle the location's own directions; Randomise draws every value
// afresh, the same for the same seed; the ride is built in the choices made.
TEST_F(ProfilePagesScenario, ConditionsChoicesReachTheRide) {
    BootToHome();
    Settings().SetWindDirection(WindDirection::N);  // not offered at the location
    Press("FreerideButton");
    ASSERT_EQ(Menus()->MenuState(), OutGameMenuState::MenuConditions);
    const std::vector<WindDirection> offered = Conditions()->ValidWindDirections();
    ASSERT_GE(offered.size(), 2u);
    EXPECT_EQ(Settings().WindDirection(), offered.front()) << "the first offered direction at once";
    ExpectConditionTexts();

    const WindDirection last = offered.back();
    const struct {
        const char* press;
        WeatherTime weather;
        WindDirection direction;
        WindSpeed speed;
    } steps[] = {
        {"WeatherTimeNextButton", WeatherTime::Sunny, offered[0], WindSpeed::kt16},  // Patchy wraps to Sunny
        {"WeatherTimePrevButton", WeatherTime::Patchy, offered[0], WindSpeed::kt16},
        {"WeatherTimePrevButton", WeatherTime::Overcast, offered[0], WindSpeed::kt16},
        {"WindDirectionPrevButton", WeatherTime::Overcast, last, WindSpeed::kt16},
        {"WindDirectionNextButton", WeatherTime::Overcast, offered[0], WindSpeed::kt16},
        {"WindDirectionNextButton", WeatherTime::Overcast, offered[1], WindSpeed::kt16},
        {"WindSpeedPrevButton", WeatherTime::Overcast, offered[1], WindSpeed::kt32},
        {"WindSpeedNextButton", WeatherTime::Overcast, offered[1], WindSpeed::kt16},
        {"WindSpeedNextButton", WeatherTime::Overcast, offered[1], WindSpeed::kt24},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.press);
        Press(s.press);
        EXPECT_EQ(Settings().WeatherTime(), s.weather);
        EXPECT_EQ(Settings().WindDirection(), s.direction);
        EXPECT_EQ(Settings().WindSpeed(), s.speed);
        ExpectConditionTexts();
    }
    // A full turn of the directions comes back to the start, through the offered ones only.
    for (size_t i = 0; i < offered.size(); ++i) {
        Press("WindDirectionNextButton");
        EXPECT_EQ(Settings().WindDirection(), offered[(i + 2) % offered.size()]);
    }

    // Randomise from the same values with the same seed gives the same draw; every value changes.
    for (uint32_t seed : {1u, 2u, 3u, 99u}) {
        SCOPED_TRACE(seed);
        const WeatherTime w = Settings().WeatherTime();
        const WindDirection d = Settings().WindDirection();
        const WindSpeed v = Settings().WindSpeed();
        eng::Random::Seed(seed);
        Press("ConditionsRandomiseButton");
        const WeatherTime w1 = Settings().WeatherTime();
        const WindDirection d1 = Settings().WindDirection();
        const WindSpeed v1 = Settings().WindSpeed();
        EXPECT_NE(w1, w);
        EXPECT_NE(d1, d);
        EXPECT_NE(v1, v);
        EXPECT_NE(std::find(offered.begin(), offered.end(), d1), offered.end());
        ExpectConditionTexts();
        // Back to where it was, by the arrows, and the same seed again.
        Settings().SetWeatherTime(w);
        Settings().SetWindSpeed(v);
        while (Settings().WindDirection() != d) Press("WindDirectionNextButton");
        eng::Random::Seed(seed);
        Press("ConditionsRandomiseButton");
        EXPECT_EQ(Settings().WeatherTime(), w1);
        EXPECT_EQ(Settings().WindDirection(), d1);
        EXPECT_EQ(Settings().WindSpeed(), v1);
    }
    Press("WeatherTimeNextButton");
    const WeatherTime weather = Settings().WeatherTime();
    const WindDirection direction = Settings().WindDirection();
    const WindSpeed speed = Settings().WindSpeed();

    Press("ConditionsNextButton");
    Press("KiteContinueButton");
    Press("BoardContinueButton");
    ASSERT_EQ(State(), GameState::GameInitialisation);
    ASSERT_TRUE(harness->StepUntil([&] { return LoadingScreen()->PlayButtonShowing(); }, 600));
    EXPECT_EQ(Settings().GameMode(), GameMode::Freeride);
    EXPECT_EQ(Settings().WeatherTime(), weather);
    EXPECT_EQ(Settings().WindDirection(), direction);
    EXPECT_EQ(Settings().WindSpeed(), speed);
    LocationManager* location = Terrain()->GetLocationManager();
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(location->CurrentWeatherTime(), weather);
    const float yaw = location->GetGameObject().GetTransform().LocalEulerAngles().y;
    const float wanted = location->RotationForWindDirection(direction);
    EXPECT_NEAR(std::remainder(yaw - wanted, 360.0f), 0.0f, 1e-2f);
    KiteManager* kite = harness->FindObjectOfType<KiteManager>();
    ASSERT_NE(kite, nullptr);
    EXPECT_EQ(kite->SessionWindSpeed(), speed);
}

// A location that offers no free-ride direction keeps the session's, with a log line, through the
// arrows and Randomise.
TEST_F(ProfilePagesScenario, NoOfferedDirectionKeepsTheSessionsOne) {
    BootToHome();
    Settings().SetWindDirection(WindDirection::SW);
    Panel_Conditions* page = Conditions();
    ASSERT_NE(page, nullptr);
    eng::LogCapture log;
    page->ShowPanel(LocationSettings{});
    EXPECT_TRUE(log.Contains("Location offers no free-ride wind directions"));
    page->WindDirectionNextPressed();
    page->WindDirectionPrevPressed();
    page->RandomiseButtonPressed();
    EXPECT_EQ(Settings().WindDirection(), WindDirection::SW);

    // One offered direction: the arrows stay on it and Randomise's redraws give out.
    LocationSettings one;
    one.pValidFreerideWindDirections = {WindDirection::E};
    page->ShowPanel(one);
    EXPECT_EQ(Settings().WindDirection(), WindDirection::E);
    page->WindDirectionNextPressed();
    EXPECT_EQ(Settings().WindDirection(), WindDirection::E);
    for (uint32_t seed : {1u, 2u, 3u}) {
        eng::Random::Seed(seed);
        page->RandomiseButtonPressed();
        EXPECT_EQ(Settings().WindDirection(), WindDirection::E);
        EXPECT_EQ(page->CurrentWindDirectionIdx(), 0);
    }
    page->HidePanel();
}

// A challenge the location has no fixed conditions for rides in the fallback wind, logged.
TEST_F(ProfilePagesScenario, ChallengeWithoutConditionsGetsTheFallbackWind) {
    BootToHome();
    Settings().SetWindSpeed(WindSpeed::kt32);
    eng::LogCapture log;
    Menus()->HandleChallengeSelected(static_cast<ChallengeID>(40));
    EXPECT_EQ(log.Count("Challenge has no conditions set"), 1);
    EXPECT_EQ(Settings().WindSpeed(), WindSpeed::kt24);
    EXPECT_EQ(Menus()->MenuState(), OutGameMenuState::MenuKiteSelect);
}

// Profile, statistics of a fresh profile, back; then the columns in French.
TEST_F(ProfilePagesScenario, StatisticsOfAFreshProfileAndTheirColumns) {
    BootToHome();
    Menus()->PlayerProfileRequested();  // the home page's profile button calls this
    ASSERT_EQ(Menus()->MenuState(), OutGameMenuState::MenuProfile);
    Press("LifetimeStatsButton");
    ASSERT_EQ(Menus()->MenuState(), OutGameMenuState::MenuStats);
    const struct {
        const char* value;
        const char* expected;
    } fresh[] = {
        {"StatsSessionsValue", "0"},
        {"StatsTotalTimeValue", "00h 00m 00s"},
        {"StatsLongestSessionValue", "00h 00m 00s"},
        {"StatsAverageSessionValue", "00h 00m 00s"},
        {"StatsJumpsValue", "0 / 0"},
        {"StatsJumpPercentage", ""},
        {"StatsTotalHangTimeValue", "00h 00m 00s"},
        {"StatsTotalHeightValue", "0.0m"},
        {"StatsDistanceValue", "0.0 km"},
        {"StatsMaxSpeedValue", "0.0 kph"},
    };
    for (const auto& c : fresh) EXPECT_EQ(Text(c.value), c.expected) << c.value;
    EXPECT_EQ(Text("StatsJumpsCaption"), "Jumps landed");
    Press("LifetimeStatsBackButton");
    ASSERT_EQ(Menus()->MenuState(), OutGameMenuState::MenuProfile);

    // French: chosen on the settings page, the statistics reopened.
    Press("PreferencesButton");
    ASSERT_EQ(Menus()->MenuState(), OutGameMenuState::MenuSettings_ControlSettings);
    while (LanguageManager::CurrentLanguage() != VzLLanguage::French) Press("LanguageNextButton");
    Press("PreferencesBackButton");
    Press("LifetimeStatsButton");
    auto* stats = harness->FindObjectOfType<Panel_LifetimeStats>();
    ASSERT_NE(stats, nullptr);
    for (const auto& root : stats->pRootsColumn1) {
        EXPECT_EQ(root->AnchoredPosition().x, -280.0f);
        EXPECT_EQ(root->SizeDelta().x, 200.0f);
    }
    for (const auto& root : stats->pRootsColumn2) {
        EXPECT_EQ(root->AnchoredPosition().x, 200.0f);
        EXPECT_EQ(root->SizeDelta().x, 340.0f);
    }
    for (const auto& root : stats->pRootsColumn4) EXPECT_EQ(root->AnchoredPosition().x, 280.0f);
    EXPECT_EQ(Text("StatsJumpsCaption"), "Sauts réussis");
    EXPECT_EQ(Text("StatsMaxSpeedValue"), "0.0 km/h");
    Press("LifetimeStatsBackButton");
    Press("ProfileBackButton");
    EXPECT_TRUE(Menus()->OnHomePage());
}

// The switches show and store each choice and raise the change every time; the language arrows
// wrap through the offered languages and the page's texts follow at once.
TEST_F(ProfilePagesScenario, SettingsSwitchesAndLanguageArrows) {
    BootToHome();
    Menus()->PlayerProfileRequested();
    Press("PreferencesButton");
    ASSERT_EQ(Menus()->MenuState(), OutGameMenuState::MenuSettings_ControlSettings);
    Pallix& p = *Pallix::instance();
    struct Heard {
        int count = 0;
        UserSetting setting{};
        bool isOn = false, fromOutGame = false;
        void On(UserSetting s, bool on, bool outGame) {
            ++count;
            setting = s;
            isOn = on;
            fromOutGame = outGame;
        }
    } heard;
    SettingsOption::UserSettingChanged.Add(&heard, &Heard::On);
    const struct {
        const char* press;
        UserSetting setting;
        bool on;
    } cases[] = {
        {"MusicSettingOffButton", UserSetting::Music, false},
        {"MusicSettingOnButton", UserSetting::Music, true},
        {"SoundEffectsSettingOffButton", UserSetting::SoundEffects, false},
        {"ActionCameraSettingOffButton", UserSetting::ActionCamera, false},
        {"ActionCameraSettingOnButton", UserSetting::ActionCamera, true},
        {"BoardTiltSettingOffButton", UserSetting::BoardOSD, false},
    };
    auto stored = [&p](UserSetting s) {
        switch (s) {
            case UserSetting::Music:
                return p.MusicOn();
            case UserSetting::SoundEffects:
                return p.SoundEffectsOn();
            case UserSetting::BoardOSD:
                return p.BoardOSDOn();
            case UserSetting::ActionCamera:
                return p.ActionCameraOn();
        }
        return false;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press);
        const int before = heard.count;
        Press(c.press);
        EXPECT_EQ(heard.count, before + 1);
        EXPECT_EQ(heard.setting, c.setting);
        EXPECT_EQ(heard.isOn, c.on);
        EXPECT_TRUE(heard.fromOutGame);
        EXPECT_EQ(stored(c.setting), c.on);
        const std::string row =
            std::string(c.press).substr(0, std::string(c.press).find(c.on ? "OnButton" : "OffButton"));
        EXPECT_EQ(Interactable(row + "OnButton"), !c.on);
        EXPECT_EQ(Interactable(row + "OffButton"), c.on);
    }
    // The page reopened shows the stored choices.
    Press("PreferencesBackButton");
    Press("PreferencesButton");
    EXPECT_TRUE(Interactable("SoundEffectsSettingOnButton"));
    EXPECT_FALSE(Interactable("SoundEffectsSettingOffButton"));
    EXPECT_FALSE(Interactable("MusicSettingOnButton"));
    // A switch already on stores and raises again.
    SettingsOption* music = harness->Find("MusicSetting")->GetComponent<SettingsOption>();
    const int before = heard.count;
    music->SwitchOn();
    EXPECT_EQ(heard.count, before + 1);
    EXPECT_TRUE(p.MusicOn());
    SettingsOption::UserSettingChanged.RemoveAll(&heard);

    const std::vector<VzLLanguage>& languages = LanguageManager::AvailableLanguages();
    ASSERT_EQ(languages.size(), 9u);
    EXPECT_EQ(Text("LanguageText"), "English");
    Press("LanguagePrevButton");  // English wraps to the last
    EXPECT_EQ(LanguageManager::CurrentLanguage(), languages.back());
    Press("LanguageNextButton");
    EXPECT_EQ(LanguageManager::CurrentLanguage(), VzLLanguage::English);
    const std::string englishTitle = Text("Preferences Title");
    const std::string englishMusic = Text("MusicSettingCaption");
    Press("LanguageNextButton");
    ASSERT_EQ(LanguageManager::CurrentLanguage(), languages[1]);
    EXPECT_EQ(Text("LanguageText"), LanguageManager::StringForLanguage(languages[1]));
    EXPECT_NE(Text("Preferences Title"), englishTitle);
    EXPECT_NE(Text("MusicSettingCaption"), englishMusic);
    EXPECT_EQ(Text("MusicSettingCaption"), eng::Localization::Translate("Preferences/Music"));
    EXPECT_EQ(Text("PreferencesBackButton"),
              "<b>" + eng::Localization::Translate("Preferences/Back") + "</b>");
    // The way back to the profile speaks the new language too.
    Press("PreferencesBackButton");
    EXPECT_EQ(Text("LifetimeStatsButton"), "<b>" + eng::Localization::Translate("Profile/Stats") + "</b>");
    EXPECT_NE(Text("LifetimeStatsButton"), "<b>STATISTICS</b>");
}

// The hidden corners, tapped: the sequence flips the sea setting, a stray tap restarts it.
TEST_F(ProfilePagesScenario, HiddenCornersFlipTheSeaSetting) {
    BootToHome();
    Menus()->PlayerProfileRequested();
    const bool before = Pallix::instance()->FixPinkSea();
    auto tap = [this](std::initializer_list<int> corners) {
        for (int corner : corners) Press("ProfileCorner" + std::to_string(corner));
    };
    tap({0, 0, 3, 2});  // off the sequence at its fourth press
    tap({1, 2});
    EXPECT_EQ(Pallix::instance()->FixPinkSea(), before);
    tap({0, 0, 3, 1, 2});
    EXPECT_EQ(Pallix::instance()->FixPinkSea(), !before);
    // Leaving and coming back keeps no half-made sequence from before: it was complete.
    Press("ProfileBackButton");
    Menus()->PlayerProfileRequested();
    tap({0, 0, 3, 1, 2});
    EXPECT_EQ(Pallix::instance()->FixPinkSea(), before);
}

// A stored history read back through the page: each label from its own statistic.
TEST_F(ProfilePagesScenario, StoredStatisticsOnThePage) {
    BootToHome();
    eng::Prefs::SetSignedInt("Sessions", 3);
    eng::Prefs::SetSignedFloat("SessionsTime", 3725.9f);
    eng::Prefs::SetSignedFloat("SessionsLongest", 1800.0f);
    eng::Prefs::SetSignedInt("Jumps", 5);
    eng::Prefs::SetSignedInt("JumpsLanded", 2);
    eng::Prefs::SetSignedFloat("JumpHeight", 4.56f);
    eng::Prefs::SetSignedFloat("JumpHangTime", 2.99f);
    eng::Prefs::SetSignedFloat("JumpTotalHeight", 1000.5f);
    eng::Prefs::SetSignedFloat("JumpTotalHangTime", 61.0f);
    eng::Prefs::SetSignedFloat("GroundDistance", 12.37f);
    Menus()->PlayerProfileRequested();
    Press("LifetimeStatsButton");
    const struct {
        const char* value;
        const char* expected;
    } cases[] = {
        {"StatsSessionsValue", "3"},
        {"StatsTotalTimeValue", "01h 02m 05s"},
        {"StatsLongestSessionValue", "00h 30m 00s"},
        {"StatsAverageSessionValue", "00h 20m 41s"},
        {"StatsJumpsValue", "2 / 5"},
        {"StatsJumpPercentage", "(40.0%)"},
        {"StatsBestHeightValue", "4.5m"},
        {"StatsBestHangTimeValue", "2.9s"},
        {"StatsTotalHeightValue", "1,000 m"},
        {"StatsTotalHangTimeValue", "00h 01m 01s"},
        {"StatsDistanceValue", "12.3 km"},
    };
    for (const auto& c : cases) EXPECT_EQ(Text(c.value), c.expected) << c.value;
}

// The profile's way in and out, button by button: the state each reaches and its one sound.
TEST_F(ProfilePagesScenario, ProfileNavigationStatesAndSounds) {
    BootToHome();
    const struct {
        const char* press;  // null: the home page's profile button
        OutGameMenuState state;
    } steps[] = {
        {nullptr, OutGameMenuState::MenuProfile},
        {"LifetimeStatsButton", OutGameMenuState::MenuStats},
        {"LifetimeStatsBackButton", OutGameMenuState::MenuProfile},
        {"PreferencesButton", OutGameMenuState::MenuSettings_ControlSettings},
        {"PreferencesBackButton", OutGameMenuState::MenuProfile},
        {"ProfileBackButton", OutGameMenuState::MenuHome},
    };
    eng::AudioSource* ui = Audio()->pUIFxSource.Get();
    ASSERT_NE(ui, nullptr);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.press ? s.press : "profile");
        harness->Step(30);  // the last sound has ended
        const int before = ui->OneShotCount();
        if (s.press)
            Press(s.press);
        else
            Menus()->PlayerProfileRequested();
        EXPECT_EQ(Menus()->MenuState(), s.state);
        EXPECT_EQ(ui->OneShotCount(), before + 1);
    }
}

// In every language each statistics caption keeps to one line inside its column.
TEST_F(ProfilePagesScenario, StatisticsCaptionsFitTheirColumnsInEveryLanguage) {
    BootToHome();
    Menus()->PlayerProfileRequested();
    for (VzLLanguage language : LanguageManager::AvailableLanguages()) {
        SCOPED_TRACE(static_cast<int>(language));
        LanguageManager::SetCurrentLanguage(language);
        Press("LifetimeStatsButton");
        auto* stats = harness->FindObjectOfType<Panel_LifetimeStats>();
        ASSERT_NE(stats, nullptr);
        for (const auto* column : {&stats->pRootsColumn1, &stats->pRootsColumn2})
            for (const auto& root : *column) {
                eng::Label* caption = root->GetGameObject().GetComponentInChildren<eng::Label>();
                ASSERT_NE(caption, nullptr);
                SCOPED_TRACE(caption->Text());
                EXPECT_LE(caption->TextSize().x, root->Width() + 0.5f);
                EXPECT_LE(caption->TextSize().y, root->Height() + 0.5f);
            }
        Press("LifetimeStatsBackButton");
    }
}

}  // namespace
