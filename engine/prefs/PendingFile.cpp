/*
 * Turns pending preference writes into checksummed text and back, and handles the side file that
 * holds such text. EncodePending writes a header, a line for each key and an end line with the row
 * count and a sum over all bytes before it. DecodePending checks size, header and sum before it
 * parses a row, and one bad line refuses the whole file. ReadSideFile supplies bytes for decoding,
 * while the other public functions compare rows and file times, make ids and move a file out of
 * the way.
 */
#include "engine/prefs/PendingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <system_error>
#include <vector>

namespace eng::prefs_detail {
namespace {

// Both headers have the same length.
constexpr std::string_view cHeader1 = "kitesurf-prefs-pending 1\n";
// DecodePending strips cHeader1.size() bytes for either layout, so a header of another length
// would shift where the rows begin.
constexpr std::string_view cHeader2 = "kitesurf-prefs-pending 2\n";
constexpr char cDigits[] = "0123456789abcdef";

// FNV-1a: the xor comes before the multiply, and swapping them would make files already written
// fail their check. The unsigned cast gives bytes above 0x7f the same hash whether char is signed
// or not.
std::uint64_t Fnv(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

std::string Hex64(std::uint64_t v) {
    std::string out(16, '0');
    // Fills from the last digit backwards, so leading zeros stay: 255 becomes fourteen zeros and
    // "ff". The decoder insists on all 16 digits.
    for (int i = 15; i >= 0; --i, v >>= 4) out[static_cast<std::size_t>(i)] = cDigits[v & 0xF];
    return out;
}

void AppendHex(std::string& out, std::string_view bytes) {
    if (bytes.empty()) {
        // An empty string would leave an empty field, which FromHex refuses, so it gets a mark
        // that is no hex digit.
        out += '-';
        return;
    }
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += cDigits[b >> 4];
        out += cDigits[b & 0xF];
    }
}

int Nibble(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// On failure `out` may hold the bytes decoded so far, so callers must discard it.
bool FromHex(std::string_view hex, std::string& out) {
    out.clear();
    if (hex == "-") return true;
    if (hex.empty() || hex.size() % 2 != 0) return false;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = Nibble(hex[i]), lo = Nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        // "4a" gives 4 << 4 | 10 = 74, the letter J.
        out += static_cast<char>(hi << 4 | lo);
    }
    return true;
}

template <class T>
bool Number(std::string_view text, T& out, int base = 10) {
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, out, base);
    // from_chars stops at the first character it can't use, so p == end is what refuses "12x". A
    // number too large for T is reported in ec.
    return ec == std::errc() && p == end && !text.empty();
}

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    // The <= lets a trailing space yield a last empty field. Doubled spaces yield one as well, so
    // stray spaces change the field count and the line is refused.
    while (at <= line.size()) {
        const std::size_t space = line.find(' ', at);
        const std::size_t stop = space == std::string_view::npos ? line.size() : space;
        fields.push_back(line.substr(at, stop - at));
        at = stop + 1;
    }
    return fields;
}

// A row's type, value and signature: three fields from `f[at]` on.
bool TypedFrom(const std::vector<std::string_view>& f, std::size_t at, Row& row) {
    // The size test must come first, as it guards the three indexed reads. Extra fields are left
    // for the caller to refuse.
    if (f.size() < at + 3 || !FromHex(f[at + 2], row.signature)) return false;
    const std::string_view type = f[at], value = f[at + 1];
    if (type == "int") {
        row.type = ValueType::Int;
        return Number(value, row.intValue);
    }
    if (type == "float") {
        std::uint64_t bits = 0;
        if (value.size() != 16 || !Number(value, bits, 16)) return false;
        row.type = ValueType::Float;
        // Copying the bits brings back the exact double, negative zero and infinities included;
        // 1.0 is stored as 3ff0000000000000.
        std::memcpy(&row.floatValue, &bits, sizeof bits);
        row.floatNull = std::isnan(row.floatValue);
        return true;
    }
    if (type == "text") {
        row.type = ValueType::String;
        return FromHex(value, row.text);
    }
    return false;
}

void AppendTyped(std::string& out, const Row& row) {
    switch (row.type) {
        case ValueType::Int:
            out += "int " + std::to_string(row.intValue);
            break;
        case ValueType::Float: {
            std::uint64_t bits = 0;
            std::memcpy(&bits, &row.floatValue, sizeof bits);
            // floatNull is not written: the reader sets it again when the bits are a NaN.
            out += "float " + Hex64(bits);
            break;
        }
        case ValueType::String:
            out += "text ";
            AppendHex(out, row.text);
            break;
    }
    out += ' ';
    AppendHex(out, row.signature);
}

