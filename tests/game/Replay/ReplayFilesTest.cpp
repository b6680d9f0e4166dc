// The file store of saved recordings against a temporary data folder: names, the two file layers,
// the header list kept consistent with the files, and files that are damaged or foreign.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/ScopedDataFolder.h"
#include "engine/io/lzf/Lzf.h"
#include "engine/io/nrbf/Graph.h"
#include "engine/io/nrbf/Reader.h"
#include "engine/io/nrbf/Writer.h"
#include "engine/resources/Resources.h"
#include "game/Replay/ReplayFileFormat.h"
#include "game/Replay/ReplayManager.h"
#include "game/Replay/ReplayRecordingStream.h"
#include "game/Replay/ReplaySaveLoad.h"
#include "game/Types/GameParameters.h"
#include "tests/game/Replay/HostileRecording.h"
#include "tests/game/Replay/RecordingFixtures.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TempTree.h"

namespace {
// Armed by a test: the rename that puts a new list in place fails, as it does on a full disk.
bool gFailListRename = false;
}  // namespace

// Every rename of the test program passes here first.
extern "C" int rename(const char* from, const char* to) noexcept {
    using Rename = int (*)(const char*, const char*);
    static const Rename real = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
    if (gFailListRename && std::string_view(from).find(".tmp-") != std::string_view::npos &&
        std::string_view(to).ends_with("/savedReplays.vzl")) {
        errno = ENOSPC;
        return -1;
    }
    return real(from, to);
}

namespace {
using eng::DataFolder;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* cList = "/savedReplays.vzl";
const eng::DateTime cEpoch(2000, 1, 1, 0, 0, 0, eng::DateTimeKind::Local);

std::shared_ptr<const GameParameters> Settings(GameMode mode) {
    auto s = std::make_shared<GameParameters>();
    s->SetGameMode(mode);
    s->SetWindSpeed(WindSpeed::kt24);
    s->SetKiteID(3);
    s->SetCanJump(true);
    return s;
}

ReplayDataHeader Header(const std::string& dataPath) {
    return ReplayDataHeader(cEpoch.AddSeconds(3600.0), Settings(GameMode::Freeride), dataPath);
}

void WriteList(const std::vector<ReplayDataHeader>& headers) {
    Bytes bytes;
    ASSERT_TRUE(ReplayFileFormat::WriteHeaders(headers, bytes));
    ASSERT_TRUE(DataFolder::WriteAtomic(cList, bytes));
}

std::vector<std::string> Paths(const std::vector<ReplayDataHeader>& headers) {
    std::vector<std::string> out;
    for (const ReplayDataHeader& h : headers) out.push_back(h.DataPath());
    return out;
}

std::vector<std::string> ListedPaths() {
    const auto bytes = DataFolder::ReadAll(cList, ReplayFileFormat::cMaxHeaderListBytes);
    if (!bytes) return {"<no list>"};
    const auto headers = ReplayFileFormat::ReadHeaders(*bytes);
    return headers ? Paths(*headers) : std::vector<std::string>{"<unreadable>"};
}

// Every data path the stored list names, read slot by slot from the stream itself.
std::vector<std::string> EveryListedPath() {
    const auto bytes = DataFolder::ReadAll(cList, ReplayFileFormat::cMaxHeaderListBytes);
    if (!bytes) return {"<no list>"};
    const eng::nrbf::ReadResult r = eng::nrbf::Read(*bytes);
    eng::nrbf::ListView list;
    if (!r.Ok() || !r.root.AsList(list)) return {"<unreadable>"};
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < list.count; ++i) {
        const eng::nrbf::Object* o = list[i].AsObject();
        const eng::nrbf::Value* path = o ? o->Find("mDataPath") : nullptr;
        const std::string* text = path ? path->AsString() : nullptr;
        out.push_back(text ? *text : "<no path>");
    }
    return out;
}

class ReplayFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ReplaySaveLoad::savedReplays.clear();
        eng::Clock::SetZoneOffsetMinutes(0);
        eng::Clock::SetFixed(cEpoch.AddSeconds(767793600.0));
    }
    void TearDown() override {
        ReplaySaveLoad::savedReplays.clear();
        eng::Clock::Reset();
        eng::Culture::ResetCurrent();
    }

    eng::ScopedDataFolder mFolder;
};

TEST_F(ReplayFiles, NamesAreTheSecondsSince2000InTheGeneralFormWithTheCulturesSeparator) {
    struct Case {
        double seconds;
        eng::CultureId culture;
        const char* name;
    };
    const Case cases[] = {
        {767793600.0, eng::CultureId::English, "/767793600.rep"},  // a whole second: no decimal part
        {767793600.5, eng::CultureId::English, "/767793600.5.rep"},
        {767793600.5, eng::CultureId::French, "/767793600,5.rep"},
    };
    for (const Case& c : cases) {
        eng::Culture::SetCurrent(eng::Culture::Get(c.culture));
        ReplaySaveLoad::savedReplays.clear();
        eng::Clock::SetFixed(cEpoch.AddSeconds(c.seconds));
        ASSERT_TRUE(ReplaySaveLoad::Save(*replay_test::MakeRecording(3), *Settings(GameMode::Freeride)));
        ASSERT_EQ(ReplaySaveLoad::savedReplays.size(), 1u);
        const ReplayDataHeader& saved = ReplaySaveLoad::savedReplays[0];
        EXPECT_EQ(saved.DataPath(), c.name);
        EXPECT_TRUE(DataFolder::Exists(c.name));

        // The list read back gives the same local time of saving.
        ReplaySaveLoad::LoadHeaders();
        ASSERT_EQ(ReplaySaveLoad::savedReplays.size(), 1u);
        EXPECT_EQ(ReplaySaveLoad::savedReplays[0].TimeOfRecording(), cEpoch.AddSeconds(c.seconds)) << c.name;
        EXPECT_EQ(ReplaySaveLoad::savedReplays[0].TimeOfRecording().Kind(), eng::DateTimeKind::Local);
        DataFolder::Delete(c.name);
        DataFolder::Delete(cList);
    }
}

