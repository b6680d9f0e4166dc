// Achievements after a ride: the rule of each metric and type against the stored statistics, the
// definitions that are never judged, storing before announcing, and the banners one at a time with
// their XP bursts, waiting for the loading screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/analytics/Analytics.h"
#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/loc/Localization.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/QVA/UIBuild.h"
#include "game/Shared/Pallix.h"
#include "game/Types/ChallengeDescriptor.h"
#include "game/Types/GameParameters.h"
#include "game/UI/OutGame/AchievementItem.h"
#include "game/UI/OutGame/AchievementsNotification.h"
#include "game/UI/OutGame/AchievementsNotificationManager.h"
#include "game/UI/OutGame/AchievementsTemplates.h"
#include "game/UI/OutGame/Panel_Achievements.h"
#include "game/UI/OutGame/Panel_Loading.h"
#include "game/UI/OutGame/ScrollView_AchievementsContent.h"
#include "game/UI/OutGame/XpRewardStars.h"
#include "tests/game/UI/CanvasRig.h"

namespace {

// Builds a definition with just the fields the rules and banners read here. The default reward of
// 25 is worth exactly one star and one XP burst.
AchievementDescriptor Def(int id, AchievementType type, AchievementMetric metric, int target,
                          int reward = 25) {
    AchievementDescriptor d;
    d.aID = id;
    d.theType = type;
    d.theMetric = metric;
    d.aTarget = target;
    d.aReward = reward;
    return d;
}

// One announcement of XP as the listener received it: the amount and the position of the star it
// came from.
struct Burst {
    int xp;
    eng::Vector3 from;
};

class Achievements : public uitest::CanvasRig {
protected:
    // The manager is given the loading screen when it is built, so that screen must exist first.
    // It starts hidden, which lets banners appear unless a test turns it on. Freeride is chosen
    // because a session's distance is not judged in a lesson.
    void SetUp() override {
        canvas = BeginCanvas();
        eng::Scene& scene = harness->GetScene();
        loading = HiddenLoadingScreen(canvas);
        manager = BuildAchievementNotifications(scene, canvas, loading);
        scene.EndBuild();
        Settings().SetGameMode(GameMode::Freeride);
        // The listener is registered under this fixture's address, which is also the key for its
        // removal.
        AchievementsNotification::AchievementAwardXP.Add(this, [this](int xp, eng::Vector3 from) {
            bursts.push_back({xp, from});
        });
        harness->Step();
    }
    void TearDown() override {
        // The event is static and outlives the fixture. Without the removal, a burst in a later
        // test would call a lambda holding a dead pointer, so it goes before the rig is torn down.
        AchievementsNotification::AchievementAwardXP.RemoveAll(this);
        CanvasRig::TearDown();
    }
    static Pallix& Profile() { return *Pallix::instance(); }
    static GameParameters& Settings() { return *Profile().GameSettings(); }
    // A return from a ride with `table` for the achievements table.
    void Return(const std::vector<AchievementDescriptor>& table) { manager->Initialise(table); }
    // Steps until `done` holds; the frames stepped, or -1 after `limit`.
    template <typename F>
    int StepUntil(F done, int limit = 600) {
        // A frame is stepped before the first check, so a condition that already holds returns 1
        // and never 0. Callers can therefore test for success with a result above 0, since a
        // timeout gives -1.
        for (int f = 1; f <= limit; ++f) {
            harness->Step();
            if (done()) return f;
        }
        return -1;
    }

