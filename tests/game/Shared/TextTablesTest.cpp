// Reading and validating the tips and achievements tables, and choosing a tip.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "game/Shared/AchievementsInfo.h"
#include "game/Shared/LoadScreenInfo.h"
#include "support/TempTree.h"

namespace {

// Writes small JSON tables into a temporary content tree, loads them through LoadScreenInfo and
// AchievementsInfo, and checks the resulting lists together with the lines logged on the way.
// SetUp points the resource root at the tree, so a test writes its table first and calls Load
// afterwards. Tip choice is tested on lists built in memory, with a game mode and an unlock query
// as its inputs. Achievement tests also cover entries that are refused while the rest of the table
// still loads.
class TextTablesTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Resources::SetContentRoot(mTree.Path()); }
    void TearDown() override { eng::Resources::SetContentRoot(""); }
    void Tips(const std::string& json) const { mTree.Write("GameText/LoadingScreen/ProTips.json", json); }
    void Achievements(const std::string& json) const {
        mTree.Write("GameText/Achievements/Achievements.json", json);
    }
    // Each test gets a new fixture and so a new tree: no table carries over. The tree outlives
    // TearDown, which moves the root away from it first.
    test::TempTree mTree;
};

TEST_F(TextTablesTest, TipsReadInOrderWithMissingFieldsAtDefaults) {
    Tips(R"({"contents":[
        {"id":"7","type":"tip","text":"Look downwind.","unlocksRequired":{"jumps":true},
         "gameModes":{"freeride":true,"challenge":true}},
        {"id":"2"},
        {"type":"fact","gameModes":{"kiteSchool":"yes"}}]})");
    LoadScreenInfo info;
    // Capturing has to begin before Load, since the wrong-type line is written while the table is
    // being read.
    eng::LogCapture log;
    EXPECT_TRUE(info.Load());
    const auto& tips = info.allElements();
    ASSERT_EQ(tips.size(), 3u);
    EXPECT_EQ(tips[0].id, "7");
    EXPECT_EQ(tips[0].TermKey(), "Loading/t7");
    EXPECT_TRUE(tips[0].unlocksRequired.jumps);
    EXPECT_FALSE(tips[0].unlocksRequired.freeride);
    EXPECT_TRUE(tips[0].gameModes.freeride && tips[0].gameModes.challenge && !tips[0].gameModes.kiteSchool);
    EXPECT_EQ(tips[1].id, "2");
    EXPECT_FALSE(tips[1].gameModes.freeride || tips[1].unlocksRequired.grabs);
    EXPECT_EQ(tips[2].id, "");
    EXPECT_FALSE(tips[2].gameModes.kiteSchool);  // wrong type: logged, default kept
    EXPECT_TRUE(log.Contains("JSON field has the wrong type - kiteSchool", eng::LogLevel::Error));
}