// The stored date-time is the wall clock with the Local kind: the same bits whatever the zone.
TEST_F(ReplayFiles, DateTimesAreStoredAsTheirWallClockTicks) {
    const eng::DateTime noon(2024, 4, 30, 12, 0, 0, eng::DateTimeKind::Local);
    const std::uint64_t local = static_cast<std::uint64_t>(noon.Ticks()) | (std::uint64_t{2} << 62);
    for (int minutes : {0, 120, -300}) {
        eng::Clock::SetZoneOffsetMinutes(minutes);
        EXPECT_EQ(ReplayFileFormat::StoredDateTime(noon), local) << minutes;
        EXPECT_EQ(ReplayFileFormat::LocalDateTime(local), noon) << minutes;
        // A Utc-kind value (another writer's) reads as the local time it stands for.
        const std::uint64_t utc = static_cast<std::uint64_t>(noon.Ticks()) | (std::uint64_t{1} << 62);
        EXPECT_EQ(ReplayFileFormat::LocalDateTime(utc), noon.AddSeconds(minutes * 60.0)) << minutes;
    }
}

// Two saves at one instant (a coarse or reset clock) still get a file each.
TEST_F(ReplayFiles, TwoSavesAtOneInstantWriteTwoFiles) {
    const auto data = replay_test::MakeRecording(3);
    ASSERT_TRUE(ReplaySaveLoad::Save(*data, *Settings(GameMode::Freeride)));
    ASSERT_TRUE(ReplaySaveLoad::Save(*data, *Settings(GameMode::Freeride)));
    EXPECT_EQ(Paths(ReplaySaveLoad::savedReplays),
              (std::vector<std::string>{"/767793600.rep", "/767793600.001.rep"}));
    EXPECT_EQ(DataFolder::List("*.rep"), (std::vector<std::string>{"/767793600.001.rep", "/767793600.rep"}));
    EXPECT_EQ(ListedPaths(), Paths(ReplaySaveLoad::savedReplays));
}

// A recording file: an outer stream whose root is one byte array (the LZF of the inner stream).
TEST_F(ReplayFiles, TheFileIsAByteArrayStreamAroundTheCompressedRecording) {
    const auto data = replay_test::MakeRecording(5);
    ASSERT_TRUE(ReplaySaveLoad::Save(*data, *Settings(GameMode::Freeride)));
    const Bytes file = *DataFolder::ReadAll("/767793600.rep", ReplayFileFormat::cMaxRecordingFileBytes);
    ASSERT_GT(file.size(), 28u);
    const std::size_t n = file.size() - 28;  // header 17, array record 10, message end 1
    const Bytes head = {0x00,
                        1,
                        0,
                        0,
                        0,
                        0xFF,
                        0xFF,
                        0xFF,
                        0xFF,
                        1,
                        0,
                        0,
                        0,
                        0,
                        0,
                        0,
                        0,
                        0x0F,
                        1,
                        0,
                        0,
                        0,
                        static_cast<std::uint8_t>(n),
                        static_cast<std::uint8_t>(n >> 8),
                        static_cast<std::uint8_t>(n >> 16),
                        static_cast<std::uint8_t>(n >> 24),
                        0x02};
    EXPECT_TRUE(std::equal(head.begin(), head.end(), file.begin()));
    EXPECT_EQ(file.back(), 0x0B);

    Bytes inner, expected;
    ASSERT_TRUE(eng::lzf::Decompress(std::span(file).subspan(27, n), inner));
    ASSERT_TRUE(ReplayFileFormat::WriteRecording(*data, expected));
    EXPECT_EQ(inner, expected);
}

TEST_F(ReplayFiles, ASavedRecordingLoadsEqualMemberByMemberWithOneDescriptorObjectEach) {
    // A full ring that has rotated, so the stored list starts past the first capture.
    const auto data = replay_test::MakeRecording(ReplayData::cFrameCount + 7);
    ASSERT_TRUE(ReplaySaveLoad::Save(*data, *Settings(GameMode::Freeride)));
    const auto back = ReplaySaveLoad::LoadDataFromFile("/767793600.rep");
    ASSERT_NE(back, nullptr);
    replay_test::ExpectSameRecording(*data, *back);

    std::vector<const AirTrickDescriptor*> distinct;
    for (int i = 0; i < back->FrameCount(); ++i) {
        const AirTrickDescriptor* d = back->FrameAt(i).CharacterData().JumpData().mTrickDescription.get();
        if (d && std::find(distinct.begin(), distinct.end(), d) == distinct.end()) distinct.push_back(d);
    }
    EXPECT_EQ(distinct.size(), 2u);

    // The header keeps the settings copy: the stars and first success never travel.
    GameParameters settings;
    settings.SetGameMode(GameMode::ChallengeMode);
    settings.SetChallengeShakasAwarded(3);
    settings.SetFirstTimeGameModeSuccess(true);
    ASSERT_TRUE(ReplaySaveLoad::Save(*data, settings));
    ReplaySaveLoad::LoadHeaders();
    ASSERT_EQ(ReplaySaveLoad::savedReplays.size(), 2u);
    const GameParameters* stored = ReplaySaveLoad::savedReplays[1].ReplayGameSettings();
    EXPECT_EQ(stored->GameMode(), GameMode::ChallengeMode);
    EXPECT_EQ(stored->ChallengeShakasAwarded(), 0);
    EXPECT_FALSE(stored->FirstTimeGameModeSuccess());
    EXPECT_EQ(ReplaySaveLoad::savedReplays[0].ReplayGameSettings()->KiteID(), 3);
}

