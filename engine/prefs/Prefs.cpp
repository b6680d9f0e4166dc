#include "engine/prefs/Prefs.h"

#include <sqlite3.h>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/prefs/PendingFile.h"
#include "engine/prefs/internal/Store.h"

namespace eng::prefs_detail {
namespace {

// The main thread never waits on another process holding the file: a busy store
// keeps the write pending instead.
constexpr int cBusyTimeoutMs = 0;
// Opening (at start-up, or when the folder changes) has no frame to keep, and
// may wait for another instance a little.
constexpr int cPatientBusyTimeoutMs = 2000;
// The last try at exit, when the side file could not take the pending writes: it waits longer for
// another instance that holds the file (a busy machine can hold a commit past two seconds).
constexpr int cClosingBusyTimeoutMs = 10000;
// The last try at exit when the side file holds every pending write already: long enough for another
// instance's commit to end, short enough that no desktop ends the game for it.
constexpr int cClosingKeptBusyTimeoutMs = 500;
// The side file is rewritten at the end of a frame in which the store refused a transaction (a ride's
// end); for lone writes only (a slider dragged, a frame at a time) at most this often.
constexpr auto cSideFileGap = std::chrono::milliseconds(500);
// The log is checkpointed every 64 pages (256 KB at 4 KB pages) and cut back to
// 64 KB when it restarts; an 8 KB store never needs more.
constexpr const char* cLogLimits = "PRAGMA wal_autocheckpoint=64;PRAGMA journal_size_limit=65536;";

}  // namespace

Store& S() {
    static Store sStore;
    return sStore;
}

namespace {

void Finalize(Store& s) {
    for (sqlite3_stmt** st : {&s.get, &s.set, &s.signature, &s.remove, &s.removeAll}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
}

bool IsOk(const unsigned char* text) {
    return text != nullptr && std::strcmp(reinterpret_cast<const char*>(text), "ok") == 0;
}

// True when the table has our columns in our order, keyed by `key`.
bool IsOurLayout(sqlite3* db) {
    static const char* const columns[] = {"key", "type", "value", "signature"};
    sqlite3_stmt* info = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &info, nullptr) != SQLITE_OK) return false;
    std::size_t n = 0;
    bool ok = true;
    while (ok && sqlite3_step(info) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
        const bool keyed = sqlite3_column_int(info, 5) == (n == 0 ? 1 : 0);
        ok = n < std::size(columns) && name != nullptr && std::strcmp(name, columns[n]) == 0 && keyed;
        ++n;
    }
    sqlite3_finalize(info);
    return ok && n == std::size(columns);
}

// Sets the journal, checks the file and prepares the cached statements.
// Returns SQLite's result code.
int Prepare(Store& s) {
    const char* table =
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
        " value, signature TEXT) WITHOUT ROWID;";
    int rc = sqlite3_exec(s.db, table, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    // A quick look at every page: a torn or foreign file is caught here, not mid-game.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(s.db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(check);
    bool ok = rc == SQLITE_ROW && IsOk(sqlite3_column_text(check, 0));
    sqlite3_finalize(check);
    // Another table of the same name would fail every statement from here on.
    if (!ok || !IsOurLayout(s.db)) return SQLITE_CORRUPT;
    // The journal only once the file is known to be ours, so a file set aside is kept as it was.
    rc = sqlite3_exec(s.db, "PRAGMA journal_mode=WAL;PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_exec(s.db, cLogLimits, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } const statements[] = {
        {&s.get, "SELECT type, value, signature FROM prefs WHERE key = ?1"},
        {&s.set, "INSERT OR REPLACE INTO prefs(key, type, value, signature) VALUES(?1, ?2, ?3, ?4)"},
        {&s.signature, "SELECT signature FROM prefs WHERE key = ?1"},
        {&s.remove, "DELETE FROM prefs WHERE key = ?1"},
        {&s.removeAll, "DELETE FROM prefs"},
    };
    for (const auto& st : statements) {
        rc = sqlite3_prepare_v3(s.db, st.sql, -1, SQLITE_PREPARE_PERSISTENT, st.stmt, nullptr);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

void CloseDb(Store& s) {
    Finalize(s);
    sqlite3_close(s.db);
    s.db = nullptr;
}

// Busy (another process holds the file) and full (the disk) pass; other failures do not.
bool IsTransient(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_FULL;
}

// A file held elsewhere past the patient wait stays open, to be finished later (Store::opening).
int OpenFile(Store& s, const std::string& path) {
    int rc = sqlite3_open_v2(path.c_str(), &s.db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(s.db, cPatientBusyTimeoutMs);
        rc = Prepare(s);
        sqlite3_busy_timeout(s.db, cBusyTimeoutMs);
    }
    s.opening = rc != SQLITE_OK && s.db != nullptr && IsTransient(rc);
    if (s.opening) {
        Finalize(s);
        return SQLITE_OK;
    }
    if (rc != SQLITE_OK) CloseDb(s);
    return rc;
}

// A store in memory holding a copy of the file at `path`, when it can be read.
int OpenCopyInMemory(Store& s, const std::string& path) {
    int rc = sqlite3_open_v2(":memory:", &s.db, SQLITE_OPEN_READWRITE, nullptr);
    std::error_code ec;
    if (rc == SQLITE_OK && std::filesystem::is_regular_file(path, ec)) {
        // Read-only first (it sees a log left behind); immutable when even the lock file cannot be made.
        for (const char* mode : {"?mode=ro", "?immutable=1"}) {
            sqlite3* file = nullptr;
            const std::string uri = "file:" + path + mode;
            bool copied = false;
            if (sqlite3_open_v2(uri.c_str(), &file, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
                SQLITE_OK) {
                sqlite3_backup* backup = sqlite3_backup_init(s.db, "main", file, "main");
                copied = backup != nullptr && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
                sqlite3_backup_finish(backup);
            }
            sqlite3_close(file);
            if (copied) break;
        }
    }
    if (rc == SQLITE_OK) rc = Prepare(s);
    if (rc != SQLITE_OK) {
        // A copy that is not a store of ours: start empty.
        CloseDb(s);
        rc = sqlite3_open_v2(":memory:", &s.db, SQLITE_OPEN_READWRITE, nullptr);
        if (rc == SQLITE_OK) rc = Prepare(s);
        if (rc != SQLITE_OK) CloseDb(s);
    }
    return rc;
}

bool IsDamaged(int rc) {
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

// A link planted in place of the store or its log would take the writes wherever it points: each is
// set aside as damage, and SQLite is told never to follow one.
void SetAsideLinks(const std::string& path) {
    bool linked = false;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        linked = DataFolder::SetAsideLink(path + suffix) || linked;
    if (linked) log::Error("prefs", "Preference store is a link - set aside, starting a new one");
}

// The file at `path` failed to open with `rc`: a new one in its place when it is damaged, else a copy in
// memory. Pending writes are kept. Always false: the store was replaced.
bool Replace(Store& s, const std::string& path, int rc) {
    std::error_code ec;
    if (IsDamaged(rc)) {
        log::Error("prefs", "Preference store is damaged - starting a new one");
        std::filesystem::rename(path, DataFolder::SetAsideName(path), ec);
        std::filesystem::remove(path + "-wal", ec);
        std::filesystem::remove(path + "-shm", ec);
        if (OpenFile(s, path) == SQLITE_OK) return false;
    }
    log::Error("prefs", "Preference store could not be opened - values are kept for this run only");
    if (OpenCopyInMemory(s, path) != SQLITE_OK) log::Error("prefs", "Preference store could not be created");
    return false;
}

// The folders above the store are the user's (a home or a data folder reached through a link): they
// are resolved here, so that SQLite, told to follow no link, refuses one only in place of a file.
std::string ResolvedFolder(const std::string& folder) {
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::canonical(folder, ec);
    return ec ? folder : real.string();
}

// Opens the store in `folder`; returns false when it had to be replaced.
bool OpenIn(const std::string& folder, bool pinned) {
    Store& s = S();
    Prefs::Close();
    s.folder = folder;
    s.pinned = pinned;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    s.path = ResolvedFolder(folder) + "/" + Prefs::cFileName;
    SetAsideLinks(s.path);
    // Before opening, which touches the log.
    const bool changedSince = prefs_detail::StoreChangedAfter(s.path, SideFilePath(s));
    const int rc = OpenFile(s, s.path);
    const bool opened = rc == SQLITE_OK || Replace(s, s.path, rc);
    // Before anything reads the store: what an earlier run could not store lands first.
    if (s.db != nullptr) TakeSideFile(s, changedSince);
    return opened;
}

}  // namespace

// Finishes an opening the file held up, without waiting longer than the busy timeout set; false
// while it is still held. A file found damaged now is replaced as at opening.
bool FinishOpening(Store& s) {
    if (!s.opening) return true;
    const int rc = Prepare(s);
    if (rc == SQLITE_OK) {
        s.opening = false;
        return true;
    }
    Finalize(s);
    if (IsTransient(rc)) return false;
    s.opening = false;
    CloseDb(s);
    Replace(s, s.path, rc);
    return s.db != nullptr;
}

namespace {

// The store for the next call, opened or moved to the data folder as needed.
Store* Ready() {
    Store& s = S();
    if (s.db == nullptr || (!s.pinned && s.folder != DataFolder::Root())) OpenIn(DataFolder::Root(), false);
    return s.db != nullptr ? &s : nullptr;
}

// Resets a cached statement however the call leaves.
struct StatementUse {
    sqlite3_stmt* stmt;
    ~StatementUse() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // A null pointer would bind SQL NULL; an empty key is still a key.
    sqlite3_bind_text(stmt, index, text.data() != nullptr ? text.data() : "", static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

std::string Checksum(std::string_view key, ValueType type, const void* value, std::size_t size) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a 64-bit offset basis
    auto mix = [&h](const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;  // FNV-1a 64-bit prime
        }
    };
    const unsigned char separator[2] = {0, static_cast<unsigned char>(type)};
    mix(key.data(), key.size());
    mix(separator, sizeof separator);
    mix(value, size);
    static const char* digits = "0123456789abcdef";  // NOLINT(readability-identifier-naming): constant text
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i, h >>= 4) out[static_cast<std::size_t>(i)] = digits[h & 0xF];
    return out;
}

// Little-endian bytes of a 32-bit word, so the signature is the same on every machine.
std::string WordBytes(std::uint32_t word) {
    std::string b(4, '\0');
    for (int i = 0; i < 4; ++i) b[static_cast<std::size_t>(i)] = static_cast<char>((word >> (8 * i)) & 0xFF);
    return b;
}

// Runs `body` with its writes going to `target`.
void RunBody(Store& s, Target target, const std::function<void()>& body) {
    const Target outer = s.target;
    s.target = target;
    ++s.depth;
    body();
    --s.depth;
    s.target = outer;
}

// One try at committing `body`: BEGIN IMMEDIATE fails at once on a busy file.
int TryCommit(Store& s, const std::function<void()>& body) {
    int rc = sqlite3_exec(s.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    s.bodyRc = SQLITE_OK;
    RunBody(s, Target::Db, body);
    rc = s.bodyRc != SQLITE_OK ? s.bodyRc : sqlite3_exec(s.db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(s.db))
        sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

// Commits `body`; on a full disk the log is checkpointed (and cut back) and it is tried once more.
int Commit(Store& s, const std::function<void()>& body) {
    int rc = TryCommit(s, body);
    if ((rc & 0xFF) == SQLITE_FULL) {
        sqlite3_exec(s.db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        rc = TryCommit(s, body);
    }
    return rc;
}

}  // namespace

bool IsFileBacked(const Store& s) {
    const char* file = s.db != nullptr ? sqlite3_db_filename(s.db, "main") : nullptr;
    return file != nullptr && *file != '\0';
}

// Rebuilds what reads see of the pending bodies.
void RebuildOverlay(Store& s) {
    s.overlay.clear();
    s.overlayCleared = false;
    for (const auto& body : s.pending) RunBody(s, Target::Overlay, body);
}

namespace {

// The file takes no writes for good (read-only in a writable folder, say): the run goes on in a copy
// in memory, as it does when the folder cannot be written. False when no copy could be made.
bool MoveToMemory(Store& s) {
    sqlite3* memory = nullptr;
    bool copied = sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    if (copied) {
        sqlite3_backup* backup = sqlite3_backup_init(memory, "main", s.db, "main");
        copied = backup != nullptr && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        sqlite3_backup_finish(backup);
    }
    if (!copied) {
        sqlite3_close(memory);
        return false;
    }
    Finalize(s);
    sqlite3_close(s.db);
    s.db = memory;
    if (Prepare(s) != SQLITE_OK) {
        CloseDb(s);
        return false;
    }
    log::Error("prefs", "Preference store could not be written - values are kept for this run only");
    return true;
}

// Commits `body`; when the file fails it for good, into the copy in memory instead.
int CommitOrKeep(Store& s, const std::function<void()>& body) {
    const int rc = Commit(s, body);
    if (rc == SQLITE_OK || IsTransient(rc) || !MoveToMemory(s)) return rc;
    return Commit(s, body);
}

}  // namespace

// Commits the pending bodies, oldest first, in one transaction that also records the side file they
// are kept in as taken: a kill leaves the store before all of them (the side file lands at the next
// start) or after all of them (the side file is not applied again). When the store refuses one for
// good, they land one by one instead. True when none is left.
bool Flush(Store& s) {
    if (!FinishOpening(s)) return false;
    if (s.pending.empty()) return true;
    const std::uint64_t sideFile = s.sideFileId;
    const int rc = CommitOrKeep(s, [&s, sideFile] {
        for (const auto& body : s.pending) body();
        if (sideFile != 0) RecordSideFileTaken(s, sideFile);
    });
    if (IsTransient(rc)) return false;
    if (rc == SQLITE_OK) s.pending.clear();
    while (!s.pending.empty()) {
        const int one = CommitOrKeep(s, s.pending.front());
        if (IsTransient(one)) break;
        if (one != SQLITE_OK) log::Error("prefs", "Preference could not be written - pending");
        s.pending.pop_front();
    }
    RebuildOverlay(s);
    if (s.pending.empty()) {
        DropSideFile(s);
    } else {
        KeepInSideFile(s);
    }
    return s.pending.empty();
}

namespace {

enum class Body { Lone, Transaction };

// Runs `body` as a transaction now, or keeps it pending behind older writes (and in the side file).
void Submit(std::function<void()> body, Body kind) {
    Store* s = Ready();
    if (s == nullptr) return;
    if (Flush(*s)) {
        const int rc = CommitOrKeep(*s, body);
        if (rc == SQLITE_OK) return;
        if (!IsTransient(rc)) {
            log::Error("prefs", "Preference could not be written");
            return;
        }
    }
    if (!s->busyLogged) {
        s->busyLogged = true;
        log::Warning("prefs", "Preference store is busy - writes are kept and retried");
    }
    s->pending.push_back(std::move(body));
    RunBody(*s, Target::Overlay, s->pending.back());
    // One rewrite of the side file at the frame's end covers every write the frame made.
    s->sideFileCurrent = false;
    s->sideFileDue = s->sideFileDue || kind == Body::Transaction;
}

// Steps a cached write statement; a failure fails the whole transaction.
void StepWrite(Store& s, sqlite3_stmt* stmt, std::string_view key) {
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) return;
    if (!IsTransient(rc)) log::Error("prefs", "Preference could not be written - " + std::string(key));
    if (s.bodyRc == SQLITE_OK) s.bodyRc = rc;
}

void ApplyToDb(Store& s, const Change& c) {
    switch (c.kind) {
        case Change::Kind::Set: {
            StatementUse use{s.set};
            BindText(s.set, 1, c.key);
            sqlite3_bind_int(s.set, 2, static_cast<int>(c.row.type));
            if (c.row.type == ValueType::Int) sqlite3_bind_int64(s.set, 3, c.row.intValue);
            if (c.row.type == ValueType::Float) sqlite3_bind_double(s.set, 3, c.row.floatValue);
            if (c.row.type == ValueType::String) BindText(s.set, 3, c.row.text);
            if (!c.row.signature.empty()) BindText(s.set, 4, c.row.signature);
            StepWrite(s, s.set, c.key);
            break;
        }
        case Change::Kind::Delete: {
            StatementUse use{s.remove};
            BindText(s.remove, 1, c.key);
            StepWrite(s, s.remove, c.key);
            break;
        }
        case Change::Kind::DeleteAll: {
            StatementUse use{s.removeAll};
            StepWrite(s, s.removeAll, "*");
            break;
        }
    }
}

void ApplyToOverlay(Store& s, const Change& c) {
    switch (c.kind) {
        case Change::Kind::Set: {
            Row row = c.row;
            // What SQLite does with a NaN, so a pending value reads as the committed one will.
            if (row.type == ValueType::Float && std::isnan(row.floatValue)) row.floatNull = true;
            s.overlay.insert_or_assign(c.key, std::move(row));
            break;
        }
        case Change::Kind::Delete:
            s.overlay.insert_or_assign(c.key, std::nullopt);
            break;
        case Change::Kind::DeleteAll:
            s.overlay.clear();
            s.overlayCleared = true;
            break;
    }
}

}  // namespace

void Apply(Change c) {
    Store* s = Ready();
    if (s == nullptr) return;
    if (s->depth == 0) {
        Submit([c = std::move(c)] { Apply(c); }, Body::Lone);
        return;
    }
    if (s->target == Target::Db) {
        ApplyToDb(*s, c);
    } else {
        ApplyToOverlay(*s, c);
    }
}

namespace {

enum class Signing { Plain, Signed };

void Write(std::string_view key, ValueType type, Signing signing, int intValue, float floatValue,
           std::string_view textValue) {
    Change c;
    c.key = std::string(key);
    c.row.type = type;
    std::string bytes;
    switch (type) {
        case ValueType::Int:
            c.row.intValue = intValue;
            bytes = WordBytes(static_cast<std::uint32_t>(intValue));
            break;
        case ValueType::Float: {
            c.row.floatValue = static_cast<double>(floatValue);
            std::uint32_t bits = 0;
            std::memcpy(&bits, &floatValue, sizeof bits);
            bytes = WordBytes(bits);
            break;
        }
        case ValueType::String:
            c.row.text = std::string(textValue);
            bytes = c.row.text;
            break;
    }
    if (signing == Signing::Signed) c.row.signature = Checksum(key, type, bytes.data(), bytes.size());
    Apply(std::move(c));
}

}  // namespace

// The row a statement stepped to: type, value and signature from column `at` on.
Row RowAt(sqlite3_stmt* st, int at) {
    Row row;
    row.type = static_cast<ValueType>(sqlite3_column_int(st, at));
    switch (row.type) {
        case ValueType::Int:
            row.intValue = sqlite3_column_int64(st, at + 1);
            break;
        case ValueType::Float:
            row.floatNull = sqlite3_column_type(st, at + 1) == SQLITE_NULL;
            row.floatValue = sqlite3_column_double(st, at + 1);
            break;
        case ValueType::String: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, at + 1));
            if (text != nullptr)
                row.text.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(st, at + 1)));
            break;
        }
    }
    const auto* signature = reinterpret_cast<const char*>(sqlite3_column_text(st, at + 2));
    if (signature != nullptr) row.signature = signature;
    return row;
}

// The row of `key` in the file (or in the transaction committing now), pending writes aside.
std::optional<Row> FromFile(Store& s, std::string_view key) {
    // Nothing of the file can be read while it is held before it opened.
    if (!FinishOpening(s)) return std::nullopt;
    StatementUse use{s.get};
    BindText(s.get, 1, key);
    const int rc = sqlite3_step(s.get);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) s.readFailed = true;
    if (rc != SQLITE_ROW) return std::nullopt;
    return RowAt(s.get, 0);
}

