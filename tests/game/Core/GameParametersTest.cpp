/*
 * Checks four things about a session's settings: the values a fresh object starts with, what its
 * copy keeps and drops, the texts for weather and wind values, and the unit conversions behind
 * displayed distances and speeds. The settings tests need no setup. The text tests run in a
 * fixture that loads a small table and selects a language first, because the static text functions
 * read the current language from shared localization state, and resets that state afterwards.
 */
#include "game/Types/GameParameters.h"

#include <gtest/gtest.h>

#include <cmath>

#include "CoreTestSupport.h"
#include "engine/core/Log.h"
#include "game/Shared/Constants.h"
#include "game/Shared/SessionStats.h"

namespace {

using coretest::EchoTable;

// The copy test relies on these values: everything it sets differs from the default checked here,
// so a field the copy missed would show up there.
TEST(GameParametersTest, FreshSettingsAreTheDefaults) {
    const GameParameters p;
    EXPECT_EQ(p.GameMode(), GameMode::None);
    EXPECT_EQ(p.Tutorial(), TutorialType::None);
    EXPECT_EQ(p.Location(), Location::UI);
    EXPECT_EQ(p.WeatherTime(), WeatherTime::Patchy);
    EXPECT_EQ(p.WindDirection(), WindDirection::SE);
    EXPECT_EQ(p.WindSpeed(), WindSpeed::kt16);
    EXPECT_EQ(p.ChallengeID(), ChallengeID::ChallengeNone);
    EXPECT_EQ(p.Challenge(), ChallengeType::None);
    EXPECT_EQ(p.KiteID(), 1);
    // One sum covers four ids and the awarded shakas, so a failure prints the total and not which
    // of them was off. The kite id has its own check because it starts at 1.
    EXPECT_EQ(p.KiteColorID() + p.BoardID() + p.CharacterID() + p.HarnessID() + p.ChallengeShakasAwarded(),
              0);
    // The joined flags are false only if all five are false.
    EXPECT_FALSE(p.BoardInUse() || p.BoardCanCarve() || p.CanJump() || p.CanGrab() ||
                 p.FirstTimeGameModeSuccess());
}

// A copy (a recording's header, a watched copy) carries every choice but never the last session's rewards.
TEST(GameParametersTest, CopyKeepsChoicesAndDropsRewards) {
    GameParameters source;
    source.SetGameMode(GameMode::ChallengeMode);
    source.SetTutorial(TutorialType::Grabs);
    source.SetLocation(Location::Archipelago);
    source.SetWeatherTime(WeatherTime::Dusk);
    source.SetWindDirection(WindDirection::NW);
    source.SetWindSpeed(WindSpeed::kt32);
    source.SetChallengeID(ChallengeID::Challenge7);
    source.SetChallenge(ChallengeType::TimeTrial);
    // The five ids are all different (3, 2, 4, 5, 6), so a copy that swapped two of them would
    // fail as surely as one that lost them.
    source.SetKiteID(3);
    source.SetKiteColorID(2);
    source.SetBoardID(4);
    source.SetCharacterID(5);
    source.SetHarnessID(6);
    source.SetBoardInUse(true);
    source.SetBoardCanCarve(true);
    source.SetCanJump(true);
    source.SetCanGrab(true);
    // Both rewards are given values other than their defaults, so the 0 and false read from the
    // copy show that they were dropped, not that they were never set.
    source.SetChallengeShakasAwarded(3);
    source.SetFirstTimeGameModeSuccess(true);

    // This goes through the copy constructor; assignment is not exercised here.
    const GameParameters copy(source);
    EXPECT_EQ(copy.GameMode(), GameMode::ChallengeMode);
    EXPECT_EQ(copy.Tutorial(), TutorialType::Grabs);
    EXPECT_EQ(copy.Location(), Location::Archipelago);
    EXPECT_EQ(copy.WeatherTime(), WeatherTime::Dusk);
    EXPECT_EQ(copy.WindDirection(), WindDirection::NW);
    EXPECT_EQ(copy.WindSpeed(), WindSpeed::kt32);
    EXPECT_EQ(copy.ChallengeID(), ChallengeID::Challenge7);
    EXPECT_EQ(copy.Challenge(), ChallengeType::TimeTrial);
    EXPECT_EQ(copy.KiteID(), 3);
    EXPECT_EQ(copy.KiteColorID(), 2);
    EXPECT_EQ(copy.BoardID(), 4);
    EXPECT_EQ(copy.CharacterID(), 5);
    EXPECT_EQ(copy.HarnessID(), 6);
    EXPECT_TRUE(copy.BoardInUse() && copy.BoardCanCarve() && copy.CanJump() && copy.CanGrab());
    EXPECT_EQ(copy.ChallengeShakasAwarded(), 0);
    EXPECT_FALSE(copy.FirstTimeGameModeSuccess());
}

// Every text test starts with the same table and with French selected.
class ConditionTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each expected translation is the language and the key joined, as in
        // "French:Conditions/TimeDawn", so a wrong key and a wrong language both show in the text.
        eng::Localization::LoadFromText(
            EchoTable({"English", "French"},
                      {"Conditions/WeatherSunshine", "Conditions/TimeDawn", "Conditions/TimeDusk",
                       "Conditions/WeatherOvercast", "Conditions/WeatherCloudSun",
                       "Conditions/DirectionEastLong", "Conditions/DirectionSouthEastLong",
                       "Conditions/DirectionSouthLong", "Conditions/DirectionSouthWestLong",
                       "Conditions/Speed16", "Conditions/Speed20", "Conditions/Speed28"}));
        // French is the second language in the table, so a lookup that ignored the selection and
        // took the first one would give "English:" and fail.
        eng::Localization::SetCurrentLanguage("French");
    }
    // The table and the language are static state and would otherwise carry over into later tests
    // in the same process.
    void TearDown() override { eng::Localization::Reset(); }
};

