#include "engine/window/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace eng {
namespace {
constexpr int cStartTimeoutMs = 10000;  // Xvfb normally answers within a few hundred ms
}

const VirtualDisplay* VirtualDisplay::Ensure(int width, int height) {
    static const std::unique_ptr<VirtualDisplay> display(Start(width, height));
    return display.get();
}

VirtualDisplay* VirtualDisplay::Start(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) {
        log::Error("window", "Virtual display could not start");
        return nullptr;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fdText = std::to_string(fds[1]);
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        log::Error("window", "Virtual display could not start");
        return nullptr;
    }
    if (pid == 0) {
        // Xvfb picks a free display number and writes it to the pipe once it accepts connections.
        close(fds[0]);
        const int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
        }
        execlp("Xvfb", "Xvfb", "-displayfd", fdText.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
               "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos) {
        if (poll(&p, 1, cStartTimeoutMs) <= 0) break;
        char buf[16];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        number.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
    if (number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        log::Error("window", "Virtual display did not come up");
        return nullptr;
    }
    auto* d = new VirtualDisplay();
    d->mPid = pid;
    d->mName = ":" + number;
    setenv("DISPLAY", d->mName.c_str(), 1);
    return d;
}

VirtualDisplay::~VirtualDisplay() {
    if (mPid > 0) {
        kill(mPid, SIGTERM);
        waitpid(mPid, nullptr, 0);
    }
}

}  // namespace eng
