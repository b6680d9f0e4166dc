/*
 * Finds content files by extensionless path and keeps one process-wide map of type-erased objects
 * with their exact types. A file load checks the path, scans its folder for the best match and
 * reads it whole; its bytes are not kept in the map. Objects are registered ready-made or as
 * makers run at first use, and the registry's own reference counts as one holder when unused
 * objects are released. The registry takes no lock, so callers must not use it from several
 * threads at once.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/WholeFile.h"

namespace eng {
namespace {

// Preferred extensions when one stem has several files; any other comes after these.
constexpr std::array<std::string_view, 4> cExtensionOrder = {".json", ".txt", ".bytes", ".png"};

// A ready-made entry has an object and no maker; a maker entry has a maker and, between first Load
// and release, an object. Registration refuses null objects and empty makers, so an entry does not
// start with neither.
struct Entry {
    std::shared_ptr<void> object;  // null until a maker's first Load
    std::type_index type;
    std::function<std::shared_ptr<void>()> make;  // empty for an object registered as made
};

struct Registry {
    std::string contentRoot;
    // The transparent comparison lets a string_view be looked up without building a string. Map
    // nodes stay in place on insertion, so a maker may register other paths while FindErased holds
    // a reference to its entry.
    std::map<std::string, Entry, std::less<>> entries;
    std::vector<std::pair<int, std::function<void()>>> hooks;
    int nextHookId = 1;
};

Registry& R() {
    // Built at first use, so registering from another file's static initialiser works whatever the
    // initialisation order.
    static Registry sRegistry;
    return sRegistry;
}

std::string Printable(std::string_view text) {
    std::string out;
    // Where char is signed, bytes from 0x80 up are negative and would compare below 0x20. The cast
    // keeps UTF-8 text readable and replaces just control characters, such as a newline that would
    // split the log line.
    for (char c : text) out.push_back(static_cast<unsigned char>(c) < 0x20 ? '?' : c);
    return out;
}

bool CheckPath(std::string_view path) {
    if (Resources::IsValidPath(path)) return true;
    log::Error("resources", "Resource path refused - " + Printable(path));
    return false;
}

std::size_t ExtensionRank(const std::string& extension) {
    auto it = std::find(cExtensionOrder.begin(), cExtensionOrder.end(), extension);
    // An unlisted extension gives the end iterator and so rank 4, after ".json" at 0 and ".png" at
    // 3.
    return static_cast<std::size_t>(it - cExtensionOrder.begin());
}

}  // namespace

void Resources::SetContentRoot(const std::string& path) {
    // FindFile adds its own separator, so trailing ones are cut: "data//" becomes "data", while a
    // lone "/" stays.
    std::string root = path;
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    R().contentRoot = root;
}

const std::string& Resources::ContentRoot() {
    static const std::string builtIn = KS_CONTENT_DIR;
    return R().contentRoot.empty() ? builtIn : R().contentRoot;
}

bool Resources::IsValidPath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    std::size_t start = 0;
    // The bound includes the end so that a trailing slash is caught: for "a/" start becomes 2,
    // equal to the size, and one more round finds an empty part. Without a trailing slash start
    // ends at size + 1 and the loop stops.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    // A backslash separates folders on Windows, and a NUL would cut the name short in C file
    // calls; the split on "/" sees neither.
    return path.find('\\') == std::string_view::npos && path.find('\0') == std::string_view::npos;
}

std::optional<std::string> Resources::FindFile(std::string_view path) {
    if (!CheckPath(path)) return std::nullopt;
    std::string_view folderPart;
    std::string_view stem = path;
    if (std::size_t slash = path.rfind('/'); slash != std::string_view::npos) {
        folderPart = path.substr(0, slash);
        stem = path.substr(slash + 1);
    }
    std::string folder = ContentRoot();
    if (!folderPart.empty()) {
        // Appended piecewise: GCC 12 at -O3 reports a false -Wrestrict on "/" + std::string.
        folder += '/';
        folder += folderPart;
    }

    std::optional<std::string> best;
    // Ordered by extension rank, then by whole file name, so the choice does not depend on the
    // order the folder is listed in. "Tips.txt" (1) beats "Tips.png" (3); two unlisted extensions
    // tie at 4 and the lower name wins.
    std::pair<std::size_t, std::string> bestRank;
    std::error_code ec;
    // The error_code forms do not throw on file system errors. A folder that cannot be opened sets
    // ec, the loop is skipped and the result is empty without a log line.
    std::filesystem::directory_iterator it(folder, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        const std::string name = it->path().filename().string();
        // Only the last dot starts the extension: "Map.v2.json" is found as "Map.v2", not as
        // "Map".
        const std::size_t dot = name.rfind('.');
        const std::string fileStem = dot == std::string::npos ? name : name.substr(0, dot);
        if (fileStem != stem) continue;
        std::pair<std::size_t, std::string> rank{
            ExtensionRank(dot == std::string::npos ? std::string() : name.substr(dot)), name};
        if (!best || rank < bestRank) {
            best = it->path().string();
            bestRank = std::move(rank);
        }
    }
    return best;
}

namespace {
template <class Bytes>
std::optional<Bytes> LoadFile(std::string_view path, std::size_t maxBytes) {
    auto file = Resources::FindFile(path);
    // A missing file is not logged here, so a caller can treat it as optional or log it itself, as
    // LoadJson does.
    if (!file) return std::nullopt;
    Bytes bytes;
    switch (ReadWholeFile(*file, maxBytes, bytes)) {
        case WholeFileResult::Read:
            return bytes;
        case WholeFileResult::TooLarge:
            log::Error("resources", "Resource larger than its kind can be - " + *file);
            return std::nullopt;
        default:
            break;
    }
    log::Error("resources", "Resource could not be read - " + *file);
    return std::nullopt;
}
}  // namespace

std::optional<std::string> Resources::LoadText(std::string_view path, std::size_t maxBytes) {
    return LoadFile<std::string>(path, maxBytes);
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBinary(std::string_view path, std::size_t maxBytes) {
    return LoadFile<std::vector<std::uint8_t>>(path, maxBytes);
}

void Resources::RegisterErased(std::string_view path, std::shared_ptr<void> object, std::type_index type) {
    if (!CheckPath(path)) return;
    if (object == nullptr) {
        log::Error("resources", "Null resource not registered - " + std::string(path));
        return;
    }
    auto& entries = R().entries;
    auto it = entries.find(path);
    if (it == entries.end()) {
        entries.emplace(std::string(path), Entry{std::move(object), type, {}});
    } else {
        // The empty maker matters: it drops any earlier maker, so ReleaseUnreferenced will erase
        // this entry instead of keeping it to be made again.
        it->second = Entry{std::move(object), type, {}};
    }
}

void Resources::RegisterMakerErased(std::string_view path, std::function<std::shared_ptr<void>()> make,
                                    std::type_index type) {
    if (!CheckPath(path)) return;
    if (!make) {
        log::Error("resources", "Empty resource maker not registered - " + std::string(path));
        return;
    }
    // An object already made under this path is let go as well, so the next Load runs the new
    // maker.
    R().entries.insert_or_assign(std::string(path), Entry{nullptr, type, std::move(make)});
}

std::shared_ptr<void> Resources::FindErased(std::string_view path, std::type_index type) {
    auto& entries = R().entries;
    auto it = entries.find(path);
    // A wrong type returns before the maker runs, so a mistaken Load builds nothing.
    if (it == entries.end() || it->second.type != type) return nullptr;
    Entry& e = it->second;
    if (!e.object && e.make) {
        // Kept in the entry, so later Loads share one object until it is released. After a null
        // result the slot stays empty and the next Load tries again.
        e.object = e.make();
        if (!e.object) log::Error("resources", "Resource maker made nothing - " + Printable(path));
    }
    return e.object;
}

bool Resources::IsRegistered(std::string_view path) {
    return R().entries.find(path) != R().entries.end();
}

void Resources::Unload(std::string_view path) {
    auto& entries = R().entries;
    // The maker goes with the entry, so the path must be registered again before it can be loaded.
    if (auto it = entries.find(path); it != entries.end()) entries.erase(it);
}

// Suppose a template alone holds a registered texture. The first sweep sees counts of 1 and 2 and
// drops the template, whose destruction brings the texture to 1; the second drops the texture, the
// third finds nothing, and 2 is returned. Entries that own each other stay above 1 and are kept.
int Resources::ReleaseUnreferenced() {
    auto& entries = R().entries;
    int dropped = 0;
    // Dropping one object may let go of others it held: repeat until nothing changes.
    for (bool changed = true; changed;) {
        changed = false;
        // Destroyed after the sweep, so a destructor never runs inside the map's erase.
        std::vector<std::shared_ptr<void>> released;
        for (auto it = entries.begin(); it != entries.end();) {
            // A maker with no object has a use count of 0, so it is not counted and cannot keep
            // the loop going.
            if (it->second.make && it->second.object.use_count() == 1) {
                // Made again at the next Load.
                released.push_back(std::move(it->second.object));
                it->second.object = nullptr;
                ++dropped;
                changed = true;
                ++it;
            } else if (!it->second.make && it->second.object.use_count() == 1) {
                released.push_back(std::move(it->second.object));
                it = entries.erase(it);
                ++dropped;
                changed = true;
            } else {
                ++it;
            }
        }
    }
    // A copy, so a hook may add or remove hooks.
    auto hooks = R().hooks;
    // Hooks run even when nothing was dropped, and after the sweeps, so objects they let go of
    // wait for the next call. A hook removed by an earlier one still runs this time.
    for (auto& hook : hooks) hook.second();
    return dropped;
}

int Resources::AddReleaseHook(std::function<void()> hook) {
    // Ids are not reused after removal, so a stale id cannot remove another module's hook.
    int id = R().nextHookId++;
    R().hooks.emplace_back(id, std::move(hook));
    return id;
}

void Resources::RemoveReleaseHook(int id) {
    auto& hooks = R().hooks;
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [id](const auto& h) { return h.first == id; }),
                hooks.end());
}

void Resources::UnloadAll() {
    R().entries.clear();
}

}  // namespace eng