    eng::RectTransform* canvas = nullptr;
    Panel_Loading* loading = nullptr;
    AchievementsNotificationManager* manager = nullptr;
    std::vector<Burst> bursts;
};

TEST_F(Achievements, EachMetricMeetsItsTargetByItsOwnStatistic) {
    using T = AchievementType;
    using M = AchievementMetric;
    const struct Case {
        T type;
        M metric;
        const char* key;
        bool isInt;
        int target;
        // A negative `met` marks the rows whose key is the wrong statistic for the type. They have
        // no value that meets the goal, so only the second value is tried.
        float met, short_;  // the statistic at which the rule holds, and one just below
    } cases[] = {
        {T::Life, M::JumpHeightTotal, "JumpTotalHeight", false, 250, 250.0f, 249.9f},
        {T::Life, M::HangTime, "JumpTotalHangTime", false, 600, 600.0f, 599.5f},
        {T::Life, M::GrabTime, "JumpTotalGrabTime", false, 60, 60.0f, 59.9f},
        {T::Life, M::RideDistance, "GroundDistance", false, 2500, 2.5f, 2.0f},  // not 2500 / 1000 = 2
        {T::Life, M::JumpsLanded, "JumpsLanded", true, 25, 25.0f, 24.0f},
        {T::Life, M::PointsScored, "ChallengePoints", true, 5000, 5000.0f, 4999.0f},
        {T::Life, M::OnDemand, "OnDemandLandings", true, 10, 10.0f, 9.0f},
        {T::Single, M::JumpHeight, "JumpHeight", false, 3, 3.0f, 2.9f},
        {T::Single, M::JumpHeightTotal, "BestSessionJumpHeightTotal", false, 40, 40.0f, 39.0f},
        {T::Single, M::HangTime, "JumpHangTime", false, 2, 2.0f, 1.9f},
        {T::Single, M::GrabTime, "JumpGrabTime", false, 1, 1.0f, 0.9f},
        {T::Single, M::RideDistance, "LastSessionGroundDistance", false, 1500, 1.5f, 1.0f},
        {T::Single, M::JumpsLanded, "LastSessionJumpsLanded", true, 1, 1.0f, 0.0f},
        {T::Single, M::JumpGroundDistance, "BestInAirGroundDistance", false, 20, 20.0f, 19.5f},
        {T::None, M::JumpsLanded, "LastSessionJumpsLanded", true, 3, 3.0f, 2.0f},  // judged as one session
        // A lifetime goal is never judged by the session's statistic, nor a session's by the lifetime's.
        {T::Life, M::JumpsLanded, "LastSessionJumpsLanded", true, 5, -1.0f, 100.0f},
        {T::Single, M::JumpsLanded, "JumpsLanded", true, 5, -1.0f, 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " against " << AchievementMetricName(c.metric));
        const AchievementDescriptor d = Def(0, c.type, c.metric, c.target);
        // Writes the statistic in the form its key is stored in. Each case ends by setting it to 0
        // again, because the rows share the stored values: 24 left in JumpsLanded would meet the
        // lifetime target of 5 in a later row and hide that the session's statistic was ignored.
        auto set = [&c](float v) {
            if (c.isInt)
                eng::Prefs::SetSignedInt(c.key, static_cast<int>(v));
            else
                eng::Prefs::SetSignedFloat(c.key, v);
        };
        eng::LogCapture log;
        // Meeting the target exactly is enough: 25 landed jumps satisfy a target of 25, while 24
        // do not.
        if (c.met >= 0.0f) {
            set(c.met);
            EXPECT_TRUE(AchievementsNotificationManager::AchievementMet(d, Profile()));
        }
        set(c.short_);
        EXPECT_FALSE(AchievementsNotificationManager::AchievementMet(d, Profile()));
        // A metric without a rule is also "not met", so the silent log is what shows that each row
        // was refused by its number and not for want of a rule.
        EXPECT_EQ(log.Count("Unknown metric"), 0);
        set(0.0f);
    }
}

TEST_F(Achievements, AMetricWithoutARuleLogsAndIsNotMet) {
    using T = AchievementType;
    using M = AchievementMetric;
    // Both statistics are far above the target of 1, so a refusal can only come from the missing
    // rule. Points have a rule for lifetime goals but not for a session, and the single jump's
    // height the other way round.
    eng::Prefs::SetSignedInt("ChallengePoints", 100000);
    eng::Prefs::SetSignedFloat("JumpHeight", 100.0f);
    const struct Case {
        T type;
        M metric;
        const char* line;
    } cases[] = {
        {T::Life, M::JumpHeight, "Unknown metric for lifetime achievement assessment"},
        {T::Life, M::DblitzNoCrash, "Unknown metric for lifetime achievement assessment"},
        {T::Single, M::PointsScored,
         "Unknown metric for single session achievement assessment - PointsScored"},
        {T::None, M::OnDemand, "Unknown metric for single session achievement assessment - OnDemand"},
        {T::Single, M::None, "Unknown metric for single session achievement assessment - None"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        eng::LogCapture log;
        EXPECT_FALSE(AchievementsNotificationManager::AchievementMet(Def(3, c.type, c.metric, 1), Profile()));
        // The line is logged once for each judgement. The session's line ends with the metric's
        // name, and type None gets that line too, as it is judged like a session.
        EXPECT_EQ(log.Count(c.line), 1);
    }
}

TEST_F(Achievements, ASessionsDistanceIsNotJudgedAfterALesson) {
    // The statistic of 10 is well over the 1.0 that a target of 1000 asks for, so the game mode
    // alone turns the result.
    eng::Prefs::SetSignedFloat("LastSessionGroundDistance", 10.0f);
    const AchievementDescriptor d = Def(4, AchievementType::Single, AchievementMetric::RideDistance, 1000);
    Settings().SetGameMode(GameMode::Tutorial);
    EXPECT_FALSE(AchievementsNotificationManager::AchievementMet(d, Profile()));
    Settings().SetGameMode(GameMode::Freeride);
    EXPECT_TRUE(AchievementsNotificationManager::AchievementMet(d, Profile()));
}

// Each goal has one row that is met, and every other row differs from it in a single condition:
// the success, the mode, the kind of challenge or a mishap. A failing row thus points to the
// condition that was not checked.
TEST_F(Achievements, ChallengeGoalsNeedASuccessOfTheirKindWithoutTheMishap) {
    const struct Case {
        AchievementMetric metric;
        bool success;
        GameMode mode;
        ChallengeType kind;
        const char* mishap;  // the statistic set true, or null
        bool met;
    } cases[] = {
        {AchievementMetric::TimeTrialNoSit, true, GameMode::ChallengeMode, ChallengeType::TimeTrial, nullptr,
         true},
        {AchievementMetric::TimeTrialNoSit, false, GameMode::ChallengeMode, ChallengeType::TimeTrial, nullptr,
         false},
        {AchievementMetric::TimeTrialNoSit, true, GameMode::Freeride, ChallengeType::TimeTrial, nullptr,
         false},
        {AchievementMetric::TimeTrialNoSit, true, GameMode::ChallengeMode, ChallengeType::DownwindBlitz,
         nullptr, false},
        {AchievementMetric::TimeTrialNoSit, true, GameMode::ChallengeMode, ChallengeType::TimeTrial,
         "RiderHasFallen", false},
        {AchievementMetric::DblitzNoCrash, true, GameMode::ChallengeMode, ChallengeType::DownwindBlitz,
         nullptr, true},
        {AchievementMetric::DblitzNoCrash, false, GameMode::ChallengeMode, ChallengeType::DownwindBlitz,
         nullptr, false},
        {AchievementMetric::DblitzNoCrash, true, GameMode::Tutorial, ChallengeType::DownwindBlitz, nullptr,
         false},
        {AchievementMetric::DblitzNoCrash, true, GameMode::ChallengeMode, ChallengeType::TimeTrial, nullptr,
         false},
        {AchievementMetric::DblitzNoCrash, true, GameMode::ChallengeMode, ChallengeType::DownwindBlitz,
         "RiderHasWipedOut", false},
        {AchievementMetric::DblitzNoCrash, true, GameMode::ChallengeMode, ChallengeType::DownwindBlitz,
         "RiderHasDroppedKite", false},
    };
    // The descriptor only serves to report a success. The kind of challenge is set separately in
    // the game settings.
    ChallengeDescriptor challenge;
    challenge.challengeID = ChallengeID::Challenge1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << AchievementMetricName(c.metric) << (c.mishap ? c.mishap : ""));
        Profile().PrepareForGame();  // a new session: no success yet
        // All three mishaps are written in every case, true for the named one and false for the
        // others, so none is carried over from the case before.
        for (const char* key : {"RiderHasFallen", "RiderHasWipedOut", "RiderHasDroppedKite"})
            eng::Prefs::SetSignedBool(key, c.mishap && std::string(c.mishap) == key);
        // The success must come after PrepareForGame, which would otherwise clear it for the new
        // session.
        if (c.success) Profile().OnChallengeSuccess(challenge, 100, 1);
        Settings().SetGameMode(c.mode);
        Settings().SetChallenge(c.kind);
        // The target is 0 because these goals have no number to reach; the challenge's outcome
        // decides.
        EXPECT_EQ(AchievementsNotificationManager::AchievementMet(
                      Def(7, AchievementType::Single, c.metric, 0), Profile()),
                  c.met);
    }
}

