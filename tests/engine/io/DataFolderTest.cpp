#include "engine/io/DataFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/Log.h"
#include "engine/io/ScopedDataFolder.h"
#include "support/TempTree.h"
#include "tests/support/AllocationCounter.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t cMaxRead = std::size_t{1} << 20;  // bytes: more than any file these tests write

std::vector<std::uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// Every entry of the folder, hidden ones included: temporaries must not linger.
std::vector<std::string> RawEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class DataFolderTest : public ::testing::Test {
protected:
    eng::ScopedDataFolder mFolder;
};

TEST_F(DataFolderTest, WriteReadOverwriteDeleteRoundTrip) {
    const std::string binary("\x00\x01\xff rest", 8);
    EXPECT_FALSE(eng::DataFolder::Exists("/savedReplays.vzl"));
    EXPECT_FALSE(eng::DataFolder::ReadAll("/savedReplays.vzl", cMaxRead).has_value());

    ASSERT_TRUE(eng::DataFolder::WriteAtomic("/savedReplays.vzl", binary));
    EXPECT_TRUE(eng::DataFolder::Exists("/savedReplays.vzl"));
    EXPECT_TRUE(eng::DataFolder::Exists("savedReplays.vzl"));  // the leading "/" is optional
    EXPECT_EQ(eng::DataFolder::ReadAll("/savedReplays.vzl", cMaxRead), Bytes(binary));
    EXPECT_EQ(eng::DataFolder::FullPath("/savedReplays.vzl"), mFolder.Path() + "/savedReplays.vzl");

    ASSERT_TRUE(eng::DataFolder::WriteAtomic("/savedReplays.vzl", Bytes("second")));
    EXPECT_EQ(eng::DataFolder::ReadAll("/savedReplays.vzl", cMaxRead), Bytes("second"));

    // An empty file is content, not a missing file.
    ASSERT_TRUE(eng::DataFolder::WriteAtomic("/empty.rep", std::string_view()));
    auto empty = eng::DataFolder::ReadAll("/empty.rep", cMaxRead);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());

    EXPECT_TRUE(eng::DataFolder::Delete("/savedReplays.vzl"));
    EXPECT_FALSE(eng::DataFolder::Exists("/savedReplays.vzl"));
    EXPECT_TRUE(eng::DataFolder::Delete("/savedReplays.vzl"));  // already gone is fine
    EXPECT_EQ(RawEntries(mFolder.Path()), std::vector<std::string>{"empty.rep"});
}

// A recording or the saved list written over a link planted in its place replaces the link, and
// what the link named is left as it was.
TEST_F(DataFolderTest, AnAtomicWriteReplacesALinkAndLeavesItsTarget) {
    const test::TempTree outside;
    const std::string target = outside.Write("elsewhere", "not the game's");
    ASSERT_TRUE(eng::DataFolder::EnsureExists());
    for (const char* name : {"/savedReplays.vzl", "/767793600.rep"}) {
        fs::create_symlink(target, eng::DataFolder::FullPath(name));
        ASSERT_TRUE(eng::DataFolder::WriteAtomic(name, Bytes("ours")));
        EXPECT_FALSE(fs::is_symlink(eng::DataFolder::FullPath(name))) << name;
        EXPECT_EQ(eng::DataFolder::ReadAll(name, cMaxRead), Bytes("ours")) << name;
    }
    EXPECT_EQ(test::TempTree::Read(target), "not the game's");
}

TEST_F(DataFolderTest, FolderIsCreatedOnFirstWrite) {
    const std::string nested = mFolder.Path() + "/not/yet/there";
    eng::DataFolder::SetRoot(nested + "/");
    EXPECT_EQ(eng::DataFolder::Root(), nested);
    EXPECT_FALSE(eng::DataFolder::Exists("/a.rep"));
    EXPECT_TRUE(eng::DataFolder::List("*.rep").empty());
    EXPECT_TRUE(eng::DataFolder::WriteAtomic("/a.rep", "x"));
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_TRUE(eng::DataFolder::Exists("/a.rep"));
}

