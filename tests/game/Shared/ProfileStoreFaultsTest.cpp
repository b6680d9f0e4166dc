// The profile's statistics and settings under faults: a kill in the middle of
// storing a ride, a kill while another process holds the store's write lock,
// two instances of the game storing rides at once, and stored values the game
// cannot use.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/prefs/PendingFile.h"
#include "engine/prefs/Prefs.h"
#include "game/Core/CoreTestSupport.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/SessionStats.h"

namespace {

// Armed in a child only: the process kills itself right after its N-th row write returns.
int gKillAfterWrite = 0;
int gWritesSeen = 0;

}  // namespace

// Every statement the store steps passes here first, so a child can die at a chosen write.
extern "C" int sqlite3_step(sqlite3_stmt* stmt) {
    using Step = int (*)(sqlite3_stmt*);
    static const Step real = reinterpret_cast<Step>(::dlsym(RTLD_NEXT, "sqlite3_step"));
    const int rc = real(stmt);
    // SQLite's own schema statements step here too, some without SQL text.
    const char* sql = stmt ? sqlite3_sql(stmt) : nullptr;
    if (gKillAfterWrite > 0 && sql && std::strncmp(sql, "INSERT", 6) == 0 && ++gWritesSeen == gKillAfterWrite)
        ::raise(SIGKILL);
    return rc;
}

