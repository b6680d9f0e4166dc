#pragma once
// Recording files made to hurt the loader: our own layout up to the frame count, a count far past
// what a recording holds, then zeros, which pack some 88 to 1, so a small file unpacks to megabytes.
// Shared by the file store's tests, the load benchmark and the fuzz driver's seeds.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "engine/io/lzf/Lzf.h"
#include "engine/io/nrbf/Graph.h"
#include "engine/io/nrbf/Writer.h"
#include "game/Replay/ReplayData.h"
#include "game/Replay/ReplayFileFormat.h"

namespace replay_test {

// A recording file around `inner`: its LZF as the byte array of an outer stream; empty on failure.
inline std::vector<std::uint8_t> FileAround(const std::vector<std::uint8_t>& inner) {
    namespace nrbf = eng::nrbf;
    std::vector<std::uint8_t> packed, outer;
    nrbf::Graph g(ReplayFileFormat::Names());
    if (!eng::lzf::Compress(inner, packed) ||
        !nrbf::Write(g, nrbf::Value::Ref(g.NewByteArray(packed)), outer))
        outer.clear();
    return outer;
}

// The inner stream of a one-frame recording cut after its frame list's reference to its array (id
// 4), where the count stands, which then claims `count` frames over zeros up to `size` bytes.
inline std::vector<std::uint8_t> HostileInner(std::int32_t count, std::size_t size) {
    std::vector<std::uint8_t> bytes;
    ReplayFileFormat::WriteRecording(ReplayData({}, 0, 0.0f, 0.0f), bytes);
    const std::uint8_t arrayRef[] = {0x09, 4, 0, 0, 0};
    const auto at = std::search(bytes.begin(), bytes.end(), std::begin(arrayRef), std::end(arrayRef));
    bytes.erase(std::min(at + 5, bytes.end()), bytes.end());
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(count) >> (8 * i)));
    bytes.resize(size, 0);
    return bytes;
}

}  // namespace replay_test
