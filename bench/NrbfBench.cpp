// Saving and loading a full recording (2,100 frames of synthetic data): the record graph to NRBF,
// LZF, and the outer byte-array stream, and back to the records.
#include <benchmark/benchmark.h>

#include "engine/io/lzf/Lzf.h"
#include "engine/io/nrbf/Reader.h"
#include "engine/io/nrbf/Writer.h"
#include "tests/engine/nrbf/GameNames.h"
#include "tests/engine/nrbf/ReplayModel.h"

namespace {
namespace nrbf = eng::nrbf;

constexpr int cFrames = 2100;  // a full recording ring

// Each stage feeds the next and the first failure returns false, so file is complete only on true.
// innerBytes gets the size before compression, and is already set if Compress then fails.
bool Save(const replay_model::Recording& recording, std::vector<std::uint8_t>& file,
          std::size_t& innerBytes) {
    std::vector<std::uint8_t> inner, packed;
    {
        // The block ends the record graph's life before compression starts, so only its serialised
        // bytes are carried on.
        nrbf::Graph g(nrbf_test::cGameNames);
        const nrbf::Value root = replay_model::ToGraph(g, recording);
        if (!nrbf::Write(g, root, inner)) return false;
    }
    innerBytes = inner.size();
    if (!eng::lzf::Compress(inner, packed)) return false;
    nrbf::Graph outer;
    return nrbf::Write(outer, nrbf::Value::Ref(outer.NewByteArray(packed)), file);
}

// Undoes Save from the outside in. A false from RootBytes or Decompress ends the load before the
// inner stream is parsed.
bool Load(const std::vector<std::uint8_t>& file, replay_model::Recording& recording) {
    const nrbf::ReadResult outer = nrbf::Read(file);
    // A span owns nothing: the bytes it views must stay alive until Decompress has filled inner.
    std::span<const std::uint8_t> packed;
    std::vector<std::uint8_t> inner;
    if (!outer.RootBytes(packed) || !eng::lzf::Decompress(packed, inner)) return false;
    const nrbf::ReadResult r = nrbf::Read(inner);
    // The root is turned into records only once the inner read reports Ok.
    return r.Ok() && replay_model::FromGraph(r.root, recording);
}

void BM_SaveRecording(benchmark::State& state) {
    const replay_model::Recording recording = replay_model::MakeRecording(cFrames, cFrames);
    std::vector<std::uint8_t> file;
    std::size_t innerBytes = 0;
    for (auto _ : state) {
        if (!Save(recording, file, innerBytes)) state.SkipWithError("save failed");
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["inner_bytes"] = static_cast<double>(innerBytes);
    state.counters["file_bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_SaveRecording)->Unit(benchmark::kMillisecond);

void BM_LoadRecording(benchmark::State& state) {
    const replay_model::Recording recording = replay_model::MakeRecording(cFrames, cFrames);
    std::vector<std::uint8_t> file;
    std::size_t innerBytes = 0;
    // Saved once ahead of the loop, so the timing covers loading alone.
    if (!Save(recording, file, innerBytes)) {
        state.SkipWithError("save failed");
        return;
    }
    for (auto _ : state) {
        // A new Recording for each iteration keeps one load's frames out of the next; building and
        // destroying it is timed too.
        replay_model::Recording back;
        if (!Load(file, back)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(back.frames.data());
    }
    state.counters["file_bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_LoadRecording)->Unit(benchmark::kMillisecond);

}  // namespace
