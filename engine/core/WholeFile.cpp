/*
 * Two public overloads share one template that fills the caller's container through POSIX calls
 * and turns failures into result codes. The path is checked, opened, checked again through the
 * descriptor, then read in a loop until end of file. Outcomes after a successful open meet at a
 * single close, so no branch may return early from there.
 */
#include "engine/core/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <new>
#include <stdexcept>

namespace eng {
namespace {

template <class Bytes>
WholeFileResult ReadInto(const std::string& path, std::size_t maxBytes, Bytes& out) {
    out.clear();
    // A FIFO or device would block in open() or read(): only regular files are opened, and the
    // opened one is checked again in case the entry was swapped.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT ? WholeFileResult::Missing : WholeFileResult::Unreadable;
    if (!S_ISREG(st.st_mode)) return WholeFileResult::NotRegular;
    // O_NONBLOCK keeps the open from waiting if a FIFO took the path's place after stat; O_CLOEXEC
    // keeps the descriptor out of programs started by exec.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? WholeFileResult::Missing : WholeFileResult::Unreadable;
    WholeFileResult result = WholeFileResult::Read;
    if (::fstat(fd, &st) != 0) {
        result = WholeFileResult::Unreadable;
    } else if (!S_ISREG(st.st_mode)) {
        result = WholeFileResult::NotRegular;
    } else if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        result = WholeFileResult::TooLarge;
    } else {
        try {
            // One byte past the size shows a file that grew since fstat.
            const std::size_t ceiling = maxBytes < SIZE_MAX ? maxBytes + 1 : maxBytes;
            // A 10-byte file under a cap of 100 gets 11 bytes: one read can return 10, the next
            // returns 0 and ends the loop without growing the buffer. The size is at least 1, so
            // the doubling below makes progress even for files that report size 0.
            out.resize(std::min(static_cast<std::size_t>(st.st_size) + 1, ceiling));
            std::size_t got = 0;
            for (;;) {
                if (got == out.size()) {
                    if (got >= ceiling) break;
                    out.resize(std::min(ceiling, 2 * got));
                }
                const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) {
                    result = WholeFileResult::Unreadable;
                    break;
                }
                if (n == 0) break;
                got += static_cast<std::size_t>(n);
            }
            // With a cap of 100 the ceiling is 101, so a growing file that reaches 101 bytes is
            // refused whole, not cut to 100.
            if (result == WholeFileResult::Read && got > maxBytes) result = WholeFileResult::TooLarge;
            out.resize(result == WholeFileResult::Read ? got : 0);
        } catch (const std::bad_alloc&) {
            result = WholeFileResult::TooLarge;
        } catch (const std::length_error&) {
            result = WholeFileResult::TooLarge;
        }
    }
    ::close(fd);
    if (result != WholeFileResult::Read) {
        out.clear();
        // clear() keeps the capacity, so this asks for the memory of a failed read to be given
        // back.
        out.shrink_to_fit();
    }
    return result;
}

}  // namespace

WholeFileResult ReadWholeFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out) {
    return ReadInto(path, maxBytes, out);
}

WholeFileResult ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& out) {
    return ReadInto(path, maxBytes, out);
}

}  // namespace eng