// Test the old-format check and repair only where it has two captured frames to look at.
TEST(ReplayOldFormat, TestedWithTwoCapturedFramesAndRepairedWithinThem) {
    struct Case {
        int frames;
        int captured;  // w
        float t0, t1;
        bool old;
    };
    const Case cases[] = {
        {1, 1, 5.0f, 0.0f, false}, {2, 2, 5.0f, 4.9f, false},
        {3, 1, 5.0f, 0.0f, false},  // one capture: the unfilled frame after it is no sign of order
        {3, 2, 5.0f, 4.9f, true},  {3, 2, 4.9f, 5.0f, false},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<ReplayFrameData>> frames;
        for (int i = 0; i < c.frames; ++i) frames.push_back(std::make_unique<ReplayFrameData>());
        frames[0]->SetGameTime(c.t0);
        if (c.frames > 1) frames[1]->SetGameTime(c.t1);
        const ReplayData data(std::move(frames), c.captured, 0.0f, 0.0f);
        EXPECT_EQ(data.ReplayIsOldFormat(), c.old) << c.frames << " frames, w " << c.captured;
    }

    // Newest first in 0..w-1, an unfilled slot after them: only the captured ones turn round.
    std::vector<std::unique_ptr<ReplayFrameData>> frames;
    for (float t : {3.0f, 2.0f, 1.0f, 0.0f}) {
        frames.push_back(std::make_unique<ReplayFrameData>());
        frames.back()->SetGameTime(t);
    }
    ReplayData data(std::move(frames), 3, 1.0f, 3.0f);
    ASSERT_TRUE(data.ReplayIsOldFormat());
    data.ReverseFramesAndUpdate();
    const float expected[] = {1.0f, 2.0f, 3.0f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(data.FrameAt(i).GameTime(), expected[i]) << i;
        EXPECT_TRUE(data.FrameAt(i).CharacterData().JumpData().DataValid()) << i;
    }
    EXPECT_EQ(data.FirstFrameGameTime(), 1.0f);
    EXPECT_EQ(data.LastFrameGameTime(), 0.0f);
    EXPECT_EQ(ReplayData(std::vector<std::unique_ptr<ReplayFrameData>>{}, 0, 0, 0).LastFrameGameTime(), 0.0f);
}

TEST_F(ReplayFiles, ASavedOneFrameRecordingPlaysItsFrame) {
    const auto data = replay_test::MakeRecording(1);
    ASSERT_TRUE(ReplaySaveLoad::Save(*data, *Settings(GameMode::Freeride)));
    const auto back = ReplaySaveLoad::LoadDataFromFile("/767793600.rep");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetFrameLast()->GameTime(), 10.0f);
}

