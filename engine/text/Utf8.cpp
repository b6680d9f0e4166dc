/*
 * Converts between UTF-8 bytes and code points. Decoding reads a lead byte to learn the sequence
 * length, gathers the continuation bytes, then checks the finished value; encoding picks a length
 * from the value's range. Neither direction fails: what cannot be represented becomes the
 * replacement character, and only decoding can report it.
 */
#include "engine/text/Utf8.h"

namespace eng {

std::u32string DecodeUtf8(std::string_view text, bool* hadErrors) {
    std::u32string out;
    DecodeUtf8(text, out, hadErrors);
    return out;
}

void DecodeUtf8(std::string_view text, std::u32string& out, bool* hadErrors) {
    out.clear();
    // Each code point uses at least one byte, so the byte count is an upper bound on the output
    // length.
    out.reserve(text.size());
    bool bad = false;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        // The smallest value that needs this many bytes. C0 80 decodes to 0, below 0x80, and is
        // therefore refused as overlong.
        char32_t minimum = 0;
        if ((b0 & 0xE0) == 0xC0) {
            extra = 1;
            cp = b0 & 0x1F;
            minimum = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2;
            cp = b0 & 0x0F;
            minimum = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3;
            cp = b0 & 0x07;
            minimum = 0x10000;
        } else {
            // Reached by a stray continuation byte or by F8 to FF; just that one byte is consumed.
            out.push_back(cReplacementCharacter);
            bad = true;
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < extra; ++k, ++j) {
            if (j >= n || (static_cast<unsigned char>(text[j]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six low bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
        }
        if (!ok || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(cReplacementCharacter);
            bad = true;
            // Resume at the first byte not taken as a continuation: it may start a valid character.
            i = j;
            continue;
        }
        out.push_back(cp);
        i = j;
    }
    if (hadErrors) *hadErrors = bad;
}

void AppendUtf8(std::string& out, char32_t cp) {
    // Substituted before the length is chosen, so a bad value is written as the three bytes EF BF
    // BD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = cReplacementCharacter;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) AppendUtf8(out, cp);
    return out;
}

}  // namespace eng
