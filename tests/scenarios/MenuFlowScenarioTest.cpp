// The out-game menus in the real main scene, walked by taps only: from home through the profile, the
// settings, the control settings screen and the layout editor and back home, each tap with its one
// sound; then a free ride chosen through conditions, kite and board that starts in those settings.
// A fresh profile's home page before and after free riding opens, and stored ids off their lists.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/QVA/QVAObjectPulse.h"
#include "game/Shared/ControlParameters.h"
#include "game/Terrain/LocationManager.h"
#include "game/UI/OutGame/Panel_KiteSelection3D.h"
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
    // A finger on the element's middle, whether or not the element takes it.
    void Tap(const std::string& name) {
        eng::GameObject* obj = harness->Find(name);
        ASSERT_NE(obj, nullptr) << name;
        harness->TapScreenPoint(eng::RectTransform::Of(*obj)->ScreenRect().Center());
        harness->Step();
    }
    enum class Look { Available, Locked, Pulsing };
    Look LookOf(const char* name) const {
        const eng::GameObject* o = harness->Find(name);
        EXPECT_NE(o, nullptr) << name;
        if (!o) return Look::Locked;
        const bool pressable = o->GetComponent<eng::Button>()->Interactable();
        EXPECT_FLOAT_EQ(o->GetComponent<eng::CanvasGroup>()->Alpha(), pressable ? 1.0f : 0.5f) << name;
        if (!pressable) return Look::Locked;
        return o->GetComponent<QVAObjectPulse>()->IsPulsing() ? Look::Pulsing : Look::Available;
    }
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
        {"BoardControl ThumbBar Buttons", Page::MenuControlSettings, "ControlSettingsLayoutButton"},
        {"ControlSettingsLayoutButton", Page::MenuControlLayouts, "ControlLayoutsPage"},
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

// A fresh profile: free riding and the challenges locked and deaf to taps, the kite school drawing
// the eye. Once a finished lesson opens free riding, home opened again offers it and its tap leads to
// the conditions; the challenges stay shut.
TEST_F(MenuFlowScenario, TheHomePageBeforeAndAfterFreeRidingOpens) {
    menusUnlocked.Off();
    BootToHome();
    const struct {
        const char* name;
        Look freeride, challenges, school;
        Page afterFreerideTap;
    } phases[] = {
        {"fresh profile", Look::Locked, Look::Locked, Look::Pulsing, Page::MenuHome},
        {"free riding open", Look::Available, Look::Locked, Look::Available, Page::MenuConditions},
    };
    for (const auto& p : phases) {
        SCOPED_TRACE(p.name);
        if (p.freeride == Look::Available) {
            Pallix::instance()->OnTutorialFinishedInSuccess(TutorialType::ChangeDirection);
            ASSERT_TRUE(Press("ProfileButton"));  // home is opened again on the way back
            ASSERT_TRUE(Press("ProfileBackButton"));
            ASSERT_EQ(Menus()->MenuState(), Page::MenuHome);
        }
        EXPECT_EQ(LookOf("FreerideButton"), p.freeride);
        EXPECT_EQ(LookOf("ChallengesButton"), p.challenges);
        EXPECT_EQ(LookOf("KiteSchoolButton"), p.school);
        Tap("ChallengesButton");
        EXPECT_EQ(Menus()->MenuState(), Page::MenuHome);
        Tap("FreerideButton");
        EXPECT_EQ(Menus()->MenuState(), p.afterFreerideTap);
    }
    EXPECT_EQ(State(), GameState::OutGameMenus);
}

// Stored choices that no list offers (an older build's ids, a damaged profile): each page opens on a
// valid one with one log line, and leaving it stores that one.
TEST_F(MenuFlowScenario, StoredIdsOffTheirListsOpenOnValidOnesWithOneLogLine) {
    BootToHome();
    const Panel_KiteSelection3D* kitePage = Menus()->pPanelKiteSelection.Get();
    ASSERT_NE(kitePage, nullptr);
    const int first = kitePage->OfferedIDs().front();
    const int kiteOfColours = 1;  // the first kite on offer, in several colours
    ASSERT_GE(kitePage->pKites[kiteOfColours].ColorVariants().size(), 2u);
    const struct {
        const char* name;
        int kite, colour;
        int shownKite;
        const char* logged;  // none: nothing to say
    } cases[] = {
        {"kite past the list", 99, 1, first, "Stored equipment id is not in the list"},
        {"kite below the list", -3, 0, 1, nullptr},  // free riding takes kite 1 for any id of 0 or below
        {"colour past the kite's", kiteOfColours, 9, kiteOfColours, "Stored colour is not offered"},
        {"negative colour", kiteOfColours, -1, kiteOfColours, "Stored colour is not offered"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings().SetKiteID(c.kite);
        Settings().SetKiteColorID(c.colour);
        eng::LogCapture log;
        ASSERT_TRUE(Press("FreerideButton"));
        ASSERT_TRUE(Press("ConditionsNextButton"));
        ASSERT_EQ(Menus()->MenuState(), Page::MenuKiteSelect);
        EXPECT_EQ(kitePage->CurrentKiteID(), c.shownKite);
        EXPECT_EQ(kitePage->CurrentColorID(), 0);
        if (c.logged) {
            EXPECT_EQ(log.Count(c.logged), 1);
        }
        EXPECT_EQ(log.Lines().size(), c.logged ? 1u : 0u);
        ASSERT_TRUE(Press("KiteContinueButton"));
        EXPECT_EQ(Settings().KiteID(), c.shownKite);
        EXPECT_EQ(Settings().KiteColorID(), 0);
        for (const char* back : {"BoardBackButton", "KiteBackButton", "ConditionsBackButton"})
            ASSERT_TRUE(Press(back));
        ASSERT_EQ(Menus()->MenuState(), Page::MenuHome);
    }

    // A language no build has: the settings page opens in English, said once, and its arrows step on.
    eng::Prefs::SetInt("CurrentLanguage", 42);
    eng::LogCapture log;
    for (const char* tap : {"ProfileButton", "PreferencesButton"}) ASSERT_TRUE(Press(tap));
    const eng::GameObject* text = harness->Find("LanguageText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponent<eng::Label>()->Text(), "English");
    ASSERT_TRUE(Press("LanguageNextButton"));
    EXPECT_EQ(LanguageManager::CurrentLanguage(), LanguageManager::AvailableLanguages().at(1));
    EXPECT_EQ(log.Count("Language doesn't have an associated language!"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