TEST_F(ConditionTextTest, WeatherAndWindTexts) {
    const struct {
        WeatherTime value;
        const char* text;
    } weather[] = {{WeatherTime::Sunny, "French:Conditions/WeatherSunshine"},
                   {WeatherTime::Dawn, "French:Conditions/TimeDawn"},
                   {WeatherTime::Dusk, "French:Conditions/TimeDusk"},
                   {WeatherTime::Overcast, "French:Conditions/WeatherOvercast"},
                   {WeatherTime::Patchy, "French:Conditions/WeatherCloudSun"}};
    for (const auto& c : weather) EXPECT_EQ(GameParameters::WeatherTimeDisplayText(c.value), c.text);

    // Four directions stay fixed English whatever the language; the other four are translated.
    const struct {
        // The expected text alone tells the two kinds apart: a translated one starts with
        // "French:", a fixed one has no prefix.
        WindDirection value;
        const char* text;
    } directions[] = {{WindDirection::N, "NORTH"},
                      {WindDirection::NE, "NORTH-EAST"},
                      {WindDirection::E, "French:Conditions/DirectionEastLong"},
                      {WindDirection::SE, "French:Conditions/DirectionSouthEastLong"},
                      {WindDirection::S, "French:Conditions/DirectionSouthLong"},
                      {WindDirection::SW, "French:Conditions/DirectionSouthWestLong"},
                      {WindDirection::W, "WEST"},
                      {WindDirection::NW, "NORTH-WEST"}};
    for (const auto& c : directions) EXPECT_EQ(GameParameters::WindDirectionDisplayText(c.value), c.text);

    // The labels read 16, 20, 28 for values named 16, 24, 32 knots.
    EXPECT_EQ(GameParameters::WindSpeedDisplayText(WindSpeed::kt16), "French:Conditions/Speed16");
    EXPECT_EQ(GameParameters::WindSpeedDisplayText(WindSpeed::kt24), "French:Conditions/Speed20");
    EXPECT_EQ(GameParameters::WindSpeedDisplayText(WindSpeed::kt32), "French:Conditions/Speed28");
}

// Covers values on both sides of the valid range: Last and 42 beyond the end, -1 before the start.
// Each must give plain "Unknown", with no language prefix, and must not fail.
TEST_F(ConditionTextTest, OutOfRangeGivesUnknownAndLogs) {
    // The capture has to exist before the calls below, since their log lines are counted at the
    // end.
    eng::LogCapture log;
    EXPECT_EQ(GameParameters::WeatherTimeDisplayText(WeatherTime::Last), "Unknown");
    EXPECT_EQ(GameParameters::WeatherTimeDisplayText(static_cast<WeatherTime>(-1)), "Unknown");
    EXPECT_EQ(GameParameters::WindDirectionDisplayText(WindDirection::Last), "Unknown");
    EXPECT_EQ(GameParameters::WindDirectionDisplayText(static_cast<WindDirection>(42)), "Unknown");
    EXPECT_EQ(GameParameters::WindSpeedDisplayText(WindSpeed::Last), "Unknown");
    // One line is expected per bad call: two for weather, two for direction, one for speed. A
    // repeated fault is therefore logged again, not just the first time.
    EXPECT_EQ(log.Count("Unknown weather time"), 2);
    EXPECT_EQ(log.Count("Unknown wind direction"), 2);
    EXPECT_EQ(log.Count("Unknown wind speed"), 1);
}

TEST(ConstantsTest, UnitConversions) {
    // Displayed distances and speeds use 1600 m per "km".
    SessionStats stats;
    // A fresh stats object gets a single distance of 1600 m, so the result is 1600 / 1600 = 1.
    stats.UpdateGroundDistanceStat(1600.0f);
    stats.UpdateSpeedStat(10.0f);
    EXPECT_FLOAT_EQ(stats.KilometresCovered(), 1.0f);
    EXPECT_FLOAT_EQ(stats.MaxSpeedKph(), 22.5f);  // 10 m/s x 3600 / 1600
    // Knots use the real nautical mile of 1852 m, not the 1600 m scale above: 16 x 1852 / 3600 =
    // 8.2311 m/s, within the tolerance.
    EXPECT_NEAR(16.0f * Constants::KNOTS_TO_METRES_PER_SECOND, 8.231f, 0.0005f);
}

}  // namespace
