#include "engine/io/DataFolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "support/TempTree.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using State = eng::DataFolderLock::State;

// One holder per folder, however it is reached; other folders are free; the hold ends with its
// object, and a missing folder (a first run) is made and held.
TEST(DataFolderLock, OneHolderPerFolderUntilItGoes) {
    const test::TempTree tree;
    const std::string folder = tree.MakeFolder("data");
    const std::string link = tree.Path() + "/link";
    fs::create_symlink(folder, link);

    auto first = std::make_unique<eng::DataFolderLock>(folder);
    ASSERT_EQ(first->GetState(), State::Held);
    const struct {
        const char* what;
        std::string folder;
        State state;
    } cases[] = {
        {"the same folder", folder, State::InUse},
        {"the same folder through a link", link, State::InUse},
        {"the same folder by another spelling", folder + "/../data/", State::InUse},
        {"another folder", tree.MakeFolder("other"), State::Held},
        {"a folder not made yet", tree.Path() + "/new/data", State::Held},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::LogCapture log;
        const eng::DataFolderLock second(c.folder);
        EXPECT_EQ(second.GetState(), c.state);
        EXPECT_EQ(
            log.Contains("[io] Data folder is in use by another copy - " + c.folder, eng::LogLevel::Error),
            c.state == State::InUse);
        EXPECT_TRUE(fs::is_directory(c.folder));
    }
    EXPECT_EQ(first->GetState(), State::Held) << "a refused second hold takes nothing from the first";
    const eng::DataFolderLock whileHeld(folder);
    EXPECT_EQ(whileHeld.GetState(), State::InUse);
    first.reset();
    const eng::DataFolderLock after(folder);
    EXPECT_EQ(after.GetState(), State::Held);
    EXPECT_EQ(fs::directory_iterator(folder), fs::directory_iterator()) << "no file is added to the folder";
}

// A program started while the folder is held (the virtual display's X server, a dialog helper)
// lives on without it: once the holder lets go, the folder is free.
TEST(DataFolderLock, AProgramStartedWhileHeldDoesNotKeepTheFolder) {
    const test::TempTree tree;
    auto held = std::make_unique<eng::DataFolderLock>(tree.Path());
    ASSERT_EQ(held->GetState(), State::Held);
    pid_t child = 0;
    char sleep[] = "sleep";
    char seconds[] = "30";
    char* argv[] = {sleep, seconds, nullptr};
    ASSERT_EQ(::posix_spawnp(&child, "sleep", nullptr, nullptr, argv, environ), 0);
    held.reset();
    const eng::DataFolderLock next(tree.Path());
    EXPECT_EQ(next.GetState(), State::Held);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

}  // namespace
