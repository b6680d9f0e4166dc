/*
 * Turns the names callers give into paths inside one per-process folder and carries out the file
 * operations there. The application name and the root override decide which folder that is; Root()
 * works it out when first needed and keeps it until either setting changes. Every file operation
 * that takes a name or pattern puts it through Component(), so a refused one ends before the disk
 * is touched. Writes go through WriteFileAtomic, and DropUnfinishedWrites clears the temporaries
 * an interrupted one left. Damaged files are renamed to a free name, which PutBack can undo.
 */
#include "engine/io/DataFolder.h"

#include <fnmatch.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/WholeFile.h"

namespace eng {
namespace {

std::string sAppName;       // the folder name under the user's data home, from the application
std::string sRootOverride;  // set by the host or a test; empty = default location
// Empty means not worked out yet. Both setters clear it, so the next Root() call picks up the new
// setting.
std::string sRootCache;     // the folder Root() hands out

// Names read from files end up in log lines: keep them printable.
std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would otherwise be
    // negative, count as below 0x20 and become a question mark.
    for (char c : text) out.push_back(static_cast<unsigned char>(c) < 0x20 ? '?' : c);
    return out;
}

// The single component of a valid name, or nothing.
std::optional<std::string_view> Component(std::string_view name) {
    if (!name.empty() && name.front() == '/') name.remove_prefix(1);
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    for (char c : name) {
        // A NUL is refused because the C calls below take c_str() and would stop at it, reaching a
        // different file from the one named.
        if (c == '/' || c == '\\' || c == '\0') return std::nullopt;
    }
    return name;
}

// Logs the refusal itself, so callers need only return their own failure value.
std::optional<std::string> PathOrRefuse(std::string_view name) {
    auto component = Component(name);
    if (!component) {
        log::Error("io", "Data folder refused a file name - " + Printable(name));
        return std::nullopt;
    }
    return DataFolder::Root() + "/" + std::string(*component);
}

}  // namespace

void DataFolder::SetRoot(const std::string& path) {
    std::string root = path;
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    // Kept without trailing slashes because paths are built as root, "/" and name: "/tmp/x//"
    // becomes "/tmp/x", while "/" alone stays.
    sRootOverride = root;
    sRootCache.clear();
}

void DataFolder::SetAppName(std::string_view name) {
    // Component() would drop a leading slash and accept the rest, so "/game" has to be turned away
    // separately. A refused name leaves none set; the previous one is not kept.
    if (!name.empty() && (!Component(name) || name.front() == '/')) {
        log::Error("io", "application name is not a plain folder name; none set - " + Printable(name));
        name = {};
    }
    sAppName = std::string(name);
    sRootCache.clear();
}

const std::string& DataFolder::AppName() {
    return sAppName;
}

std::string DataFolder::DefaultRoot() {
    if (sAppName.empty()) {
        log::Error("io", "no application name set: the data folder is in the working folder");
        return "./data";
    }
    // XDG says a relative XDG_DATA_HOME is to be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Testing for the leading slash also rules out an empty variable.
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/" + sAppName;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/" + sAppName;
    // The account database covers a process started without HOME.
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) {
        return std::string(pw->pw_dir) + "/.local/share/" + sAppName;
    }
    log::Warning("io", "No home folder: the data folder is in the working folder");
    return "./" + sAppName + "-data";
}

const std::string& DataFolder::RootSetting() {
    return sRootOverride;
}

// The reference is to the cache itself, so a later SetRoot or SetAppName changes what an earlier
// caller holds; copy the string to keep it.
const std::string& DataFolder::Root() {
    if (sRootCache.empty()) sRootCache = sRootOverride.empty() ? DefaultRoot() : sRootOverride;
    return sRootCache;
}

bool DataFolder::IsValidName(std::string_view name) {
    return Component(name).has_value();
}

std::string DataFolder::FullPath(std::string_view name) {
    return PathOrRefuse(name).value_or(std::string());
}

std::string DataFolder::SetAsideName(const std::string& path) {
    std::error_code ec;
    std::string kept = path + ".damaged";
    // With "a.rep.damaged" and "a.rep.damaged.2" already there, the result is "a.rep.damaged.3".
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(kept, ec)); ++n)
        kept = path + ".damaged." + std::to_string(n);
    return kept;
}

bool DataFolder::SetAsideLink(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) return false;
    std::filesystem::rename(path, SetAsideName(path), ec);
    // False covers both "no link there" and "the rename failed", so it does not prove that the
    // path is free of a link.
    return !ec;
}

std::string DataFolder::SetAside(std::string_view name) {
    const auto path = PathOrRefuse(name);
    if (!path) return {};
    const std::string kept = SetAsideName(*path);
    std::error_code ec;
    std::filesystem::rename(*path, kept, ec);
    if (ec) return {};
    // Given back in the "/name" form, so the caller can hand it straight to PutBack.
    std::string shown = "/";
    shown += std::filesystem::path(kept).filename().string();
    return shown;
}

bool DataFolder::PutBack(std::string_view setAside, std::string_view name) {
    const auto from = PathOrRefuse(setAside);
    const auto to = PathOrRefuse(name);
    std::error_code ec;
    // A rename would silently replace an existing target, so anything that has the name, even a
    // dangling link, stops the move first.
    if (!from || !to || std::filesystem::exists(std::filesystem::symlink_status(*to, ec))) return false;
    std::filesystem::rename(*from, *to, ec);
    return !ec;
}

