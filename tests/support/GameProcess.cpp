/*
 * Forks and execs the game, then follows it by polling. Wait is the one place that reaps the child
 * and stores its status, and Running and the destructor go through it, so a reaped status is kept
 * and waitpid is not asked again. Output is followed by rereading the stderr file the child
 * writes.
 */
#include "support/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "support/TempTree.h"

namespace test {
namespace {
constexpr int cExitNotRun = 127;  // the shell's status for a program that could not be started
constexpr int cSignalBase = 128;
constexpr auto cPoll = std::chrono::milliseconds(10);
}  // namespace

std::string GameProcess::Executable() {
    return std::string(KS_BINARY_DIR) + "/app/kitesurf/kitesurf";
}

GameProcess::GameProcess(const std::vector<std::string>& arguments, const std::string& stderrPath,
                         const std::vector<std::pair<std::string, std::string>>& environment)
    : mStderrPath(stderrPath) {
    const std::string exe = Executable();
    // The pointers borrow from exe and arguments, which outlive the exec; execv needs the closing
    // null.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(exe.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    mPid = ::fork();
    if (mPid != 0) return;
    const int err = ::open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null = ::open("/dev/null", O_WRONLY);
    // _exit skips the exit handlers and stdio buffers the child copied from the test process.
    if (err < 0 || null < 0) ::_exit(cExitNotRun);
    ::dup2(err, STDERR_FILENO);
    ::dup2(null, STDOUT_FILENO);
    for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
    ::execv(exe.c_str(), argv.data());
    ::_exit(cExitNotRun);
}

GameProcess::~GameProcess() {
    if (Running()) {
        ::kill(mPid, SIGKILL);
        Wait(10.0);
    }
}

int GameProcess::Wait(double seconds) {
    if (mPid <= 0) return -1;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (mStatus < 0) {
        int status = 0;
        const pid_t got = ::waitpid(mPid, &status, WNOHANG);
        if (got == mPid) {
            // An exit with 3 gives 3; an end by SIGKILL (9) gives 128 + 9 = 137.
            mStatus = WIFEXITED(status) ? WEXITSTATUS(status) : cSignalBase + WTERMSIG(status);
            break;
        }
        if (got < 0 || std::chrono::steady_clock::now() >= until) break;
        std::this_thread::sleep_for(cPoll);
    }
    return mStatus;
}

bool GameProcess::Running() {
    // A wait of zero seconds still asks waitpid once, so an ended child is reaped here.
    return mPid > 0 && Wait(0.0) < 0;
}

bool GameProcess::WaitForLine(const std::string& fragment, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (Stderr().find(fragment) == std::string::npos) {
        // Read once more after the end or the timeout: the line may have arrived since the loop's
        // last read.
        if (!Running() || std::chrono::steady_clock::now() >= until)
            return Stderr().find(fragment) != std::string::npos;
        std::this_thread::sleep_for(cPoll);
    }
    return true;
}

std::string GameProcess::Stderr() const {
    return TempTree::Read(mStderrPath);
}

void GameProcess::Signal(int signal) const {
    // After a failed fork mPid is -1, which kill would take as every process it may signal.
    if (mPid > 0) ::kill(mPid, signal);
}

}  // namespace test
