#pragma once
// What every fuzz driver shares. A driver defines LLVMFuzzerTestOneInput (one input, any bytes) and
// fuzz::MadeSeeds (the valid inputs it makes by code; `--write-seeds DIR` of the plain build writes
// them, and they are committed under tools/fuzz/seeds/<driver>/). With clang the drivers are
// libFuzzer targets; with g++ each is a program that runs the files and folders it is given.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fuzz {

using Bytes = std::vector<std::uint8_t>;

std::vector<Bytes> MadeSeeds();

inline Bytes FromText(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// A folder of the run's own (in memory where the system has one), removed at exit and made the
// content folder: content readers take their input from the file of `Write`, found under the
// resource path it returns.
class ContentFolder {
public:
    static ContentFolder& Get();
    // Writes the input as <folder>/Fuzz/Input.json, returns "Fuzz/Input".
    std::string Write(std::span<const std::uint8_t> input) const;
    const std::string& Path() const { return mPath; }

private:
    ContentFolder();
    ~ContentFolder();
    std::string mPath;
};

}  // namespace fuzz
