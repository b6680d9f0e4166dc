#include "engine/prefs/Prefs.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"

namespace eng {
namespace {

// Stored in the type column. A bool is an int.
enum class ValueType : int { Int = 1, Float = 2, String = 3 };

// Another process (a second game instance) may hold the file briefly.
constexpr int cBusyTimeoutMs = 2000;

struct Store {
    sqlite3* db = nullptr;
    std::string folder;   // where the open store lives
    bool pinned = false;  // opened with Open(): does not follow the data folder
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* signature = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    std::unordered_set<std::string> typeMismatchLogged;  // keys already reported
};

Store& S() {
    static Store store;
    return store;
}

void Finalize(Store& s) {
    for (sqlite3_stmt** st : {&s.get, &s.set, &s.signature, &s.remove, &s.removeAll}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
}

bool IsOk(const unsigned char* text) {
    return text != nullptr && std::strcmp(reinterpret_cast<const char*>(text), "ok") == 0;
}

// Sets the journal, checks the file and prepares the cached statements.
// Returns SQLite's result code.
int Prepare(Store& s) {
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
        " value, signature TEXT) WITHOUT ROWID;";
    int rc = sqlite3_exec(s.db, setup, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    // A quick look at every page: a torn or foreign file is caught here, not mid-game.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(s.db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(check);
    bool ok = rc == SQLITE_ROW && IsOk(sqlite3_column_text(check, 0));
    sqlite3_finalize(check);
    if (!ok) return SQLITE_CORRUPT;
    struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } const statements[] = {
        {&s.get, "SELECT type, value FROM prefs WHERE key = ?1"},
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

int OpenFile(Store& s, const std::string& path) {
    int rc = sqlite3_open_v2(path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(s.db, cBusyTimeoutMs);
        rc = Prepare(s);
    }
    if (rc != SQLITE_OK) {
        Finalize(s);
        sqlite3_close(s.db);
        s.db = nullptr;
    }
    return rc;
}

bool IsDamaged(int rc) {
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

// Opens the store in `folder`; returns false when it had to be replaced.
bool OpenIn(const std::string& folder, bool pinned) {
    Store& s = S();
    Prefs::Close();
    s.folder = folder;
    s.pinned = pinned;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string path = folder + "/" + Prefs::cFileName;
    int rc = OpenFile(s, path);
    if (rc == SQLITE_OK) return true;
    if (IsDamaged(rc)) {
        log::Error("Preference store is damaged - starting a new one");
        std::filesystem::rename(path, path + ".damaged", ec);
        std::filesystem::remove(path + "-wal", ec);
        std::filesystem::remove(path + "-shm", ec);
        if (OpenFile(s, path) == SQLITE_OK) return false;
    }
    log::Error("Preference store could not be opened - values are kept for this run only");
    if (OpenFile(s, ":memory:") != SQLITE_OK) log::Error("Preference store could not be created");
    return false;
}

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
    static const char* digits = "0123456789abcdef";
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

enum class Signing { Plain, Signed };

void Write(std::string_view key, ValueType type, Signing signing, int intValue, float floatValue,
           std::string_view textValue) {
    Store* s = Ready();
    if (s == nullptr) return;
    StatementUse use{s->set};
    BindText(s->set, 1, key);
    sqlite3_bind_int(s->set, 2, static_cast<int>(type));
    std::string bytes;
    switch (type) {
        case ValueType::Int:
            sqlite3_bind_int(s->set, 3, intValue);
            bytes = WordBytes(static_cast<std::uint32_t>(intValue));
            break;
        case ValueType::Float: {
            sqlite3_bind_double(s->set, 3, static_cast<double>(floatValue));
            std::uint32_t bits = 0;
            std::memcpy(&bits, &floatValue, sizeof bits);
            bytes = WordBytes(bits);
            break;
        }
        case ValueType::String:
            BindText(s->set, 3, textValue);
            bytes = std::string(textValue);
            break;
    }
    std::string signature;
    if (signing == Signing::Signed) {
        signature = Checksum(key, type, bytes.data(), bytes.size());
        BindText(s->set, 4, signature);
    }
    if (sqlite3_step(s->set) != SQLITE_DONE)
        log::Error("Preference could not be written - " + std::string(key));
}

void ReportTypeMismatch(Store& s, std::string_view key) {
    if (s.typeMismatchLogged.insert(std::string(key)).second) {
        log::Error("Preference read with another type - " + std::string(key));
    }
}

// Runs the lookup; `read` sees the row's type and value column when the key exists.
template <class T, class Fn>
T Read(std::string_view key, T missing, ValueType wanted, Fn read) {
    Store* s = Ready();
    if (s == nullptr) return missing;
    StatementUse use{s->get};
    BindText(s->get, 1, key);
    if (sqlite3_step(s->get) != SQLITE_ROW) return missing;
    if (sqlite3_column_int(s->get, 0) != static_cast<int>(wanted)) {
        ReportTypeMismatch(*s, key);
        return missing;
    }
    return read(s->get);
}

std::int64_t StoredInt(std::string_view key) {
    return Read<std::int64_t>(key, 0, ValueType::Int,
                              [](sqlite3_stmt* st) { return sqlite3_column_int64(st, 1); });
}

}  // namespace

bool Prefs::Open(const std::string& folder) {
    return OpenIn(folder, true);
}

void Prefs::Close() {
    Store& s = S();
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
        log::Error("Preference value out of range - " + std::string(key));
        return 0;
    }
    return static_cast<int>(v);
}

float Prefs::GetFloat(std::string_view key) {
    return Read<float>(key, 0.0f, ValueType::Float, [key](sqlite3_stmt* st) {
        // SQLite keeps a NaN as NULL.
        if (sqlite3_column_type(st, 1) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
        double d = sqlite3_column_double(st, 1);
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(FLT_MAX)) {
            log::Error("Preference value out of range - " + std::string(key));
            return 0.0f;
        }
        return static_cast<float>(d);
    });
}

bool Prefs::GetBool(std::string_view key) {
    return StoredInt(key) == 1;
}

std::string Prefs::GetString(std::string_view key) {
    return Read<std::string>(key, std::string(), ValueType::String, [](sqlite3_stmt* st) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(st, 1)))
                               : std::string();
    });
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
    if (s == nullptr) return false;
    StatementUse use{s->get};
    BindText(s->get, 1, key);
    return sqlite3_step(s->get) == SQLITE_ROW;
}

std::string Prefs::Signature(std::string_view key) {
    Store* s = Ready();
    if (s == nullptr) return {};
    StatementUse use{s->signature};
    BindText(s->signature, 1, key);
    if (sqlite3_step(s->signature) != SQLITE_ROW) return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s->signature, 0));
    return text != nullptr ? std::string(text) : std::string();
}

void Prefs::DeleteKey(std::string_view key) {
    Store* s = Ready();
    if (s == nullptr) return;
    StatementUse use{s->remove};
    BindText(s->remove, 1, key);
    if (sqlite3_step(s->remove) != SQLITE_DONE)
        log::Error("Preference could not be deleted - " + std::string(key));
}

void Prefs::DeleteAll() {
    Store* s = Ready();
    if (s == nullptr) return;
    StatementUse use{s->removeAll};
    if (sqlite3_step(s->removeAll) != SQLITE_DONE) log::Error("Preferences could not be deleted");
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
