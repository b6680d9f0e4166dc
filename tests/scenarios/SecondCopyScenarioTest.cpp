// One copy of the game per data folder. A second copy started on a folder the game runs on, as a
// second launcher or a double click starts it, is refused without touching the folder, while the
// first rides and saves on; a first copy killed mid-ride leaves the folder free; copies on two
// folders both run; a folder whose file system keeps no locks is used as it always was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/FolderPicture.h"
#include "support/GameFlowFixture.h"
#include "support/GameProcess.h"
#include "support/TempTree.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr int cExitFolderInUse = 3;   // the game's status for a second copy
constexpr double cRunSeconds = 60.0;  // s a short run of the game may take on a busy machine
const std::string cRefusedLine = "another copy of the game is running on the data folder ";

// A short headless run of the real game on `folder`: through the splash into the menus.
std::vector<std::string> ShortRun(const std::string& folder) {
    return {"--headless", "--frames", "600", "--data-dir", folder};
}
// A run that lasts until it is killed.
std::vector<std::string> EndlessRun(const std::string& folder) {
    return {"--headless", "--frames", "999999999", "--data-dir", folder};
}

class SecondCopyScenario : public flowtest::GameFlowFixture {
protected:
    void Tap(const std::string& name) {
        eng::Vector2 at;
        ASSERT_TRUE(harness->GetEngine().GetUI().ElementScreenCentre(name, at)) << name;
        harness->TapScreenPoint(at);
        harness->Step();
    }
    // From the home page: a free ride, paused into its replay, saved, and back to the home page.
    void RideAndSave() {
        for (const char* button :
             {"FreerideButton", "ConditionsNextButton", "KiteContinueButton", "BoardContinueButton"})
            Tap(button);
        ASSERT_TRUE(harness->StepUntil([&] { return LoadingScreen()->PlayButtonShowing(); }, 900));
        Tap("LoadingPlayButton");
        harness->Step(2);
        Touch();
        ASSERT_TRUE(StepUntilState(GameState::InGame, 400));
        harness->StepSeconds(2.0f);
        Tap("InGameMenuButton");
        Tap("ReplayButton");
        ASSERT_EQ(State(), GameState::Replay);
        harness->StepSeconds(0.6f);  // the panel slides in
        Tap("SaveButton");
        harness->Step(3);
        Tap("EjectButton");
        Tap("EndButton");
        ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 400));
        harness->Step();
        harness->StepSeconds(0.6f);
    }
};

// Before: the second copy ran on the folder with its own picture of it; a ride the first saved
// afterwards rewrote the list from the first's memory, and one of the two copies' rides was lost.
TEST_F(SecondCopyScenario, ASecondCopyIsRefusedUntouchedWhileTheFirstRidesAndSavesOn) {
    const test::TempTree data, logs;
    Boot(false, 1.0f / 60.0f, data.Path());
    ToMenus();
    harness->StepSeconds(0.6f);
    RideAndSave();
    if (HasFatalFailure()) return;
    ASSERT_EQ(ReplaySaveLoad::savedReplays.size(), 1u);

    const auto before = test::PictureOf(data.Path());
    {
        SCOPED_TRACE("the game started again from a launcher");
        test::GameProcess second(ShortRun(data.Path()), logs.Path() + "/second.err");
        EXPECT_EQ(second.Wait(cRunSeconds), cExitFolderInUse);
        EXPECT_THAT(second.Stderr(), HasSubstr(cRefusedLine + data.Path()));
    }
    {
        SCOPED_TRACE("a second harness in this process");
        eng::LogCapture log;
        eng::HarnessOptions options;
        options.buildList = {cSplashScene, cMainScene};
        options.firstScene = 1;
        const eng::Harness again(options, data.Path());
        EXPECT_FALSE(again.Booted());
        EXPECT_TRUE(again.GetEngine().DataFolderInUse());
        EXPECT_TRUE(log.Contains("[io] Data folder is in use by another copy - " + data.Path(),
                                 eng::LogLevel::Error));
    }
    EXPECT_EQ(test::ChangedBetween(before, test::PictureOf(data.Path())), std::vector<std::string>{});

    // The first rides on, with its own touches, and saves a second ride beside the first.
    RideAndSave();
    if (HasFatalFailure()) return;
    EXPECT_EQ(ReplaySaveLoad::savedReplays.size(), 2u);

    harness.reset();
    ResetStatics();
    Boot(false, 1.0f / 60.0f, data.Path());
    ToMenus();
    ASSERT_EQ(ReplaySaveLoad::savedReplays.size(), 2u);
    for (const ReplayDataHeader& header : ReplaySaveLoad::savedReplays)
        EXPECT_TRUE(fs::is_regular_file(data.Path() + header.DataPath())) << header.DataPath();
}

