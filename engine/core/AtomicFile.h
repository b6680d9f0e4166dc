#pragma once
// Whole-file writes that either put all of the new content in place or leave the old file as it
// was: a temporary file beside the target, written, flushed to disk and renamed over the target.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace eng {

enum class AtomicWriteResult : std::uint8_t {
    Written,      // the new content is in place
    NoTemporary,  // no temporary file could be made in the target's folder
    Failed,       // writing, flushing or renaming failed; the temporary file is gone
};

// The temporary file is hidden (".name.tmp-XXXXXX") so folder listings never show it.
AtomicWriteResult WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes);

// True when `fileName` (one name, no folder) has the form of WriteFileAtomic's temporary files:
// ".", the target's name, ".tmp-" and the six letters or digits mkstemp puts in.
bool IsAtomicTemporaryName(std::string_view fileName);

}  // namespace eng
