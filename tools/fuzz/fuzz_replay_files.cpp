// Fuzz driver for the game's own binding of saved rides: every input is read as a header list, as a
// recording file and as a recording's inner stream, and what is accepted is used the way the saved
// rides list and playback use it, then written back. The heap one input takes is capped
// (MemoryLimit.h): a count sized before it is checked stops the run.
#include <cstddef>

#include "engine/core/Clock.h"
#include "game/Replay/ReplayData.h"
#include "game/Replay/ReplayFileFormat.h"
#include "game/Types/GameParameters.h"
#include "tests/game/Replay/HostileRecording.h"
#include "tools/fuzz/FuzzTarget.h"
#include "tools/fuzz/MemoryLimit.h"

// Far above any accepted input (the general reader's own bounds hold a stream to tens of MiB), far
// below what an unchecked frame count asks for (a 2 MiB seed below would size 113 MB).
const std::size_t fuzz::cHeapLimitBytes = std::size_t{96} << 20;

namespace {

std::size_t sGrabsSeen = 0;  // read from every accepted frame, so the reads are not left out

void Use(std::unique_ptr<ReplayData> r) {
    if (!r) return;
    if (r->ReplayIsOldFormat()) r->ReverseFramesAndUpdate();  // as a saved ride is loaded
    std::size_t grabs = 0;
    for (int i = 0; i < r->FrameCount(); ++i) {
        const JumpData_Replay& jump = r->FrameAt(i).CharacterData().JumpData();
        if (jump.mTrickDescription) grabs += jump.mTrickDescription->pGrabs.size();
    }
    bool last = false;
    r->GetFrameForTime(0.5f * (r->EndGameTime() - r->StartGameTime()), last);
    r->FrameForRequiredTime(r->EndGameTime());
    std::vector<std::uint8_t> again;  // what was read must write back
    ReplayFileFormat::WriteRecordingFile(*r, again);
    sGrabsSeen += grabs;
}

void Target(std::span<const std::uint8_t> in) {
    const fuzz::HeapWatch watch;
    if (const auto headers = ReplayFileFormat::ReadHeaders(in)) {
        for (const ReplayDataHeader& h : *headers) {
            if (const GameParameters* s = h.ReplayGameSettings()) (void)s->KiteID();
        }
        std::vector<std::uint8_t> again;
        ReplayFileFormat::WriteHeaders(*headers, again);
    }
    Use(ReplayFileFormat::ReadRecordingFile(in));
    Use(ReplayFileFormat::ReadRecording(in));
}

// A short ride's recording: frames with and without a jump, two shared tricks with grabs.
std::unique_ptr<ReplayData> Ride(int frames) {
    auto data = std::make_unique<ReplayData>();
    std::shared_ptr<const AirTrickDescriptor> tricks[2];
    for (int d = 0; d < 2; ++d) {
        auto a = std::make_shared<AirTrickDescriptor>();
        a->pTrickType = static_cast<AirTrickType>(d + 1);
        a->pRotationRequired = 180 * (d + 1);
        for (int g = 0; g <= d; ++g) a->pGrabs.push_back(static_cast<BoardGrabType>(g + 1));
        tricks[d] = a;
    }
    for (int i = 0; i < frames; ++i) {
        const auto f = static_cast<float>(i);
        JumpData_Replay jump;
        jump.mTrickDescription = tricks[i % 2];
        jump.mCurrentGrab = static_cast<BoardGrabType>(i % 3);
        jump.mTimeInAir = 0.1f * f;
        data->CharacterDataFrameReference().UpdateCharacterData_Replay(
            {f, 0.0f, 2.0f * f}, {0.0f, 0.0f, 0.0f, 1.0f}, static_cast<CharacterState>(i % 6),
            {1.0f, 0.0f, 0.0f}, 8.0f, 0.5f, 0.25f, 10.0f, 0.0f, i == 0,
            static_cast<TrickSelectionType>(i % 4), 0.5f, i % 3 == 2 ? nullptr : &jump);
        data->KiteDataFrameReference().UpdateKiteData_Replay({f, 20.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f},
                                                             {0.0f, 0.0f, 0.0f, 1.0f});
        data->InputDataFrameReference().SetBarAngle(0.1f * f);
        data->SaveFrame(10.0f + f / 60.0f);
    }
    // Only the captured frames, as a short file holds them (the ring would write all its slots).
    std::vector<std::unique_ptr<ReplayFrameData>> captured;
    for (int i = 0; i < frames; ++i) captured.push_back(std::make_unique<ReplayFrameData>(data->FrameAt(i)));
    return std::make_unique<ReplayData>(std::move(captured), frames, data->StartGameTime(),
                                        data->EndGameTime());
}

}  // namespace

std::vector<fuzz::Bytes> fuzz::MadeSeeds() {
    std::vector<fuzz::Bytes> seeds(6);
    // The saved rides list: three rides of the modes a player saves.
    std::vector<ReplayDataHeader> headers;
    const GameMode modes[] = {GameMode::Freeride, GameMode::ChallengeMode, GameMode::Freeride};
    for (int h = 0; h < 3; ++h) {
        auto settings = std::make_shared<GameParameters>();
        settings->SetGameMode(modes[h]);
        settings->SetKiteID(h);
        headers.emplace_back(eng::DateTime(2024, 4, 30, 12, h, 0, eng::DateTimeKind::Local), settings,
                             "/76779360" + std::to_string(h) + ".rep");
    }
    ReplayFileFormat::WriteHeaders(headers, seeds[0]);
    const auto ride = Ride(7);
    ReplayFileFormat::WriteRecordingFile(*ride, seeds[1]);
    ReplayFileFormat::WriteRecording(*ride, seeds[2]);
    // Our layout up to a frame count past the ring that the 2 MiB of zeros after it would hold at
    // five bytes a frame.
    seeds[3] = replay_test::HostileInner(400000, std::size_t{2} << 20);
    // A full ring in another writer's layout, a descriptor of its own in every frame, all citing
    // one grab list past the grab kinds: refused, after the general reader has read it all.
    seeds[4] = replay_test::FileAround(replay_test::SharedGrabListInner(ReplayData::cFrameCount, 1000));
    // The same ring, its one grab list 615,000 references to one boxed grab, which fill the inner
    // stream to a recording's cap: refused before the reader holds a slot for them.
    seeds[5] = replay_test::FileAround(
        replay_test::BoxedGrabCitedBySlotsInner(replay_test::RideOfJumps(ReplayData::cFrameCount), 615000));
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Target({data, size});
    return 0;
}
