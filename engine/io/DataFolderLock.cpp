#include "engine/io/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Close-on-exec: a program started from here (the virtual display's X server, a dialog helper)
// must not go on holding the folder after this object lets it go.
int OpenFolder(const std::string& folder) {
    return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

DataFolderLock::DataFolderLock(const std::string& folder) : mFolder(folder) {
    int fd = OpenFolder(folder);
    if (fd < 0 && errno == ENOENT) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        fd = OpenFolder(folder);
    }
    if (fd < 0) {
        log::Warning(
            "io", "Data folder could not be opened to be locked - " + folder + ": " + std::strerror(errno));
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        mFd = fd;
        mState = State::Held;
        return;
    }
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
        mState = State::InUse;
        log::Error("io", "Data folder is in use by another copy - " + folder);
        return;
    }
    // ENOLCK, EOPNOTSUPP and the like: a file system without locks (or one that lends none to a
    // folder). The game runs there as it always did.
    log::Warning("io", "Data folder cannot be locked; a second copy would not be kept out - " + folder +
                           ": " + std::strerror(error));
}

DataFolderLock::~DataFolderLock() {
    if (mFd >= 0) ::close(mFd);  // closing the last descriptor of the open folder drops the lock
}

}  // namespace eng
