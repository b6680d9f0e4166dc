#include "engine/prefs/PendingFile.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

namespace eng::prefs_detail {
namespace {

constexpr std::string_view cHeader = "kitesurf-prefs-pending 1\n";
constexpr char cDigits[] = "0123456789abcdef";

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
    for (int i = 15; i >= 0; --i, v >>= 4) out[static_cast<std::size_t>(i)] = cDigits[v & 0xF];
    return out;
}

void AppendHex(std::string& out, std::string_view bytes) {
    if (bytes.empty()) {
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

bool FromHex(std::string_view hex, std::string& out) {
    out.clear();
    if (hex == "-") return true;
    if (hex.empty() || hex.size() % 2 != 0) return false;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = Nibble(hex[i]), lo = Nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi << 4 | lo);
    }
    return true;
}

template <class T>
bool Number(std::string_view text, T& out, int base = 10) {
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, out, base);
    return ec == std::errc() && p == end && !text.empty();
}

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at <= line.size()) {
        const std::size_t space = line.find(' ', at);
        const std::size_t stop = space == std::string_view::npos ? line.size() : space;
        fields.push_back(line.substr(at, stop - at));
        at = stop + 1;
    }
    return fields;
}

// One "set" line's type, value and signature fields into `row`.
bool RowFrom(const std::vector<std::string_view>& f, Row& row) {
    if (f.size() != 5 || !FromHex(f[4], row.signature)) return false;
    if (f[2] == "int") {
        row.type = ValueType::Int;
        return Number(f[3], row.intValue);
    }
    if (f[2] == "float") {
        std::uint64_t bits = 0;
        if (f[3].size() != 16 || !Number(f[3], bits, 16)) return false;
        row.type = ValueType::Float;
        std::memcpy(&row.floatValue, &bits, sizeof bits);
        row.floatNull = std::isnan(row.floatValue);
        return true;
    }
    if (f[2] == "text") {
        row.type = ValueType::String;
        return FromHex(f[3], row.text);
    }
    return false;
}

}  // namespace

std::string EncodePending(const PendingRows& pending) {
    std::string out(cHeader);
    if (pending.cleared) out += "clear\n";
    for (const auto& [key, row] : pending.rows) {
        out += row ? "set " : "delete ";
        AppendHex(out, key);
        if (row) {
            switch (row->type) {
                case ValueType::Int:
                    out += " int " + std::to_string(row->intValue);
                    break;
                case ValueType::Float: {
                    std::uint64_t bits = 0;
                    std::memcpy(&bits, &row->floatValue, sizeof bits);
                    out += " float " + Hex64(bits);
                    break;
                }
                case ValueType::String:
                    out += " text ";
                    AppendHex(out, row->text);
                    break;
            }
            out += ' ';
            AppendHex(out, row->signature);
        }
        out += '\n';
    }
    const std::uint64_t sum = Fnv(out);
    out += "end " + std::to_string(pending.rows.size()) + " " + Hex64(sum) + "\n";
    return out;
}

std::optional<PendingRows> DecodePending(std::string_view bytes) {
    if (bytes.size() > cMaxPendingFileBytes || !bytes.starts_with(cHeader) || !bytes.ends_with('\n'))
        return std::nullopt;
    const std::size_t endAt = bytes.rfind("\nend ");
    if (endAt == std::string_view::npos || endAt + 1 < cHeader.size()) return std::nullopt;
    const std::string_view body = bytes.substr(0, endAt + 1);
    const std::vector<std::string_view> end = Fields(bytes.substr(endAt + 1, bytes.size() - endAt - 2));
    std::size_t count = 0;
    std::uint64_t sum = 0;
    if (end.size() != 3 || !Number(end[1], count) || end[2].size() != 16 || !Number(end[2], sum, 16) ||
        sum != Fnv(body))
        return std::nullopt;

    PendingRows pending;
    std::string_view rest = body.substr(cHeader.size());
    bool first = true;
    while (!rest.empty()) {
        const std::size_t newline = rest.find('\n');
        const std::vector<std::string_view> f = Fields(rest.substr(0, newline));
        rest.remove_prefix(newline + 1);
        if (first && f.size() == 1 && f[0] == "clear") {
            pending.cleared = true;
            first = false;
            continue;
        }
        first = false;
        std::string key;
        if (f.size() < 2 || !FromHex(f[1], key) || pending.rows.contains(key)) return std::nullopt;
        if (f[0] == "delete" && f.size() == 2) {
            pending.rows.emplace(std::move(key), std::nullopt);
            continue;
        }
        Row row;
        if (f[0] != "set" || !RowFrom(f, row)) return std::nullopt;
        pending.rows.emplace(std::move(key), std::move(row));
    }
    if (pending.rows.size() != count) return std::nullopt;
    return pending;
}

}  // namespace eng::prefs_detail
