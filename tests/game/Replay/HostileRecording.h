#pragma once
// Recording files and header lists made to hurt the loader: our own layout up to the frame count, a
// count far past what a recording holds, then zeros, which pack some 88 to 1, so a small file
// unpacks to megabytes; and objects written once and cited by reference from many places. Shared by
// the file store's tests, the load benchmark and the fuzz driver's seeds.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/lzf/Lzf.h"
#include "engine/io/nrbf/Graph.h"
#include "engine/io/nrbf/Reader.h"
#include "engine/io/nrbf/Writer.h"
#include "game/Replay/ReplayData.h"
#include "game/Replay/ReplayFileFormat.h"
#include "game/Types/GameParameters.h"
#include "tests/game/Replay/RecordingGraph.h"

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

// `frames` frames (the ring's at most), each with a jump citing a trick descriptor.
inline ReplayData RideOfJumps(int frames) {
    ReplayData ring;
    std::vector<std::unique_ptr<ReplayFrameData>> captured;
    for (int i = 0; i < frames && i < ReplayData::cFrameCount; ++i) {
        JumpData_Replay jump;
        jump.mTrickDescription = std::make_shared<AirTrickDescriptor>();
        ring.CharacterDataFrameReference().UpdateCharacterData_Replay(
            {}, {0.0f, 0.0f, 0.0f, 1.0f}, CharacterState{}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, false,
            TrickSelectionType{}, 0.0f, &jump);
        ring.SaveFrame(static_cast<float>(i) / 60.0f);
        captured.push_back(std::make_unique<ReplayFrameData>(ring.FrameAt(i)));
    }
    const int count = static_cast<int>(captured.size());
    return ReplayData(std::move(captured), count, 0.0f, static_cast<float>(count) / 60.0f);
}

// The inner stream of `frames` frames in another writer's layout, each with a trick descriptor of
// its own, all of them citing one grab list of `grabs` entries written once.
inline std::vector<std::uint8_t> SharedGrabListInner(int frames, std::int32_t grabs) {
    const std::vector<std::int32_t> list(static_cast<std::size_t>(grabs),
                                         static_cast<std::int32_t>(BoardGrabType::BACK_TAIL));
    return GraphOfRecording().ShareOneGrabList(list).Write(RideOfJumps(frames));
}

// The inner stream of `ride` in another writer's layout, its every descriptor citing one grab list
// of `slots` slots that each refer to one boxed grab: five bytes a slot, megabytes that pack to a
// few kilobytes.
inline std::vector<std::uint8_t> BoxedGrabCitedBySlotsInner(const ReplayData& ride, std::int32_t slots) {
    return GraphOfRecording().ShareOneBoxedGrab(BoardGrabType::BACK_TAIL, slots).Write(ride);
}

// A header list of `slots` slots that all cite one header object, whose data path is `pathBytes`
// long: each slot a reference of five bytes.
inline std::vector<std::uint8_t> OneHeaderCitedBySlots(std::size_t slots, std::size_t pathBytes) {
    namespace nrbf = eng::nrbf;
    std::string dataPath = "/767793600.rep";
    if (dataPath.size() < pathBytes) dataPath.insert(1, pathBytes - dataPath.size(), '9');
    auto freeride = std::make_shared<GameParameters>();  // a ride the game can play back
    freeride->SetGameMode(GameMode::Freeride);
    freeride->SetLocation(Location::LeMorne);
    const ReplayDataHeader header(eng::DateTime(2024, 4, 30, 12, 0, 0, eng::DateTimeKind::Local), freeride,
                                  dataPath);
    // The list of one header as the game writes it, read back, and a longer list citing it laid out.
    std::vector<std::uint8_t> one, out;
    if (!ReplayFileFormat::WriteHeaders({header}, one)) return {};
    const nrbf::ReadResult r = nrbf::Read(one);
    nrbf::ListView list;
    if (!r.Ok() || !r.root.AsList(list) || list.count != 1 || !list[0].AsObject()) return {};
    const nrbf::Object* first = list[0].AsObject();
    const std::vector<const nrbf::Object*> items(slots, first);
    const nrbf::Object& many =
        r.graph->NewObjectList("ReplayDataHeader", items, nrbf::cGrownCapacity, first->Class().library);
    if (!nrbf::Write(*r.graph, nrbf::Value::Ref(many), out)) out.clear();
    return out;
}

// The inner stream of a recording whose frame list cites one frame object from each of `slots`
// slots: a few kilobytes that would bind the frame's members again for every slot.
inline std::vector<std::uint8_t> OneFrameCitedBySlots(std::size_t slots) {
    namespace nrbf = eng::nrbf;
    std::vector<std::unique_ptr<ReplayFrameData>> one;
    one.push_back(std::make_unique<ReplayFrameData>());
    const std::vector<std::uint8_t> bytes =
        GraphOfRecording().Write(ReplayData(std::move(one), 0, 0.0f, 1.0f));
    const nrbf::ReadResult r = nrbf::Read(bytes);
    nrbf::ListView list;
    const nrbf::Object* root = r.Ok() ? r.RootObject() : nullptr;
    if (!root || !root->GetList("mFrameData", list) || list.count != 1 || !list[0].AsObject()) return {};
    const nrbf::Object* frame = list[0].AsObject();
    const std::vector<const nrbf::Object*> items(slots, frame);
    const std::string_view library = frame->Class().library;
    nrbf::Object& many = r.graph->NewObject("ReplayData", library);
    many.AddObject("mFrameData",
                   r.graph->NewObjectList("ReplayFrameData", items, nrbf::cGrownCapacity, library))
        .AddInt32("mCurrentSaveFrame", 0)
        .AddSingle("mReplayStartGameTime", 0.0f)
        .AddSingle("mReplayEndGameTime", 1.0f);
    std::vector<std::uint8_t> out;
    if (!nrbf::Write(*r.graph, nrbf::Value::Ref(many), out)) out.clear();
    return out;
}

}  // namespace replay_test
