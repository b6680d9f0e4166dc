// The main of a driver in a build without libFuzzer: runs each file given, and each file of each
// folder given (a seed corpus), once; `--write-seeds DIR` writes the driver's made seeds into DIR.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/fuzz/FuzzTarget.h"

namespace {

long Run(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const fuzz::Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    LLVMFuzzerInitialize(&argc, &argv);
    if (argc == 3 && std::strcmp(argv[1], "--write-seeds") == 0) {
        const std::vector<fuzz::Bytes> seeds = fuzz::MadeSeeds();
        for (std::size_t i = 0; i < seeds.size(); ++i) {
            std::ofstream out(std::string(argv[2]) + "/made" + std::to_string(i), std::ios::binary);
            out.write(reinterpret_cast<const char*>(seeds[i].data()),
                      static_cast<std::streamsize>(seeds[i].size()));
        }
        std::printf("%zu seeds written\n", seeds.size());
        return 0;
    }
    long inputs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path p(argv[i]);
        if (std::filesystem::is_directory(p)) {
            for (const auto& e : std::filesystem::directory_iterator(p))
                if (e.is_regular_file()) inputs += Run(e.path());
        } else {
            inputs += Run(p);
        }
    }
    std::printf("%ld inputs run\n", inputs);
    return inputs > 0 ? 0 : 1;
}
