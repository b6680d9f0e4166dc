/*
 * Replaces a file's content so that the target's name leads to either the old bytes or the new
 * ones. The order carries the guarantee: data is synced and the descriptor closed before the
 * rename, and the folder is synced after it. A separate name check recognises temporary files by
 * form alone, without touching the disk.
 */
#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace eng {
namespace {

// write may take fewer bytes than asked, so the loop moves past those taken and tries again; a
// call interrupted by a signal is simply repeated.
bool WriteFully(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes a finished rename survive a power cut as well.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool IsAtomicTemporaryName(std::string_view fileName) {
    constexpr std::string_view cMark = ".tmp-";
    constexpr std::size_t cRandom = 6;
    // The shortest match has 13 characters, such as ".a.tmp-Ab12Cd": the dot, one for the name,
    // five for the mark and six random.
    if (fileName.size() < 1 + 1 + cMark.size() + cRandom || fileName.front() != '.') return false;
    const std::string_view random = fileName.substr(fileName.size() - cRandom);
    const std::string_view head = fileName.substr(0, fileName.size() - cRandom);
    if (!head.ends_with(cMark)) return false;
    for (char c : random) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

AtomicWriteResult WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::size_t slash = path.rfind('/');
    // "save" gives ".", "a/save" gives "a", and "/save" keeps the slash, since an empty folder
    // name could not be opened.
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temp =
        (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + "." + name + ".tmp-XXXXXX";
    // mkstemp overwrites the six X characters in place, so from here temp holds the real file
    // name.
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return AtomicWriteResult::NoTemporary;
    bool ok = WriteFully(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // close stands first so that it runs even after a failed write; its own failure also stops the
    // rename.
    ok = (::close(fd) == 0) && ok;
    // mkstemp makes the file 0600; keep the usual mode of a new file.
    if (ok) ::chmod(temp.c_str(), 0644);
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return AtomicWriteResult::Failed;
    }
    SyncFolder(folder);
    return AtomicWriteResult::Written;
}

}  // namespace eng