// The row of `key` as reads see it: a pending write first, unless a body is committing.
std::optional<Row> Lookup(Store& s, std::string_view key) {
    const bool seesPending = s.depth == 0 || s.target == Target::Overlay;
    if (seesPending) {
        auto it = s.overlay.find(key);
        if (it != s.overlay.end()) return it->second;
        if (s.overlayCleared) return std::nullopt;
    }
    return FromFile(s, key);
}

namespace {

void ReportTypeMismatch(Store& s, std::string_view key) {
    if (s.typeMismatchLogged.insert(std::string(key)).second) {
        log::Error("prefs", "Preference read with another type - " + std::string(key));
    }
}

// Runs the lookup; `read` sees the row when the key exists with the wanted type.
template <class T, class Fn>
T Read(std::string_view key, T missing, ValueType wanted, Fn read) {
    Store* s = Ready();
    if (s == nullptr) return missing;
    const std::optional<Row> row = Lookup(*s, key);
    if (!row) return missing;
    if (row->type != wanted) {
        ReportTypeMismatch(*s, key);
        return missing;
    }
    return read(*row);
}

std::int64_t StoredInt(std::string_view key) {
    return Read<std::int64_t>(key, 0, ValueType::Int, [](const Row& r) { return r.intValue; });
}

}  // namespace
}  // namespace eng::prefs_detail

