#pragma once
// The application's private data folder: the profile store, saved recordings and
// the analytics log live here. The folder is $XDG_DATA_HOME/<app>, else
// ~/.local/share/<app>, where <app> is the name the application gives, unless the
// host sets another folder (--data-dir); it is created on first use.
//
// Files are named as the game names them: "/" plus one name component
// ("/savedReplays.vzl"), relative to the folder; the leading "/" may be left
// out. Anything else (a second component, ".", "..", an empty name, a backslash
// or a NUL) is refused with a log line and a failure result, so a name read
// from a file can never reach outside the folder.
//
// All operations are static; the folder is one per process.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class DataFolder {
public:
    // The application's folder name under the user's data home: one plain
    // component, set before the folder is first used ("" unsets it). Without
    // one the default location is in the working folder, with a log line.
    static void SetAppName(std::string_view name);
    // What SetAppName was last given and kept ("" for none).
    static const std::string& AppName();
    // Chooses the folder (the host's --data-dir, or a test's temporary folder).
    // An empty path goes back to the default location.
    static void SetRoot(const std::string& path);
    // What SetRoot was last given ("" for the default location).
    static const std::string& RootSetting();
    // The folder in use, without a trailing "/". Not created by this call.
    static const std::string& Root();
    // The default location from the environment, ignoring SetRoot.
    static std::string DefaultRoot();

    // True when `name` is "/" plus one plain component (or that component alone).
    static bool IsValidName(std::string_view name);
    // The file's path on disk, or "" when the name is refused.
    static std::string FullPath(std::string_view name);

    static bool Exists(std::string_view name);
    // The whole file, or nothing when it is missing, unreadable, larger than `maxBytes` (the most
    // its format can hold; looked at before anything is read) or the name is refused.
    static std::optional<std::vector<std::uint8_t>> ReadAll(std::string_view name, std::size_t maxBytes);
    // Writes a temporary file beside the target, flushes it to disk and renames
    // it over the target. On any failure the old file is left as it was and the
    // temporary file is removed. True when the new content is in place.
    static bool WriteAtomic(std::string_view name, std::span<const std::uint8_t> bytes);
    static bool WriteAtomic(std::string_view name, std::string_view text);
    // True when the file is gone afterwards (also when it never existed).
    static bool Delete(std::string_view name);
    // Regular files whose whole name matches `pattern` (shell wildcards "*" and
    // "?"; "*.rep" matches "a.rep" but neither "a.rep2" nor "a.repx"), as
    // "/name", sorted. Hidden files (temporaries) are never listed.
    static std::vector<std::string> List(std::string_view pattern);

    // Where a damaged file at `path` (a full path) is set aside: "<path>.damaged", then
    // ".damaged.2" and on, so none overwrites another (a link there counts, whatever it names).
    static std::string SetAsideName(const std::string& path);
    // A symbolic link at `path` (a full path) in place of a file the game writes is damage: the link
    // itself is renamed to SetAsideName, never what it names. True when a link was set aside.
    static bool SetAsideLink(const std::string& path);
    // Renames the file `name`, one the game cannot read, to its SetAsideName before the game writes
    // a new one in its place. The name it has now ("/name.damaged", ...), or "" when it stayed.
    static std::string SetAside(std::string_view name);
    // Renames the file SetAside gave `setAside` back to `name` (the new one could not be written),
    // unless something has that name now. True when it is back.
    static bool PutBack(std::string_view setAside, std::string_view name);

    // Removes what atomic writes of an earlier run left when it was stopped inside one: regular
    // files of the temporary form (".name.tmp-XXXXXX") untouched for a minute, so another
    // instance's write in progress is left alone. Nothing else is touched. Gives how many went.
    static int DropUnfinishedWrites();

    // Creates the folder (and its parents) when missing. Every operation above
    // that touches the disk calls it.
    static bool EnsureExists();
};

}  // namespace eng
