// The profile kept across runs of the real game: a data folder reached through a link, and rides
// ended while another process holds the store's write lock past quit, or up to a kill. The saved
// rides' files larger than they can be, and writes an earlier run left unfinished.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/prefs/PendingFile.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UISystem.h"
#include "game/Shared/ProfilePrefs.h"
#include "game/Shared/SessionStats.h"
#include "support/GameFlowFixture.h"
#include "support/TempTree.h"
#include "tests/game/Replay/HostileRecording.h"

namespace flowtest {
namespace {

namespace fs = std::filesystem;

// An environment variable set for the life of this object, then put back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : mName(name) {
        if (const char* old = std::getenv(name)) mOld = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { mOld ? ::setenv(mName, mOld->c_str(), 1) : ::unsetenv(mName); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* mName;
    std::optional<std::string> mOld;
};

class DataFolderScenario : public GameFlowFixture {
protected:
    // One run of the game on `dataDir` ("" for the default place under HOME) that ends a session
    // as a ride's end does; the sessions the profile holds afterwards.
    int RunEndingASession(const std::string& dataDir) {
        RegisterTemplates();
        eng::EngineOptions options;
        options.appName = "kitesurf";
        options.dataDir = dataDir;
        options.buildList = {cSplashScene, cMainScene};
        int sessions = -1;
        {
            eng::Engine engine(options);
            EXPECT_TRUE(engine.Boot(1));
            engine.RunFrame();
            Pallix::instance()->AddSessionStats(SessionStats());
            engine.RunFrame();
            sessions = Pallix::instance()->TotalSessions();
        }
        ResetStatics();
        return sessions;
    }
};

// Before: the store was opened with SQLite told to follow no link anywhere in its path, so a home,
// a --data-dir or a data folder reached through a link kept nothing (Sessions 1 and 1).
TEST_F(DataFolderScenario, ADataFolderReachedThroughALinkKeepsTheProfileAcrossRuns) {
    enum class Linked { DataDirParent, DataFolderItself, Home };
    const struct {
        const char* what;
        Linked linked;
    } cases[] = {
        {"--data-dir through a link", Linked::DataDirParent},
        {"the data folder itself a link", Linked::DataFolderItself},
        {"HOME through a link", Linked::Home},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const test::TempTree tree;
        const std::string real = tree.MakeFolder("real");
        const std::string link = tree.Path() + "/link";
        fs::create_symlink(real, link);
        std::string dataDir, folder;  // what the game is given; where its store must land
        switch (c.linked) {
            case Linked::DataDirParent:
                dataDir = link + "/profile";
                folder = real + "/profile";
                break;
            case Linked::DataFolderItself:
                dataDir = link;
                folder = real;
                break;
            case Linked::Home:
                folder = real + "/.local/share/kitesurf";
                break;
        }
        const ScopedEnv home("HOME", c.linked == Linked::Home ? link.c_str() : std::getenv("HOME"));
        const ScopedEnv xdg("XDG_DATA_HOME",
                            c.linked == Linked::Home ? nullptr : std::getenv("XDG_DATA_HOME"));

        eng::LogCapture log;
        EXPECT_EQ(RunEndingASession(dataDir), 1);
        EXPECT_EQ(RunEndingASession(dataDir), 2);
        EXPECT_EQ(log.Count("Preference store could not be opened"), 0);
        EXPECT_EQ(log.Count("Preference store is a link"), 0);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder + "/" + eng::Prefs::cFileName)));

        // A link in place of the store itself is still damage, however the folder is reached.
        const test::TempTree outside;
        const std::string store = folder + "/" + eng::Prefs::cFileName;
        std::error_code ec;
        fs::rename(store, outside.Path() + "/moved", ec);
        ASSERT_FALSE(ec) << ec.message();
        fs::create_symlink(outside.Path() + "/moved", store);
        EXPECT_EQ(RunEndingASession(dataDir), 1);  // a new store: the old one is not written through
        EXPECT_TRUE(log.Contains("[prefs] Preference store is a link - set aside", eng::LogLevel::Error));
        EXPECT_TRUE(fs::is_symlink(store + ".damaged"));
        EXPECT_FALSE(fs::is_symlink(store));
        eng::DataFolder::SetRoot("");
    }
}