namespace eng {

using namespace prefs_detail;

bool Prefs::Open(const std::string& folder) {
    return OpenIn(folder, true);
}

void Prefs::Close() {
    Store& s = S();
    if (s.db != nullptr && !s.pending.empty()) {
        // Before the wait, so that ending the game during it loses nothing.
        if (!s.sideFileCurrent) KeepInSideFile(s);
        // Also finishes an opening held up.
        sqlite3_busy_timeout(s.db, s.sideFileCurrent ? cClosingKeptBusyTimeoutMs : cClosingBusyTimeoutMs);
        if (!Flush(s)) {
            log::Error("prefs", "Pending preference writes could not be stored");
            // Nothing the game showed as done is lost: the next start stores it.
            if (s.sideFileCurrent) log::Warning("prefs", "Pending preference writes kept for the next start");
        }
    }
    s.pending.clear();
    s.overlay.clear();
    s.overlayCleared = false;
    s.busyLogged = false;
    s.typeMismatchLogged.clear();  // the next store (another folder, perhaps) reports afresh
    s.sideFileRefused.clear();
    s.sideFileId = 0;
    s.sideFileCurrent = false;
    s.sideFileWritten = {};
    s.sideFileDue = false;
    s.sideFileFailLogged = false;
    s.opening = false;
    Finalize(s);
    if (s.db != nullptr) sqlite3_close(s.db);
    s.db = nullptr;
    s.folder.clear();
    s.pinned = false;
}

bool Prefs::IsOpen() {
    return S().db != nullptr;
}

const std::string& Prefs::Folder() {
    return S().folder;
}

int Prefs::GetInt(std::string_view key) {
    std::int64_t v = StoredInt(key);
    // Only our own writes are 32-bit; an edited file may hold anything.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        log::Error("prefs", "Preference value out of range - " + std::string(key));
        return 0;
    }
    return static_cast<int>(v);
}

