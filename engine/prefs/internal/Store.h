#pragma once
// Engine-internal: the preference store's state and the operations its topic files share
// (Prefs.cpp, Prefs_SideFile.cpp). Never include from game code.
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/prefs/PendingFile.h"

namespace eng::prefs_detail {

// What the game reads a key with (Prefs::Declare...).
struct KeyRule {
    ValueType type = ValueType::Int;
    std::function<bool(const Row&)> accepts;  // the value, of that type
};

// Where the writes of a running transaction body go.
enum class Target { Db, Overlay };

struct Store {
    sqlite3* db = nullptr;
    std::string folder;   // where the open store lives, as it was given
    std::string path;     // the store's file, in that folder with the links above it resolved
    bool pinned = false;  // opened with Open(): does not follow the data folder
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* signature = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    std::unordered_set<std::string> typeMismatchLogged;  // keys reported since the store opened

    // Bodies not yet committed, oldest first.
    std::deque<std::function<void()>> pending;
    // What the pending bodies wrote (nullopt: deleted), so reads see them.
    std::map<std::string, std::optional<Row>, std::less<>> overlay;
    bool overlayCleared = false;  // a pending DeleteAll hides every stored row
    int depth = 0;                // transaction bodies running
    Target target = Target::Db;
    int bodyRc = SQLITE_OK;   // first failure of the body committing now
    bool busyLogged = false;  // "kept and retried" said once
    // The file is open but held elsewhere (its creator's first commit, say): not yet checked or
    // prepared. Writes are kept pending and the opening is finished by a later access.
    bool opening = false;
    // Id of the side file on disk whose writes are all pending here (0: none). The commit that lands
    // them records it in the store, so that a file left behind is never applied twice.
    std::uint64_t sideFileId = 0;
    bool sideFileCurrent = false;  // the side file holds every pending write
    bool sideFileDue = false;      // a transaction refused since: rewritten at the frame's end
    std::chrono::steady_clock::time_point sideFileWritten;
    bool sideFileFailLogged = false;
    std::unordered_set<std::string> sideFileRefused;  // keys whose side file row was refused, said once
    bool readFailed = false;  // a read of the file failed: what was read is no one state of it
    std::map<std::string, KeyRule, std::less<>> declared;  // kept across Close()
};

// One write (Set, Delete or DeleteAll) as it lands in the running body's target.
struct Change {
    enum class Kind { Set, Delete, DeleteAll } kind = Kind::Set;
    std::string key;
    Row row;
};

// The one store of the process.
Store& S();

// Finishes an opening the file held up; false while it is still held.
bool FinishOpening(Store& s);
// False for the copy in memory a store falls back to.
bool IsFileBacked(const Store& s);
// The row a statement stepped to: type, value and signature from column `at` on.
Row RowAt(sqlite3_stmt* st, int at);
// The row of `key` in the file (or in the transaction committing now), pending writes aside.
std::optional<Row> FromFile(Store& s, std::string_view key);
// The row of `key` as reads see it: a pending write first, unless a body is committing.
std::optional<Row> Lookup(Store& s, std::string_view key);
// Lands one write in the running body's target, or submits it as a body of its own.
void Apply(Change c);
// Commits the pending bodies; true when none is left.
bool Flush(Store& s);
// Rebuilds what reads see of the pending bodies.
void RebuildOverlay(Store& s);

// The side file (Prefs_SideFile.cpp).
std::string SideFilePath(const Store& s);
// Takes up the writes an earlier run kept in the side file, as the store opens.
void TakeSideFile(Store& s, bool storeChangedSince);
// Keeps every pending write in the side file.
void KeepInSideFile(Store& s);
// Removes the side file once its writes are in the store.
void DropSideFile(Store& s);
// Marks, in the transaction that lands the side file's writes, that the store holds them.
void RecordSideFileTaken(Store& s, std::uint64_t id);

}  // namespace eng::prefs_detail