bool DataFolder::EnsureExists() {
    const std::string& root = Root();
    std::error_code ec;
    if (std::filesystem::is_directory(root, ec)) return true;
    std::filesystem::create_directories(root, ec);
    // Looks again instead of going by the error code: if another process made the folder in the
    // meantime, that is just as good.
    if (std::filesystem::is_directory(root, ec)) return true;
    log::Error("io", "Data folder could not be created - " + root);
    return false;
}

bool DataFolder::Exists(std::string_view name) {
    auto path = PathOrRefuse(name);
    if (!path) return false;
    struct stat st {};
    // stat follows links, so a link to a regular file counts, while a folder or a dangling link
    // does not.
    return ::stat(path->c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::vector<std::uint8_t>> DataFolder::ReadAll(std::string_view name, std::size_t maxBytes) {
    auto path = PathOrRefuse(name);
    if (!path) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    switch (ReadWholeFile(*path, maxBytes, bytes)) {
        case WholeFileResult::Read:
            return bytes;
        case WholeFileResult::Missing:
            // An absent file is an ordinary answer, so this result gets no log line.
            return std::nullopt;
        case WholeFileResult::NotRegular:
            log::Error("io", "data folder entry is not a regular file - " + *path);
            return std::nullopt;
        case WholeFileResult::TooLarge:
            log::Error("io", "Data folder file larger than its kind can be - " + *path);
            return std::nullopt;
        case WholeFileResult::Unreadable:
            break;
    }
    log::Error("io", "Data folder file could not be read - " + *path);
    return std::nullopt;
}

bool DataFolder::WriteAtomic(std::string_view name, std::string_view text) {
    // Writes exactly the characters of the view, with no terminator added.
    return WriteAtomic(name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool DataFolder::WriteAtomic(std::string_view name, std::span<const std::uint8_t> bytes) {
    auto component = Component(name);
    if (!component) {
        log::Error("io", "Data folder refused a file name - " + Printable(name));
        return false;
    }
    // Comes after the name check, so a refused name does not create the folder.
    if (!EnsureExists()) return false;
    const std::string target = Root() + "/" + std::string(*component);
    switch (WriteFileAtomic(target, bytes)) {
        case AtomicWriteResult::Written:
            return true;
        case AtomicWriteResult::NoTemporary:
            log::Error("io", "Data folder could not create a temporary file - " + target);
            return false;
        case AtomicWriteResult::Failed:
            break;
    }
    log::Error("io", "Data folder could not write a file - " + target);
    return false;
}

bool DataFolder::Delete(std::string_view name) {
    auto path = PathOrRefuse(name);
    if (!path) return false;
    // unlink removes a symbolic link itself, not the file it names.
    if (::unlink(path->c_str()) == 0 || errno == ENOENT) return true;
    log::Error("io", "Data folder could not delete a file - " + *path);
    return false;
}

int DataFolder::DropUnfinishedWrites() {
    // s a temporary file stays untouched before it counts as left over: a write makes, fills,
    // flushes and renames it within one call.
    constexpr std::time_t cUnfinishedAfter = 60;
    const std::time_t now = std::time(nullptr);
    int dropped = 0;
    std::error_code ec;
    std::filesystem::directory_iterator it(Root(), ec);
    if (ec) return 0;  // no folder yet: nothing left over
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (!IsAtomicTemporaryName(file)) continue;
        const std::string path = Root() + "/" + file;
        // lstat: a link of that name is not one of ours, whatever it names.
        struct stat st {};
        // Age is measured from the one time taken at the start: 59 seconds untouched stays, 60
        // goes. A modification time in the future gives a negative age and stays too.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || now - st.st_mtime < cUnfinishedAfter)
            continue;
        if (::unlink(path.c_str()) == 0) {
            ++dropped;
            log::Warning("io", "Data folder removed a write left unfinished - " + Printable(file));
        }
    }
    return dropped;
}

std::vector<std::string> DataFolder::List(std::string_view pattern) {
    std::vector<std::string> names;
    // A pattern obeys the same rule as a name, so a backslash is refused and cannot act as
    // fnmatch's escape.
    auto component = Component(pattern);
    if (!component) {
        log::Error("io", "Data folder refused a file pattern - " + Printable(pattern));
        return names;
    }
    const std::string glob(*component);
    std::error_code ec;
    std::filesystem::directory_iterator it(Root(), ec);
    if (ec) return names;  // no folder yet: nothing saved
    // The non-throwing increment: a folder that changes under us is not an error.
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const auto& entry = *it;
        // Separate from ec on purpose: a failed type query skips this one entry, whereas an error
        // in ec would end the loop.
        std::error_code typeEc;
        if (!entry.is_regular_file(typeEc)) continue;
        const std::string file = entry.path().filename().string();
        // FNM_PERIOD keeps hidden temporaries out of "*".
        if (::fnmatch(glob.c_str(), file.c_str(), FNM_PERIOD) == 0) names.push_back("/" + file);
    }
    // Directory order is unspecified; sorting gives the same folder the same list each time.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace eng
