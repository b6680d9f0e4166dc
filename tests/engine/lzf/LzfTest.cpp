// LZF on liblzf: round trips (never compressed bytes, which liblzf may vary), corrupt input, and
// the output cap that stops a decompression bomb.
#include <gtest/gtest.h>

#include <random>

#include "engine/core/Log.h"
#include "engine/io/lzf/Lzf.h"

namespace {
using eng::lzf::Compress;
using eng::lzf::Decompress;

std::vector<std::uint8_t> Random(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> v(n);
    for (auto& b : v) b = static_cast<std::uint8_t>(rng());
    return v;
}

TEST(Lzf, RoundTrips) {
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "kite " + std::to_string(i % 37) + " ";
    const std::vector<std::vector<std::uint8_t>> inputs = {
        {},
        {42},
        std::vector<std::uint8_t>(text.begin(), text.end()),
        Random(100000, 7),                      // incompressible: output slightly larger
        std::vector<std::uint8_t>(3 << 20, 0),  // 3 MiB of zeros: many times the first guess
    };
    for (const auto& in : inputs) {
        std::vector<std::uint8_t> packed, unpacked;
        ASSERT_TRUE(Compress(in, packed)) << in.size() << " bytes";
        ASSERT_TRUE(Decompress(packed, unpacked)) << in.size() << " bytes";
        EXPECT_EQ(unpacked, in) << in.size() << " bytes";
    }
}

TEST(Lzf, CorruptInputIsAnError) {
    // A back reference before the start of the output, and a literal run past the input's end.
    const std::vector<std::vector<std::uint8_t>> inputs = {{0x20, 0x05}, {0x05, 'a', 'b'}};
    for (const auto& in : inputs) {
        eng::LogCapture log;
        std::vector<std::uint8_t> out = {1, 2};
        EXPECT_FALSE(Decompress(in, out));
        EXPECT_TRUE(out.empty());
        EXPECT_TRUE(log.Contains("lzf: corrupt input", eng::LogLevel::Error));
    }
}

TEST(Lzf, OutputCapStopsABomb) {
    const std::vector<std::uint8_t> data = Random(10000, 3);
    std::vector<std::uint8_t> packed, out;
    ASSERT_TRUE(Compress(data, packed));
    EXPECT_TRUE(Decompress(packed, out, 10000));
    EXPECT_EQ(out, data);
    eng::LogCapture log;
    EXPECT_FALSE(Decompress(packed, out, 9999));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(log.Contains("lzf: decompressed size over the limit", eng::LogLevel::Error));

    // One mebibyte of compressed zeros that would expand past the 64 MiB cap.
    const std::vector<std::uint8_t> zeros(eng::lzf::cMaxDecompressedBytes + 1, 0);
    ASSERT_TRUE(Compress(zeros, packed));
    EXPECT_LT(packed.size(), std::size_t{2} << 20);
    EXPECT_FALSE(Decompress(packed, out));
    EXPECT_TRUE(out.empty());
}

}  // namespace
