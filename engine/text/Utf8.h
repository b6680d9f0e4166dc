#pragma once
// UTF-8 to code points and back. Texts come from content files, so malformed bytes are
// replaced rather than trusted.
#include <string>
#include <string_view>

namespace eng {

inline constexpr char32_t cReplacementCharacter = 0xFFFD;

// Malformed or overlong sequences, surrogates and values above U+10FFFF each become U+FFFD;
// `hadErrors` (when given) tells whether any were found.
std::u32string DecodeUtf8(std::string_view text, bool* hadErrors = nullptr);
// The same into `out`, whose storage is reused.
void DecodeUtf8(std::string_view text, std::u32string& out, bool* hadErrors = nullptr);
void AppendUtf8(std::string& out, char32_t codepoint);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace eng
