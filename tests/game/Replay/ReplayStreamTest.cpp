// The recording's inner stream, laid down and taken up without an object graph, against the graph
// writer's layout of the same recording: the bytes must be the same, and a stream laid out any other
// way must still load through the general reader.
#include <gtest/gtest.h>

#include <initializer_list>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/io/nrbf/Graph.h"
#include "engine/io/nrbf/Writer.h"
#include "game/Replay/ReplayFileFormat.h"
#include "tests/game/Replay/RecordingFixtures.h"
#include "tests/game/Replay/RecordingGraph.h"

namespace {
namespace nrbf = eng::nrbf;
using Bytes = std::vector<std::uint8_t>;
using replay_test::F;
using replay_test::GraphOfRecording;
using replay_test::Q;
using replay_test::V;

// Frame i's jump cites pool[pattern[i]] (-1: no descriptor). The pool holds two distinct
// descriptors without grabs (their lists share one empty array), one with a grab (three slack
// slots) and one with five (a second growth step).
std::unique_ptr<ReplayData> Recording(const std::vector<int>& pattern) {
    const std::shared_ptr<const AirTrickDescriptor> pool[] = {
        replay_test::Descriptor(0), replay_test::Descriptor(0), replay_test::Descriptor(1),
        replay_test::Descriptor(5)};
    std::vector<std::unique_ptr<ReplayFrameData>> frames;
    for (int i = 0; i < static_cast<int>(pattern.size()); ++i) {
        JumpData_Replay jump;
        if (pattern[static_cast<std::size_t>(i)] >= 0)
            jump.mTrickDescription = pool[pattern[static_cast<std::size_t>(i)]];
        jump.mCurrentGrab = static_cast<BoardGrabType>(i % 4);
        jump.mTakeoffSpeed = F(i, 20);
        jump.mTimeLanded = F(i, 24);
        jump.mHasLanded = i % 2 == 0;
        jump.mDataValid = i % 3 == 0;
        AnimData_Replay anim;
        anim.UpdateAnimData_Replay(V(i, 41), F(i, 44), F(i, 45), i % 7, F(i, 46), F(i, 47), Q(i, 48),
                                   V(i, 52), F(i, 55), Q(i, 56), V(i, 60), F(i, 63));
        frames.push_back(std::make_unique<ReplayFrameData>(
            10.0f + static_cast<float>(i) * 0.25f, InputData_Replay(F(i, 64), F(i, 65)),
            CharacterData_Replay(Q(i, 4), V(i, 1), V(i, 8), F(i, 11), F(i, 12), F(i, 13), F(i, 14), F(i, 15),
                                 F(i, 16), i % 2 == 1, static_cast<CharacterState>(i % 6),
                                 static_cast<TrickSelectionType>(i % 4), jump),
            KiteData_Replay(V(i, 30), Q(i, 33), Q(i, 37)), std::move(anim)));
    }
    const int count = static_cast<int>(pattern.size());
    return std::make_unique<ReplayData>(std::move(frames), count > 0 ? count - 1 : 0, 10.0f, 12.5f);
}

struct Shape {
    const char* what;
    std::vector<int> pattern;
};
const Shape cShapes[] = {
    {"no frames", {}},
    {"one frame without a trick", {-1}},
    {"one frame with a trick", {3}},
    {"shared, null and grab-less descriptors", {0, 2, -1, 0, 3, 2, 1, -1, 1, 3}},
    // Five frames fill a grown list's four slots and leave three null; 300 leave a long null run.
    {"five frames", {2, 2, 2, 2, 2}},
    {"three hundred frames", std::vector<int>(300, 1)},
};

}  // namespace

TEST(ReplayStream, LaysARecordingOutAsTheGraphWriterDoes) {
    for (const Shape& s : cShapes) {
        const auto data = Recording(s.pattern);
        Bytes direct;
        ASSERT_TRUE(ReplayFileFormat::WriteRecording(*data, direct)) << s.what;
        EXPECT_EQ(direct, GraphOfRecording().Write(*data)) << s.what;
    }
    // A full ring, as a save writes it.
    const auto full = replay_test::MakeRecording(ReplayData::cFrameCount + 7);
    Bytes direct;
    ASSERT_TRUE(ReplayFileFormat::WriteRecording(*full, direct));
    EXPECT_EQ(direct, GraphOfRecording().Write(*full));
}

TEST(ReplayStream, ReadsOursAndOtherLayoutsBackEqualWithSharedDescriptors) {
    for (const Shape& s : cShapes) {
        const auto data = Recording(s.pattern);
        Bytes ours;
        ASSERT_TRUE(ReplayFileFormat::WriteRecording(*data, ours));
        // A list made with its exact capacity, as a writer that knew the count would make it: the
        // general reader takes it.
        const Bytes exact = GraphOfRecording(static_cast<std::int32_t>(s.pattern.size())).Write(*data);
        for (const Bytes* bytes : std::initializer_list<const Bytes*>{&ours, &exact}) {
            const auto back = ReplayFileFormat::ReadRecording(*bytes);
            ASSERT_NE(back, nullptr) << s.what;
            replay_test::ExpectSameRecording(*data, *back);
            // Frames that cited one descriptor share one again.
            for (std::size_t i = 0; i < s.pattern.size(); ++i) {
                for (std::size_t k = 0; k < i; ++k) {
                    const auto& a =
                        back->FrameAt(static_cast<int>(i)).CharacterData().JumpData().mTrickDescription;
                    const auto& b =
                        back->FrameAt(static_cast<int>(k)).CharacterData().JumpData().mTrickDescription;
                    if (s.pattern[i] >= 0 && s.pattern[i] == s.pattern[k]) {
                        EXPECT_EQ(a.get(), b.get()) << s.what;
                    }
                    if (s.pattern[i] != s.pattern[k]) {
                        EXPECT_NE(a.get(), b.get()) << s.what;
                    }
                }
            }
        }
    }
}

TEST(ReplayStream, ACutStreamLoadsAsNull) {
    Bytes bytes;
    ASSERT_TRUE(ReplayFileFormat::WriteRecording(*Recording({0, 2, -1, 3}), bytes));
    for (std::size_t cut :
         {std::size_t{0}, std::size_t{17}, bytes.size() / 3, bytes.size() / 2, bytes.size() - 1}) {
        EXPECT_EQ(ReplayFileFormat::ReadRecording(std::span(bytes).first(cut)), nullptr) << cut;
    }
}

// A recording holds at most its ring's frames: a stream of one frame more, in our layout or
// another, is refused.
TEST(ReplayStream, AStreamOfMoreFramesThanTheRingIsRefused) {
    for (const int frames : {ReplayData::cFrameCount, ReplayData::cFrameCount + 1}) {
        std::vector<std::unique_ptr<ReplayFrameData>> list;
        for (int i = 0; i < frames; ++i) list.push_back(std::make_unique<ReplayFrameData>());
        const ReplayData data(std::move(list), frames, 0.0f, 1.0f);
        Bytes ours;
        ASSERT_TRUE(ReplayFileFormat::WriteRecording(data, ours));
        const Bytes exact = GraphOfRecording(frames).Write(data);
        for (const Bytes* bytes : std::initializer_list<const Bytes*>{&ours, &exact}) {
            const auto back = ReplayFileFormat::ReadRecording(*bytes);
            if (frames <= ReplayData::cFrameCount) {
                ASSERT_NE(back, nullptr) << frames;
                EXPECT_EQ(back->FrameCount(), frames);
            } else {
                EXPECT_EQ(back, nullptr) << frames;
            }
        }
    }
}