TEST_F(Achievements, IdsWithoutAStoredBitAreNeverJudgedQueuedOrPaid) {
    // Five landed jumps would satisfy both definitions, so the id is the only reason left to
    // refuse them.
    eng::Prefs::SetSignedInt("LastSessionJumpsLanded", 5);
    const int xp = Profile().XP();
    // Completion is kept as one bit per id in a stored integer. An id of -1 or 40 has no such bit,
    // and an award for it could never be remembered.
    const std::vector<AchievementDescriptor> table = {
        Def(-1, AchievementType::Single, AchievementMetric::JumpsLanded, 1),
        Def(40, AchievementType::Single, AchievementMetric::JumpsLanded, 1)};
    // The second ride matters because an achievement that cannot be stored would otherwise be paid
    // again on each return. The ids are reported both times.
    for (int ride = 0; ride < 2; ++ride) {
        SCOPED_TRACE(ride);
        eng::LogCapture log;
        eng::AnalyticsCapture events;
        Return(table);
        EXPECT_EQ(log.Count("Achievement id out of range - -1"), 1);
        EXPECT_EQ(log.Count("Achievement id out of range - 40"), 1);
        EXPECT_TRUE(manager->Queue().empty());
        EXPECT_TRUE(events.Events().empty());
        // Two empty checks are not enough for the banners, which appear in later frames; 120
        // frames give a wrongly queued one the time to show.
        harness->Step(120);
        EXPECT_EQ(manager->CurrentNotification(), nullptr);
        manager->CleanUp();
    }
    EXPECT_EQ(Profile().XP(), xp);
    EXPECT_TRUE(bursts.empty());
}

