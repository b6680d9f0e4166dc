// Loaded ahead of a program (LD_PRELOAD), it stands in for a file system that keeps no locks, as
// some network and user-space ones do: every flock fails as theirs does.
#include <sys/file.h>

#include <cerrno>

extern "C" int flock(int /*fd*/, int /*operation*/) noexcept {
    errno = ENOLCK;
    return -1;
}
