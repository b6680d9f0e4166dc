/*
 * Finds an X server for the process or starts one. GivenOrEnsure first probes the display named in
 * DISPLAY by opening a socket to it, and otherwise turns to Ensure, which launches Xvfb as a child
 * process once and reads its display number from a pipe. On success DISPLAY names the server to
 * use. The child belongs to a static object whose destructor stops it.
 */
#include "engine/window/VirtualDisplay.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace eng {
namespace {
constexpr int cStartTimeoutMs = 10000;   // Xvfb normally answers within a few hundred ms
constexpr int cConnectTimeoutMs = 1000;  // a reachable server accepts at once, even over a network
constexpr int cX11TcpBase = 6000;        // display N listens on TCP port 6000 + N

// Connects `fd` to `address`, waiting at most cConnectTimeoutMs; closes `fd` either way.
bool ConnectsWithin(int fd, const sockaddr* address, socklen_t length) {
    // Callers pass the result of socket() directly, so a failed socket ends here.
    if (fd < 0) return false;
    // Non-blocking, so connect returns at once and the poll below sets the limit on the wait.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    bool ok = connect(fd, address, length) == 0;
    if (!ok && errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        int error = 0;
        socklen_t size = sizeof error;
        // A pending connect makes the socket writable when it finishes, whether it succeeded or
        // not; SO_ERROR tells which.
        ok = poll(&p, 1, cConnectTimeoutMs) == 1 &&
             getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
    close(fd);
    return ok;
}

bool UnixSocketAnswers(const std::string& path, bool abstract) {
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const size_t offset = abstract ? 1 : 0;  // an abstract name starts with a zero byte
    // Rejects a name that would leave no room for the zero byte at its start or end.
    if (path.size() + offset >= sizeof a.sun_path) return false;
    std::memcpy(a.sun_path + offset, path.data(), path.size());
    // An abstract name is exactly the bytes counted, so no terminator is included, while a file
    // path counts its own. For the 17 characters of "/tmp/.X11-unix/X1" both come to 18 bytes
    // after the offset.
    const auto length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
    return ConnectsWithin(socket(AF_UNIX, SOCK_STREAM, 0), reinterpret_cast<const sockaddr*>(&a), length);
}

bool TcpAnswers(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return false;
    bool ok = false;
    // A host may resolve to several addresses; each gets its own timeout, and the first that
    // accepts ends the loop.
    for (const addrinfo* a = found; a && !ok; a = a->ai_next)
        ok = ConnectsWithin(socket(a->ai_family, a->ai_socktype, a->ai_protocol), a->ai_addr, a->ai_addrlen);
    freeaddrinfo(found);
    return ok;
}
}  // namespace

bool VirtualDisplay::Answers(const std::string& display) {
    const size_t colon = display.rfind(':');
    if (colon == std::string::npos || colon + 1 >= display.size()) return false;
    const std::string host = display.substr(0, colon);
    int number = 0;
    size_t i = colon + 1;
    // The bound keeps the number within six digits and so within int. A longer one stops with a
    // digit unread, which the next check refuses.
    for (; i < display.size() && display[i] >= '0' && display[i] <= '9' && number < 100000; ++i)
        number = number * 10 + (display[i] - '0');
    // At least one digit is required, and only a '.' may follow: ":10.0" gives 10, while ":" and
    // ":1x" fail.
    if (i == colon + 1 || (i < display.size() && display[i] != '.')) return false;
    if (host.empty() || host == "unix") {
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
        return UnixSocketAnswers(path, false) || UnixSocketAnswers(path, true);
    }
    return TcpAnswers(host, cX11TcpBase + number);
}

bool VirtualDisplay::GivenOrEnsure(int width, int height) {
    if (const char* given = std::getenv("DISPLAY"); given && Answers(given)) return true;
    const VirtualDisplay* own = Ensure(width, height);
    if (!own) return false;
    setenv("DISPLAY", own->Name().c_str(), 1);  // it may have started before DISPLAY was changed
    return true;
}

const VirtualDisplay* VirtualDisplay::Ensure(int width, int height) {
    // Start runs once, and its failure is kept too: after a null, later calls return null without
    // another try.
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
        // The pipe's write end stays open across exec under the number in fdText. execlp returns
        // only if it fails.
        execlp("Xvfb", "Xvfb", "-displayfd", fdText.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
               "tcp", static_cast<char*>(nullptr));
        // _exit skips the exit handlers and stdio buffers copied from the parent. It also closes
        // the pipe, so the parent sees a missing Xvfb at once instead of waiting for the timeout.
        _exit(127);
    }
    // With this copy open, the read below would never see end of file when the child dies.
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // The number may arrive in pieces, so reading goes on to the newline; the timeout applies to
    // each wait.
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
        // Covers both a timeout and a child that has already exited; waitpid collects it so that
        // no zombie remains.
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
    // A pid of 0 must not reach kill, which would signal the whole process group.
    if (mPid > 0) {
        kill(mPid, SIGTERM);
        waitpid(mPid, nullptr, 0);
    }
}

}  // namespace eng
