#pragma once
// A temporary folder tree for tests that need files on disk (content folders,
// damaged stores). Removed with everything in it when the object goes.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace test {

class TempTree {
public:
    TempTree();
    // Under `base` instead of $TMPDIR or /tmp (a memory-backed folder for a test that syncs
    // thousands of times); the default place when `base` is not a folder.
    explicit TempTree(const std::string& base);
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::string& Path() const { return mPath; }
    // Writes `content` to Path()/relative, creating folders on the way; returns the full path.
    std::string Write(std::string_view relative, std::string_view content) const;
    // Creates the folder Path()/relative; returns the full path.
    std::string MakeFolder(std::string_view relative) const;
    // The whole file, "" when it cannot be read.
    static std::string Read(const std::string& path);

private:
    std::string mPath;
};

// What a write in a child under a file-size limit came to.
enum class LimitedWrite { Failed, Wrote, ChildLost };
// Runs `write` (true when it wrote) in a child process whose files may grow to `limitBytes` at
// most, as a full disk would stop it; the limit never touches the test runner.
LimitedWrite WriteUnderSizeLimit(std::size_t limitBytes, const std::function<bool()>& write);

}  // namespace test