TEST_F(Achievements, BothMetAreStoredFirstThenAnnouncedOneAfterTheOther) {
    eng::Prefs::SetSignedInt("LastSessionJumpsLanded", 5);
    const int xp = Profile().XP();
    loading->GetGameObject().SetActive(true);  // the return's loading screen still covers the menus
    eng::AnalyticsCapture events;
    // With five jumps landed the targets of 1 and 5 are met, the second exactly, and the target of
    // 6 is not. The XP to be paid is 25 + 50 = 75.
    Return({Def(0, AchievementType::Single, AchievementMetric::JumpsLanded, 1, 25),
            Def(6, AchievementType::Single, AchievementMetric::JumpsLanded, 5, 50),
            Def(9, AchievementType::Single, AchievementMetric::JumpsLanded, 6, 50)});
    // Stored, paid and reported before anything shows.
    EXPECT_TRUE(Profile().StoredAchievementCompleted(0));
    EXPECT_TRUE(Profile().StoredAchievementCompleted(6));
    EXPECT_FALSE(Profile().StoredAchievementCompleted(9));
    EXPECT_EQ(Profile().XP(), xp + 75);
    // The events come in the order of the table, one for each achievement earned, and the queue
    // below holds the same two.
    ASSERT_EQ(events.Events().size(), 2u);
    EXPECT_EQ(events.Events()[0].name, "Achieve0");
    EXPECT_EQ(events.Events()[1].name, "Achieve6");
    ASSERT_EQ(manager->Queue().size(), 2u);

    // The queue is held back for as long as the loading screen is active: after 90 frames no
    // banner has even been taken from the pool.
    harness->Step(90);
    EXPECT_EQ(manager->CurrentNotification(), nullptr);
    EXPECT_EQ(manager->InUseCount(), 0u);

    // Hiding the screen is enough; the next frame takes the first banner out of the queue.
    loading->GetGameObject().SetActive(false);
    harness->Step();
    AchievementsNotification* first = manager->CurrentNotification();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->XpAward(), 25);
    EXPECT_EQ(first->pDescription->Text(), eng::Localization::Translate("Achievements/a0"));
    // On show, its one star pays out once; the banner then goes by itself.
    ASSERT_GT(StepUntil([&] { return first->onShow() && !first->isAnimating(); }), 0);
    // The burst is sent once the banner has come to rest, so one more frame is stepped before it
    // is counted.
    harness->Step();
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0].xp, 25);
    // Stars are numbered from 1, not from 0.
    EXPECT_EQ(bursts[0].from, first->pRewardStars->StarPosition(1));
    // Both conditions are needed: a banner that is no longer on show may still be sliding out, and
    // the next one must not start until that is over.
    const int out = StepUntil([&] { return !first->onShow() && !first->isAnimating(); });
    ASSERT_GT(out, 0);
    EXPECT_EQ(manager->Queue().size(), 1u);  // the second waits for the first to have gone
    harness->Step();
    AchievementsNotification* second = manager->CurrentNotification();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->XpAward(), 50);
    // The queue holds only those still waiting; the banner on show has already left it.
    EXPECT_TRUE(manager->Queue().empty());
    // The total is three: one burst from the first banner and two from the second, whose reward of
    // 50 lights two stars.
    ASSERT_GT(StepUntil([&] { return bursts.size() == 3u; }), 0);
    EXPECT_EQ(bursts[1].from, second->pRewardStars->StarPosition(1));
    EXPECT_EQ(bursts[2].from, second->pRewardStars->StarPosition(2));
    EXPECT_NE(bursts[1].from, bursts[2].from);

    // The next return finds both stored and announces nothing.
    manager->CleanUp();
    // The events of the first return are dropped, so the check below concerns the second one
    // alone. CleanUp comes before each further Initialise.
    events.Clear();
    Return({Def(0, AchievementType::Single, AchievementMetric::JumpsLanded, 1, 25)});
    EXPECT_TRUE(manager->Queue().empty());
    EXPECT_TRUE(events.Events().empty());
}