TEST_F(TextTablesTest, MissingOrEmptyTablesGiveNoTip) {
    const struct {
        const char* name;
        const char* json;  // nullptr: no file at all
        bool loads;
    } cases[] = {{"no file", nullptr, false},
                 {"not JSON", "{contents:", false},
                 {"no array", R"({"other":[]})", false},
                 {"array of the wrong type", R"({"contents":{}})", false},
                 {"empty array", R"({"contents":[]})", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A tree for each case, so "no file" really finds none and no case reads the table of the
        // one before it.
        test::TempTree tree;
        eng::Resources::SetContentRoot(tree.Path());
        if (c.json) tree.Write("GameText/LoadingScreen/ProTips.json", c.json);
        LoadScreenInfo info;
        eng::LogCapture log;
        // An empty array is a valid table and loads; a missing or misshapen one fails. Both leave
        // the list empty, so callers can't tell them apart by the list alone.
        EXPECT_EQ(info.Load(), c.loads);
        EXPECT_TRUE(info.allElements().empty());
        EXPECT_EQ(LoadScreenInfo::ChooseTip(info.allElements(), GameMode::Freeride, nullptr), nullptr);
        EXPECT_TRUE(log.Contains("No applicable tips, facts or info!", eng::LogLevel::Error));
    }
}

TEST_F(TextTablesTest, ChoosingATip) {
    std::vector<LoadScreenElement> tips(4);
    tips[0].id = "school";
    tips[0].gameModes.kiteSchool = true;
    tips[1].id = "ride";
    tips[1].gameModes.freeride = true;
    tips[2].id = "jumps";
    tips[2].gameModes.freeride = true;
    tips[2].gameModes.challenge = true;
    tips[2].unlocksRequired.jumps = true;
    tips[3].id = "grabs";
    tips[3].gameModes.challenge = true;
    tips[3].unlocksRequired.jumps = true;
    tips[3].unlocksRequired.grabs = true;
    // Stands in for the player's progress: jumps are unlocked, everything else is locked. A tip
    // applies only if each feature it requires passes this query.
    const auto jumpsOnly = [](UnlockType u) { return u == UnlockType::Jumps; };

    const struct {
        GameMode mode;
        std::set<std::string> candidates;
    } cases[] = {
        {GameMode::Tutorial, {"school"}},
        {GameMode::Freeride, {"ride", "jumps"}},
        {GameMode::WatchSavedReplay, {"ride", "jumps"}},
        {GameMode::ChallengeMode, {"jumps"}},  // "grabs" needs grabs too
    };
    for (const auto& c : cases) {
        std::set<std::string> seen;
        // The choice is random, so many draws are collected: with two equally likely candidates,
        // missing one in 200 draws has odds of about 2 in 2^200. The set must also hold nothing
        // beyond the candidates.
        for (int i = 0; i < 200; ++i) seen.insert(LoadScreenInfo::ChooseTip(tips, c.mode, jumpsOnly)->id);
        EXPECT_EQ(seen, c.candidates) << static_cast<int>(c.mode);
    }

    // No mode but the three playable ones admits a tip: the first of the table stands in.
    for (GameMode mode : {GameMode::None, GameMode::WorldTour}) {
        eng::LogCapture log;
        // The pointers are compared, not the contents: the result points into the list passed in
        // and is valid only as long as that list is.
        EXPECT_EQ(LoadScreenInfo::ChooseTip(tips, mode, jumpsOnly), &tips[0]);
        EXPECT_TRUE(log.Contains("No applicable tips, facts or info!", eng::LogLevel::Error));
    }
    // Without an unlock query nothing that needs a feature applies.
    EXPECT_EQ(LoadScreenInfo::ChooseTip(tips, GameMode::ChallengeMode, nullptr), &tips[0]);
}

TEST_F(TextTablesTest, AchievementsParsedValidatedAndKeptInTableOrder) {
    // Id 12 stands before 3, so a list sorted by id would fail. The last record has nothing at all
    // and still counts as an entry, with id 0.
    Achievements(R"({"AllAchievements":[
        {"aID":12,"aDescription":"Land 10 jumps.","aType":"Single","aMetric":"JumpsLanded","aTarget":10,"aReward":50},
        {"aID":3,"aType":"Life","aMetric":"RideDistance","aTarget":2500,"aReward":25},
        {"aID":4,"aType":"Lifetime","aMetric":"hangtime","aReward":25},
        {"aID":5,"aType":"Life","aMetric":"OnDemand","aTarget":5,"aReward":-25},
        {"aID":20,"aType":"Single","aMetric":"DblitzNoCrash"},
        {}]})");
    AchievementsInfo info;
    eng::LogCapture log;
    EXPECT_TRUE(info.Load());
    const auto& list = info.allDescriptors();
    // Stops the test on a wrong size, as the indexing below would otherwise run past the end.
    ASSERT_EQ(list.size(), 6u);  // every entry, in table order
    EXPECT_EQ(list[0].aID, 12);
    EXPECT_EQ(list[0].theType, AchievementType::Single);
    EXPECT_EQ(list[0].theMetric, AchievementMetric::JumpsLanded);
    EXPECT_EQ(list[0].aTarget, 10);
    EXPECT_EQ(list[0].aReward, 50);
    EXPECT_EQ(list[1].aID, 3);
    EXPECT_EQ(list[1].theType, AchievementType::Life);
    EXPECT_EQ(list[1].theMetric, AchievementMetric::RideDistance);
    // Unknown names read as None (names match exactly, case included).
    EXPECT_EQ(list[2].theType, AchievementType::None);
    // Without a known metric the absent target is no reason for refusal, so the entry stays. The
    // same 0 on JumpsLanded would have it refused.
    EXPECT_EQ(list[2].theMetric, AchievementMetric::None);
    EXPECT_TRUE(log.Contains("Unknown achievement type - Lifetime", eng::LogLevel::Error));
    EXPECT_TRUE(log.Contains("Unknown achievement metric - hangtime", eng::LogLevel::Error));
    // A negative reward stays in the list and earns nothing.
    EXPECT_EQ(list[3].aID, 5);
    EXPECT_EQ(list[3].theMetric, AchievementMetric::OnDemand);
    EXPECT_EQ(list[3].aTarget, 5);
    EXPECT_EQ(list[3].aReward, 0);
    EXPECT_TRUE(log.Contains("Achievement with a negative reward read as 0 - 5", eng::LogLevel::Error));
    // A flag metric's target is not read: 0 stands.
    EXPECT_EQ(list[4].aID, 20);
    EXPECT_EQ(list[4].theMetric, AchievementMetric::DblitzNoCrash);
    EXPECT_EQ(list[4].aReward, 0);
    // An empty record: every field at its default.
    EXPECT_EQ(list[5].aID, 0);
    EXPECT_EQ(list[5].theType, AchievementType::None);
}

