// Achievements and their XP through the real main scene, by the player's taps only: a returning
// player's free ride ends, the achievements its history meets are announced one after the other,
// their XP flies into the rank bar, and the profile's achievements page lists them as done. A damaged
// table's entries without a stored bit of their own are refused as it loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/Shared/Pallix.h"
#include "game/UI/OutGame/AchievementItem.h"
#include "game/UI/OutGame/AchievementsNotification.h"
#include "game/UI/OutGame/AchievementsNotificationManager.h"
#include "game/UI/OutGame/XPBar.h"
#include "game/UI/OutGame/XPParticleManager.h"
#include "support/GameFlowFixture.h"
#include "support/TempTree.h"

namespace {

// 25 jumps landed and 250 m of jumps in all: two lifetime goals (25 and 50 XP) one ride away.
void StoreReturningPlayer(Pallix&) {
    eng::Prefs::SetSignedInt("JumpsLanded", 25);
    eng::Prefs::SetSignedFloat("JumpTotalHeight", 250.0f);
    constexpr int cXPShift = 20;  // the XP's place in the progress word
    const int progress = eng::Prefs::GetInt("Chutex") & ((1 << cXPShift) - 1);
    eng::Prefs::SetSignedInt("Chutex", progress | (180 << cXPShift));
}

class FreeRides : public flowtest::GameFlowFixture {
protected:
    AchievementsNotificationManager& Announcer() const { return *Menus()->pAchievementsManager; }
    XPBar& Bar() const { return *Menus()->pXpBar; }

    // From the home page through the menus into a free ride, a second of riding, then the pause
    // menu's End, back to the home page behind the loading screen.
    void RideAndEnd() {
        Press("FreerideButton");
        Press("ConditionsNextButton");
        Press("KiteContinueButton");
        Press("BoardContinueButton");
        ASSERT_TRUE(harness->StepUntil([&] { return LoadingScreen()->PlayButtonShowing(); }, 600));
        Press("LoadingPlayButton");
        harness->Step(2);
        Touch();
        ASSERT_TRUE(StepUntilState(GameState::InGame, 400));
        harness->Step(60);
        Press("InGameMenuButton");
        harness->Step();
        Press("EndButton");
        ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 400));
        harness->Step();
    }
};

class AchievementsScenario : public FreeRides {
protected:
    void SetUp() override {
        FreeRides::SetUp();
        Pallix::Initialising.Add(&StoreReturningPlayer);
    }
    void TearDown() override {
        Pallix::Initialising.Remove(&StoreReturningPlayer);
        FreeRides::TearDown();
    }
};

TEST_F(AchievementsScenario, AReturningPlayersGoalsAreAnnouncedAndTheirXpFliesIntoTheBar) {
    Boot();
    ToMenus();
    harness->StepSeconds(0.6f);
    ASSERT_TRUE(Bar().GetGameObject().IsActiveInHierarchy());
    EXPECT_EQ(Bar().pRankScore->Text(), "180 / 3100");
    EXPECT_EQ(Bar().pRankName->Text(), eng::Localization::Translate("XP/RankBeginner"));
    EXPECT_EQ(Announcer().CurrentNotification(), nullptr) << "nothing is judged at start-up";

    RideAndEnd();
    ASSERT_TRUE(Menus()->OnHomePage());
    // Judged and stored behind the loading screen, before anything is shown.
    Pallix& profile = *Pallix::instance();
    EXPECT_TRUE(profile.StoredAchievementCompleted(6));   // land 25 jumps: 25 XP
    EXPECT_TRUE(profile.StoredAchievementCompleted(18));  // a combined 250 m: 50 XP
    EXPECT_EQ(profile.XP(), 255);
    EXPECT_EQ(Bar().ShownXP(), 180);

    // The two banners in table order, one after the other, while the shown XP climbs by fives.
    std::vector<int> announced;
    const AchievementsNotification* last = nullptr;
    int shown = Bar().ShownXP();
    bool stepsOfFive = true;
    auto settled = [&] {
        const AchievementsNotification* n = Announcer().CurrentNotification();
        return Bar().ShownXP() >= 255 && Announcer().Queue().empty() && n && !n->onShow() &&
               !n->isAnimating();
    };
    bool tapped = false;
    for (int f = 0; f < 1200 && !settled(); ++f) {
        harness->Step();
        if (const AchievementsNotification* n = Announcer().CurrentNotification(); n && n != last) {
            announced.push_back(n->XpAward());
            last = n;
        }
        // A tap on the first banner as it slides in changes nothing.
        if (const AchievementsNotification* n = Announcer().CurrentNotification();
            n && !tapped && n->isAnimating() && !n->onShow()) {
            const eng::Rect r = eng::RectTransform::Of(n->GetGameObject())->ScreenRect();
            harness->TapScreenPoint({r.x + r.width / 2.0f, r.y + r.height / 2.0f});
            tapped = true;
            EXPECT_EQ(Menus()->MenuState(), OutGameMenuState::MenuHome);
            EXPECT_TRUE(n->isAnimating());
        }
        const int now = Bar().ShownXP();
        stepsOfFive = stepsOfFive && now >= shown && (now - shown) % 5 == 0;
        shown = now;
    }
    EXPECT_TRUE(tapped);
    EXPECT_EQ(announced, (std::vector<int>{25, 50}));
    EXPECT_TRUE(stepsOfFive);
    EXPECT_EQ(Bar().ShownXP(), 255);
    EXPECT_EQ(Bar().pRankScore->Text(), "255 / 3100");
    EXPECT_EQ(Bar().pRankName->Text(), eng::Localization::Translate("XP/RankEarlyIntermediate"));

    // Profile, Achievements: both rows done, the next lifetime goal with its progress.
    Press("ProfileButton");
    Press("AchievementsButton");
    harness->Step();
    ASSERT_EQ(Menus()->MenuState(), OutGameMenuState::MenuAchievements);
    std::vector<std::string> statuses;
    for (const AchievementItem* row : harness->GetScene().FindObjectsOfType<AchievementItem>())
        statuses.push_back(row->pStatus->Text());
    ASSERT_EQ(statuses.size(), profile.Achievements().size());
    EXPECT_EQ(statuses[6], "25 / 25");
    EXPECT_EQ(statuses[18], "250 / 250");
    EXPECT_EQ(statuses[19], "25 / 100");
    EXPECT_EQ(statuses[0], eng::Localization::Translate("Achievements/IncompleteTitle"));
    Press("AchievementsBackButton");
    Press("ProfileBackButton");

    // The next return announces nothing.
    RideAndEnd();
    harness->StepSeconds(3.0f);
    EXPECT_EQ(Announcer().CurrentNotification(), nullptr);
    EXPECT_EQ(profile.XP(), 255);
}

