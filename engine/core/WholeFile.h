#pragma once
// Whole-file reads held to the most the caller's format can hold: the size is looked at on the
// opened file before any memory is sized or a byte is read, so a huge (or sparse) file is refused
// at once, and a read never throws.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

enum class WholeFileResult : std::uint8_t {
    Read,        // the whole file is in `out`
    Missing,     // no entry at the path
    NotRegular,  // a folder, FIFO or device: never opened for reading, as it could block
    TooLarge,    // more than the caller's cap, or more than the memory at hand
    Unreadable,  // opening or reading failed
};

// Reads the regular file at `path` into `out` (emptied on any result but Read). The cap also holds
// for a file that grows while it is read.
WholeFileResult ReadWholeFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out);
WholeFileResult ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& out);

}  // namespace eng