// Before: quit waited 10 s for the lock, logged that the writes could not be stored, and the ride
// just ended was gone at the next start.
TEST_F(DataFolderScenario, ARideEndedBehindALockHeldPastQuitIsThereAtTheNextStart) {
    const test::TempTree data;
    Boot(false, 1.0f / 60.0f, data.Path());
    RideFreeride();
    harness->Step(60);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((data.Path() + "/" + eng::Prefs::cFileName).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Press("InGameMenuButton");
    harness->Step();
    Press("EndButton");
    harness->Step();
    ASSERT_EQ(State(), GameState::InGameToOutGame);
    EXPECT_EQ(ProfilePrefs::GetInt("Sessions"), 1);  // shown as done, not yet in the file
    const float time = ProfilePrefs::GetFloat("SessionsTime");
    EXPECT_GT(time, 1.0f);
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 400));
    {
        eng::LogCapture log;
        harness.reset();  // quit with the lock still held
        EXPECT_TRUE(log.Contains("Pending preference writes could not be stored", eng::LogLevel::Error));
        EXPECT_TRUE(log.Contains("Pending preference writes kept for the next start"));
    }
    EXPECT_TRUE(fs::exists(data.Path() + "/" + eng::Prefs::cPendingFileName));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ResetStatics();

    eng::LogCapture log;
    Boot(false, 1.0f / 60.0f, data.Path());
    EXPECT_EQ(ProfilePrefs::GetInt("Sessions"), 1);
    EXPECT_EQ(ProfilePrefs::GetFloat("SessionsTime"), time);
    EXPECT_TRUE(log.Contains("Pending preference writes of the last run applied"));
    EXPECT_FALSE(fs::exists(data.Path() + "/" + eng::Prefs::cPendingFileName));
    ToMenus();
    harness.reset();
    ResetStatics();
    Boot(false, 1.0f / 60.0f, data.Path());
    EXPECT_EQ(ProfilePrefs::GetInt("Sessions"), 1);  // in the store itself now, and counted once
}

// Before: a side file with a good sum landed any row the store's own checks let through: Sessions -5
// (a count the game only adds to), text for SessionsTime (a key the store did not hold yet, read as 0
// with a line at every start after) and 2 for a flag the game reads as 0 or 1. Each row is held to
// what the game reads its key with and refused with its line; the good row beside them lands.
TEST_F(DataFolderScenario, ASideFileRowOutsideWhatTheGameReadsIsRefusedAndTheRestLands) {
    using eng::prefs_detail::Row;
    const auto intRow = [](long long v) {
        Row r;
        r.intValue = v;
        return r;
    };
    const test::TempTree data;
    ASSERT_TRUE(eng::Prefs::Open(data.Path()));
    eng::Prefs::SetSignedInt("Sessions", 2);
    Row stored = intRow(2);
    stored.signature = eng::Prefs::Signature("Sessions");
    eng::Prefs::Close();
    Row text;
    text.type = eng::prefs_detail::ValueType::String;
    text.text = "90";
    const struct {
        const char* key;
        Row row;
        const char* line;
    } refused[] = {
        {"Sessions", intRow(-5), "out of range - Sessions"},
        {"SessionsTime", text, "the game reads another type - SessionsTime"},
        {"RiderHasFallen", intRow(2), "out of range - RiderHasFallen"},
    };
    eng::prefs_detail::PendingRows file;
    for (const auto& c : refused) file.rows[c.key] = c.row;
    file.rows["Jumps"] = intRow(3);
    file.priors.emplace();
    file.priors->emplace("Sessions", stored);  // written against the store as it is
    file.id = eng::prefs_detail::NewPendingId();
    data.Write(eng::Prefs::cPendingFileName, eng::prefs_detail::EncodePending(file));

    eng::LogCapture log;
    Boot(false, 1.0f / 60.0f, data.Path());
    ToMenus();
    const Pallix& profile = *Pallix::instance();
    EXPECT_EQ(profile.TotalSessions(), 2);
    EXPECT_EQ(profile.SessionsTotalTimeSeconds(), 0.0f);
    EXPECT_FALSE(profile.LastSessionRiderFellInWater());
    EXPECT_EQ(profile.TotalJumps(), 3);
    for (const auto& c : refused) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(log.Count(std::string("[prefs] Pending preference write not applied, ") + c.line), 1);
    }
    EXPECT_FALSE(eng::Prefs::HasKey("SessionsTime"));
    EXPECT_FALSE(eng::Prefs::HasKey("RiderHasFallen"));
    EXPECT_EQ(log.Count("Preference read with another type"), 0);
    EXPECT_FALSE(fs::exists(data.Path() + "/" + eng::Prefs::cPendingFileName));
}

// A finger down and up on the named element, through the scripted device.
void TapNamed(eng::Harness& harness, const std::string& name) {
    eng::Vector2 at;
    ASSERT_TRUE(harness.GetEngine().GetUI().ElementScreenCentre(name, at)) << name;
    harness.TapScreenPoint(at);
    harness.Step();
}