// A modded or damaged table, in a copy of the game's content: the shipped 33, two ids beyond the
// stored bits and a second entry of a stored id. Refused as the table loads, one line each: the
// shipped table stands, and rides after it announce and pay nothing and log no more about them.
class DamagedTable : public FreeRides {
protected:
    void SetUp() override {
        FreeRides::SetUp();
        std::filesystem::copy(eng::Resources::ContentRoot(), mContent.Path(),
                              std::filesystem::copy_options::recursive);
        const std::string table = mContent.Path() + "/GameText/Achievements/Achievements.json";
        nlohmann::json doc = nlohmann::json::parse(test::TempTree::Read(table));
        for (int id : {-1, 40, 12})
            doc["AllAchievements"].push_back({{"aID", id},
                                              {"aDescription", "Land a jump."},
                                              {"aType", "Life"},
                                              {"aMetric", "JumpsLanded"},
                                              {"aTarget", 1},
                                              {"aReward", 25}});
        mContent.Write("GameText/Achievements/Achievements.json", doc.dump());
    }
    void TearDown() override {
        AchievementsNotification::AchievementAwardXP.RemoveAll(this);
        FreeRides::TearDown();
        eng::Resources::SetContentRoot("");
    }
    test::TempTree mContent;
};

TEST_F(DamagedTable, EntriesWithoutAStoredBitOfTheirOwnAreRefusedAsTheTableLoads) {
    Boot();
    eng::Resources::SetContentRoot(mContent.Path());  // the engine's boot set its own; read from here on
    eng::LogCapture loading;
    ToMenus();
    harness->StepSeconds(0.6f);
    EXPECT_EQ(loading.Count("Achievement id out of range - -1"), 1);
    EXPECT_EQ(loading.Count("Achievement id out of range - 40"), 1);
    EXPECT_EQ(loading.Count("Achievement id repeated - 12"), 1);
    Pallix& profile = *Pallix::instance();
    ASSERT_EQ(profile.Achievements().size(), 33u) << "the shipped table stands";
    EXPECT_EQ(profile.Achievements()[12].aMetric, "HangTime") << "the first entry of an id is kept";
    int bursts = 0;
    AchievementsNotification::AchievementAwardXP.Add(this, [&bursts](int, eng::Vector3) { ++bursts; });
    const int xp = profile.XP();
    for (int ride = 1; ride <= 2; ++ride) {
        SCOPED_TRACE(ride);
        eng::LogCapture log;
        RideAndEnd();
        ASSERT_TRUE(Menus()->OnHomePage());
        harness->StepSeconds(3.0f);
        EXPECT_FALSE(log.Contains("Achievement id"));
        EXPECT_EQ(Announcer().CurrentNotification(), nullptr);
        EXPECT_TRUE(Announcer().Queue().empty());
        EXPECT_EQ(bursts, 0);
        EXPECT_EQ(profile.XP(), xp);
        EXPECT_EQ(Bar().ShownXP(), xp);
    }
}

}  // namespace