namespace {

using coretest::CoreFixture;
using coretest::cSessionKeys;

// A ride in which every value is above zero, so that on a new profile every key is written.
SessionStats FullRide() {
    SessionStats s;
    s.StartSession();
    s.UpdateSessionTime(90.0f);
    s.RiderIsUpOnBoard();
    s.JumpStarted();
    s.JumpLanded(3.0f, 1.5f, 0.5f, 12.0f);
    s.UpdateSpeedStat(9.0f);
    s.UpdateGroundDistanceStat(800.0f);
    s.RiderInWater();
    s.RiderWipeout();
    s.KiteDropped();
    s.EndSession();
    return s;
}

int StoredSessionKeys() {
    int n = 0;
    for (const char* key : cSessionKeys) n += eng::Prefs::HasKey(key) ? 1 : 0;
    return n;
}

class ProfileStoreFaultsTest : public CoreFixture {
protected:
    // Runs `body` in a child process with its own connection; returns how it ended.
    template <class Fn>
    int InChild(Fn body) {
        eng::Prefs::Close();  // the child must not inherit an open connection
        const pid_t pid = ::fork();
        if (pid == 0) {
            body();
            eng::Prefs::Close();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return status;
    }
};

// Before: each key was its own commit, and a kill after the first left a session counted without its time.
TEST_F(ProfileStoreFaultsTest, KillWhileStoringARideLeavesNoneOrAllOfIt) {
    const int total = static_cast<int>(std::size(cSessionKeys));
    const int killAfter[] = {1, 2, total / 2, total - 1, total};
    for (const int n : killAfter) {
        SCOPED_TRACE(n);
        eng::Prefs::DeleteAll();
        const int status = InChild([&] {
            gKillAfterWrite = n;
            Pallix::instance()->AddSessionStats(FullRide());
        });
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(StoredSessionKeys(), 0);
        EXPECT_TRUE(eng::Prefs::CheckIntegrity());
    }
    eng::Prefs::DeleteAll();
    const int status = InChild([] { Pallix::instance()->AddSessionStats(FullRide()); });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(StoredSessionKeys(), total);
    EXPECT_EQ(eng::Prefs::GetFloat("SessionsTime"), 90.0f);
}

// Reads reported ride numbers until `enough` arrived (or the pipe ends); returns how many arrived.
// A negative report marks the start of quit and is not counted.
int ReadRides(int fd, int enough) {
    int count = 0;
    int value = 0;
    while (enough < 0 || count < enough) {
        const ssize_t n = ::read(fd, &value, sizeof value);
        if (n < 0 && errno == EINTR) continue;
        if (n != static_cast<ssize_t>(sizeof value)) break;
        if (value >= 0) ++count;
    }
    return count;
}

// Before: while another process held the store's write lock, every ride ended waited in memory until
// quit had waited out the busy timeout; a kill in play or in that wait lost every one. Kills at
// seeded random points of play and of quit: each restart holds every ride acknowledged (its frame
// ended), whole.
TEST_F(ProfileStoreFaultsTest, RidesEndedBehindAHeldLockSurviveAKillAnywhere) {
    constexpr int cRuns = 120;
    std::mt19937 random(20261220);  // the same kill points every time
    int killedInQuit = 0, lostRuns = 0, halfRuns = 0, notLandedRuns = 0;
    for (int run = 0; run < cRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const std::string folder = mData.Path() + "/run" + std::to_string(run);
        const bool inQuit = random() % 2 == 0;
        const int acknowledgedBeforeKill = 1 + static_cast<int>(random() % 4);
        const auto delay = static_cast<useconds_t>(random() % (inQuit ? 20000 : 3000));
        const bool heldAtRestart = random() % 4 == 0;
        const int stored = run % 3;  // rides in the store before the lock is taken
        ASSERT_TRUE(eng::Prefs::Open(folder));
        for (int i = 0; i < stored; ++i) Pallix::instance()->AddSessionStats(FullRide());
        eng::Prefs::Close();
        sqlite3* holder = nullptr;
        ASSERT_EQ(sqlite3_open((folder + "/" + eng::Prefs::cFileName).c_str(), &holder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            eng::Prefs::Open(folder);
            for (int ride = 0;; ++ride) {
                if (inQuit && ride == acknowledgedBeforeKill) {
                    const int quitting = -1;
                    if (::write(fds[1], &quitting, sizeof quitting) < 0) ::_exit(3);
                    eng::Prefs::Close();
                    ::pause();
                }
                Pallix::instance()->AddSessionStats(FullRide());
                eng::Prefs::RetryPending();  // the end of the frame: the ride's end is shown from here on
                if (::write(fds[1], &ride, sizeof ride) != static_cast<ssize_t>(sizeof ride)) ::_exit(3);
            }
        }
        ::close(fds[1]);
        int acknowledged = ReadRides(fds[0], acknowledgedBeforeKill);
        int quitting = -1;
        const bool quitStarted = !inQuit || ::read(fds[0], &quitting, sizeof quitting) == sizeof quitting;
        ::usleep(delay);
        ::kill(pid, SIGKILL);                   // before any check, so that no child outlives the test
        acknowledged += ReadRides(fds[0], -1);  // rides reported between the last read and the kill
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_TRUE(quitStarted);
        if (inQuit) ++killedInQuit;

        // Counted once a run, however many of its checks fail.
        bool lost = false, whole = true;
        const auto checkRides = [&] {
            const int sessions = eng::Prefs::GetInt("Sessions") - stored;
            // The ride in hand at the kill may have landed too.
            lost = lost || sessions < acknowledged || sessions > acknowledged + 1;
            whole = whole &&
                    eng::Prefs::GetFloat("SessionsTime") == 90.0f * static_cast<float>(stored + sessions) &&
                    eng::Prefs::GetInt("JumpsLanded") == stored + sessions;
        };
        if (!heldAtRestart) sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
        ASSERT_TRUE(eng::Prefs::Open(folder));
        checkRides();  // read from the side file when the lock is still held
        if (heldAtRestart) {
            sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
            eng::Prefs::RetryPending();
            checkRides();
        }
        sqlite3_close(holder);
        const bool landed = eng::Prefs::PendingCount() == 0 &&
                            !std::filesystem::exists(folder + "/" + eng::Prefs::cPendingFileName) &&
                            eng::Prefs::CheckIntegrity();
        eng::Prefs::Close();
        lostRuns += lost ? 1 : 0;
        halfRuns += whole ? 0 : 1;
        notLandedRuns += landed ? 0 : 1;
    }
    EXPECT_EQ(lostRuns, 0) << "runs of " << cRuns << " that lost a ride acknowledged";
    EXPECT_EQ(halfRuns, 0) << "runs of " << cRuns << " with half a session";
    EXPECT_EQ(notLandedRuns, 0) << "runs of " << cRuns << " whose writes did not reach the store";
    EXPECT_GT(killedInQuit, cRuns / 4);
}

// Before: the sums were read and written outside one transaction, and 5 of 20 tries lost an increment.
TEST_F(ProfileStoreFaultsTest, TwoInstancesStoringRidesAtOnceLoseNoSession) {
    constexpr int cRidesEach = 25;
    eng::Prefs::Close();
    pid_t children[2] = {};
    for (pid_t& child : children) {
        child = ::fork();
        if (child == 0) {
            for (int i = 0; i < cRidesEach; ++i) Pallix::instance()->AddSessionStats(FullRide());
            eng::Prefs::Close();
            ::_exit(0);
        }
    }
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(Profile().TotalSessions(), 2 * cRidesEach);
    EXPECT_EQ(Profile().SessionsTotalTimeSeconds(), 2 * cRidesEach * 90.0f);
}

// Before: a NaN stuck in the sums and HorizonTilt = 7 reached the follow camera as it was.
TEST_F(ProfileStoreFaultsTest, UnusableStoredValuesReadAsDefaultsLoggedAndWrittenBackOnce) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    eng::Prefs::SetBool("ControlConfigfured", true);
    eng::Prefs::SetBool("ControlConfigfuredV111", true);
    eng::Prefs::SetFloat("BoardSensitivity", nan);
    eng::Prefs::SetFloat("BarSize", -inf);
    eng::Prefs::SetFloat("KiteSensitivity", inf);
    eng::Prefs::SetInt("HorizonTilt", 7);
    eng::Prefs::SetInt("KiteControlSetting", 42);
    eng::Prefs::SetSignedFloat("SessionsTime", nan);
    eng::Prefs::SetSignedInt("Sessions", 2);

    const struct {
        const char* key;
        float expected;
        bool signedWrite;
    } floats[] = {{"BoardSensitivity", 0.5f, false},
                  {"BarSize", 0.5f, false},
                  {"KiteSensitivity", 0.5f, false},
                  {"SessionsTime", 0.0f, true}};
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        eng::LogCapture log;
        ControlParameters controls;
        controls.Initialise();
        EXPECT_EQ(controls.boardSensitivity(), 0.5f);
        EXPECT_EQ(controls.barSize(), 0.5f);
        EXPECT_EQ(controls.kiteSensitivity(), 0.5f);
        EXPECT_EQ(controls.horizonTilt(), HorizonTilt::Off);
        EXPECT_EQ(controls.kiteControlSetting(), CustomUserSetting_Options::KiteControl_ThumbBar);
        EXPECT_EQ(Profile().SessionsAverageSeconds(), 0.0f);
        // Said on the first read only: what was written back is read from then on.
        EXPECT_EQ(log.Count("[prefs] Preference is not a finite number"), pass == 0 ? 4 : 0);
        EXPECT_EQ(log.Count("[prefs] Preference is not a known value"), pass == 0 ? 2 : 0);
    }
    for (const auto& f : floats) {
        SCOPED_TRACE(f.key);
        EXPECT_EQ(eng::Prefs::GetFloat(f.key), f.expected);
        EXPECT_EQ(eng::Prefs::Signature(f.key).empty(), !f.signedWrite);
    }
    EXPECT_EQ(eng::Prefs::GetInt("HorizonTilt"), static_cast<int>(HorizonTilt::Off));