// The prior of a second-layout line: "none" or a typed row, from `f[at]` to the line's end.
bool PriorFrom(const std::vector<std::string_view>& f, std::size_t at, std::optional<Row>& prior) {
    // "none" takes one field and a row takes three; both counts are exact, so trailing fields
    // refuse the line.
    if (f.size() == at + 1 && f[at] == "none") {
        prior.reset();
        return true;
    }
    prior.emplace();
    return f.size() == at + 3 && TypedFrom(f, at, *prior);
}

}  // namespace

bool SameRow(const std::optional<Row>& a, const std::optional<Row>& b) {
    if (!a || !b) return !a && !b;
    if (a->type != b->type || a->signature != b->signature) return false;
    switch (a->type) {
        case ValueType::Int:
            return a->intValue == b->intValue;
        case ValueType::Float:
            if (a->floatNull || b->floatNull) return a->floatNull == b->floatNull;
            // Compares bits, so 0.0 and -0.0 count as different rows. NaNs were settled on the
            // line above, whatever their bits.
            return std::memcmp(&a->floatValue, &b->floatValue, sizeof(double)) == 0;
        case ValueType::String:
            return a->text == b->text;
    }
    return false;
}

std::string EncodePending(const PendingRows& pending) {
    // Whether priors are present picks the layout, even when that map is empty.
    const bool first = !pending.priors;
    std::string out(first ? cHeader1 : cHeader2);
    if (first && pending.cleared) out += "clear\n";
    if (!first) out += "id " + Hex64(pending.id) + "\n";
    for (const auto& [key, row] : pending.rows) {
        out += row ? "set " : "delete ";
        AppendHex(out, key);
        if (row) {
            out += ' ';
            AppendTyped(out, *row);
        }
        if (!first) {
            const auto prior = pending.priors->find(key);
            out += ' ';
            if (prior == pending.priors->end()) {
                out += "none";
            } else {
                AppendTyped(out, prior->second);
            }
        }
        out += '\n';
    }
    // Taken before the end line is added, so it covers the header through the last row's newline,
    // the same range the decoder hashes.
    const std::uint64_t sum = Fnv(out);
    out += "end " + std::to_string(pending.rows.size()) + " " + Hex64(sum) + "\n";
    return out;
}

std::optional<PendingRows> DecodePending(std::string_view bytes) {
    const bool first = bytes.starts_with(cHeader1);
    if (bytes.size() > cMaxPendingFileBytes || !(first || bytes.starts_with(cHeader2)) ||
        !bytes.ends_with('\n'))
        return std::nullopt;
    const std::size_t endAt = bytes.rfind("\nend ");
    // The body must hold at least the 25-byte header. A first-layout file without rows has endAt
    // 24, and 24 + 1 just passes.
    if (endAt == std::string_view::npos || endAt + 1 < cHeader1.size()) return std::nullopt;
    const std::string_view body = bytes.substr(0, endAt + 1);
    const std::vector<std::string_view> end = Fields(bytes.substr(endAt + 1, bytes.size() - endAt - 2));
    std::size_t count = 0;
    std::uint64_t sum = 0;
    if (end.size() != 3 || !Number(end[1], count) || end[2].size() != 16 || !Number(end[2], sum, 16) ||
        sum != Fnv(body))
        return std::nullopt;

    PendingRows pending;
    // Stands as the id for the first layout; in the second, the id line overwrites it.
    pending.id = sum;
    if (!first) pending.priors.emplace();
    std::string_view rest = body.substr(cHeader1.size());
    bool firstLine = true;
    while (!rest.empty()) {
        // The body ends in a newline, so one is found on each pass; without it newline + 1 would
        // wrap to 0 and the loop would never advance.
        const std::size_t newline = rest.find('\n');
        const std::vector<std::string_view> f = Fields(rest.substr(0, newline));
        rest.remove_prefix(newline + 1);
        // "clear" and "id" count only on the first line. Further down they reach the row parsing,
        // which refuses them.
        const bool atTop = firstLine;
        firstLine = false;
        if (atTop && first && f.size() == 1 && f[0] == "clear") {
            pending.cleared = true;
            continue;
        }
        if (atTop && !first) {
            if (f.size() != 2 || f[0] != "id" || f[1].size() != 16 || !Number(f[1], pending.id, 16))
                return std::nullopt;
            continue;
        }
        std::string key;
        // A repeated key is refused, since emplace would silently keep the first row.
        if (f.size() < 2 || !FromHex(f[1], key) || pending.rows.contains(key)) return std::nullopt;
        std::optional<Row> row;
        // Index of the field after the write: 2 for "delete key", 5 for "set key type value
        // signature".
        std::size_t priorAt = 2;
        if (f[0] == "set") {
            row.emplace();
            if (!TypedFrom(f, 2, *row)) return std::nullopt;
            priorAt = 5;
        } else if (f[0] != "delete") {
            return std::nullopt;
        }
        if (first) {
            if (f.size() != priorAt) return std::nullopt;
        } else {
            std::optional<Row> prior;
            if (!PriorFrom(f, priorAt, prior)) return std::nullopt;
            // A prior of "none" is kept as a missing key, which the encoder turns back into
            // "none".
            if (prior) pending.priors->emplace(key, std::move(*prior));
        }
        pending.rows.emplace(std::move(key), std::move(row));
    }
    // firstLine is still true only when no line followed the header, which in the second layout
    // means the id is missing.
    if (pending.rows.size() != count || (!first && firstLine)) return std::nullopt;
    return pending;
}

