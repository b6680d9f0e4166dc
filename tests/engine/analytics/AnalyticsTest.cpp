#include "engine/analytics/Analytics.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/ScopedDataFolder.h"
#include "support/TempTree.h"

namespace {

// A tutorial event's fields: deliberately not in alphabetical order.
const eng::AnalyticsFields cTutorialFields = {
    {"started", 0},
    {"quit", 1},
    {"restarted", 0},
    {"completed", 0},
    {"fail_courseBoundary", 0},
    {"fail_terrainBoundaryCrash", 0},
    {"fail_kiteCollision", 0},
    {"fail_satDownWipeout", 0},
};

std::vector<std::string> FileLines() {
    auto bytes = eng::DataFolder::ReadAll(eng::Analytics::cFileName, std::size_t{1} << 20);
    std::vector<std::string> lines;
    if (!bytes) return lines;
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(Analytics, CaptureKeepsNamesAndFieldOrder) {
    eng::ScopedDataFolder folder;
    eng::AnalyticsCapture outer;
    eng::Analytics::CustomEvent("KiteControl", cTutorialFields);
    {
        eng::AnalyticsCapture inner;
        eng::Analytics::CustomEvent("Achieve31", {{"AfterSessions", 12}, {"AfterSeconds", 59}});
        ASSERT_EQ(inner.Events().size(), 1u);
        EXPECT_EQ(inner.Events()[0].name, "Achieve31");
        EXPECT_EQ(inner.Events()[0].fields,
                  (eng::AnalyticsFields{{"AfterSessions", 12}, {"AfterSeconds", 59}}));
    }
    eng::Analytics::CustomEvent("Challenge3", {{"completed", 1}, {"endScore", -40}});
    ASSERT_EQ(outer.Events().size(), 2u);
    EXPECT_EQ(outer.Events()[0].name, "KiteControl");
    EXPECT_EQ(outer.Events()[0].fields, cTutorialFields);
    EXPECT_EQ(outer.Events()[1].name, "Challenge3");
    // A capture takes the events instead of the file.
    EXPECT_FALSE(eng::DataFolder::Exists(eng::Analytics::cFileName));
}

TEST(Analytics, EventsAreAppendedAsJsonLinesInFieldOrder) {
    eng::ScopedDataFolder folder;
    eng::Analytics::CustomEvent("KiteControl", cTutorialFields);
    eng::Analytics::CustomEvent("Challenge12", {{"started", 1}, {"endScore", -5}});
    eng::Analytics::CustomEvent("Say \"hi\"\n", {});
    const std::vector<std::string> expected = {
        R"({"event":"KiteControl","fields":{"started":0,"quit":1,"restarted":0,"completed":0,)"
        R"("fail_courseBoundary":0,"fail_terrainBoundaryCrash":0,"fail_kiteCollision":0,"fail_satDownWipeout":0}})",
        R"({"event":"Challenge12","fields":{"started":1,"endScore":-5}})",
        R"({"event":"Say \"hi\"\n","fields":{}})",
    };
    EXPECT_EQ(FileLines(), expected);
}

TEST(Analytics, EventWithoutANameIsDropped) {
    eng::ScopedDataFolder folder;
    eng::AnalyticsCapture capture;
    eng::LogCapture log;
    eng::Analytics::CustomEvent("", {{"started", 1}});
    EXPECT_TRUE(capture.Events().empty());
    EXPECT_TRUE(log.Contains("Analytics event without a name dropped", eng::LogLevel::Error));
}

// A FIFO where the log goes would block the open for writing until a reader came: the event is
// reported as not written, at once. Run in a child with an alarm so a hang fails the test.
TEST(Analytics, AFifoInPlaceOfTheLogIsAnErrorAtOnce) {
    eng::ScopedDataFolder folder;
    ASSERT_TRUE(eng::DataFolder::EnsureExists());
    const std::string fifo = eng::DataFolder::FullPath(eng::Analytics::cFileName);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::alarm(5);  // s
        eng::LogCapture log;
        eng::Analytics::CustomEvent("KiteControl", cTutorialFields);
        ::_exit(log.Contains("Analytics event could not be written", eng::LogLevel::Error) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "the write blocked on the FIFO";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A link planted in place of the log is damage: the link itself is set aside, what it names is left
// as it was, and the event goes to a fresh log in the folder.
TEST(Analytics, ALinkInPlaceOfTheLogIsSetAsideAndItsTargetLeftAlone) {
    namespace fs = std::filesystem;
    eng::ScopedDataFolder folder;
    ASSERT_TRUE(eng::DataFolder::EnsureExists());
    const test::TempTree outside;
    const std::string target = outside.Write("elsewhere.txt", "not the game's\n");
    const std::string log = eng::DataFolder::FullPath(eng::Analytics::cFileName);
    fs::create_symlink(target, log);
    eng::LogCapture lines;
    eng::Analytics::CustomEvent("KiteControl", cTutorialFields);
    EXPECT_TRUE(lines.Contains("[analytics] Analytics log is a link - set aside", eng::LogLevel::Error));
    EXPECT_EQ(test::TempTree::Read(target), "not the game's\n");
    EXPECT_TRUE(fs::is_symlink(log + ".damaged"));
    EXPECT_EQ(fs::read_symlink(log + ".damaged"), target);
    EXPECT_FALSE(fs::is_symlink(log));
    EXPECT_EQ(FileLines().size(), 1u);
}

}  // namespace
