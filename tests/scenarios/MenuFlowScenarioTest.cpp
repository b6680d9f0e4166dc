// The out-game menus in the real main scene, walked by taps only: from home through the profile, the
// settings, the control settings screen and the layout editor and back home, each tap with its one
// sound; then a free ride chosen through conditions, kite and board that starts in those settings.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/Shared/ControlParameters.h"
#include "game/Terrain/LocationManager.h"
#include "support/GameFlowFixture.h"

namespace {

using flowtest::GameFlowFixture;
using Page = OutGameMenuState;
using Option = CustomUserSetting_Options;

class MenuFlowScenario : public GameFlowFixture {
protected:
    void BootToHome() {
        Boot();
        ToMenus();
        harness->StepSeconds(0.6f);  // the loading screen's halves slide away
        ASSERT_EQ(Menus()->MenuState(), Page::MenuHome);
    }
    bool Shown(const char* name) const { return harness->Find(name) != nullptr; }
};

TEST_F(MenuFlowScenario, ProfileSettingsControlsAndLayoutsAndBackHomeTapByTap) {
    BootToHome();
    eng::AudioSource* ui = Audio()->pUIFxSource.Get();
    ASSERT_NE(ui, nullptr);
    const struct {
        const char* tap;
        Page state;
        const char* shown;  // an element of the page reached
    } steps[] = {
        {"ProfileButton", Page::MenuProfile, "PreferencesButton"},
        {"PreferencesButton", Page::MenuSettings_ControlSettings, "PreferencesControlsButton"},
        {"PreferencesControlsButton", Page::MenuControlSettings, "ControlSettingsPage"},
        {"KiteControl ThumbBar", Page::MenuControlSettings, "BoardControl ThumbBar Buttons"},
        {"BoardControl ThumbBar Buttons", Page::MenuControlSettings, "ControlSettingsMenusLayoutButton"},
        {"ControlSettingsMenusLayoutButton", Page::MenuControlLayouts, "ControlLayoutsPage"},
        {"ControlLayoutsBackButton", Page::MenuControlSettings, "ControlSettingsPage"},  // its own sound only
        {"ControlSettingsBackButton", Page::MenuSettings_ControlSettings, "PreferencesControlsButton"},
        {"PreferencesBackButton", Page::MenuProfile, "ProfileBackButton"},
        {"ProfileBackButton", Page::MenuHome, "FreerideButton"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.tap);
        harness->Step(30);  // the last sound has ended
        const int before = ui->OneShotCount();
        ASSERT_TRUE(Press(s.tap));
        harness->Step();
        EXPECT_EQ(Menus()->MenuState(), s.state);
        EXPECT_TRUE(Shown(s.shown));
        EXPECT_EQ(ui->OneShotCount(), before + 1);
    }
    EXPECT_FALSE(Shown("ControlSettingsPage"));
    EXPECT_FALSE(Shown("ControlLayoutsPage"));
    const ControlParameters& controls = Pallix::instance()->ControlSettings();
    EXPECT_EQ(controls.kiteControlSetting(), Option::KiteControl_ThumbBar);
    EXPECT_EQ(controls.boardControlSetting_ThumbBar(), Option::BoardControl_EdgingButtons);
}

// Free ride over the trainer kite left by the first lesson: the conditions chosen by their arrows,
// kite and board pages passed, and the ride starts in those settings.
TEST_F(MenuFlowScenario, AFreeRideChosenPageByPageStartsInItsSettings) {
    BootToHome();
    Settings().SetKiteID(0);
    Settings().SetWindSpeed(WindSpeed::kt16);
    ASSERT_TRUE(Press("FreerideButton"));
    ASSERT_EQ(Menus()->MenuState(), Page::MenuConditions);
    ASSERT_TRUE(Press("WindSpeedNextButton"));
    ASSERT_TRUE(Press("WeatherTimeNextButton"));
    const WeatherTime weather = Settings().WeatherTime();
    const WindDirection direction = Settings().WindDirection();
    const struct {
        const char* tap;
        Page state;
    } steps[] = {
        {"ConditionsNextButton", Page::MenuKiteSelect},
        {"KiteBackButton", Page::MenuConditions},  // a free ride: back to the conditions
        {"ConditionsNextButton", Page::MenuKiteSelect},
        {"KiteContinueButton", Page::MenuBoardSelect},
        {"BoardBackButton", Page::MenuKiteSelect},
        {"KiteContinueButton", Page::MenuBoardSelect},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.tap);
        ASSERT_TRUE(Press(s.tap));
        EXPECT_EQ(Menus()->MenuState(), s.state);
    }
    EXPECT_EQ(State(), GameState::OutGameMenus);
    ASSERT_TRUE(Press("BoardContinueButton"));
    ASSERT_EQ(State(), GameState::GameInitialisation);
    ASSERT_TRUE(harness->StepUntil([&] { return LoadingScreen()->PlayButtonShowing(); }, 600));
    EXPECT_EQ(Menus()->MenuState(), Page::MenuNone);
    EXPECT_EQ(Settings().GameMode(), GameMode::Freeride);
    EXPECT_EQ(Settings().Location(), Location::LeMorne);
    EXPECT_EQ(Settings().KiteID(), 1);
    EXPECT_EQ(Settings().WindSpeed(), WindSpeed::kt24);
    EXPECT_EQ(Settings().WeatherTime(), weather);
    EXPECT_EQ(Settings().WindDirection(), direction);
    ASSERT_TRUE(Press("LoadingPlayButton"));
    EXPECT_EQ(State(), GameState::InGameFlyIn);
    const KiteManager* kite = harness->FindObjectOfType<KiteManager>();
    ASSERT_NE(kite, nullptr);
    EXPECT_EQ(kite->SessionWindSpeed(), WindSpeed::kt24);
    EXPECT_EQ(Terrain()->GetLocationManager()->CurrentWeatherTime(), weather);
}

}  // namespace