// Entries that cannot be one achievement of the stored bits: each is refused with a line, and the
// rest of the table stands in its order.
TEST_F(TextTablesTest, AchievementsWithoutAnIdentityOrATargetAreRefused) {
    // Type and reward are fixed at valid values, so only the id, metric or target can get an entry
    // refused.
    const auto entry = [](int id, const char* metric, int target) {
        return "{\"aID\":" + std::to_string(id) + R"(,"aType":"Life","aMetric":")" + metric +
               R"(","aTarget":)" + std::to_string(target) + R"(,"aReward":25})";
    };
    // Ids run from 0 to 32 and the first entry with an id keeps it. JumpsLanded and HangTime
    // refuse targets of 0 or less, while TimeTrialNoSit accepts 0 but not -5. An id is taken only
    // once its entry is accepted: 9 with target 0 is refused, so the next 9, with target 3, is
    // kept and not logged as a repeat.
    const struct {
        const char* name;
        std::vector<std::string> entries;
        std::vector<int> kept;  // ids of the list, in order
        std::vector<std::string> logged;
    } cases[] = {
        {"a repeated id",
         {entry(3, "JumpsLanded", 5), entry(4, "HangTime", 5), entry(3, "RideDistance", 9)},
         {3, 4},
         {"Achievement id repeated - 3"}},
        {"every id 0",
         {entry(0, "JumpsLanded", 5), entry(0, "HangTime", 5), entry(0, "OnDemand", 5)},
         {0},
         {"Achievement id repeated - 0", "Achievement id repeated - 0"}},
        {"ids beyond the stored bits",
         {entry(-1, "JumpsLanded", 5), entry(32, "JumpsLanded", 5), entry(33, "JumpsLanded", 5)},
         {32},
         {"Achievement id out of range - -1", "Achievement id out of range - 33"}},
        {"targets met by anyone",
         {entry(1, "JumpsLanded", 0), entry(2, "HangTime", -5), entry(5, "TimeTrialNoSit", -5),
          entry(6, "TimeTrialNoSit", 0), entry(7, "GrabTime", 1)},
         {6, 7},
         {"Achievement target out of range - 1", "Achievement target out of range - 2",
          "Achievement target out of range - 5"}},
        {"a refused entry takes no id",
         {entry(40, "JumpsLanded", 5), entry(9, "JumpsLanded", 0), entry(9, "JumpsLanded", 3)},
         {9},
         {"Achievement id out of range - 40", "Achievement target out of range - 9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string table = R"({"AllAchievements":[)";
        for (size_t i = 0; i < c.entries.size(); ++i) table += (i ? "," : "") + c.entries[i];
        Achievements(table + "]}");
        AchievementsInfo info;
        eng::LogCapture log;
        // Refused entries don't fail the load; they show only in the log and in the shorter list.
        EXPECT_TRUE(info.Load());
        std::vector<int> ids;
        for (const AchievementDescriptor& d : info.allDescriptors()) ids.push_back(d.aID);
        EXPECT_EQ(ids, c.kept);
        std::vector<std::string> lines;
        for (const eng::LogLine& line : log.Lines()) lines.push_back(line.text);
        // Equal totals rule out extra lines. The counts below then compare repeats as well:
        // "Achievement id repeated - 0" is expected twice and must be logged twice, which a plain
        // search would miss.
        EXPECT_EQ(lines.size(), c.logged.size());
        for (const std::string& expected : c.logged)
            EXPECT_EQ(log.Count(expected), std::count(c.logged.begin(), c.logged.end(), expected))
                << expected;
    }
}

TEST_F(TextTablesTest, AchievementsTableMissingOrEmpty) {
    AchievementsInfo info;
    eng::LogCapture log;
    // Nothing has been written to the tree yet, so this first load finds no file. The same object
    // is loaded again below, once an empty table exists.
    EXPECT_FALSE(info.Load());
    EXPECT_TRUE(info.allDescriptors().empty());
    EXPECT_TRUE(log.Contains("Achievements table has no list of achievements", eng::LogLevel::Error));
    Achievements(R"({"AllAchievements":[]})");
    EXPECT_TRUE(info.Load());
    EXPECT_TRUE(info.allDescriptors().empty());
}

TEST(AchievementMetricNameTest, NamesForTheEvaluationsLogLines) {
    EXPECT_EQ(AchievementMetricName(AchievementMetric::PointsScored), "PointsScored");
    EXPECT_EQ(AchievementMetricName(AchievementMetric::DblitzNoCrash), "DblitzNoCrash");
    // A value with no name comes back as its number, so a log line can still show it.
    EXPECT_EQ(AchievementMetricName(static_cast<AchievementMetric>(20)), "20");
}

}  // namespace