TEST_F(DataFolderTest, RefusesNamesThatAreNotOneComponent) {
    const std::string refused[] = {
        "",     "/",     ".",    "/.",  "..",
        "/..",  "a/b",   "/a/b", "//a", "/a/",
        "../a", "/../a", "a\\b", "\\a", std::string("a\0b", 3),
    };
    for (const std::string& name : refused) {
        SCOPED_TRACE("name: " + name);
        eng::LogCapture log;
        EXPECT_FALSE(eng::DataFolder::IsValidName(name));
        EXPECT_FALSE(eng::DataFolder::WriteAtomic(name, "x"));
        EXPECT_FALSE(eng::DataFolder::Exists(name));
        EXPECT_FALSE(eng::DataFolder::ReadAll(name, cMaxRead).has_value());
        EXPECT_FALSE(eng::DataFolder::Delete(name));
        EXPECT_EQ(eng::DataFolder::FullPath(name), "");
        EXPECT_EQ(log.Count("Data folder refused a file name"), 5);
    }
    // Nothing was written anywhere, not even beside the folder.
    EXPECT_TRUE(RawEntries(mFolder.Path()).empty());
    EXPECT_FALSE(fs::exists(fs::path(mFolder.Path()).parent_path() / "a"));

    for (const char* name : {"/..a", "/a..", "/x y.rep", "/1.5E+08.rep", "plain"}) {
        EXPECT_TRUE(eng::DataFolder::IsValidName(name)) << name;
    }
}

TEST_F(DataFolderTest, ListMatchesWholeNamesAndExactExtensions) {
    for (const char* name :
         {"/b.rep", "/a.rep", "/a.rep2", "/a.repx", "/rep", "/x.REP", "/c.rep.bak", "/savedReplays.vzl"}) {
        ASSERT_TRUE(eng::DataFolder::WriteAtomic(name, "x"));
    }
    fs::create_directory(mFolder.Path() + "/d.rep");  // a folder is not a file
    std::ofstream(mFolder.Path() + "/.hidden.rep") << "x";

    EXPECT_EQ(eng::DataFolder::List("*.rep"), (std::vector<std::string>{"/a.rep", "/b.rep"}));
    EXPECT_EQ(eng::DataFolder::List("/*.rep"), (std::vector<std::string>{"/a.rep", "/b.rep"}));
    EXPECT_EQ(eng::DataFolder::List("a.rep?"), (std::vector<std::string>{"/a.rep2", "/a.repx"}));
    EXPECT_EQ(eng::DataFolder::List("*").size(), 8u);

    eng::LogCapture log;
    EXPECT_TRUE(eng::DataFolder::List("../*.rep").empty());
    EXPECT_TRUE(eng::DataFolder::List("").empty());
    EXPECT_EQ(log.Count("Data folder refused a file pattern"), 2);
}

// The rename cannot happen when the target is a folder: the folder and what it
// holds stay, and the temporary file is gone.
TEST_F(DataFolderTest, FailedRenameLeavesTargetAndNoTemporary) {
    fs::create_directory(mFolder.Path() + "/blocked.rep");
    std::ofstream(mFolder.Path() + "/blocked.rep/inside") << "kept";

    eng::LogCapture log;
    EXPECT_FALSE(eng::DataFolder::WriteAtomic("/blocked.rep", "new content"));
    EXPECT_TRUE(log.Contains("Data folder could not write a file", eng::LogLevel::Error));
    EXPECT_EQ(test::TempTree::Read(mFolder.Path() + "/blocked.rep/inside"), "kept");
    EXPECT_EQ(RawEntries(mFolder.Path()), std::vector<std::string>{"blocked.rep"});
}

// A write that fails half-way (here: the file-size limit, as a full disk would)
// leaves the old file whole and removes the temporary. Run in a child so the
// limit never touches the test runner.
TEST_F(DataFolderTest, FailedWriteLeavesOldContentAndNoTemporary) {
    ASSERT_TRUE(eng::DataFolder::WriteAtomic("/savedReplays.vzl", "old list"));
    const auto write64KiB = [] {
        return eng::DataFolder::WriteAtomic("/savedReplays.vzl", std::string(64 * 1024, 'n'));
    };
    EXPECT_EQ(test::WriteUnderSizeLimit(1024, write64KiB), test::LimitedWrite::Failed)
        << "the write should have failed";
    EXPECT_EQ(eng::DataFolder::ReadAll("/savedReplays.vzl", cMaxRead), Bytes("old list"));
    EXPECT_EQ(RawEntries(mFolder.Path()), std::vector<std::string>{"savedReplays.vzl"});
}

