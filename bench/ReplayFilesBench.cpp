// The game's own save and load of a full recording (2,100 frames) through the file store, to a
// temporary data folder and back, beside LZF alone on the same inner bytes: the codec's share is
// what save and load cost beyond compressing and decompressing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/CountedLoop.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/ScopedDataFolder.h"
#include "engine/io/lzf/Lzf.h"
#include "game/Replay/ReplayData.h"
#include "game/Replay/ReplayFileFormat.h"
#include "game/Replay/ReplayRecordingStream.h"
#include "game/Replay/ReplaySaveLoad.h"
#include "game/Types/GameParameters.h"
#include "tests/game/Replay/HostileRecording.h"

namespace {

// A ride-like spread of values: smooth motion with small per-frame changes, so LZF finds what it
// would find in a real recording rather than runs of one number.
float Wave(int frame, int member) {
    return static_cast<float>(member) + 0.01f * static_cast<float>(frame) +
           0.25f * static_cast<float>((frame * 7 + member * 13) % 17);
}
eng::Vector3 V(int frame, int member) {
    return {Wave(frame, member), Wave(frame, member + 1), Wave(frame, member + 2)};
}
eng::Quaternion Q(int frame, int member) {
    return {Wave(frame, member) * 0.01f, Wave(frame, member + 1) * 0.01f, 0.0f, 1.0f};
}

// Every slot of the ring filled; a jump in two frames of three, sharing two trick descriptions.
std::unique_ptr<ReplayData> FullRecording() {
    auto data = std::make_unique<ReplayData>();
    std::shared_ptr<const AirTrickDescriptor> tricks[2];
    for (int d = 0; d < 2; ++d) {
        auto a = std::make_shared<AirTrickDescriptor>();
        a->pTrickType = static_cast<AirTrickType>(d + 1);
        a->pRotationRequired = 180 * (d + 1);
        a->pGrabs.push_back(static_cast<BoardGrabType>(d + 1));
        tricks[d] = a;
    }
    for (int i = 0; i < ReplayData::cFrameCount; ++i) {
        JumpData_Replay jump;
        jump.mTrickDescription = tricks[i % 2];
        jump.mTakeoffSpeed = Wave(i, 20);
        jump.mTimeInAir = Wave(i, 22);
        data->CharacterDataFrameReference().UpdateCharacterData_Replay(
            V(i, 1), Q(i, 4), static_cast<CharacterState>(i % 6), V(i, 8), Wave(i, 11), Wave(i, 12),
            Wave(i, 13), Wave(i, 14), Wave(i, 15), i % 2 == 1, static_cast<TrickSelectionType>(i % 4),
            Wave(i, 16), i % 3 == 2 ? nullptr : &jump);
        data->KiteDataFrameReference().UpdateKiteData_Replay(V(i, 30), Q(i, 33), Q(i, 37));
        data->AnimDataFrameReference().UpdateAnimData_Replay(V(i, 41), Wave(i, 44), Wave(i, 45), i % 7,
                                                             Wave(i, 46), Wave(i, 47), Q(i, 48), V(i, 52),
                                                             Wave(i, 55), Q(i, 56), V(i, 60), Wave(i, 63));
        data->InputDataFrameReference().SetBarAngle(Wave(i, 64));
        data->InputDataFrameReference().SetBoardEdgeForce(Wave(i, 65));
        data->SaveFrame(10.0f + static_cast<float>(i) / 60.0f);
    }
    return data;
}

// Each save is taken back outside the timing, so every iteration writes into the same folder state.
void BM_ReplaySaveToFile(benchmark::State& state) {
    const eng::ScopedDataFolder folder;
    ReplaySaveLoad::savedReplays.clear();
    const std::unique_ptr<ReplayData> recording = FullRecording();
    const GameParameters settings;
    for (auto _ : state) {
        if (!ReplaySaveLoad::Save(*recording, settings)) {
            state.SkipWithError("save failed");
            break;
        }
        state.PauseTiming();
        const ReplayDataHeader header = ReplaySaveLoad::savedReplays.back();
        ReplaySaveLoad::DeleteSavedReplay(header);
        state.ResumeTiming();
    }
    ReplaySaveLoad::savedReplays.clear();
}
BENCHMARK(BM_ReplaySaveToFile)->Unit(benchmark::kMillisecond);

void BM_ReplayLoadFromFile(benchmark::State& state) {
    const eng::ScopedDataFolder folder;
    ReplaySaveLoad::savedReplays.clear();
    if (!ReplaySaveLoad::Save(*FullRecording(), GameParameters())) {
        state.SkipWithError("save failed");
        return;
    }
    const std::string dataPath = ReplaySaveLoad::savedReplays.back().DataPath();
    bool failed = false;
    bench_counts::CountedLoop(state, [&] {
        std::unique_ptr<ReplayData> loaded = ReplaySaveLoad::LoadDataFromFile(dataPath);
        failed |= !loaded || loaded->FrameCount() != ReplayData::cFrameCount;
        benchmark::DoNotOptimize(loaded.get());
    });
    if (failed) state.SkipWithError("load failed");
    ReplaySaveLoad::savedReplays.clear();
}
BENCHMARK(BM_ReplayLoadFromFile)->Apply(bench_counts::FixedUnderCount)->Unit(benchmark::kMillisecond);

// A hostile file refused: over zeros that unpack to `range(0)` MiB (64: the LZF cap, a file of some
// 740 kB; 3: under a recording's own cap), its frame count claims as many frames as those bytes hold
// at five a frame.
void BM_ReplayLoadHostileFile(benchmark::State& state) {
    const eng::ScopedDataFolder folder;
    const std::size_t inner =
        std::min(static_cast<std::size_t>(state.range(0)) << 20, eng::lzf::cMaxDecompressedBytes - 64);
    const auto count = static_cast<std::int32_t>(inner / 5 - 64);
    if (!eng::DataFolder::WriteAtomic("/1.rep",
                                      replay_test::FileAround(replay_test::HostileInner(count, inner)))) {
        state.SkipWithError("write failed");
        return;
    }
    const eng::LogLevel printed = eng::log::PrintLevel();
    // Quiet: each run logs its refusal.
    eng::log::SetPrintLevel(static_cast<eng::LogLevel>(static_cast<int>(eng::LogLevel::Error) + 1));
    for (auto _ : state) {
        std::unique_ptr<ReplayData> loaded = ReplaySaveLoad::LoadDataFromFile("/1.rep");
        if (loaded) {
            state.SkipWithError("a hostile file loaded");
            break;
        }
    }
    eng::log::SetPrintLevel(printed);
}
BENCHMARK(BM_ReplayLoadHostileFile)->Arg(3)->Arg(64)->Unit(benchmark::kMillisecond);

// A full ring in another writer's layout whose 2,100 descriptors cite one grab list of `range(0)`
// grabs: 13 (every kind once) loads through the general reader, 1,000 is refused as citing more than
// its size holds. Beside BM_ReplayLoadFromFile, our own layout's load of a full recording.
void BM_ReplayLoadSharedGrabFile(benchmark::State& state) {
    const eng::ScopedDataFolder folder;
    const auto grabs = static_cast<std::int32_t>(state.range(0));
    if (!eng::DataFolder::WriteAtomic("/1.rep", replay_test::FileAround(replay_test::SharedGrabListInner(
                                                    ReplayData::cFrameCount, grabs)))) {
        state.SkipWithError("write failed");
        return;
    }
    const eng::LogLevel printed = eng::log::PrintLevel();
    eng::log::SetPrintLevel(static_cast<eng::LogLevel>(static_cast<int>(eng::LogLevel::Error) + 1));
    for (auto _ : state) {
        std::unique_ptr<ReplayData> loaded = ReplaySaveLoad::LoadDataFromFile("/1.rep");
        if ((loaded != nullptr) != (grabs <= replay_stream::cMaxGrabs)) {
            state.SkipWithError("the shape loaded or was refused against its kind");
            break;
        }
        benchmark::DoNotOptimize(loaded.get());
    }
    eng::log::SetPrintLevel(printed);
}
BENCHMARK(BM_ReplayLoadSharedGrabFile)->Arg(13)->Arg(1000)->Unit(benchmark::kMillisecond);

// A full ring in another writer's layout whose one grab list is 615,000 references to one boxed grab,
// which fill its inner stream to a recording's cap (a file of 419 KiB): refused. bench/counts holds
// its count beside BM_ReplayLoadFromFile's, a full recording loaded.
void BM_ReplayLoadBoxedGrabFile(benchmark::State& state) {
    const eng::ScopedDataFolder folder;
    if (!eng::DataFolder::WriteAtomic("/1.rep",
                                      replay_test::FileAround(replay_test::BoxedGrabCitedBySlotsInner(
                                          replay_test::RideOfJumps(ReplayData::cFrameCount), 615000)))) {
        state.SkipWithError("write failed");
        return;
    }
    const eng::LogLevel printed = eng::log::PrintLevel();
    eng::log::SetPrintLevel(static_cast<eng::LogLevel>(static_cast<int>(eng::LogLevel::Error) + 1));
    bool loaded = false;
    bench_counts::CountedLoop(state,
                              [&] { loaded |= ReplaySaveLoad::LoadDataFromFile("/1.rep") != nullptr; });
    eng::log::SetPrintLevel(printed);
    if (loaded) state.SkipWithError("the shape loaded");
}
BENCHMARK(BM_ReplayLoadBoxedGrabFile)->Apply(bench_counts::FixedUnderCount)->Unit(benchmark::kMillisecond);

// The recording's inner stream, the bytes LZF packs inside a saved file.
std::vector<std::uint8_t> InnerBytes() {
    std::vector<std::uint8_t> inner;
    if (!ReplayFileFormat::WriteRecording(*FullRecording(), inner)) inner.clear();
    return inner;
}

void BM_ReplayLzfCompressAlone(benchmark::State& state) {
    const std::vector<std::uint8_t> inner = InnerBytes();
    std::vector<std::uint8_t> packed;
    for (auto _ : state) {
        if (inner.empty() || !eng::lzf::Compress(inner, packed)) {
            state.SkipWithError("compress failed");
            break;
        }
        benchmark::DoNotOptimize(packed.data());
    }
    state.counters["inner_bytes"] = static_cast<double>(inner.size());
    state.counters["packed_bytes"] = static_cast<double>(packed.size());
}
BENCHMARK(BM_ReplayLzfCompressAlone)->Unit(benchmark::kMillisecond);

void BM_ReplayLzfDecompressAlone(benchmark::State& state) {
    const std::vector<std::uint8_t> inner = InnerBytes();
    std::vector<std::uint8_t> packed, unpacked;
    if (inner.empty() || !eng::lzf::Compress(inner, packed)) {
        state.SkipWithError("compress failed");
        return;
    }
    for (auto _ : state) {
        if (!eng::lzf::Decompress(packed, unpacked)) {
            state.SkipWithError("decompress failed");
            break;
        }
        benchmark::DoNotOptimize(unpacked.data());
    }
}
BENCHMARK(BM_ReplayLzfDecompressAlone)->Unit(benchmark::kMillisecond);

}  // namespace
