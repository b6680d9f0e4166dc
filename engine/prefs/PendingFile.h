#pragma once
// The side file of preference writes the store refused (another process held its write lock): what the
// pending writes make of the store, kept beside it by the end of the frame in which the store refused
// them, and applied at the next opening. A text file of its own layout, versioned and checked whole on read.
//
//   kitesurf-prefs-pending 2
//   id <16 hex digits>                        random; the store records the id of the file it took
//   set <key> int <decimal> <signature> <prior>
//   set <key> float <the double's 16 hex digits> <signature> <prior>
//   set <key> text <value> <signature> <prior>
//   delete <key> <prior>
//   end <rows> <FNV-1a 64 of every byte before "end", 16 hex digits>
//
// <prior> is the row the store held for the key when the writes were kept ("none", or type, value and
// signature as in a set): a row lands only over that. Keys, texts and signatures are hex of their bytes
// ("-" when empty), so any byte fits on a line.
//
// The first layout ("kitesurf-prefs-pending 1") had no id and no priors, and a "clear" line first
// when a pending DeleteAll hid the stored rows. Such files are still read.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace eng::prefs_detail {

// Stored in the type column. A bool is an int.
enum class ValueType : int { Int = 1, Float = 2, String = 3 };

// One row as stored, or as a pending write will store it.
struct Row {
    ValueType type = ValueType::Int;
    std::int64_t intValue = 0;
    double floatValue = 0.0;
    bool floatNull = false;  // SQLite keeps a NaN as NULL
    std::string text;
    std::string signature;
};

// The same stored row: type, value (NaN equals NaN) and signature; nullopt is a missing row.
bool SameRow(const std::optional<Row>& a, const std::optional<Row>& b);

using RowMap = std::map<std::string, Row, std::less<>>;

// What pending writes make of the store: each key they touch (nullopt: deleted), after a clear of
// every stored row when `cleared` (first layout only).
struct PendingRows {
    std::map<std::string, std::optional<Row>, std::less<>> rows;
    bool cleared = false;
    // The rows the store held for the keys of `rows` when they were kept (a key missing here had
    // none). Nothing for a file of the first layout, which kept no record of them; such rows encode
    // in that layout.
    std::optional<RowMap> priors;
    // The file's own id; for the first layout, its checksum.
    std::uint64_t id = 0;
};

// A store holds a few hundred short values (some 8 KB); a side file past this is no run's writes.
inline constexpr std::size_t cMaxPendingFileBytes = std::size_t{1} << 20;

std::string EncodePending(const PendingRows& pending);
// Nothing when the bytes are not a whole side file of a layout we know.
std::optional<PendingRows> DecodePending(std::string_view bytes);

// A new file's id: random, never 0.
std::uint64_t NewPendingId();
// What the store records (its user_version, 31 bits) once it holds the writes of the file `id`.
int TakenMark(std::uint64_t id);

enum class SideFileRead {
    None,        // no file there (nor a folder to hold one)
    Read,        // `bytes` hold the whole file
    Unreadable,  // there, but it may not be opened
    NotAFile,    // a folder, a device or past the size a side file has
};
// The side file at `path`; a link there is never followed.
SideFileRead ReadSideFile(const std::string& path, std::string& bytes);
// Renames the side file at `path` to path + suffix (then suffix.2, ...); false when it stayed.
bool SetSideFileAside(const std::string& path, const char* suffix);
// A value the game reads back as it was written: an int of 32 bits, a float within a float's range.
bool InGameRange(const Row& row);
// True when `store` or its log changed after the side file at `side` was written (a log left empty
// holds no change).
bool StoreChangedAfter(const std::string& store, const std::string& side);

}  // namespace eng::prefs_detail