// Before: the list and every recording were read whole with the file's size reserved first, so a
// sparse list of 200 GiB (no disk used) ended every start with bad_alloc, and a listed recording of
// 200 GiB ended the game at WATCH. Each is refused by its size with its line: the game starts with
// no saved rides, or WATCH shows nothing and ejects back to the saved rides.
TEST_F(DataFolderScenario, HugeSavedRideFilesAreRefusedAndTheGameRunsOn) {
    const std::uintmax_t huge = std::uintmax_t{200} << 30;
    for (const bool hugeList : {true, false}) {
        SCOPED_TRACE(hugeList ? "a list of 200 GiB" : "a listed recording of 200 GiB");
        const test::TempTree data;
        const std::vector<std::uint8_t> list = replay_test::OneHeaderCitedBySlots(1, 0);
        ASSERT_FALSE(list.empty());
        const std::string listPath = data.Write(
            "savedReplays.vzl", std::string_view(reinterpret_cast<const char*>(list.data()), list.size()));
        const std::string recording = data.Write("767793600.rep", "");
        fs::resize_file(hugeList ? listPath : recording, huge);

        eng::LogCapture log;
        Boot(false, 1.0f / 60.0f, data.Path());
        ToMenus();
        harness->StepSeconds(0.6f);  // the loading screen's halves slide away
        EXPECT_EQ(log.Contains("[io] Data folder file larger than its kind can be", eng::LogLevel::Error),
                  hugeList);
        TapNamed(*harness, "SavedRecordingsButton");
        ASSERT_EQ(Menus()->MenuState(), OutGameMenuState::MenuWatchReplays);
        if (hugeList) {
            EXPECT_TRUE(
                log.Contains("Saved replay list unreadable - starting with none", eng::LogLevel::Error));
            EXPECT_NE(harness->Find("NoSavedRides"), nullptr);
        } else {
            TapNamed(*harness, "WatchReplayButton");
            ASSERT_EQ(State(), GameState::GameInitialisation);
            ASSERT_TRUE(harness->StepUntil([&] { return LoadingScreen()->PlayButtonShowing(); }, 900));
            EXPECT_TRUE(
                log.Contains("[io] Data folder file larger than its kind can be", eng::LogLevel::Error));
            EXPECT_TRUE(log.Contains("NULL Replay Data - File", eng::LogLevel::Error));
            TapNamed(*harness, "LoadingPlayButton");
            ASSERT_EQ(State(), GameState::Replay);
            EXPECT_EQ(Recorder()->AllReplayData(), nullptr);
            harness->Step(30);
            TapNamed(*harness, "EjectButton");
            ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 400));
            harness->Step();
            EXPECT_EQ(Menus()->MenuState(), OutGameMenuState::MenuWatchReplays);
        }
        harness.reset();
        ResetStatics();
    }
}

// Before: a save stopped inside its write left its temporary (".767793600.rep.tmp-XXXXXX", some
// 380 kB) in the data folder through every later start. The game drops its own leftovers as it
// starts and keeps everything else there.
TEST_F(DataFolderScenario, AStartDropsTheWritesAnEarlierRunLeftUnfinished) {
    const test::TempTree data;
    const std::string leftover = data.Write(".767793600.rep.tmp-Ab3dE9", std::string(380 * 1024, 'r'));
    fs::last_write_time(leftover, fs::file_time_type::clock::now() - std::chrono::minutes(5));
    const std::string other = data.Write(".another-program.tmp", "theirs");
    eng::LogCapture log;
    Boot(false, 1.0f / 60.0f, data.Path());
    ToMenus();
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_EQ(log.Count("Data folder removed a write left unfinished"), 1);
}

// Before: a ride ended while another process held the store's write lock waited in memory until quit
// had waited out the busy timeout, so a kill (or a desktop ending a game slow to quit) lost it. Now it
// is on disk as the ride ends: the data folder as a kill leaves it starts the next run with it.
TEST_F(DataFolderScenario, ARideEndedBehindAHeldLockIsThereAfterAKill) {
    const test::TempTree data;
    Boot(false, 1.0f / 60.0f, data.Path());
    RideFreeride();
    harness->Step(60);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((data.Path() + "/" + eng::Prefs::cFileName).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Press("InGameMenuButton");
    harness->Step();
    Press("EndButton");
    harness->Step();
    ASSERT_EQ(State(), GameState::InGameToOutGame);
    EXPECT_EQ(ProfilePrefs::GetInt("Sessions"), 1);
    const float time = ProfilePrefs::GetFloat("SessionsTime");
    EXPECT_GT(time, 1.0f);

    // The folder as a kill now leaves it (the log's index is rebuilt from the log on opening).
    const test::TempTree killed;
    ASSERT_TRUE(fs::exists(data.Path() + "/" + eng::Prefs::cPendingFileName));
    for (const auto& entry : fs::recursive_directory_iterator(data.Path())) {
        const fs::path relative = fs::relative(entry.path(), data.Path());
        if (entry.is_directory()) {
            fs::create_directories(killed.Path() / relative);
        } else if (entry.is_regular_file() && !entry.path().string().ends_with("-shm")) {
            fs::copy_file(entry.path(), killed.Path() / relative);
        }
    }
    harness.reset();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ResetStatics();

    eng::LogCapture log;
    Boot(false, 1.0f / 60.0f, killed.Path());
    EXPECT_EQ(ProfilePrefs::GetInt("Sessions"), 1);
    EXPECT_EQ(ProfilePrefs::GetFloat("SessionsTime"), time);
    EXPECT_TRUE(log.Contains("Pending preference writes of the last run applied"));
    EXPECT_FALSE(fs::exists(killed.Path() + "/" + eng::Prefs::cPendingFileName));
    ToMenus();
}

}  // namespace
}  // namespace flowtest