// Canned recordings are stored newest first with the list holding exactly the captured frames.
TEST_F(ReplayFiles, ACannedResourceLoadsReversedAndAMissingOneLogs) {
    std::vector<std::unique_ptr<ReplayFrameData>> frames;
    for (float t : {12.0f, 11.0f, 10.0f}) {
        frames.push_back(std::make_unique<ReplayFrameData>());
        frames.back()->SetGameTime(t);
    }
    const ReplayData canned(std::move(frames), 3, 10.0f, 12.0f);
    Bytes bytes;
    ASSERT_TRUE(ReplayFileFormat::WriteRecordingFile(canned, bytes));
    test::TempTree content;
    content.Write("TutorialReplays/BodyDrag/BodyDrag.bytes",
                  std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    eng::Resources::SetContentRoot(content.Path());

    ReplayManager manager;
    manager.LoadReplayFromResources("TutorialReplays/BodyDrag/BodyDrag");
    ASSERT_NE(manager.AllReplayData(), nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(manager.AllReplayData()->FrameAt(i).GameTime(), 10.0f + static_cast<float>(i));
        EXPECT_TRUE(manager.AllReplayData()->FrameAt(i).CharacterData().JumpData().DataValid());
    }
    eng::LogCapture log;
    manager.LoadReplayFromResources("TutorialReplays/Grabs/TutorialGrabs");
    EXPECT_EQ(manager.AllReplayData(), nullptr);
    EXPECT_TRUE(log.Contains("NULL Replay Data - Resources", eng::LogLevel::Error));
    eng::Resources::SetContentRoot("");
}

TEST_F(ReplayFiles, RecordingsWithoutAListAreOrphansAndDeleted) {
    ASSERT_TRUE(DataFolder::WriteAtomic("/1.rep", "one"));
    ASSERT_TRUE(DataFolder::WriteAtomic("/2.rep", "two"));
    ASSERT_TRUE(DataFolder::WriteAtomic("/keep.txt", "other"));
    ReplaySaveLoad::LoadHeaders();
    EXPECT_TRUE(ReplaySaveLoad::savedReplays.empty());
    EXPECT_TRUE(DataFolder::List("*.rep").empty());
    EXPECT_TRUE(DataFolder::Exists("/keep.txt"));
}

TEST_F(ReplayFiles, AHeaderWhoseFileVanishedIsDroppedAndTheListRewrittenOnce) {
    for (const char* name : {"/1.rep", "/3.rep"}) ASSERT_TRUE(DataFolder::WriteAtomic(name, "x"));
    WriteList({Header("/1.rep"), Header("/2.rep"), Header("/3.rep")});
    ReplaySaveLoad::LoadHeaders();
    EXPECT_EQ(Paths(ReplaySaveLoad::savedReplays), (std::vector<std::string>{"/1.rep", "/3.rep"}));
    EXPECT_EQ(ListedPaths(), (std::vector<std::string>{"/1.rep", "/3.rep"}));

    ReplaySaveLoad::savedReplays.push_back(Header("/2.rep"));
    EXPECT_FALSE(ReplaySaveLoad::ValidateAndResolveHeaders());
    ASSERT_TRUE(DataFolder::Delete(cList));
    EXPECT_TRUE(ReplaySaveLoad::ValidateAndResolveHeaders());
    EXPECT_FALSE(DataFolder::Exists(cList));  // nothing to drop: nothing written
}

TEST_F(ReplayFiles, DeletingTheLastLeavesAnEmptyListButValidationEmptyingItDeletesIt) {
    ASSERT_TRUE(ReplaySaveLoad::Save(*replay_test::MakeRecording(2), *Settings(GameMode::Freeride)));
    const ReplayDataHeader only = ReplaySaveLoad::savedReplays[0];
    ReplaySaveLoad::DeleteSavedReplay(ReplaySaveLoad::savedReplays[0]);
    EXPECT_TRUE(ReplaySaveLoad::savedReplays.empty());
    EXPECT_FALSE(DataFolder::Exists(only.DataPath()));
    EXPECT_EQ(ListedPaths(), std::vector<std::string>{});

    ASSERT_TRUE(DataFolder::WriteAtomic("/5.rep", "x"));
    WriteList({Header("/5.rep")});
    ReplaySaveLoad::LoadHeaders();
    ASSERT_TRUE(DataFolder::Delete("/5.rep"));
    EXPECT_FALSE(ReplaySaveLoad::ValidateAndResolveHeaders());
    EXPECT_FALSE(DataFolder::Exists(cList));
}

TEST_F(ReplayFiles, AnUnreadableListIsTakenAsEmptyAndKeepsTheRecordings) {
    ASSERT_TRUE(DataFolder::WriteAtomic("/1.rep", "one"));
    ASSERT_TRUE(DataFolder::WriteAtomic(cList, "not a stream"));
    eng::LogCapture log;
    ReplaySaveLoad::LoadHeaders();
    EXPECT_TRUE(ReplaySaveLoad::savedReplays.empty());
    EXPECT_TRUE(DataFolder::Exists("/1.rep"));
    EXPECT_TRUE(log.Contains("Saved replay list unreadable", eng::LogLevel::Error));
}

// Before: the first save after an unreadable list wrote a list of its one ride over it, and nothing
// of the rides the old list named was kept. The old list is set aside under its own name before
// anything is written over it, once, with its line; one set aside by an earlier start stays as it was.
TEST_F(ReplayFiles, AnUnreadableListIsSetAsideOnceBeforeTheFirstSaveWritesOverIt) {
    const struct {
        const char* what;
        bool pastTheCap;  // sparse, one byte past the most a list holds
        bool setAsideBefore;
        const char* keptAs;
    } cases[] = {
        {"damaged bytes", false, false, "savedReplays.vzl.damaged"},
        {"past the list's cap", true, false, "savedReplays.vzl.damaged"},
        {"a list set aside before", false, true, "savedReplays.vzl.damaged.2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : std::filesystem::directory_iterator(DataFolder::Root()))
            std::filesystem::remove(entry.path());
        ASSERT_TRUE(DataFolder::WriteAtomic("/1.rep", "a ride the old list named"));
        if (c.setAsideBefore) {
            ASSERT_TRUE(DataFolder::WriteAtomic("/savedReplays.vzl.damaged", "earlier"));
        }
        ASSERT_TRUE(DataFolder::WriteAtomic(cList, "not a stream"));
        if (c.pastTheCap)
            std::filesystem::resize_file(DataFolder::FullPath(cList),
                                         ReplayFileFormat::cMaxHeaderListBytes + 1);
        const std::uintmax_t listBytes = std::filesystem::file_size(DataFolder::FullPath(cList));
        eng::LogCapture log;
        ReplaySaveLoad::LoadHeaders();
        EXPECT_TRUE(log.Contains("Saved replay list unreadable - starting with none", eng::LogLevel::Error));
        EXPECT_TRUE(DataFolder::Exists(cList)) << "left as it is until something is written over it";

        for (int save = 0; save < 2; ++save)
            ASSERT_TRUE(ReplaySaveLoad::Save(*replay_test::MakeRecording(2), *Settings(GameMode::Freeride)));
        EXPECT_EQ(log.Count(std::string("[replay] Saved replay list unreadable - set aside as ") + c.keptAs),
                  1);
        EXPECT_EQ(log.Count("set aside"), 1);
        const std::string kept = "/" + std::string(c.keptAs);
        ASSERT_TRUE(DataFolder::Exists(kept));
        EXPECT_EQ(std::filesystem::file_size(DataFolder::FullPath(kept)), listBytes);
        if (!c.pastTheCap) {
            EXPECT_EQ(test::TempTree::Read(DataFolder::FullPath(kept)), "not a stream");
        }
        if (c.setAsideBefore) {
            EXPECT_EQ(test::TempTree::Read(DataFolder::FullPath("/savedReplays.vzl.damaged")), "earlier");
        }
        EXPECT_EQ(DataFolder::List("savedReplays.vzl.damaged*").size(), c.setAsideBefore ? 2u : 1u);
        EXPECT_EQ(ListedPaths(), (std::vector<std::string>{"/767793600.rep", "/767793600.001.rep"}));
        EXPECT_TRUE(DataFolder::Exists("/1.rep"));
    }
}

// The list written after one was set aside can go (its rides' files gone, validation deletes it);
// the start after that finds no list. The rides the set-aside list names are not orphans then.
TEST_F(ReplayFiles, RecordingsOutlivingTheListWrittenAfterASetAsideOneAreKept) {
    ASSERT_TRUE(DataFolder::WriteAtomic("/1.rep", "a ride the old list named"));
    ASSERT_TRUE(DataFolder::WriteAtomic(cList, "not a stream"));
    ReplaySaveLoad::LoadHeaders();
    ASSERT_TRUE(ReplaySaveLoad::Save(*replay_test::MakeRecording(2), *Settings(GameMode::Freeride)));
    ASSERT_TRUE(DataFolder::Exists("/savedReplays.vzl.damaged"));
    ASSERT_TRUE(DataFolder::Delete(ReplaySaveLoad::savedReplays.at(0).DataPath()));
    ReplaySaveLoad::LoadHeaders();
    ASSERT_FALSE(DataFolder::Exists(cList)) << "emptied by validation, and deleted";

    eng::LogCapture log;
    ReplaySaveLoad::LoadHeaders();
    EXPECT_TRUE(ReplaySaveLoad::savedReplays.empty());
    EXPECT_TRUE(DataFolder::Exists("/1.rep"));
    EXPECT_TRUE(log.Contains("Saved replay list missing - recordings kept for the list set aside",
                             eng::LogLevel::Warning));
}

// A save whose new list cannot be put in place (its rename fails, as on a full disk) puts the
// unreadable list back as it was and keeps nothing of the save; the next save sets it aside.
TEST_F(ReplayFiles, AFailedSaveOverAnUnreadableListPutsItBack) {
    ASSERT_TRUE(DataFolder::WriteAtomic("/1.rep", "a ride the old list named"));
    ASSERT_TRUE(DataFolder::WriteAtomic(cList, "not a stream"));
    ReplaySaveLoad::LoadHeaders();
    const auto ride = replay_test::MakeRecording(2);
    {
        eng::LogCapture log;
        gFailListRename = true;
        const bool saved = ReplaySaveLoad::Save(*ride, *Settings(GameMode::Freeride));
        gFailListRename = false;
        EXPECT_FALSE(saved);
        EXPECT_TRUE(log.Contains("Saved replay list could not be written", eng::LogLevel::Error));
        EXPECT_EQ(log.Count("set aside"), 0);
    }
    EXPECT_EQ(test::TempTree::Read(DataFolder::FullPath(cList)), "not a stream");
    EXPECT_EQ(DataFolder::List("savedReplays.vzl*"), std::vector<std::string>{cList});
    EXPECT_EQ(DataFolder::List("*.rep"), std::vector<std::string>{"/1.rep"});

    eng::LogCapture log;
    ASSERT_TRUE(ReplaySaveLoad::Save(*ride, *Settings(GameMode::Freeride)));
    EXPECT_TRUE(log.Contains("Saved replay list unreadable - set aside as savedReplays.vzl.damaged"));
    EXPECT_EQ(test::TempTree::Read(DataFolder::FullPath("/savedReplays.vzl.damaged")), "not a stream");
}

// A header may only name a recording file of its own: never the list, never outside the folder.
TEST_F(ReplayFiles, HeadersNamingAnythingButARecordingFileAreDropped) {
    ASSERT_TRUE(DataFolder::WriteAtomic("/1.rep", "one"));
    WriteList({Header("/savedReplays.vzl"), Header("/1.rep"), Header("/../x"), Header("/a/b.rep")});
    eng::LogCapture log;
    ReplaySaveLoad::LoadHeaders();
    EXPECT_EQ(Paths(ReplaySaveLoad::savedReplays), std::vector<std::string>{"/1.rep"});
    EXPECT_TRUE(log.Contains("Saved replay header with a bad file name dropped", eng::LogLevel::Error));
    EXPECT_EQ(ListedPaths(), std::vector<std::string>{"/1.rep"});
    EXPECT_TRUE(DataFolder::Exists("/1.rep"));

    // Deleting a header with a foreign name touches no file.
    ReplaySaveLoad::DeleteSavedReplay(Header("/savedReplays.vzl"));
    EXPECT_TRUE(DataFolder::Exists(cList));
}

// A save that fails half-way (the file-size limit, as a full disk would) keeps nothing. Run in a
// child so the limit never touches the test runner.
TEST_F(ReplayFiles, AFailedSaveLeavesNoFileAndTheListAsItWas) {
    ASSERT_TRUE(ReplaySaveLoad::Save(*replay_test::MakeRecording(2), *Settings(GameMode::Freeride)));
    const auto listBefore = DataFolder::ReadAll(cList, ReplayFileFormat::cMaxHeaderListBytes);
    eng::Clock::SetFixed(cEpoch.AddSeconds(767800000.0));
    const auto full = replay_test::MakeRecording(ReplayData::cFrameCount);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 16 * 1024;  // bytes: the list fits, a full recording does not
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const bool saved = ReplaySaveLoad::Save(*full, *Settings(GameMode::Freeride));
        ::_exit(!saved && ReplaySaveLoad::savedReplays.size() == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save should have failed and added no header";
    EXPECT_EQ(DataFolder::List("*.rep"), std::vector<std::string>{"/767793600.rep"});
    EXPECT_EQ(DataFolder::ReadAll(cList, ReplayFileFormat::cMaxHeaderListBytes), listBefore);
}

TEST_F(ReplayFiles, AMissingFileLoadsAsNullWithTheLines) {
    ReplayManager manager;
    eng::LogCapture log;
    manager.LoadReplayFromFile(Header("/404.rep"));
    EXPECT_EQ(manager.AllReplayData(), nullptr);
    EXPECT_TRUE(log.Contains("Replay file not found - /404.rep", eng::LogLevel::Info));
    EXPECT_TRUE(log.Contains("NULL Replay Data - File", eng::LogLevel::Error));
}

// Damaged or foreign recording files load as null with a line, never a crash.
TEST_F(ReplayFiles, DamagedRecordingsLoadAsNull) {
    namespace nrbf = eng::nrbf;
    const auto wrap = replay_test::FileAround;
    Bytes good;
    ASSERT_TRUE(ReplayFileFormat::WriteRecording(*replay_test::MakeRecording(2), good));

    // A recording whose frame list has a null within its count.
    nrbf::Graph g(ReplayFileFormat::Names());
    std::vector<const nrbf::Object*> items = {nullptr};
    nrbf::Object& root = g.NewObject("ReplayData");
    root.AddObject("mFrameData", g.NewObjectList("ReplayFrameData", items))
        .AddInt32("mCurrentSaveFrame", 1)
        .AddSingle("mReplayStartGameTime", 0.0f)
        .AddSingle("mReplayEndGameTime", 0.0f);
    Bytes nullFrame;
    ASSERT_TRUE(nrbf::Write(g, nrbf::Value::Ref(root), nullFrame));
    // A header list where a recording should be.
    Bytes list;
    ASSERT_TRUE(ReplayFileFormat::WriteHeaders({Header("/1.rep")}, list));

    const Bytes whole = wrap(good);
    const struct {
        const char* what;
        Bytes file;
    } cases[] = {
        {"not a stream", {1, 2, 3}},
        {"the inner stream as the file", good},
        {"a byte array that is no LZF", wrap({})},
        {"a null frame", wrap(nullFrame)},
        {"a header list inside", wrap(list)},
        {"truncated", Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2))},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(DataFolder::WriteAtomic("/bad.rep", c.file));
        eng::LogCapture log;
        EXPECT_EQ(ReplaySaveLoad::LoadDataFromFile("/bad.rep"), nullptr) << c.what;
        EXPECT_TRUE(log.Contains("Replay", eng::LogLevel::Error)) << c.what;
    }
}

// A small file whose recording claims far more frames than a recording holds is refused with a
// line and little memory (bounded by the bytes left alone, 3 MiB would size 600,000 frames of some
// 270 bytes each), and the saved list carries on.
TEST_F(ReplayFiles, AHostileFrameCountIsRefusedWithLittleMemory) {
    ASSERT_TRUE(ReplaySaveLoad::Save(*replay_test::MakeRecording(3), *Settings(GameMode::Freeride)));
    const std::string good = ReplaySaveLoad::savedReplays[0].DataPath();
    const struct {
        const char* what;
        std::int32_t count;
        std::size_t innerBytes;
    } cases[] = {
        {"a count the bytes left allow", 600000, std::size_t{3} << 20},
        // The file of the report: some 740 kB that unpack to the LZF cap.
        {"an inner stream at the LZF cap", 13000000, eng::lzf::cMaxDecompressedBytes - 64},
    };
    for (const auto& c : cases) {
        const Bytes file = replay_test::FileAround(replay_test::HostileInner(c.count, c.innerBytes));
        ASSERT_TRUE(DataFolder::WriteAtomic("/1.rep", file));
        ReplaySaveLoad::savedReplays.push_back(Header("/1.rep"));
        eng::LogCapture log;
        {
            test::AllocationCounter counter;
            EXPECT_EQ(ReplaySaveLoad::LoadDataFromFile("/1.rep"), nullptr) << c.what;
            EXPECT_LT(counter.PeakBytes(), 10ll << 20) << c.what << ", a file of " << file.size() << " bytes";
        }
        EXPECT_TRUE(log.Contains("Replay", eng::LogLevel::Error)) << c.what;
        EXPECT_EQ(ReplaySaveLoad::savedReplays.size(), 2u);
        EXPECT_NE(ReplaySaveLoad::LoadDataFromFile(good), nullptr) << c.what;
        ReplaySaveLoad::savedReplays.pop_back();
    }
}

// A file of `bytes` that takes no disk: a hole from start to end.
void WriteSparse(const std::string& path, std::uint64_t bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path;
    const bool sized = ::ftruncate(fd, static_cast<off_t>(bytes)) == 0;
    ::close(fd);
    ASSERT_TRUE(sized) << path;
}

// Before: the list and every recording were read whole with the file's size reserved first, so a
// sparse file of 200 GiB (no disk used) threw bad_alloc out of every start and out of WATCH, and a
// file one byte past what its kind holds was read whole to be refused. A file larger than its kind
// can be is refused by its size, unread, with its line and the usual fallback; a recording file of
// the most its kind holds (4 MiB that LZF cannot pack) is still read.
TEST_F(ReplayFiles, AFileLargerThanItsKindCanBeIsRefusedUnread) {
    test::TempTree content;
    eng::Resources::SetContentRoot(content.Path());
    const std::uint64_t huge = std::uint64_t{200} << 30;
    Bytes noise(ReplayFileFormat::cMaxRecordingBytes);
    std::mt19937 random(7);
    for (std::uint8_t& b : noise) b = static_cast<std::uint8_t>(random());
    const Bytes largest = replay_test::FileAround(noise);
    ASSERT_FALSE(largest.empty());
    ASSERT_GT(largest.size(), noise.size()) << "noise that LZF packs smaller";
    ASSERT_LE(largest.size(), ReplayFileFormat::cMaxRecordingFileBytes);
    enum class Kind { List, Recording, Demonstration };
    const struct {
        const char* what;
        Kind kind;
        std::uint64_t bytes;  // sparse; 0: the largest recording file
        bool refused;
    } cases[] = {
        {"a list of 200 GiB", Kind::List, huge, true},
        {"a list one byte past the most", Kind::List, ReplayFileFormat::cMaxHeaderListBytes + 1, true},
        {"a recording of 200 GiB", Kind::Recording, huge, true},
        {"a recording one byte past the most", Kind::Recording, ReplayFileFormat::cMaxRecordingFileBytes + 1,
         true},
        {"a demonstration of 200 GiB", Kind::Demonstration, huge, true},
        {"the largest recording file", Kind::Recording, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = c.kind == Kind::List        ? DataFolder::FullPath(cList)
                                 : c.kind == Kind::Recording ? DataFolder::FullPath("/1.rep")
                                                             : content.Write("Demo/Ride.bytes", "");
        if (c.bytes == 0) {
            ASSERT_TRUE(DataFolder::WriteAtomic("/1.rep", largest));
        } else {
            WriteSparse(file, c.bytes);
        }
        ReplaySaveLoad::savedReplays = {Header("/1.rep")};
        eng::LogCapture log;
        std::unique_ptr<ReplayData> back;
        {
            test::AllocationCounter counter;
            EXPECT_NO_THROW({
                if (c.kind == Kind::List) ReplaySaveLoad::LoadHeaders();
                if (c.kind == Kind::Recording) back = ReplaySaveLoad::LoadDataFromFile("/1.rep");
                if (c.kind == Kind::Demonstration) back = ReplaySaveLoad::LoadDataFromResources("Demo/Ride");
            });
            if (c.refused) {
                EXPECT_LT(counter.PeakBytes(), 1ll << 20);
            }
        }
        EXPECT_EQ(back, nullptr);
        EXPECT_EQ(log.Contains("larger than its kind can be", eng::LogLevel::Error), c.refused);
        if (c.kind == Kind::List) {
            EXPECT_TRUE(ReplaySaveLoad::savedReplays.empty());
            EXPECT_TRUE(
                log.Contains("Saved replay list unreadable - starting with none", eng::LogLevel::Error));
            EXPECT_TRUE(std::filesystem::exists(file)) << "kept for a later look, as an unreadable list is";
        }
        std::filesystem::remove(file);
    }
    eng::Resources::SetContentRoot("");
}

// The caps hold what the game writes: its fullest list (1,000 rides, each path a file name's 255
// bytes) is read whole, and with room to spare for a writer that lays its headers out less tightly.
TEST_F(ReplayFiles, TheFullestListTheGameWritesIsWellInsideTheListsCap) {
    std::vector<ReplayDataHeader> headers;
    for (std::size_t i = 0; i < ReplayFileFormat::cMaxHeaders; ++i) {
        std::string path = "/" + std::to_string(767793600 + i) + ".rep";
        path.insert(1, ReplayFileFormat::cMaxDataPathBytes - path.size(), '0');
        headers.push_back(Header(path));
    }
    Bytes list;
    ASSERT_TRUE(ReplayFileFormat::WriteHeaders(headers, list));
    EXPECT_LT(list.size(), ReplayFileFormat::cMaxHeaderListBytes / 4) << list.size() << " bytes";
    ASSERT_TRUE(DataFolder::WriteAtomic(cList, list));
    const auto read = DataFolder::ReadAll(cList, ReplayFileFormat::cMaxHeaderListBytes);
    ASSERT_TRUE(read.has_value());
    const auto back = ReplayFileFormat::ReadHeaders(*read);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(Paths(*back), Paths(headers));
}

// A header list that claims a million rides over a run of nulls a few bytes long: the general
// reader holds its slots (24 bytes each, within its own bound of 2^21 values), but the list of
// headers is not sized by the count (a million of 64 bytes) before one is read.
TEST_F(ReplayFiles, AHostileHeaderCountIsRefusedWithoutSizingTheList) {
    namespace nrbf = eng::nrbf;
    nrbf::Graph g(ReplayFileFormat::Names());
    const std::vector<const nrbf::Object*> nulls(std::size_t{1} << 20, nullptr);
    Bytes list;
    ASSERT_TRUE(nrbf::Write(g, nrbf::Value::Ref(g.NewObjectList("ReplayDataHeader", nulls)), list));
    ASSERT_LT(list.size(), 1000u);
    eng::LogCapture log;
    test::AllocationCounter counter;
    EXPECT_FALSE(ReplayFileFormat::ReadHeaders(list).has_value());
    EXPECT_LT(counter.PeakBytes(), 40ll << 20) << "the reader holds 24 MiB of slots";
    EXPECT_TRUE(log.Contains("Replay header list unreadable", eng::LogLevel::Error));
}

// Before: a recording in another writer's layout whose every descriptor cited one grab list copied
// the whole list into each (2,100 copies of 20,000 grabs held 300 MB here; the 615,000 of the
// report held 5 GB), watched from the saved rides or played as a lesson's demonstration. A list is
// held to the grab kinds before anything is copied, and a shared one of that length still loads.
// A longer list that every descriptor cites would be bound again for each: 2,100 times 1,000 grabs
// is past the 1.1 MB of the stream, so it is refused as citing more than its size holds, while
// 2,100 times 14 is not, and that list is refused as a damaged frame.
// Before, too: the general reader held its class and library records in tables the size of their
// ids, some 4 MB of holes here, so the refusal held 12 MB against the 4.3 MB a full recording of our
// own layout takes to load; a value object of the graph takes some 50 bytes, so 2,100 frames of 59
// values and 7 objects, with the stream's 1.1 MB and the file's 0.4 MB, come to under 8 MB.
TEST_F(ReplayFiles, DescriptorsCitingOneGrabListAreHeldToTheGrabKindsWithLittleMemory) {
    test::TempTree content;
    eng::Resources::SetContentRoot(content.Path());
    const struct {
        const char* what;
        std::int32_t grabs;
        const char* line;  // nullptr: loads
    } cases[] = {
        {"every grab kind once", replay_stream::cMaxGrabs, nullptr},
        {"one grab more than the kinds", replay_stream::cMaxGrabs + 1,
         "Replay recording has a damaged frame"},
        {"a thousand grabs", 1000, "Replay recording cites more than its size holds"},
        {"twenty thousand grabs", 20000, "Replay recording cites more than its size holds"},
    };
    for (const auto& c : cases) {
        const Bytes file =
            replay_test::FileAround(replay_test::SharedGrabListInner(ReplayData::cFrameCount, c.grabs));
        ASSERT_FALSE(file.empty()) << c.what;
        ASSERT_TRUE(DataFolder::WriteAtomic("/1.rep", file));
        content.Write("TutorialReplays/Grabs/TutorialGrabs.bytes",
                      std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
        for (const bool demonstration : {false, true}) {
            SCOPED_TRACE(std::string(c.what) +
                         (demonstration ? ", a lesson's demonstration" : ", a saved ride"));
            eng::LogCapture log;
            std::unique_ptr<ReplayData> back;
            {
                test::AllocationCounter counter;
                back = demonstration
                           ? ReplaySaveLoad::LoadDataFromResources("TutorialReplays/Grabs/TutorialGrabs")
                           : ReplaySaveLoad::LoadDataFromFile("/1.rep");
                EXPECT_LT(counter.PeakBytes(), (c.grabs > 1000 ? 12ll : 8ll) << 20)
                    << "a file of " << file.size() << " bytes";
            }
            EXPECT_EQ(back != nullptr, c.line == nullptr);
            if (back) {
                ASSERT_EQ(back->FrameCount(), ReplayData::cFrameCount);
                const auto& grabs = back->FrameAt(7).CharacterData().JumpData().mTrickDescription->pGrabs;
                EXPECT_EQ(grabs.size(), static_cast<std::size_t>(c.grabs));
            } else if (c.line) {
                EXPECT_TRUE(log.Contains(c.line, eng::LogLevel::Error));
            }
        }
    }
    eng::Resources::SetContentRoot("");
}

// The general reader's work is held to the stream's size whatever it cites: a frame list whose
// slots all cite one frame object is a few bytes a slot but would bind a whole frame for each.
TEST_F(ReplayFiles, AFrameCitedFromEverySlotIsRefusedForWorkPastTheStreamsSize) {
    for (const std::size_t slots : {std::size_t{1}, std::size_t{ReplayData::cFrameCount}}) {
        const Bytes inner = replay_test::OneFrameCitedBySlots(slots);
        ASSERT_FALSE(inner.empty());
        eng::LogCapture log;
        const auto back = ReplayFileFormat::ReadRecording(inner);
        if (slots == 1) {
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(back->FrameCount(), 1);
        } else {
            EXPECT_EQ(back, nullptr) << "a stream of " << inner.size() << " bytes";
            EXPECT_TRUE(
                log.Contains("Replay recording cites more than its size holds", eng::LogLevel::Error));
        }
    }
}

// Before: every slot of a list citing one header copied its data path (2,000 slots of a 64 KiB path
// held 128 MB; the report's 1 MiB path made start-up take 4.1 GB), and 20,000 slots naming one
// recording built an item each on the saved rides' page. The list holds no more headers than the
// game keeps, no path longer than a file name, and no second header for one file.
TEST_F(ReplayFiles, AListCitingOneHeaderFromManySlotsKeepsWhatTheGameCouldHaveSaved) {
    ASSERT_TRUE(DataFolder::WriteAtomic("/767793600.rep", replay_test::FileAround({})));
    const struct {
        const char* what;
        std::size_t slots;
        std::size_t pathBytes;
        std::size_t kept;
        const char* line;
    } cases[] = {
        {"slots naming one recording", 20000, 0, 1, "Saved replay header naming another's file dropped"},
        {"slots citing a path of 64 KiB", 2000, std::size_t{64} << 10, 0,
         "Saved replay header with a bad file name dropped"},
        {"a path one byte past a file name", 3, ReplayFileFormat::cMaxDataPathBytes + 1, 0,
         "Saved replay header with a bad file name dropped"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes list = replay_test::OneHeaderCitedBySlots(c.slots, c.pathBytes);
        ASSERT_FALSE(list.empty());
        ASSERT_TRUE(DataFolder::WriteAtomic(cList, list));
        eng::LogCapture log;
        {
            test::AllocationCounter counter;
            ReplaySaveLoad::LoadHeaders();
            EXPECT_LT(counter.PeakBytes(), 8ll << 20) << "a list of " << list.size() << " bytes";
        }
        EXPECT_EQ(ReplaySaveLoad::savedReplays.size(), c.kept);
        EXPECT_TRUE(log.Contains(c.line, eng::LogLevel::Error));
        EXPECT_EQ(log.Count("Saved replay list holds more rides than the game keeps"),
                  c.slots > ReplayFileFormat::cMaxHeaders ? 1 : 0);
    }
}

// The game saves no more rides than a list holds: past that a save fails with its line and leaves
// the files as they were.
TEST_F(ReplayFiles, ASaveToAFullListFailsAndWritesNothing) {
    for (std::size_t i = 0; i < ReplayFileFormat::cMaxHeaders; ++i)
        ReplaySaveLoad::savedReplays.push_back(Header("/" + std::to_string(i) + ".rep"));
    eng::LogCapture log;
    EXPECT_FALSE(ReplaySaveLoad::Save(*replay_test::MakeRecording(3), *Settings(GameMode::Freeride)));
    EXPECT_TRUE(log.Contains("Replay save failed", eng::LogLevel::Error));
    EXPECT_EQ(ReplaySaveLoad::savedReplays.size(), ReplayFileFormat::cMaxHeaders);
    EXPECT_TRUE(DataFolder::List("*").empty());
    ReplaySaveLoad::savedReplays.pop_back();
    EXPECT_TRUE(ReplaySaveLoad::Save(*replay_test::MakeRecording(3), *Settings(GameMode::Freeride)));
}

}  // namespace

// A list from before the game kept at most cMaxHeaders rides holds more: the game shows the first
// ones, and every rewrite of the list (a delete, a vanished recording, a header dropped at start-up,
// a save) still names the rest, in their order, so none of their recordings is lost.
TEST_F(ReplayFiles, ARewriteOfAnOverLongListKeepsTheHeadersItDidNotShow) {
    constexpr std::size_t cUnshown = 5;
    const std::size_t count = ReplayFileFormat::cMaxHeaders + cUnshown;
    std::vector<ReplayDataHeader> headers;
    for (std::size_t i = 0; i < count; ++i) headers.push_back(Header("/" + std::to_string(i + 1) + ".rep"));
    const std::vector<std::string> all = Paths(headers);
    const std::vector<std::string> tail(all.end() - cUnshown, all.end());
    const struct {
        const char* what;
        std::function<void()> rewrite;
        std::string gone;  // the path the rewrite takes out
    } cases[] = {
        {"a delete", [] { ReplaySaveLoad::DeleteSavedReplay(ReplaySaveLoad::savedReplays[3]); }, "/4.rep"},
        {"a vanished recording",
         [] {
             DataFolder::Delete("/7.rep");
             ReplaySaveLoad::ValidateAndResolveHeaders();
         },
         "/7.rep"},
        {"a header dropped at start-up",
         [] {
             DataFolder::Delete("/2.rep");
             ReplaySaveLoad::LoadHeaders();
         },
         "/2.rep"},
        {"a save after a delete",
         [] {
             ReplaySaveLoad::DeleteSavedReplay(ReplaySaveLoad::savedReplays[0]);
             ReplaySaveLoad::Save(*replay_test::MakeRecording(3), *Settings(GameMode::Freeride));
         },
         "/1.rep"},
    };
    // Written plainly: a thousand durable writes would take most of a minute.
    auto writeRide = [](const std::string& path) { std::ofstream(DataFolder::FullPath(path)) << "ride"; };
    for (const std::string& path : all) writeRide(path);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteList(headers);
        eng::LogCapture log;
        ReplaySaveLoad::LoadHeaders();
        EXPECT_TRUE(
            log.Contains("Saved replay list holds more rides than the game keeps", eng::LogLevel::Error));
        ASSERT_EQ(ReplaySaveLoad::savedReplays.size(), ReplayFileFormat::cMaxHeaders);
        c.rewrite();

        const std::vector<std::string> stored = EveryListedPath();
        std::vector<std::string> expected = all;
        std::erase(expected, c.gone);
        if (std::string(c.what) == "a save after a delete")  // after the rides shown, before the rest
            expected.insert(expected.end() - cUnshown, ReplaySaveLoad::savedReplays.back().DataPath());
        EXPECT_EQ(stored, expected);
        EXPECT_EQ(std::vector<std::string>(stored.end() - cUnshown, stored.end()), tail);
        for (const std::string& path : tail) EXPECT_TRUE(DataFolder::Exists(path)) << path;

        // The next start shows the first of the rest where a ride was taken out.
        ReplaySaveLoad::LoadHeaders();
        EXPECT_EQ(
            Paths(ReplaySaveLoad::savedReplays),
            std::vector<std::string>(expected.begin(), expected.begin() + ReplayFileFormat::cMaxHeaders));
        // Back as the case found the folder.
        writeRide(c.gone);
        for (const std::string& path : DataFolder::List("*.rep"))
            if (std::find(all.begin(), all.end(), path) == all.end()) DataFolder::Delete(path);
    }
    for (const std::string& path : DataFolder::List("*")) DataFolder::Delete(path);
    ReplaySaveLoad::LoadHeaders();  // no list: none shown, none kept
}
