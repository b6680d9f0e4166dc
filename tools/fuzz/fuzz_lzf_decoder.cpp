// Fuzz driver for the LZF decoder, with a small output cap so that bombs end quickly.

#include "engine/io/lzf/Lzf.h"
#include "tools/fuzz/FuzzTarget.h"

namespace {
// Decodes each input as an LZF stream, with the output capped at 1 << 20 = 1,048,576 bytes. The
// seeds are streams made by the compressor.
constexpr std::size_t cFuzzCapBytes = std::size_t{1} << 20;

void Target(std::span<const std::uint8_t> in) {
    std::vector<std::uint8_t> out;
    eng::lzf::Decompress(in, out, cFuzzCapBytes);
}

}  // namespace

std::vector<fuzz::Bytes> fuzz::MadeSeeds() {
    std::vector<fuzz::Bytes> seeds;
    std::string text;
    for (int i = 0; i < 400; ++i) text += "frame " + std::to_string(i % 17) + " kite bar board\n";
    // Text that repeats, one long run of zeros, and three bytes with nothing to repeat.
    const fuzz::Bytes inputs[] = {fuzz::Bytes(text.begin(), text.end()), fuzz::Bytes(5000, 0),
                                  fuzz::Bytes{1, 2, 3}};
    for (const fuzz::Bytes& in : inputs) {
        seeds.emplace_back();
        eng::lzf::Compress(in, seeds.back());
    }
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Target({data, size});
    return 0;
}
