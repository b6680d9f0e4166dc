/*
 * Points DataFolder at a newly made temporary folder, then restores the earlier setting and
 * deletes the folder on destruction.
 */
#include "engine/io/ScopedDataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"

namespace eng {

// Saves the setting, not Root(): an empty setting must come back empty, so that the default
// location applies again.
ScopedDataFolder::ScopedDataFolder() : mPreviousRoot(DataFolder::RootSetting()) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/data-folder-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) {
        mPath = pattern;
    } else {
        log::Error("io", "Temporary data folder could not be created");
        // Still never the player's folder: a fixed name that is wiped first.
        mPath = "/tmp/data-folder-fallback";
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
        std::filesystem::create_directories(mPath, ec);
    }
    DataFolder::SetRoot(mPath);
}

ScopedDataFolder::~ScopedDataFolder() {
    // Nested objects must end in reverse order, or a folder already removed becomes the root
    // again.
    DataFolder::SetRoot(mPreviousRoot);
    std::error_code ec;
    std::filesystem::remove_all(mPath, ec);
}

}  // namespace eng
