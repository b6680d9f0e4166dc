#pragma once
// What a program that must touch nothing in a folder leaves as it was: each entry, the folder itself
// included, by its kind, modification time and bytes (a file made and removed again shows in the
// folder's own time).
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/TempTree.h"

namespace test {

using FolderPicture = std::map<std::string, std::string>;

inline FolderPicture PictureOf(const std::string& folder) {
    FolderPicture picture;
    auto take = [&](const std::filesystem::path& path) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) return;
        std::string entry = std::to_string(st.st_mode) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
                            std::to_string(st.st_mtim.tv_nsec) + " ";
        if (S_ISREG(st.st_mode)) entry += TempTree::Read(path.string());
        picture[path.lexically_relative(folder).string()] = entry;
    };
    take(folder);
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) take(e.path());
    return picture;
}

// The names whose entry differs between two pictures (made, changed or gone).
inline std::vector<std::string> ChangedBetween(const FolderPicture& before, const FolderPicture& after) {
    std::vector<std::string> names;
    for (const auto& [name, entry] : before) {
        const auto it = after.find(name);
        if (it == after.end() || it->second != entry) names.push_back(name);
    }
    for (const auto& [name, entry] : after)
        if (!before.count(name)) names.push_back(name);
    return names;
}

}  // namespace test
