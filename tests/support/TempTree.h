#pragma once
// A temporary folder tree for tests that need files on disk (content folders,
// damaged stores). Removed with everything in it when the object goes.
#include <string>
#include <string_view>

namespace test {

class TempTree {
public:
    TempTree();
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

}  // namespace test
