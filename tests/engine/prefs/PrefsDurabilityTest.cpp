// A child process writes preferences as fast as it can and reports each write
// that returned through a pipe; the parent kills it in the middle of the burst
// and reopens the store. Every reported write must be there and the file must
// pass SQLite's integrity check. Several rounds, so the kill lands at different
// points of a write and recovery runs over a store that was recovered before.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "engine/io/ScopedDataFolder.h"
#include "engine/prefs/Prefs.h"

namespace {

// Far more writes than a round lets happen before the kill.
constexpr int cBurstLength = 1000000;
// Reported writes per round before the kill (each is one iteration of the burst).
constexpr int cKillAfter[] = {1, 25, 60};

std::string Key(int round, const char* kind, int i) {
    return std::string("r").append(std::to_string(round)).append(kind).append(std::to_string(i));
}

// One iteration: three writes of different types, then a plain overwrite.
void WriteIteration(int round, int i) {
    eng::Prefs::SetSignedInt(Key(round, "int", i), i);
    eng::Prefs::SetFloat(Key(round, "float", i), static_cast<float>(i) * 0.5f);
    eng::Prefs::SetString(Key(round, "text", i), std::to_string(i) + "|");
    eng::Prefs::SetInt("last" + std::to_string(round), i);
}

[[noreturn]] void RunChild(const std::string& folder, int round, int reportFd) {
    eng::Prefs::Open(folder);
    for (int i = 0; i < cBurstLength; ++i) {
        WriteIteration(round, i);
        if (::write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(3);
    }
    ::_exit(0);
}

// Reads reported indices until `enough` arrived (or the pipe ends); returns the last one.
int ReadReports(int fd, int enough, int last) {
    int count = 0;
    int value = 0;
    while (enough < 0 || count < enough) {
        ssize_t n = ::read(fd, &value, sizeof value);
        if (n < 0 && errno == EINTR) continue;
        if (n != static_cast<ssize_t>(sizeof value)) break;
        last = value;
        ++count;
    }
    return last;
}

TEST(PrefsDurability, KillMidBurstKeepsEveryReturnedWriteAndNoDamage) {
    eng::ScopedDataFolder folder;
    int lastReported[std::size(cKillAfter)] = {};
    for (int round = 0; round < static_cast<int>(std::size(cKillAfter)); ++round) {
        // Never let the child inherit an open connection.
        eng::Prefs::Close();
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            RunChild(folder.Path(), round, fds[1]);
        }
        ::close(fds[1]);
        int last = ReadReports(fds[0], cKillAfter[round], -1);
        ::kill(pid, SIGKILL);
        // Writes reported between our last read and the kill also returned.
        last = ReadReports(fds[0], -1, last);
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child finished its burst before the kill";
        ASSERT_GE(last, cKillAfter[round] - 1);
        lastReported[round] = last;

        EXPECT_TRUE(eng::Prefs::Open(folder.Path())) << "store damaged after kill in round " << round;
        EXPECT_TRUE(eng::Prefs::CheckIntegrity());
        // Every round so far, not just this one: recovery must not lose older data.
        for (int r = 0; r <= round; ++r) {
            EXPECT_GE(eng::Prefs::GetInt("last" + std::to_string(r)), lastReported[r]);
            for (int i = 0; i <= lastReported[r]; ++i) {
                ASSERT_EQ(eng::Prefs::GetInt(Key(r, "int", i)), i) << "round " << r;
                ASSERT_EQ(eng::Prefs::Signature(Key(r, "int", i)).size(), 16u);
                ASSERT_EQ(eng::Prefs::GetFloat(Key(r, "float", i)), static_cast<float>(i) * 0.5f);
                ASSERT_EQ(eng::Prefs::GetString(Key(r, "text", i)), std::to_string(i) + "|");
            }
        }
    }
    eng::Prefs::Close();
}

}  // namespace
