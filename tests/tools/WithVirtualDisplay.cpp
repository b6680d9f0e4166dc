// Runs a command on the engine's virtual display, for windowed tests of whole programs. Xvfb takes a
// free display number itself there, where xvfb-run's own pick races other servers starting at once.
// The exit status is the command's (128 + the signal when one ended it); the display stops after it.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "engine/window/VirtualDisplay.h"

namespace {
constexpr int cExitUsage = 2;      // no command given
constexpr int cExitNoDisplay = 1;  // no display, or the command could not be started
constexpr int cExitNotRun = 127;   // the shell's status for a command that could not be run
constexpr int cExitSignalBase = 128;
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: with_virtual_display COMMAND [ARGUMENT...]\n", stderr);
        return cExitUsage;
    }
    if (!eng::VirtualDisplay::Ensure()) return cExitNoDisplay;  // logged by the display
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("with_virtual_display: fork");
        return cExitNoDisplay;
    }
    if (pid == 0) {
        execvp(argv[1], argv + 1);
        std::perror(argv[1]);
        _exit(cExitNotRun);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return cExitNoDisplay;
    }
    // Returning (not exiting from the child's path) lets the display's owner stop the server.
    return WIFEXITED(status) ? WEXITSTATUS(status) : cExitSignalBase + WTERMSIG(status);
}
