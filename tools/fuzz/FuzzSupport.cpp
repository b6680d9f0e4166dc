#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "tools/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Rejected inputs log an error each; a level above every real one keeps the run quiet.
    eng::log::SetPrintLevel(static_cast<eng::LogLevel>(static_cast<int>(eng::LogLevel::Error) + 1));
    return 0;
}

namespace fuzz {

ContentFolder& ContentFolder::Get() {
    static ContentFolder sFolder;
    return sFolder;
}

ContentFolder::ContentFolder() {
    // In memory where the system has it: the store's syncs would otherwise set the pace.
    const std::filesystem::path base = access("/dev/shm", W_OK) == 0 ? std::filesystem::path("/dev/shm")
                                                                     : std::filesystem::temp_directory_path();
    std::string pattern = (base / "ks-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    mPath = pattern;
    std::filesystem::create_directories(mPath + "/Fuzz");
    eng::Resources::SetContentRoot(mPath);
}

ContentFolder::~ContentFolder() {
    std::error_code ec;
    std::filesystem::remove_all(mPath, ec);
}

std::string ContentFolder::Write(std::span<const std::uint8_t> input) const {
    std::ofstream out(mPath + "/Fuzz/Input.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
    return "Fuzz/Input";
}

}  // namespace fuzz