float Prefs::GetFloat(std::string_view key) {
    return Read<float>(key, 0.0f, ValueType::Float, [key](const Row& r) {
        if (r.floatNull) return std::numeric_limits<float>::quiet_NaN();
        const double d = r.floatValue;
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(FLT_MAX)) {
            log::Error("prefs", "Preference value out of range - " + std::string(key));
            return 0.0f;
        }
        return static_cast<float>(d);
    });
}

bool Prefs::GetBool(std::string_view key) {
    return StoredInt(key) == 1;
}

std::string Prefs::GetString(std::string_view key) {
    return Read<std::string>(key, std::string(), ValueType::String, [](const Row& r) { return r.text; });
}

void Prefs::SetInt(std::string_view key, int value) {
    Write(key, ValueType::Int, Signing::Plain, value, 0.0f, {});
}
void Prefs::SetFloat(std::string_view key, float value) {
    Write(key, ValueType::Float, Signing::Plain, 0, value, {});
}
void Prefs::SetBool(std::string_view key, bool value) {
    Write(key, ValueType::Int, Signing::Plain, value ? 1 : 0, 0.0f, {});
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Write(key, ValueType::String, Signing::Plain, 0, 0.0f, value);
}
void Prefs::SetSignedInt(std::string_view key, int value) {
    Write(key, ValueType::Int, Signing::Signed, value, 0.0f, {});
}
void Prefs::SetSignedFloat(std::string_view key, float value) {
    Write(key, ValueType::Float, Signing::Signed, 0, value, {});
}
void Prefs::SetSignedBool(std::string_view key, bool value) {
    Write(key, ValueType::Int, Signing::Signed, value ? 1 : 0, 0.0f, {});
}
void Prefs::SetSignedString(std::string_view key, std::string_view value) {
    Write(key, ValueType::String, Signing::Signed, 0, 0.0f, value);
}