    // The next ride adds to the repaired sum, not to the NaN.
    Profile().AddSessionStats(FullRide());
    EXPECT_EQ(Profile().SessionsTotalTimeSeconds(), 90.0f);
    EXPECT_EQ(Profile().TotalSessions(), 3);
}

// Every row as the store holds it.
std::map<std::string, eng::prefs_detail::Row> StoredRows(const std::string& store) {
    std::map<std::string, eng::prefs_detail::Row> rows;
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT key, type, value, signature FROM prefs", -1, &st, nullptr) ==
            SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            eng::prefs_detail::Row row;
            row.type = static_cast<eng::prefs_detail::ValueType>(sqlite3_column_int(st, 1));
            row.intValue = sqlite3_column_int64(st, 2);
            row.floatValue = sqlite3_column_double(st, 2);
            if (const unsigned char* text = sqlite3_column_text(st, 2))
                row.text = reinterpret_cast<const char*>(text);
            if (const unsigned char* sig = sqlite3_column_text(st, 3))
                row.signature = reinterpret_cast<const char*>(sig);
            rows[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = row;
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// Every key the game stores is declared, with the type it is stored with and taking the values the
// game writes: the game's own rows, kept in a side file for a store that has none of them, land whole
// at the next start, and a row of either other type for any of these keys is refused with its line.
TEST_F(ProfileStoreFaultsTest, EveryKeyTheGameStoresIsDeclaredAndTakesTheValuesTheGameWrites) {
    using eng::prefs_detail::Row;
    using eng::prefs_detail::ValueType;
    Pallix::DeclareStoredKeys();
    // Each way the game writes the store.
    Pallix& profile = Profile();
    ControlParameters& controls = profile.ControlSettings();
    const eng::Vector3 at{0.25f, -0.5f, 2.0f};
    for (void (ControlParameters::*place)(eng::Vector3) :
         {&ControlParameters::SetBarPosition, &ControlParameters::SetPosition_TB_BA,
          &ControlParameters::SetPosition_TB_BB, &ControlParameters::SetPosition_ESB_KA,
          &ControlParameters::SetPosition_ESB_KB, &ControlParameters::SetPosition_TS_KB_BA,
          &ControlParameters::SetPosition_TS_KB_BB, &ControlParameters::SetPosition_TS_KA_BB})
        (controls.*place)(at);
    controls.SetHorizonTilt(HorizonTilt::Screen);
    profile.SetFixPinkSea(true);
    profile.SetTiltHorizonOn(true);
    profile.AddSessionStats(FullRide());
    profile.AddChallengeScores(1200);
    profile.AddOnDemandTricks(3);
    for (int id = 1; id <= static_cast<int>(ChallengeID::Challenge12); ++id) {
        ChallengeDescriptor challenge;
        challenge.challengeID = static_cast<ChallengeID>(id);
        profile.OnChallengeSuccess(challenge, 95, 3);
    }
    for (const int id : {0, Pallix::cInitialNumAchievements - 1, Pallix::cTotalNumAchievements - 1}) {
        AchievementDescriptor achievement;
        achievement.aID = id;
        achievement.aReward = 50;
        profile.StoreAchievementAsCompleted(achievement);
    }
    profile.OnTutorialFinishedInSuccess(TutorialType::Grabs);
    LanguageManager::SetCurrentLanguage(VzLLanguage::English);
    eng::Prefs::Close();
    const std::string store = eng::DataFolder::Root() + "/" + eng::Prefs::cFileName;
    const std::map<std::string, Row> written = StoredRows(store);
    // 8 settings, 22 statistics, the progress and unlock words and 12 challenge bests, 2 achievement
    // words, the language and 27 control keys: each one the game stores.
    ASSERT_EQ(written.size(), 74u);

    // The game's own rows: none refused.
    const auto startWith = [&](const std::map<std::string, Row>& rows) {
        eng::Prefs::Close();
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(store + suffix);
        eng::prefs_detail::PendingRows file;
        for (const auto& [key, row] : rows) file.rows[key] = row;
        file.priors.emplace();
        file.id = eng::prefs_detail::NewPendingId();
        std::ofstream(eng::DataFolder::Root() + "/" + eng::Prefs::cPendingFileName)
            << eng::prefs_detail::EncodePending(file);
        ASSERT_TRUE(eng::Prefs::Open(eng::DataFolder::Root()));
    };
    {
        eng::LogCapture log;
        startWith(written);
        EXPECT_EQ(log.Count("not applied"), 0);
        EXPECT_EQ(StoredRows(store).size(), written.size());
    }
    // Rows of either other type: each refused by its key's declaration.
    for (int other = 1; other <= 2; ++other) {
        std::map<std::string, Row> crafted;
        for (const auto& [key, row] : written) {
            Row wrong;
            wrong.type = static_cast<ValueType>((static_cast<int>(row.type) - 1 + other) % 3 + 1);
            wrong.text = "0";
            crafted[key] = wrong;
        }
        eng::LogCapture log;
        startWith(crafted);
        for (const auto& [key, row] : written) {
            const std::string line = "not applied, the game reads another type - " + key;
            EXPECT_EQ(std::ranges::count_if(log.Lines(),
                                            [&](const eng::LogLine& l) { return l.text.ends_with(line); }),
                      1)
                << key;
        }
        EXPECT_TRUE(StoredRows(store).empty());
    }
    eng::Prefs::Close();
    eng::Prefs::ForgetDeclarations();
}

}  // namespace
