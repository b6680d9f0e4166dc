/*
 * Turns marked-up UTF-8 into a flat list of code points, each carrying an index into a table of
 * distinct styles. The text is decoded first, then scanned once from left to right. An accepted
 * tag changes a stack of open tags; the stack is folded into one TextStyle, whose table index is
 * stamped on the characters that follow. A '<' that starts no accepted tag goes out as an ordinary
 * character.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/text/Utf8.h"

namespace eng {

namespace {

enum class TagKind { Bold, Color, Size };

// Only the value that belongs to `kind` is read by StyleOf; the other keeps a filler value.
struct OpenTag {
    TagKind kind;
    Color color;
    float size = 0.0f;
};

int HexDigit(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}

char32_t Lower(char32_t c) {
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

// Case-insensitive match of an ASCII word at text[pos..].
bool MatchWord(const std::u32string& text, size_t pos, std::string_view word) {
    // Checked first so that the loop never indexes past the end. Only the text is lowered, so
    // `word` must be given in lower case.
    if (pos + word.size() > text.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (Lower(text[pos + i]) != static_cast<char32_t>(word[i])) return false;
    return true;
}

std::string ToAscii(const std::u32string& text, size_t from, size_t to) {
    std::string s;
    for (size_t i = from; i < to; ++i) {
        // One non-ASCII character empties the whole result. Both value parsers reject an empty
        // string, so the tag then stays visible as text.
        if (text[i] > 0x7F) return {};
        s.push_back(static_cast<char>(text[i]));
    }
    return s;
}

// Strips one pair of matching quotes.
std::string_view Unquote(std::string_view v) {
    // The length test stops a single quote character from being matched with itself.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

bool ParseSize(std::string_view v, float& out) {
    v = Unquote(v);
    if (v.empty()) return false;
    float f = 0.0f;
    const auto res = std::from_chars(v.data(), v.data() + v.size(), f);
    // The number must fill the whole value: "12" passes, while "12px" stops at 'p' and is refused.
    if (res.ec != std::errc() || res.ptr != v.data() + v.size()) return false;
    // Written as a negated comparison so that NaN, which from_chars can produce from "nan", is
    // refused too.
    if (!(f > 0.0f) || f > 1000.0f) return false;  // canvas units; beyond that the text is bad data
    out = f;
    return true;
}

// Folds the stack from oldest to newest, so the latest tag of a kind wins. With sizes 20 then 30
// open the result is 30, and closing the inner one brings back 20.
TextStyle StyleOf(const std::vector<OpenTag>& stack) {
    TextStyle s;
    for (const OpenTag& t : stack) {
        switch (t.kind) {
            case TagKind::Bold:
                s.bold = true;
                break;
            case TagKind::Color:
                s.hasColor = true;
                s.color = t.color;
                break;
            case TagKind::Size:
                s.size = t.size;
                break;
        }
    }
    return s;
}

}  // namespace

bool ParseHexColor(std::string_view text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    int bytes[4] = {0, 0, 0, 255};
    // Each step reads the digit pair after the '#': "#ff8000" gives 255, 128, 0 and leaves alpha
    // at its preset 255. `out` is written only once every pair has proved valid.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        const int hi = HexDigit(static_cast<unsigned char>(text[i + 1]));
        const int lo = HexDigit(static_cast<unsigned char>(text[i + 2]));
        if (hi < 0 || lo < 0) return false;
        bytes[i / 2] = hi * 16 + lo;
    }
    out = Color::FromBytes(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
                           static_cast<uint8_t>(bytes[2]), static_cast<uint8_t>(bytes[3]));
    return true;
}

StyledText ParseRichText(std::string_view utf8, bool richText) {
    StyledText out;
    ParseRichText(utf8, richText, out);
    return out;
}

void ParseRichText(std::string_view utf8, bool richText, StyledText& out) {
    // Scratch kept between calls (one thread runs the interface), so re-parsing allocates nothing.
    thread_local std::u32string sText;
    thread_local std::vector<OpenTag> sStack;
    DecodeUtf8(utf8, sText);
    sStack.clear();
    out.chars.clear();
    out.styles.clear();
    // Entry 0 must exist before scanning, because `current` starts at 0 and unstyled text refers
    // to it.
    out.styles.push_back({});
    out.chars.reserve(sText.size());
    uint16_t current = 0;

    auto restyle = [&] {
        const TextStyle s = StyleOf(sStack);
        // Equal styles share one entry, so "<b>x</b>y<b>z</b>" uses indices 1, 0, 1. The search is
        // linear in the number of distinct styles.
        auto it = std::find(out.styles.begin(), out.styles.end(), s);
        if (it == out.styles.end()) {
            if (out.styles.size() >= 0xFFFF) return;  // absurd markup: keep the last style
            out.styles.push_back(s);
            it = out.styles.end() - 1;
        }
        current = static_cast<uint16_t>(it - out.styles.begin());
    };
    // Closes the latest open tag of `kind`; false when none is open.
    auto close = [&](TagKind kind) {
        // Searches from the top but may remove a tag from the middle, so tags need not nest: in
        // "<b><size=20></b>" bold ends and the size stays open.
        for (size_t k = sStack.size(); k-- > 0;) {
            if (sStack[k].kind == kind) {
                sStack.erase(sStack.begin() + static_cast<std::ptrdiff_t>(k));
                restyle();
                return true;
            }
        }
        return false;
    };

    for (size_t i = 0; i < sText.size(); ++i) {
        if (richText && sText[i] == '<') {
            const size_t end = sText.find('>', i + 1);
            if (end != std::u32string::npos) {
                bool taken = false;
                const size_t body = i + 1;
                const size_t len = end - body;
                // MatchWord tests only a prefix, so the exact length is what keeps "<bold>" from
                // counting as "<b>".
                if (len == 1 && MatchWord(sText, body, "b")) {
                    sStack.push_back({TagKind::Bold, {}, 0.0f});
                    restyle();
                    taken = true;
                } else if (len == 2 && MatchWord(sText, body, "/b")) {
                    taken = close(TagKind::Bold);
                } else if (len == 6 && MatchWord(sText, body, "/color")) {
                    taken = close(TagKind::Color);
                } else if (len == 5 && MatchWord(sText, body, "/size")) {
                    taken = close(TagKind::Size);
                } else if (len > 6 && MatchWord(sText, body, "color=")) {
                    Color c;
                    const std::string v = ToAscii(sText, body + 6, end);
                    if (ParseHexColor(Unquote(v), c)) {
                        sStack.push_back({TagKind::Color, c, 0.0f});
                        restyle();
                        taken = true;
                    }
                } else if (len > 5 && MatchWord(sText, body, "size=")) {
                    float size = 0.0f;
                    const std::string v = ToAscii(sText, body + 5, end);
                    if (ParseSize(v, size)) {
                        sStack.push_back({TagKind::Size, {}, size});
                        restyle();
                        taken = true;
                    }
                }
                if (taken) {
                    // Lands on the '>', and the loop's increment then steps past it.
                    i = end;
                    continue;
                }
            }
        }
        // A rejected '<' is emitted alone and scanning resumes right after it, so "<<b>" shows one
        // '<' and still opens bold.
        out.chars.push_back({sText[i], current});
    }
}

}  // namespace eng
