#pragma once
// The side file of preference writes that could not reach the store by quit (another process held
// its write lock): what the pending writes make of the store, kept beside it and applied at the next
// opening. A text file of its own layout, versioned and checked whole on read.
//
//   kitesurf-prefs-pending 1
//   clear                                     only when a pending DeleteAll hides the stored rows
//   set <key> int <decimal> <signature>
//   set <key> float <the double's 16 hex digits> <signature>
//   set <key> text <value> <signature>
//   delete <key>
//   end <rows> <FNV-1a 64 of every byte before "end", 16 hex digits>
//
// Keys, texts and signatures are hex of their bytes ("-" when empty), so any byte fits on a line.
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

// What pending writes make of the store: each key they touch (nullopt: deleted), after a clear of
// every stored row when `cleared`.
struct PendingRows {
    std::map<std::string, std::optional<Row>, std::less<>> rows;
    bool cleared = false;
};

// A store holds a few hundred short values (some 8 KB); a side file past this is no run's writes.
inline constexpr std::size_t cMaxPendingFileBytes = std::size_t{1} << 20;

std::string EncodePending(const PendingRows& pending);
// Nothing when the bytes are not a whole side file of this version.
std::optional<PendingRows> DecodePending(std::string_view bytes);

}  // namespace eng::prefs_detail