// A FIFO (or any entry that is not a regular file) would block open() until a writer came: it
// reads as an error at once. The read runs in a child with an alarm so a hang fails the test.
TEST_F(DataFolderTest, AFifoReadsAsAnErrorAtOnce) {
    const std::string fifo = mFolder.Path() + "/savedReplays.vzl";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::alarm(5);  // s; the read itself should take microseconds
        eng::LogCapture log;
        const bool read = eng::DataFolder::ReadAll("/savedReplays.vzl", cMaxRead).has_value();
        const bool logged =
            log.Contains("[io] data folder entry is not a regular file", eng::LogLevel::Error);
        ::_exit(!read && logged ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "the read blocked on the FIFO";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(eng::DataFolder::Exists("/savedReplays.vzl"));
}

// A save stopped inside its write leaves its temporary (".name.tmp-XXXXXX") behind. The folder
// drops such leftovers, and only those: another instance's write in progress (touched within the
// minute), a link or a folder of that form, and every other name stay.
TEST_F(DataFolderTest, AnEarlierRunsUnfinishedWritesAreDroppedAndNothingElse) {
    const test::TempTree outside;
    const std::string target = outside.Write("elsewhere", "not the game's");
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(2);
    enum class Entry { File, FreshFile, Folder, Link };
    const struct {
        const char* name;
        Entry entry;
        bool dropped;
    } cases[] = {
        {".767793600.rep.tmp-AbC123", Entry::File, true},
        {".savedReplays.vzl.tmp-x9Y8z7", Entry::File, true},
        {".767793601.rep.tmp-Qr5t0u", Entry::FreshFile, false},
        {"767793600.rep.tmp-AbC123", Entry::File, false},
        {".767793600.rep.tmp-AbC12", Entry::File, false},
        {".767793600.rep.tmp-AbC12_", Entry::File, false},
        {".767793600.rep.tmp-AbC1234", Entry::File, false},
        {".tmp-AbC123", Entry::File, false},
        {".other.program", Entry::File, false},
        {".767793602.rep.tmp-Folder", Entry::Folder, false},
        {".767793603.rep.tmp-Link00", Entry::Link, false},
        {"savedReplays.vzl", Entry::File, false},
    };
    ASSERT_TRUE(eng::DataFolder::EnsureExists());
    std::vector<std::string> kept;
    for (const auto& c : cases) {
        const std::string path = mFolder.Path() + "/" + c.name;
        if (c.entry == Entry::Folder) fs::create_directory(path);
        if (c.entry == Entry::Link) fs::create_symlink(target, path);
        if (c.entry == Entry::File || c.entry == Entry::FreshFile) std::ofstream(path) << "part of a ride";
        if (c.entry == Entry::File) fs::last_write_time(path, old);
        if (c.entry == Entry::Link) {
            const timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 120, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
        }
        if (!c.dropped) kept.push_back(c.name);
    }
    std::sort(kept.begin(), kept.end());
    eng::LogCapture log;
    EXPECT_EQ(eng::DataFolder::DropUnfinishedWrites(), 2);
    EXPECT_EQ(RawEntries(mFolder.Path()), kept);
    EXPECT_EQ(log.Count("Data folder removed a write left unfinished"), 2);
    EXPECT_EQ(test::TempTree::Read(target), "not the game's");
}

// A file larger than the caller's kind can be is refused by its size, before a byte is read or any
// memory is sized for it: a sparse file of 200 GiB (no disk used) is refused as one of a byte past
// the most, and one of the most is read.
TEST_F(DataFolderTest, AFileLargerThanTheMostItsKindHoldsIsRefusedUnread) {
    constexpr std::size_t cMost = 4096;
    const struct {
        std::uint64_t bytes;
        bool read;
    } cases[] = {{0, true}, {cMost, true}, {cMost + 1, false}, {std::uint64_t{200} << 30, false}};
    ASSERT_TRUE(eng::DataFolder::EnsureExists());
    const std::string path = eng::DataFolder::FullPath("/1.rep");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bytes) + " bytes");
        std::ofstream(path, std::ios::trunc).close();
        fs::resize_file(path, c.bytes);
        eng::LogCapture log;
        std::optional<std::vector<std::uint8_t>> bytes;
        {
            test::AllocationCounter counter;
            EXPECT_NO_THROW(bytes = eng::DataFolder::ReadAll("/1.rep", cMost));
            EXPECT_LE(counter.PeakBytes(), static_cast<long long>(2 * cMost));
        }
        ASSERT_EQ(bytes.has_value(), c.read);
        if (c.read) {
            EXPECT_EQ(bytes->size(), c.bytes);
        }
        EXPECT_EQ(log.Contains("[io] Data folder file larger than its kind can be", eng::LogLevel::Error),
                  !c.read);
    }
}