// Before: the second copy ran; once the first is killed mid-ride (no chance to tidy up) the next
// start must find the folder free and whole.
TEST_F(SecondCopyScenario, AGameKilledMidRideLeavesItsFolderFreeForTheNextStart) {
    const test::TempTree data, logs;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t rider = ::fork();
    ASSERT_GE(rider, 0);
    if (rider == 0) {
        ::close(ready[0]);
        Boot(false, 1.0f / 60.0f, data.Path());
        RideFreeride();
        if (HasFatalFailure()) ::_exit(1);
        harness->StepSeconds(1.0f);
        if (::write(ready[1], "r", 1) != 1) ::_exit(1);
        for (;;) harness->Step();  // riding on until killed
    }
    ::close(ready[1]);
    char byte = 0;
    const bool riding = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    if (!riding) {
        ::waitpid(rider, nullptr, 0);
        FAIL() << "the first game never reached its ride";
    }

    {
        test::GameProcess second(ShortRun(data.Path()), logs.Path() + "/second.err");
        EXPECT_EQ(second.Wait(cRunSeconds), cExitFolderInUse) << "the riding game holds its folder";
    }
    ::kill(rider, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(rider, &status, 0), rider);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    test::GameProcess next(ShortRun(data.Path()), logs.Path() + "/next.err");
    EXPECT_EQ(next.Wait(cRunSeconds), 0);
    EXPECT_THAT(next.Stderr(), HasSubstr("Main scene running"));
    EXPECT_THAT(next.Stderr(), Not(HasSubstr("[error]")));
}

// The game itself, two processes: a copy on the folder another runs on is refused (the folder held
// still meanwhile, so any change would be the second's), through a link too; a copy on another
// folder runs. Killed, the first leaves the folder to the next start. Before: every copy ran.
TEST(SecondCopyProcesses, OneCopyRunsPerFolderAndAKilledOneLeavesItFree) {
    const test::TempTree data, other, logs;
    const std::string link = logs.Path() + "/link";
    fs::create_symlink(data.Path(), link);
    test::GameProcess first(EndlessRun(data.Path()), logs.Path() + "/first.err");
    ASSERT_TRUE(first.WaitForLine("Main scene running", cRunSeconds)) << first.Stderr();

    const struct {
        const char* what;
        std::string folder;
        bool refused;
    } cases[] = {
        {"the same folder", data.Path(), true},
        {"the same folder through a link", link, true},
        {"another folder", other.Path(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        first.Signal(SIGSTOP);
        const auto before = test::PictureOf(data.Path());
        test::GameProcess second(ShortRun(c.folder), logs.Path() + "/second.err");
        const int status = second.Wait(cRunSeconds);
        const auto after = test::PictureOf(data.Path());
        first.Signal(SIGCONT);
        EXPECT_EQ(test::ChangedBetween(before, after), std::vector<std::string>{});
        if (c.refused) {
            EXPECT_EQ(status, cExitFolderInUse);
            EXPECT_THAT(second.Stderr(), HasSubstr(cRefusedLine + c.folder));
        } else {
            EXPECT_EQ(status, 0) << second.Stderr();
            EXPECT_THAT(second.Stderr(), HasSubstr("Main scene running"));
        }
    }
    EXPECT_TRUE(first.Running()) << first.Stderr();

    first.Signal(SIGKILL);
    EXPECT_EQ(first.Wait(cRunSeconds), 128 + SIGKILL);
    test::GameProcess next(ShortRun(data.Path()), logs.Path() + "/next.err");
    EXPECT_EQ(next.Wait(cRunSeconds), 0);
    EXPECT_THAT(next.Stderr(), HasSubstr("Main scene running"));
    EXPECT_THAT(next.Stderr(), Not(HasSubstr("[error]")));
}

// On a file system that keeps no locks (every lock call fails as such a one's does) the game runs
// as before the lock, a second copy too, each saying once that the folder is not locked.
TEST(SecondCopyProcesses, AFolderThatKeepsNoLocksIsUsedAsBeforeWithOneLine) {
    const test::TempTree data, logs;
    std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    // The stand-in library is loaded ahead of a sanitized game's runtime.
    asan += (asan.empty() ? "" : ":") + std::string("verify_asan_link_order=0");
    const std::vector<std::pair<std::string, std::string>> noLocks = {{"LD_PRELOAD", KS_NO_LOCKS_LIBRARY},
                                                                      {"ASAN_OPTIONS", asan}};
    test::GameProcess first(EndlessRun(data.Path()), logs.Path() + "/first.err", noLocks);
    ASSERT_TRUE(first.WaitForLine("Main scene running", cRunSeconds)) << first.Stderr();
    test::GameProcess second(ShortRun(data.Path()), logs.Path() + "/second.err", noLocks);
    EXPECT_EQ(second.Wait(cRunSeconds), 0) << second.Stderr();
    EXPECT_TRUE(first.Running());
    for (const test::GameProcess* copy : {&first, &second}) {
        const std::string err = copy->Stderr();
        const std::string line = "[io] Data folder cannot be locked; a second copy would not be kept out - " +
                                 data.Path() + ": No locks available";
        std::size_t count = 0;
        for (std::size_t at = err.find(line); at != std::string::npos; at = err.find(line, at + 1)) ++count;
        EXPECT_EQ(count, 1u) << err;
        EXPECT_THAT(err, HasSubstr("Main scene running"));
    }
}

}  // namespace
