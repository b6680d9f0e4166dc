#pragma once
// LZF compression of recordings (liblzf's raw format: no header, no length field).
// liblzf may compress the same bytes differently from run to run; only the decompressed bytes are
// defined, so compare round trips, never compressed bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace eng::lzf {

// Hard cap on decompressed output, in bytes: a full recording is about 1 MiB; this bounds a bomb.
inline constexpr std::size_t cMaxDecompressedBytes = std::size_t{64} << 20;

// Compresses `in` into `out` (replacing its contents). False, with a log line and `out` empty, if
// liblzf fails. Empty input gives empty output.
bool Compress(std::span<const std::uint8_t> in, std::vector<std::uint8_t>& out);
// The same, appending to `out` after what it holds (a file that wraps the compressed bytes lays
// its head down first and saves a copy). On failure `out` is left as it was.
bool CompressAppend(std::span<const std::uint8_t> in, std::vector<std::uint8_t>& out);

// Decompresses a whole raw stream into `out` (replacing its contents), growing the output while
// liblzf reports it too small, up to `maxBytes`. False, with a log line and `out` empty, for corrupt
// input or output past the cap.
bool Decompress(std::span<const std::uint8_t> in, std::vector<std::uint8_t>& out,
                std::size_t maxBytes = cMaxDecompressedBytes);

}  // namespace eng::lzf
