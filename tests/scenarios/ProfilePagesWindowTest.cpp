// The conditions and settings pages drawn by the real renderer under a virtual X server: each arrow
// a sand triangle pointing its way, the values in white between them, Randomise in the lagoon
// colour, a tap on an arrow redrawing only its own value; the settings' chosen switch in the warm
// colour; the French statistics with every text apart.
#include <gtest/gtest.h>

#include <string>

#include "engine/loop/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/QVA/UIBuild.h"
#include "game/Shared/LanguageManager.h"
#include "game/Shared/Pallix.h"
#include "game/UI/OutGame/UIManager_OutGame.h"
#include "support/GameWindowFixture.h"

namespace {

using windowtest::Near;

class ProfilePagesWindow : public windowtest::GameWindowSmoke {
protected:
    void SetUp() override { Boot({.scene = 1, .scripted = true}); }
    eng::Rect ScreenRectOf(const std::string& name) const {
        eng::GameObject* o = engine->GetScene().Find(name);
        const eng::RectTransform* rt = o ? eng::RectTransform::Of(*o) : nullptr;
        return rt ? rt->ScreenRect() : eng::Rect{};
    }
    windowtest::Box BoxOf(const std::string& name) const {
        const eng::Rect r = ScreenRectOf(name);
        return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.width),
                static_cast<int>(r.y + r.height)};
    }
    // Pixels near `want` in the columns [x0, x1) of `b` as fractions of its width.
    static int Near(const eng::Texture& shot, windowtest::Box b, float x0, float x1, eng::Color want,
                    int tol) {
        const int w = b.x1 - b.x0;
        return windowtest::Count(shot, b.x0 + static_cast<int>(w * x0), b.y0, b.x0 + static_cast<int>(w * x1),
                                 b.y1, [&](eng::Color c) { return windowtest::Near(c, want, tol); });
    }
    // Pixels of the box that are white letters in one shot and not in the other.
    static int LettersChanged(const eng::Texture& a, const eng::Texture& b, windowtest::Box box) {
        int n = 0;
        for (int x = box.x0; x < box.x1; ++x)
            for (int y = box.y0; y < box.y1; ++y)
                n += windowtest::Near(a.GetPixel(x, y), uibuild::cWhite, 40) !=
                             windowtest::Near(b.GetPixel(x, y), uibuild::cWhite, 40)
                         ? 1
                         : 0;
        return n;
    }
};

TEST_F(ProfilePagesWindow, ArrowsValuesAndRandomiseInTheirRegions) {
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 1200));
    engine->Run(60);  // the loading screen slides away
    Menus()->FreerideRequested();
    engine->Run(5);
    auto shot = Shot(1, "conditions");
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->Width(), 1280);

    for (const char* row : {"WeatherTime", "WindDirection", "WindSpeed"}) {
        SCOPED_TRACE(row);
        const windowtest::Box next = BoxOf(std::string(row) + "NextButton");
        const windowtest::Box prev = BoxOf(std::string(row) + "PrevButton");
        ASSERT_TRUE(next.Valid());
        const int area = (next.x1 - next.x0) * (next.y1 - next.y0);
        // A triangle: about a sixth of its square in sand, broad at its back and narrow at its tip.
        const int nextSand = Near(*shot, next, 0.0f, 1.0f, uibuild::cSand, 30);
        EXPECT_GT(nextSand, area / 10);
        EXPECT_LT(nextSand, area / 3);
        EXPECT_GT(Near(*shot, next, 0.3f, 0.45f, uibuild::cSand, 30),
                  2 * Near(*shot, next, 0.6f, 0.75f, uibuild::cSand, 30));
        EXPECT_GT(Near(*shot, prev, 0.55f, 0.7f, uibuild::cSand, 30),
                  2 * Near(*shot, prev, 0.25f, 0.4f, uibuild::cSand, 30));
        // The value between them in white.
        EXPECT_GT(Near(*shot, BoxOf(std::string(row) + "Text"), 0.0f, 1.0f, uibuild::cWhite, 40), 100);
    }
    const windowtest::Box randomise = BoxOf("ConditionsRandomiseButton");
    const int randomiseArea = (randomise.x1 - randomise.x0) * (randomise.y1 - randomise.y0);
    EXPECT_GT(Near(*shot, randomise, 0.0f, 1.0f, uibuild::cLagoon, 30), randomiseArea / 2);

    // The weather arrow redraws the weather's letters and leaves the speed's (the sea behind moves).
    Tap("WeatherTimeNextButton");
    auto after = Shot(1, "conditions_next_weather");
    ASSERT_NE(after, nullptr);
    const int weather = LettersChanged(*shot, *after, BoxOf("WeatherTimeText"));
    const int speed = LettersChanged(*shot, *after, BoxOf("WindSpeedText"));  // edges over the moving sea
    EXPECT_GT(weather, 500);
    EXPECT_GT(weather, 8 * speed) << speed;
}

