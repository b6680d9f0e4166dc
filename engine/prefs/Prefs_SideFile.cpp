// The store's side of the side file: taking up the writes an earlier run kept there, and keeping
// this run's refused writes in it. The file's own layout is in PendingFile.h.
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/prefs/PendingFile.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/internal/Store.h"

namespace eng::prefs_detail {

std::string SideFilePath(const Store& s) {
    return s.path.substr(0, s.path.rfind('/') + 1) + Prefs::cPendingFileName;
}

// The side file goes once its writes are in the file (the commit recorded it as taken); a copy in
// memory keeps them for this run only. A file another instance wrote since is not ours to remove.
void DropSideFile(Store& s) {
    if (s.sideFileId == 0 || !IsFileBacked(s)) return;
    const std::string path = SideFilePath(s);
    std::string bytes;
    const bool read = prefs_detail::ReadSideFile(path, bytes) == SideFileRead::Read;
    const std::optional<PendingRows> onDisk = read ? prefs_detail::DecodePending(bytes) : std::nullopt;
    if (onDisk && onDisk->id == s.sideFileId && ::unlink(path.c_str()) != 0 && errno != ENOENT)
        log::Error("prefs", "Pending preference writes file could not be removed - it is not applied again");
    s.sideFileId = 0;
    s.sideFileCurrent = false;
}

// Marks, in the transaction that lands the side file's writes, that the store holds them.
void RecordSideFileTaken(Store& s, std::uint64_t id) {
    const std::string sql = "PRAGMA user_version=" + std::to_string(prefs_detail::TakenMark(id));
    const int rc = sqlite3_exec(s.db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && s.bodyRc == SQLITE_OK) s.bodyRc = rc;
}

namespace {

// The mark of the side file the store took last (0: none, or not readable yet).
int TakenSideFile(Store& s) {
    if (!FinishOpening(s)) return 0;
    sqlite3_stmt* st = nullptr;
    int mark = 0;
    if (sqlite3_prepare_v2(s.db, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        mark = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return mark;
}

void RefuseSideFileRow(Store& s, const char* line, const std::string& key) {
    if (s.sideFileRefused.insert(key).second) log::Error("prefs", std::string(line) + key);
}

// The body that lands a side file's rows: each only over the row it was written against (when the
// file says which), only of the type and within the values the game declared for its key, only where
// the store keeps the same type, and only a value the game can read. The store records the file as
// taken when it commits: a file it holds already changes nothing.
std::function<void()> SideFileBody(PendingRows rows) {
    return [rows = std::move(rows)] {
        Store& s = S();
        if (TakenSideFile(s) == prefs_detail::TakenMark(rows.id)) return;
        std::vector<Change> changes;
        for (const auto& [key, row] : rows.rows) {
            const std::optional<Row> now = Lookup(s, key);
            if (rows.priors) {
                const auto prior = rows.priors->find(key);
                const std::optional<Row> was =
                    prior == rows.priors->end() ? std::nullopt : std::optional<Row>(prior->second);
                if (!prefs_detail::SameRow(now, was)) {
                    if (!prefs_detail::SameRow(now, row))
                        RefuseSideFileRow(s, "Pending preference write not applied, the store moved on - ",
                                          key);
                    continue;
                }
            }
            const auto rule = row ? s.declared.find(key) : s.declared.end();
            if (rule != s.declared.end() && row->type != rule->second.type) {
                RefuseSideFileRow(s, "Pending preference write not applied, the game reads another type - ",
                                  key);
                continue;
            }
            if (rule != s.declared.end() && !rule->second.accepts(*row)) {
                RefuseSideFileRow(s, "Pending preference write not applied, out of range - ", key);
                continue;
            }
            if (row && now && now->type != row->type) {
                RefuseSideFileRow(s, "Pending preference write not applied, the store keeps another type - ",
                                  key);
                continue;
            }
            if (row && !prefs_detail::InGameRange(*row)) {
                RefuseSideFileRow(s, "Pending preference write not applied, out of range - ", key);
                continue;
            }
            Change c;
            c.kind = row ? Change::Kind::Set : Change::Kind::Delete;
            c.key = key;
            if (row) c.row = *row;
            changes.push_back(std::move(c));
        }
        if (rows.cleared) {
            Change all;
            all.kind = Change::Kind::DeleteAll;
            Apply(std::move(all));
        }
        for (Change& c : changes) Apply(std::move(c));
    };
}

}  // namespace

// Takes up the writes an earlier run kept in the side file: committed now, or pending behind the
// lock as that run's were, the file kept until they land. A file of the first layout says nothing of
// the state it was written against: it is taken only when the store has not changed since.
void TakeSideFile(Store& s, bool storeChangedSince) {
    const std::string path = SideFilePath(s);
    if (DataFolder::SetAsideLink(path)) {
        log::Error("prefs", "Pending preference writes file is a link - set aside");
        return;
    }
    std::string bytes;
    const SideFileRead read = prefs_detail::ReadSideFile(path, bytes);
    if (read == SideFileRead::None) return;
    if (read == SideFileRead::Unreadable) {
        log::Error("prefs", "Pending preference writes file could not be read - left for a later start");
        return;
    }
    std::optional<PendingRows> pending =
        read == SideFileRead::Read ? prefs_detail::DecodePending(bytes) : std::nullopt;
    if (!pending) {
        log::Error("prefs", std::string("Pending preference writes file is damaged") +
                                (prefs_detail::SetSideFileAside(path, ".damaged") ? " - set aside"
                                                                                  : " - left in place"));
        return;
    }
    if (TakenSideFile(s) == prefs_detail::TakenMark(pending->id)) {
        log::Info("prefs",
                  "Pending preference writes of the last run are stored already - not applied again");
        s.sideFileId = pending->id;
        DropSideFile(s);
        return;
    }
    const bool firstLayout = !pending->priors;
    if (firstLayout && storeChangedSince) {
        log::Error("prefs", std::string("Pending preference writes file is older than the store") +
                                (prefs_detail::SetSideFileAside(path, ".stale") ? " - set aside"
                                                                                : " - left in place"));
        return;
    }
    s.sideFileId = pending->id;
    s.sideFileCurrent = true;
    s.pending.push_back(SideFileBody(std::move(*pending)));
    if (!Flush(s)) {
        if (!s.busyLogged) {
            s.busyLogged = true;
            log::Warning("prefs", "Preference store is busy - writes are kept and retried");
        }
        RebuildOverlay(s);
        // Said again with the rows it replaces, so that it stays true however the store moves on.
        if (firstLayout) KeepInSideFile(s);
        // Pending behind the lock as this run's own writes are: they land when it goes, and the side
        // file keeps them until then.
        log::Warning("prefs",
                     "Pending preference writes of the last run kept for the next start - the store is busy, "
                     "retried until then");
        return;
    }
    log::Info("prefs", "Pending preference writes of the last run applied");
}

// Keeps every pending write in the side file (by the end of the frame in which the store refused it),
// so that a kill (or a desktop ending the game) loses none of them. The overlay and the rows it replaces are
// read in one read of the store, so the file names the very state its writes were made over. A pending
// DeleteAll becomes a delete of each row it hides.
void KeepInSideFile(Store& s) {
    if (!IsFileBacked(s) || s.pending.empty()) return;
    const bool snapshot =
        FinishOpening(s) && sqlite3_exec(s.db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    s.readFailed = false;
    RebuildOverlay(s);
    PendingRows file;
    file.rows = s.overlay;
    file.priors.emplace();
    file.id = prefs_detail::NewPendingId();
    // A row of a type the store does not know (an edited file) has no layout in the side file: the
    // write over it then finds the store moved on, and is refused with its line.
    const auto known = [](const Row& row) {
        return row.type == ValueType::Int || row.type == ValueType::Float || row.type == ValueType::String;
    };
    for (const auto& [key, row] : file.rows) {
        std::optional<Row> prior = FromFile(s, key);
        if (prior && known(*prior)) file.priors->emplace(key, std::move(*prior));
    }
    if (s.overlayCleared && snapshot) {
        sqlite3_stmt* all = nullptr;
        if (sqlite3_prepare_v2(s.db, "SELECT key, type, value, signature FROM prefs", -1, &all, nullptr) ==
            SQLITE_OK) {
            int rc = SQLITE_OK;
            while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
                const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
                const std::string k(key != nullptr ? key : "",
                                    static_cast<std::size_t>(sqlite3_column_bytes(all, 0)));
                if (file.rows.contains(k)) continue;
                file.rows.emplace(k, std::nullopt);
                Row prior = RowAt(all, 1);
                if (known(prior)) file.priors->emplace(k, std::move(prior));
            }
            if (rc != SQLITE_DONE) s.readFailed = true;
        } else {
            s.readFailed = true;
        }
        sqlite3_finalize(all);
    }
    if (snapshot) sqlite3_exec(s.db, "COMMIT", nullptr, nullptr, nullptr);
    s.sideFileWritten = std::chrono::steady_clock::now();
    s.sideFileDue = false;  // a failed write is tried again after the gap, not every frame
    const std::string text = prefs_detail::EncodePending(file);
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    if (!s.readFailed &&
        WriteFileAtomic(SideFilePath(s), std::span(data, text.size())) == AtomicWriteResult::Written) {
        s.sideFileId = file.id;
        s.sideFileCurrent = true;
        return;
    }
    if (!s.sideFileFailLogged) {
        s.sideFileFailLogged = true;
        log::Error("prefs", "Pending preference writes could not be kept in the side file - kept in memory");
    }
}

}  // namespace eng::prefs_detail

namespace eng {

using prefs_detail::KeyRule;
using prefs_detail::Row;
using prefs_detail::S;
using prefs_detail::ValueType;

void Prefs::DeclareInt(std::string_view key, int first, int last) {
    S().declared.insert_or_assign(std::string(key),
                                  KeyRule{.type = ValueType::Int, .accepts = [first, last](const Row& r) {
                                              return r.intValue >= first && r.intValue <= last;
                                          }});
}

void Prefs::DeclareInt(std::string_view key, std::function<bool(int)> accepts) {
    S().declared.insert_or_assign(
        std::string(key),
        KeyRule{.type = ValueType::Int, .accepts = [accepts = std::move(accepts)](const Row& r) {
                    return prefs_detail::InGameRange(r) && accepts(static_cast<int>(r.intValue));
                }});
}

void Prefs::DeclareBool(std::string_view key) {
    DeclareInt(key, 0, 1);
}

void Prefs::DeclareFloat(std::string_view key, float low, float high) {
    S().declared.insert_or_assign(std::string(key),
                                  KeyRule{.type = ValueType::Float, .accepts = [low, high](const Row& r) {
                                              return !r.floatNull && std::isfinite(r.floatValue) &&
                                                     r.floatValue >= static_cast<double>(low) &&
                                                     r.floatValue <= static_cast<double>(high);
                                          }});
}

void Prefs::DeclareString(std::string_view key, std::function<bool(std::string_view)> accepts) {
    S().declared.insert_or_assign(
        std::string(key),
        KeyRule{.type = ValueType::String, .accepts = [accepts = std::move(accepts)](const Row& r) {
                    return !accepts || accepts(r.text);
                }});
}

void Prefs::ForgetDeclarations() {
    S().declared.clear();
}

}  // namespace eng