std::uint64_t NewPendingId() {
    std::random_device device;
    // The shift binds tighter than the xor: the first draw fills the upper 32 bits and the second
    // the lower.
    std::uint64_t id = static_cast<std::uint64_t>(device()) << 32 ^ device();
    // A device that gives the same numbers each run still differs by the clock.
    id ^= static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return id != 0 ? id : 1;
}

int TakenMark(std::uint64_t id) {
    // Folds the upper half into the lower, drops the sign bit and sets the lowest bit, so the mark
    // is positive and never 0, the user_version of a new SQLite database. An id of 2 gives 3.
    return static_cast<int>((id ^ id >> 32) & 0x7fffffff) | 1;
}

SideFileRead ReadSideFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    // O_NOFOLLOW makes opening a link fail, which is reported as Unreadable. O_NONBLOCK keeps a
    // named pipe from holding the call until a writer comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? SideFileRead::None : SideFileRead::Unreadable;
    struct stat st {};
    SideFileRead result = SideFileRead::Read;
    // Asks the open descriptor rather than the path, so the checks apply to the very file that is
    // read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::size_t>(st.st_size) > cMaxPendingFileBytes) {
        result = SideFileRead::NotAFile;
    } else {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            // Zero means the file ended before its stated size; a read error other than EINTR ends
            // the loop the same way.
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        // Cut short while read: what was read is checked (and refused) as a file cut short.
        bytes.resize(got);
    }
    ::close(fd);
    return result;
}

bool SetSideFileAside(const std::string& path, const char* suffix) {
    std::string kept = path + suffix;
    std::error_code ec;
    // A POSIX rename replaces an existing file, so a free name is sought first. symlink_status
    // sees a dangling link as taken too. With suffix ".bad" the names tried are path.bad,
    // path.bad.2, path.bad.3.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(kept, ec)); ++n)
        kept = path + suffix + "." + std::to_string(n);
    std::filesystem::rename(path, kept, ec);
    return !ec;
}

bool InGameRange(const Row& row) {
    // 2147483647 passes and 2147483648 does not.
    if (row.type == ValueType::Int)
        return row.intValue >= std::numeric_limits<int>::min() &&
               row.intValue <= std::numeric_limits<int>::max();
    if (row.type == ValueType::Float)
        return row.floatNull || !std::isfinite(row.floatValue) || std::fabs(row.floatValue) <= FLT_MAX;
    return true;
}

bool StoreChangedAfter(const std::string& store, const std::string& side) {
    struct stat written {};
    // Without a side file there is no time to compare with, so the answer is false.
    if (::lstat(side.c_str(), &written) != 0) return false;
    const auto later = [&written](const struct stat& st) {
        // Nanoseconds decide only when the seconds are equal, and identical times do not count as
        // later.
        return st.st_mtim.tv_sec != written.st_mtim.tv_sec ? st.st_mtim.tv_sec > written.st_mtim.tv_sec
                                                           : st.st_mtim.tv_nsec > written.st_mtim.tv_nsec;
    };
    struct stat st {};
    if (::lstat(store.c_str(), &st) == 0 && later(st)) return true;
    // In WAL mode SQLite commits to the log first, so the main file can keep an old time while
    // newer rows sit in "-wal".
    return ::lstat((store + "-wal").c_str(), &st) == 0 && st.st_size > 0 && later(st);
}

}  // namespace eng::prefs_detail