// The settings page: the choice on show in the warm colour, the other in sand; a tap swaps them.
TEST_F(ProfilePagesWindow, SettingsChoiceShowsInTheWarmColour) {
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 1200));
    engine->Run(60);
    Menus()->PlayerProfileRequested();
    engine->Run(2);
    Tap("PreferencesButton");
    engine->Run(2);
    auto shot = Shot(1, "preferences");
    ASSERT_NE(shot, nullptr);
    const windowtest::Box on = BoxOf("MusicSettingOnButton"), off = BoxOf("MusicSettingOffButton");
    ASSERT_TRUE(on.Valid());
    const int area = (on.x1 - on.x0) * (on.y1 - on.y0);
    const bool musicOn = Pallix::instance()->MusicOn();
    const windowtest::Box chosen = musicOn ? on : off, offered = musicOn ? off : on;
    EXPECT_GT(Near(*shot, chosen, 0.0f, 1.0f, uibuild::cSunset, 40), area / 2);
    EXPECT_LT(Near(*shot, offered, 0.0f, 1.0f, uibuild::cSunset, 40), area / 20);
    Tap(musicOn ? "MusicSettingOffButton" : "MusicSettingOnButton");
    auto after = Shot(1, "preferences_swapped");
    ASSERT_NE(after, nullptr);
    EXPECT_GT(Near(*after, offered, 0.0f, 1.0f, uibuild::cSunset, 40), area / 2);
    EXPECT_LT(Near(*after, chosen, 0.0f, 1.0f, uibuild::cSunset, 40), area / 20);
    Tap("PreferencesBackButton");
    Tap("LifetimeStatsButton");
    engine->Run(2);
    ASSERT_NE(Shot(1, "lifetime_stats"), nullptr);
}

}  // namespace

namespace {

// The statistics page in French with the widest figures, as drawn: on each line a value ends a blank
// apart at least from the caption after it, and the landing rate stands on the jump count's line just
// after the count. Each text's ink is what changes when it alone is not drawn.
TEST_F(ProfilePagesWindow, FrenchStatisticsKeepTheirTextsApart) {
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 1200));
    engine->Run(60);
    eng::Prefs::SetSignedInt("Sessions", 12345);
    eng::Prefs::SetSignedFloat("SessionsTime", 359999.0f);
    eng::Prefs::SetSignedFloat("SessionsLongest", 35999.0f);
    eng::Prefs::SetSignedInt("Jumps", 23456);
    eng::Prefs::SetSignedInt("JumpsLanded", 12345);
    eng::Prefs::SetSignedFloat("JumpTotalHeight", 123456.0f);
    LanguageManager::SetCurrentLanguage(VzLLanguage::French);
    Menus()->PlayerProfileRequested();
    Menus()->LifetimeStatsRequested();
    engine->Run(5);
    // The page still: the sea behind the backing holds its ripples between two shots.
    struct Still {
        Still() { eng::Time::SetTimeScale(0.0f); }
        ~Still() { eng::Time::SetTimeScale(1.0f); }
    } still;
    auto inkOf = [&](const std::string& name) {
        eng::GameObject* text = engine->GetScene().Find(name + " Text");
        EXPECT_NE(text, nullptr) << name;
        if (!text) return windowtest::Found{};
        auto with = Shot(1, "statistics_french");
        text->SetActive(false);
        auto without = Shot(1, "statistics_french_without");
        text->SetActive(true);
        if (!with || !without) return windowtest::Found{};
        // Along the text's line.
        const windowtest::Box line = BoxOf(name);
        return windowtest::FindChanges(*with, *without, {0, line.y0 - 4, with->Width(), line.y1 + 4});
    };
    const struct {
        const char* value;
        const char* nextCaption;
    } lines[] = {{"StatsSessionsValue", "StatsJumpsCaption"},
                 {"StatsTotalTimeValue", "StatsBestHeightCaption"},
                 {"StatsLongestSessionValue", "StatsBestHangTimeCaption"},
                 {"StatsAverageSessionValue", "StatsTotalHeightCaption"},
                 {"StatsDistanceValue", "StatsTotalHangTimeCaption"}};
    for (const auto& line : lines) {
        SCOPED_TRACE(line.value);
        const windowtest::Found value = inkOf(line.value), caption = inkOf(line.nextCaption);
        ASSERT_GT(value.pixels, 0);
        ASSERT_GT(caption.pixels, 0);
        EXPECT_GE(caption.bounds.x0 - value.bounds.x1, 8) << "the value runs into the next caption";
    }
    const windowtest::Found count = inkOf("StatsJumpsValue"), rate = inkOf("StatsJumpPercentage");
    ASSERT_GT(count.pixels, 0);
    ASSERT_GT(rate.pixels, 0);
    EXPECT_LT(rate.bounds.y0, count.bounds.y1) << "the rate is not on the count's line";
    EXPECT_GT(rate.bounds.y1, count.bounds.y0) << "the rate is not on the count's line";
    EXPECT_GE(rate.bounds.x0, count.bounds.x1);
    EXPECT_LT(rate.bounds.x0 - count.bounds.x1, 30) << "the rate stands away from the count";
}

}  // namespace
