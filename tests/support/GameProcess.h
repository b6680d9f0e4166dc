#pragma once
// The real game executable run as a process of its own, as a player starts it: its options given,
// stdout dropped, stderr kept in a file outside the data folder. A process still running when the
// object goes is killed and reaped.
#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace test {

class GameProcess {
public:
    // The game built beside the tests.
    static std::string Executable();

    // Starts the game with `arguments`; `environment` entries ("NAME=value") are set for it alone.
    GameProcess(const std::vector<std::string>& arguments, const std::string& stderrPath,
                const std::vector<std::pair<std::string, std::string>>& environment = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    pid_t Pid() const { return mPid; }
    // Waits up to `seconds` for the exit: the exit status, 128 + the signal when one ended it, or -1
    // when it still runs (it is then left running).
    int Wait(double seconds);
    // True while the process has not ended.
    bool Running();
    // Waits up to `seconds` for `fragment` on its stderr; false when the process ended or time ran out.
    bool WaitForLine(const std::string& fragment, double seconds);
    // Everything it wrote to stderr so far.
    std::string Stderr() const;
    // Sends `signal` (SIGSTOP, SIGCONT, SIGKILL...).
    void Signal(int signal) const;

private:
    pid_t mPid = -1;
    int mStatus = -1;  // the exit status once reaped
    std::string mStderrPath;
};

}  // namespace test
