// Recording files that cite more than a recording holds, against a real recording's load: a
// committed demonstration read as the game reads it, then remade in another writer's layout around
// a shape that costs the general reader far more than its bytes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/ScopedDataFolder.h"
#include "engine/io/nrbf/Graph.h"
#include "engine/io/nrbf/Writer.h"
#include "engine/resources/Resources.h"
#include "game/Replay/ReplayData.h"
#include "game/Replay/ReplayFileFormat.h"
#include "game/Replay/ReplayRecordingStream.h"
#include "game/Replay/ReplaySaveLoad.h"
#include "tests/game/Replay/HostileRecording.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TempTree.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

constexpr const char* cDemonstration = "TutorialReplays/Grabs/TutorialGrabs";

// Before: the general reader built the whole graph before the game looked at it, so a grab list of
// 615,000 slots citing one boxed grab (five bytes each: 3 MB of a 3.8 MB stream that packs to a
// 475 kB file) held 48 MB at the peak, 25 MB of it the references awaiting their targets and 15 MB
// the slots, against 3 MB for the lesson's own demonstration; an outer stream of references where
// the byte array stands did the same. A recording's streams are now held to what a recording
// holds before the reader sizes anything for them: the shape is refused within 20 MB of the real
// load, from the saved rides and as a lesson's demonstration, while a shared list of every grab
// kind in that layout still loads.
TEST(ReplayReadLimits, ReferencesPastWhatARecordingHoldsAreRefusedNearARealLoadsMemory) {
    const eng::ScopedDataFolder folder;
    long long realPeak = 0;
    std::unique_ptr<ReplayData> real;
    {
        test::AllocationCounter counter;
        real = ReplaySaveLoad::LoadDataFromResources(cDemonstration);
        realPeak = counter.PeakBytes();
    }
    ASSERT_NE(real, nullptr);
    ASSERT_GT(real->FrameCount(), 1000);

    namespace nrbf = eng::nrbf;
    nrbf::Graph g(ReplayFileFormat::Names());
    nrbf::Object& one = g.NewObject("ReplayFrameData");
    one.AddSingle("mGameTime", 0.0f);
    const std::vector<const nrbf::Object*> slots(800000, &one);
    Bytes outerOfReferences;
    ASSERT_TRUE(nrbf::Write(g, nrbf::Value::Ref(g.NewObjectList("ReplayFrameData", slots, 800000)),
                            outerOfReferences));
    ASSERT_LE(outerOfReferences.size(), ReplayFileFormat::cMaxRecordingFileBytes);

    const struct {
        const char* what;
        Bytes file;
        const char* line;  // nullptr: loads
    } cases[] = {
        {"a shared list of every grab kind",
         replay_test::FileAround(replay_test::BoxedGrabCitedBySlotsInner(*real, replay_stream::cMaxGrabs)),
         nullptr},
        {"a grab list of 615,000 references",
         replay_test::FileAround(replay_test::BoxedGrabCitedBySlotsInner(*real, 615000)),
         "Replay recording holds more than a recording can"},
        {"an outer stream of references", outerOfReferences, "Replay file is not a recording"},
    };
    test::TempTree content;
    eng::Resources::SetContentRoot(content.Path());
    for (const auto& c : cases) {
        ASSERT_FALSE(c.file.empty()) << c.what;
        ASSERT_TRUE(eng::DataFolder::WriteAtomic("/1.rep", c.file));
        content.Write(std::string(cDemonstration) + ".bytes",
                      std::string_view(reinterpret_cast<const char*>(c.file.data()), c.file.size()));
        for (const bool demonstration : {false, true}) {
            SCOPED_TRACE(std::string(c.what) +
                         (demonstration ? ", a lesson's demonstration" : ", a saved ride"));
            eng::LogCapture log;
            std::unique_ptr<ReplayData> back;
            {
                test::AllocationCounter counter;
                back = demonstration ? ReplaySaveLoad::LoadDataFromResources(cDemonstration)
                                     : ReplaySaveLoad::LoadDataFromFile("/1.rep");
                EXPECT_LT(counter.PeakBytes(), realPeak + (20ll << 20))
                    << "a file of " << c.file.size() << " bytes; the real load took " << realPeak;
            }
            EXPECT_EQ(back != nullptr, c.line == nullptr);
            if (back) {
                ASSERT_EQ(back->FrameCount(), real->FrameCount());
                for (int i = 0; i < back->FrameCount(); ++i) {
                    const auto& trick = back->FrameAt(i).CharacterData().JumpData().mTrickDescription;
                    if (trick) {
                        ASSERT_EQ(trick->pGrabs.size(), static_cast<std::size_t>(replay_stream::cMaxGrabs));
                    }
                }
            } else {
                EXPECT_TRUE(log.Contains(c.line, eng::LogLevel::Error));
            }
        }
    }
    eng::Resources::SetContentRoot("");
}

}  // namespace
