/*
 * Makes a uniquely named folder, builds files and folders under it, and deletes the lot on
 * destruction. Separately, it tries a write in a forked child with a lowered file-size limit and
 * learns the outcome from the child's exit status.
 */
#include "support/TempTree.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace test {

TempTree::TempTree() : TempTree(std::string()) {}

TempTree::TempTree(const std::string& base) {
    std::error_code ec;
    std::string root = base;
    if (root.empty() || root[0] != '/' || !std::filesystem::is_directory(root, ec)) {
        const char* tmp = std::getenv("TMPDIR");
        // TMPDIR counts only when it is an absolute path; otherwise the folder goes under /tmp.
        root = tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
    }
    std::string pattern = root + "/kitesurf-test-XXXXXX";
    // mkdtemp overwrites the six X's in place, so pattern holds the real folder name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    mPath = pattern;
}

TempTree::~TempTree() {
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(mPath, ec);
}

std::string TempTree::Write(std::string_view relative, std::string_view content) const {
    std::filesystem::path file = std::filesystem::path(mPath) / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    return file.string();
}

std::string TempTree::MakeFolder(std::string_view relative) const {
    std::filesystem::path folder = std::filesystem::path(mPath) / relative;
    std::filesystem::create_directories(folder);
    return folder.string();
}

std::string TempTree::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

LimitedWrite WriteUnderSizeLimit(std::size_t limitBytes, const std::function<bool()>& write) {
    const pid_t pid = ::fork();
    if (pid < 0) return LimitedWrite::ChildLost;
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing the child
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit moves; the hard one keeps the value just read.
        limit.rlim_cur = limitBytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(write() ? 1 : 0);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return LimitedWrite::ChildLost;
    // The child exits 1 for a write that succeeded and 0 for one that failed, the reverse of shell
    // habit; death by a signal has already come back as ChildLost.
    return WEXITSTATUS(status) == 0 ? LimitedWrite::Failed : LimitedWrite::Wrote;
}

}  // namespace test