bool Prefs::HasKey(std::string_view key) {
    Store* s = Ready();
    return s != nullptr && Lookup(*s, key).has_value();
}

std::string Prefs::Signature(std::string_view key) {
    Store* s = Ready();
    if (s == nullptr) return {};
    const std::optional<Row> row = Lookup(*s, key);
    return row ? row->signature : std::string();
}

void Prefs::DeleteKey(std::string_view key) {
    Change c;
    c.kind = Change::Kind::Delete;
    c.key = std::string(key);
    Apply(std::move(c));
}

void Prefs::DeleteAll() {
    Change c;
    c.kind = Change::Kind::DeleteAll;
    Apply(std::move(c));
}

void Prefs::Transaction(std::function<void()> body) {
    Store* s = Ready();
    if (s == nullptr || !body) return;
    if (s->depth > 0) {
        body();
        return;
    }
    Submit(std::move(body), Body::Transaction);
}

void Prefs::RetryPending() {
    Store& s = S();
    if (s.db == nullptr || s.depth != 0 || Flush(s)) return;
    if (!s.sideFileCurrent &&
        (s.sideFileDue || std::chrono::steady_clock::now() - s.sideFileWritten >= cSideFileGap))
        KeepInSideFile(s);
}

std::size_t Prefs::PendingCount() {
    return S().pending.size();
}

bool Prefs::CheckIntegrity() {
    Store* s = Ready();
    if (s == nullptr) return false;
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(s->db, "PRAGMA integrity_check", -1, &check, nullptr) != SQLITE_OK) return false;
    bool ok = sqlite3_step(check) == SQLITE_ROW && IsOk(sqlite3_column_text(check, 0));
    sqlite3_finalize(check);
    return ok;
}

}  // namespace eng
