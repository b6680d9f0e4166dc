#pragma once
// The common driver of the fuzz programs: a target takes one input; seeds are valid inputs.
//   <driver> FILE...       runs each file once
//   <driver>               runs one input read from stdin
//   <driver> --seeds DIR   writes the seed inputs into DIR (an AFL++ start corpus)
//   <driver> --mutate N    runs N randomly damaged copies of the seeds (seeded, so repeatable)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace fuzz {

using Bytes = std::vector<std::uint8_t>;
using Target = void (*)(std::span<const std::uint8_t>);

inline Bytes Mutate(Bytes b, std::mt19937& rng) {
    const int edits = 1 + static_cast<int>(rng() % 8);
    for (int e = 0; e < edits; ++e) {
        if (b.empty()) b.push_back(0);
        const std::size_t at = rng() % b.size();
        switch (rng() % 5) {
            case 0:
                b[at] = static_cast<std::uint8_t>(rng());
                break;
            case 1:
                b[at] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
                break;
            case 2:  // a large count
                for (std::size_t k = 0; k < 4 && at + k < b.size(); ++k) b[at + k] = k == 3 ? 0x7F : 0xFF;
                break;
            case 3:
                b.erase(b.begin() + static_cast<std::ptrdiff_t>(at));
                break;
            default:
                b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(rng()));
        }
    }
    return b;
}

inline int Main(int argc, char** argv, Target target, const std::vector<Bytes>& seeds) {
    // Rejected inputs log an error each; a level above every real one keeps the run quiet.
    eng::log::SetPrintLevel(static_cast<eng::LogLevel>(static_cast<int>(eng::LogLevel::Error) + 1));
    if (argc == 3 && std::strcmp(argv[1], "--seeds") == 0) {
        for (std::size_t i = 0; i < seeds.size(); ++i) {
            std::ofstream out(std::string(argv[2]) + "/seed" + std::to_string(i), std::ios::binary);
            out.write(reinterpret_cast<const char*>(seeds[i].data()),
                      static_cast<std::streamsize>(seeds[i].size()));
        }
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--mutate") == 0) {
        const long rounds = std::strtol(argv[2], nullptr, 10);
        std::mt19937 rng(12345);
        for (long r = 0; r < rounds; ++r)
            target(Mutate(seeds[static_cast<std::size_t>(r) % seeds.size()], rng));
        std::printf("%ld inputs run\n", rounds);
        return 0;
    }
    if (argc == 1) {
        const Bytes in{std::istreambuf_iterator<char>(std::cin.rdbuf()), std::istreambuf_iterator<char>()};
        target(in);
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        std::ifstream f(argv[i], std::ios::binary);
        const Bytes in{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
        target(in);
    }
    return 0;
}

}  // namespace fuzz
