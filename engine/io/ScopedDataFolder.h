#pragma once
// A fresh, empty data folder for the lifetime of this object: tests and the
// headless harness run against it and never touch the player's real folder.
// On destruction the previous folder is chosen again and this one is removed
// with everything in it. Close the preference store before that if it was
// opened explicitly in here (a store opened on first use follows the folder).
#include <string>

namespace eng {

class ScopedDataFolder {
public:
    ScopedDataFolder();
    ~ScopedDataFolder();
    ScopedDataFolder(const ScopedDataFolder&) = delete;
    ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

    // The temporary folder, also DataFolder::Root() while this object lives.
    const std::string& Path() const { return mPath; }

private:
    std::string mPath;          // the temporary folder
    std::string mPreviousRoot;  // chosen again on destruction
};

}  // namespace eng