// Only whole lots of 25 are announced: 60 gives two bursts and the remaining 10 none, while 20
// gives no burst at all. Each burst carries 25, whatever the reward.
TEST_F(Achievements, ARewardPaysOneBurstPerWholeTwentyFiveFromItsStars) {
    const struct Case {
        int reward;
        int bursts;
    } cases[] = {{75, 3}, {100, 4}, {60, 2}, {20, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        bursts.clear();
        // The banner is built directly, without the manager, so neither a queue nor the loading
        // screen delays it. Reset comes before Show, as for a banner about to be used.
        eng::GameObject* made = BuildAchievementNotification(harness->GetScene(), &canvas->GetTransform());
        auto* n = made->GetComponent<AchievementsNotification>();
        n->Reset();
        eng::LogCapture log;
        n->Show(Def(1, AchievementType::Single, AchievementMetric::JumpHeight, 1, c.reward));
        // The flag tells that the paying out is over, not that something was paid: it is set for
        // the reward of 20 as well, where there is no burst to wait for.
        ASSERT_GT(StepUntil([&] { return n->SentXPBurstEvent(); }), 0);
        ASSERT_EQ(static_cast<int>(bursts.size()), c.bursts);
        for (int i = 0; i < c.bursts; ++i) {
            EXPECT_EQ(bursts[static_cast<size_t>(i)].xp, 25);
            EXPECT_EQ(bursts[static_cast<size_t>(i)].from, n->pRewardStars->StarPosition(i + 1));
        }
        // The banner gets another 30 frames in which a repeated burst would show up in the count.
        harness->Step(30);
        EXPECT_EQ(static_cast<int>(bursts.size()), c.bursts);  // once per showing
        harness->GetScene().Destroy(made);
    }
}

TEST_F(Achievements, AnEmptyPoolAndACleanUpWithoutInitialiseAreSafe) {
    manager->CleanUp();  // the first departure of a run comes before any return
    EXPECT_EQ(manager->PooledCount(), 0u);

    eng::Prefs::SetSignedInt("LastSessionJumpsLanded", 1);
    // The pool's size is read by Initialise, so it has to be set before the return.
    manager->pNotificationPoolSize = 0;
    Return({Def(0, AchievementType::Single, AchievementMetric::JumpsLanded, 1)});
    eng::LogCapture log;
    // The achievement is met and queued, but there is no banner to show it with. The manager logs
    // this once and goes on without a current banner.
    harness->Step();
    EXPECT_EQ(log.Count("Not enough notifications for achievement"), 1);
    EXPECT_EQ(manager->CurrentNotification(), nullptr);
    manager->CleanUp();

    manager->pNotificationPoolSize = 2;
    // The pool is filled even when the table is empty, and CleanUp gives back both the waiting and
    // the used banners.
    Return({});
    EXPECT_EQ(manager->PooledCount(), 2u);
    manager->CleanUp();
    EXPECT_EQ(manager->PooledCount(), 0u);
    EXPECT_EQ(manager->InUseCount(), 0u);
}

TEST_F(Achievements, ARowsStatusIsDoneOrNotYetOrTheLifetimeProgress) {
    using T = AchievementType;
    using M = AchievementMetric;
    // These values also show how each number is cut: a distance of 1.26 is written as 1.2, so it
    // is truncated, while a height of 123.6 becomes 124 and is rounded.
    eng::Prefs::SetSignedFloat("JumpTotalHangTime", 3725.0f);  // 1 h 2 min 5 s
    eng::Prefs::SetSignedFloat("JumpTotalGrabTime", 75.0f);
    eng::Prefs::SetSignedFloat("GroundDistance", 1.26f);
    eng::Prefs::SetSignedFloat("JumpTotalHeight", 123.6f);
    eng::Prefs::SetSignedInt("ChallengePoints", 950);
    eng::Prefs::SetSignedInt("JumpsLanded", 7);
    eng::Prefs::SetSignedInt("OnDemandLandings", 2);
    const std::string done = eng::Localization::Translate("Achievements/CompletedTitle");
    const std::string notYet = eng::Localization::Translate("Achievements/IncompleteTitle");
    // An earned goal shows its target on both sides, whatever the statistic says: 950 points with
    // the goal earned read "5,000 / 5,000". Times use hours only for the hang time, so a target of
    // 4000 s is 01:06:40 and a grab target of 600 s is 10:00.
    const struct Case {
        T type;
        M metric;
        int target;
        bool earned;
        std::string status;
    } cases[] = {
        {T::Life, M::HangTime, 4000, false, "01:02:05  /  01:06:40"},
        {T::Life, M::HangTime, 4000, true, "01:06:40  /  01:06:40"},
        {T::Life, M::GrabTime, 600, false, "01:15  /  10:00"},
        {T::Life, M::RideDistance, 2500, false, "1.2 / 2.5"},
        {T::Life, M::RideDistance, 3000, false, "1.2 / 3"},
        {T::Life, M::RideDistance, 3000, true, "3 / 3"},
        {T::Life, M::PointsScored, 5000, false, "950 / 5,000"},
        {T::Life, M::PointsScored, 5000, true, "5,000 / 5,000"},
        {T::Life, M::JumpHeightTotal, 250, false, "124 / 250"},
        {T::Life, M::JumpsLanded, 25, false, "7 / 25"},
        {T::Life, M::OnDemand, 10, true, "10 / 10"},
        {T::Single, M::JumpsLanded, 1, true, done},
        {T::Single, M::HangTime, 2, false, notYet},
        {T::Life, M::TimeTrialNoSit, 0, false, notYet},  // a metric without progress
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // The status is computed from the arguments and the stored statistics alone; no row object
        // is needed.
        EXPECT_EQ(AchievementItem::StatusText(Def(0, c.type, c.metric, c.target), c.earned, Profile()),
                  c.status);
    }
}

// The grouped progress keeps the invariant culture's commas whatever the device's culture and the
// language; the decimal one follows the device (a French device writes 1,2 for the distance).
TEST_F(Achievements, GroupedProgressKeepsItsCommasInEveryCultureAndLanguage) {
    using T = AchievementType;
    using M = AchievementMetric;
    eng::Prefs::SetSignedInt("ChallengePoints", 12345);
    eng::Prefs::SetSignedFloat("GroundDistance", 1.26f);
    const struct Case {
        eng::CultureId culture;
        const char* language;
        const char* distance;
    } cases[] = {{eng::CultureId::English, "English", "1.2 / 2.5"},
                 {eng::CultureId::French, "French", "1,2 / 2,5"},
                 {eng::CultureId::German, "German", "1,2 / 2,5"},
                 {eng::CultureId::Polish, "Polish", "1,2 / 2,5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The culture and the language are two separate settings. Both are changed here, so the
        // grouped number must resist either one while the decimal sign changes.
        eng::Culture::SetCurrent(eng::Culture::Get(c.culture));
        eng::Localization::SetCurrentLanguage(c.language);
        EXPECT_EQ(AchievementItem::StatusText(Def(0, T::Life, M::PointsScored, 250000), false, Profile()),
                  "12,345 / 250,000");
        EXPECT_EQ(AchievementItem::StatusText(Def(0, T::Life, M::RideDistance, 2500), false, Profile()),
                  c.distance);
    }
    // Both settings are global and would carry over into later tests. The checks above do not stop
    // the test when they fail, so this point is still reached.
    eng::Culture::ResetCurrent();
    eng::Localization::SetCurrentLanguage("English");
}

TEST_F(Achievements, ThePageListsEveryRowInOrderBelowTheLastTheMargin) {
    eng::RectTransform* page = uibuild::Rect(harness->GetScene(), "Page", canvas, uibuild::Fill());
    Panel_Achievements* panel = BuildAchievementsPage(harness->GetScene(), page);
    // The bit's place is the achievement's id and not its row: id 4 stands second in the table
    // below. It is stored before the rows are made, as they take their look from it.
    eng::Prefs::SetSignedInt("Achievements", 1 << 4);  // the second row earned
    panel->ShowPanel();
    const std::vector<AchievementDescriptor> table = {
        Def(2, AchievementType::Single, AchievementMetric::HangTime, 2, 25),
        Def(4, AchievementType::Life, AchievementMetric::JumpsLanded, 25, 50),
        Def(31, AchievementType::Life, AchievementMetric::PointsScored, 5000, 100)};
    ScrollView_AchievementsContent* content = panel->pContent.Get();
    ASSERT_NE(content, nullptr);
    content->CreateContent(table);
    harness->Step();
    const size_t n = table.size();
    ASSERT_EQ(content->Items().size(), n);
    float h = 0.0f, yLast = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        eng::RectTransform* rt = eng::RectTransform::Of(*content->Items()[i]);
        h = rt->Height();
        // Rows are placed by their centres, with a margin of 16 above the first and a gap of 4
        // between them. For a height of 100 the centres would lie 66, 170 and 274 below the top;
        // the anchored y is negative because it runs downward.
        const float y = static_cast<float>(i) * (h + 4.0f) + 16.0f + h / 2.0f;
        EXPECT_FLOAT_EQ(rt->AnchoredPosition3D().y, -y);
        yLast = y;
        const auto* item = content->Items()[i]->GetComponent<AchievementItem>();
        ASSERT_TRUE(item && item->pDescription);
        EXPECT_EQ(item->pDescription->Text(),
                  eng::Localization::Translate("Achievements/a" + std::to_string(table[i].aID)));
    }
    // The content reaches from the top to the last row's lower edge plus one more margin: 274 + 50
    // + 16 = 340 in the example of height 100.
    EXPECT_FLOAT_EQ(eng::RectTransform::Of(content->GetGameObject())->Height(), yLast + h / 2.0f + 16.0f);
    const eng::Image* open = content->Items()[0]->GetComponent<eng::Image>();
    const eng::Image* earned = content->Items()[1]->GetComponent<eng::Image>();
    // An earned row differs from an open one by its background sprite, which it takes from its own
    // item's pSpriteCompleted.
    EXPECT_NE(open->GetSprite(), earned->GetSprite());
    EXPECT_EQ(earned->GetSprite(), content->Items()[1]->GetComponent<AchievementItem>()->pSpriteCompleted);

    panel->HidePanel();
    // Hiding the page removes its rows, so content must be created again after it is next shown.
    EXPECT_TRUE(content->Items().empty());
    content->CreateContent({});  // no rows: only the margin
    // An empty list leaves a single margin of 16, not one above and one below.
    EXPECT_FLOAT_EQ(eng::RectTransform::Of(content->GetGameObject())->Height(), 16.0f);
}

}  // namespace