TEST(DataFolderRoot, DefaultFollowsXdgThenHome) {
    struct Case {
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::string appName;
        std::string expected;
        bool logged = false;  // the name is bad or missing
    };
    const Case cases[] = {
        {"/data/xdg", "/home/rider", "kitesurf", "/data/xdg/kitesurf"},
        {"relative/xdg", "/home/rider", "kitesurf",
         "/home/rider/.local/share/kitesurf"},  // XDG: relative is ignored
        {"", "/home/rider", "kitesurf", "/home/rider/.local/share/kitesurf"},
        {std::nullopt, "/home/rider", "kitesurf", "/home/rider/.local/share/kitesurf"},
        {"/data/xdg", "/home/rider", "other-game", "/data/xdg/other-game"},  // the application's own name
        {"/data/xdg", "/home/rider", "", "./data", true},
        {"/data/xdg", "/home/rider", "../escape", "./data", true},
        {"/data/xdg", "/home/rider", "/kitesurf", "./data", true},
    };
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v != nullptr ? std::optional<std::string>(v) : std::nullopt;
    };
    auto put = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            ::setenv(name, v->c_str(), 1);
        else
            ::unsetenv(name);
    };
    const auto oldXdg = saved("XDG_DATA_HOME");
    const auto oldHome = saved("HOME");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg.value_or("(unset)") + " " + c.appName);
        put("XDG_DATA_HOME", c.xdg);
        put("HOME", c.home);
        eng::LogCapture log;
        eng::DataFolder::SetAppName(c.appName);
        EXPECT_EQ(eng::DataFolder::DefaultRoot(), c.expected);
        EXPECT_EQ(log.Count("[io]"), c.logged ? (c.appName.empty() ? 1 : 2) : 0);
    }
    eng::DataFolder::SetAppName("kitesurf");
    put("XDG_DATA_HOME", "/data/xdg");
    {
        eng::ScopedDataFolder scoped;
        EXPECT_EQ(eng::DataFolder::Root(), scoped.Path());
        eng::DataFolder::SetRoot("");
        EXPECT_EQ(eng::DataFolder::Root(), "/data/xdg/kitesurf");
        eng::DataFolder::SetRoot(scoped.Path());
    }
    eng::DataFolder::SetAppName("");
    put("XDG_DATA_HOME", oldXdg);
    put("HOME", oldHome);
}

TEST(ScopedDataFolderTest, GivesAFreshFolderAndRemovesIt) {
    const std::string before = eng::DataFolder::Root();
    std::string path;
    {
        eng::ScopedDataFolder scoped;
        path = scoped.Path();
        EXPECT_NE(path, before);
        EXPECT_TRUE(fs::is_directory(path));
        EXPECT_TRUE(fs::is_empty(path));
        ASSERT_TRUE(eng::DataFolder::WriteAtomic("/a.rep", "x"));
    }
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(eng::DataFolder::Root(), before);
}

}  // namespace
