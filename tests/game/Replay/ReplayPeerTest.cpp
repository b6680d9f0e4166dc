// The game's own files against a real .NET binary formatter (mono, the peer in
// tests/engine/nrbf/peer/NrbfPeer.cs): a list and a recording saved by ReplaySaveLoad::Save read
// there with the same canonical dump, and the peer's own files load here equal. The peer runs under
// UTC and under a zone east and one west of it: the stored local date-times must not move.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/core/Clock.h"
#include "engine/io/DataFolder.h"
#include "engine/io/ScopedDataFolder.h"
#include "engine/io/lzf/Lzf.h"
#include "engine/io/nrbf/Graph.h"
#include "engine/io/nrbf/Writer.h"
#include "game/Replay/ReplayFileFormat.h"
#include "game/Replay/ReplaySaveLoad.h"
#include "game/Types/GameParameters.h"
#include "tests/engine/nrbf/ReplayModel.h"
#include "tests/game/Replay/RecordingFixtures.h"
#include "tests/support/NrbfPeer.h"

namespace {
namespace fs = std::filesystem;
namespace model = replay_model;
using Bytes = std::vector<std::uint8_t>;

// The fixture compiles the peer into this build folder once, and each call of Peer() runs it from
// here.
const fs::path cPeerDir = fs::path(KS_BINARY_DIR) / "replay_peer";
const fs::path cPeerExe = cPeerDir / "NrbfPeer.exe";
// The peer's zone and ours (minutes east of UTC, daylight saving as in late April 2024).
const struct Zone {
    // Passed to the peer's process as TZ.
    const char* name;
    // Passed to eng::Clock::SetZoneOffsetMinutes in this process.
    int minutes;
} cZones[] = {{"UTC", 0}, {"Asia/Tokyo", 9 * 60}, {"America/New_York", -4 * 60}};

// A file that cannot be opened gives an empty vector, not an error.
Bytes ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// Replaces any earlier content. The stream closes on return, so a peer started afterwards reads
// the whole file.
void WriteFile(const fs::path& p, std::span<const std::uint8_t> bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// --- the game's records as the peer's model -------------------------------------------------------

model::Vector3Value M(const eng::Vector3& v) {
    return {v.x, v.y, v.z};
}
model::QuaternionValue M(const eng::Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}

// Copies a recording into the peer model's plain fields, so that both sides can be dumped by the
// same code. Frames keep their order, and trick descriptors move to a side list that frames cite
// by index, which makes sharing part of the comparison.
model::Recording ToModel(const ReplayData& data) {
    model::Recording r;
    // Worked out from the frame count, since the dump compares list capacity too. A .NET list
    // doubles from 4, so 300 frames give 512, the capacity the load test below expects.
    r.capacity = eng::nrbf::GrownCapacity(data.FrameCount());
    r.currentSaveFrame = data.CurrentSaveFrame();
    r.startTime = data.StartGameTime();
    r.endTime = data.EndGameTime();
    // Keyed by address, not by content: two equal descriptors held as separate objects stay two
    // entries, so a load that lost the sharing would show up in the dump.
    std::unordered_map<const AirTrickDescriptor*, std::int32_t> index;
    for (int i = 0; i < data.FrameCount(); ++i) {
        const ReplayFrameData& f = data.FrameAt(i);
        const CharacterData_Replay& c = f.CharacterData();
        const JumpData_Replay& j = c.JumpData();
        const AnimData_Replay& a = f.AnimData();
        model::Frame m;
        m.gameTime = f.GameTime();
        m.barAngle = f.InputData().BarAngle();
        m.accelerometerY = f.InputData().BoardEdgeForce();
        m.rotation = M(c.Rotation());
        m.position = M(c.Position());
        m.boardVelocity = M(c.BoardVelocity());
        // The model keeps these as a bare array, so position is the only thing that names a value.
        // The order here has to stay the model's order; the same goes for the other arrays in both
        // ToModel functions.
        const float rider[6] = {c.PopScoreDuringLoad(),        c.BoardSpeed(),     c.BoardSpeedNormalised(),
                                c.BoardCarveSpeedNormalised(), c.BoardLeanAngle(), c.AbsorbtionPerc()};
        std::copy(std::begin(rider), std::end(rider), m.riderF);
        m.riderInWater = c.RiderInWater();
        m.characterState = static_cast<std::int32_t>(c.CharacterState());
        m.tricksAvailable = static_cast<std::int32_t>(c.TricksAvailable());
        // A frame without a trick keeps the model's default index and adds no descriptor.
        if (const AirTrickDescriptor* d = j.mTrickDescription.get()) {
            // The current size is the slot the push_back below will fill, so index and list stay
            // in step. Frames citing A, A, B, A get 0, 0, 1, 0 and the list ends as A, B, in order
            // of first use.
            auto [it, added] = index.try_emplace(d, static_cast<std::int32_t>(r.descriptors.size()));
            if (added) {
                model::AirTrickDescriptor md;
                md.trickType = static_cast<std::int32_t>(d->pTrickType);
                md.isJumpRotation = d->pIsJumpRotation;
                md.landOnLeadingFoot = d->pLandOnLeadingFoot;
                md.rotationRequired = d->pRotationRequired;
                const float df[6] = {d->pIdealTimeForLanding, d->pPopRotationSpeed, d->pRotateToAxisSpeed,
                                     d->pRotateToAxisPerc,    d->pPopPerc,          d->pBoostPerc};
                std::copy(std::begin(df), std::end(df), md.f);
                for (BoardGrabType g : d->pGrabs) md.grabs.push_back(static_cast<std::int32_t>(g));
                md.grabsCapacity = eng::nrbf::GrownCapacity(static_cast<std::int32_t>(md.grabs.size()));
                r.descriptors.push_back(md);
            }
            m.jump.trick = it->second;
        }
        m.jump.currentGrab = static_cast<std::int32_t>(j.mCurrentGrab);
        const float jf[6] = {j.mTakeoffSpeed,  j.mLandingSpeed, j.mTimeInAir,
                             j.mAnimInAirPerc, j.mTimeLanded,   j.mRotAchievedPerc};
        std::copy(std::begin(jf), std::end(jf), m.jump.f);
        const bool jb[5] = {j.mAnimTakingOff, j.mAnimLanding, j.mHasLanded, j.mToesideTakeoff, j.mDataValid};
        std::copy(std::begin(jb), std::end(jb), m.jump.b);
        m.kitePosition = M(f.KiteData().Position());
        m.kiteRotation = M(f.KiteData().KiteRotation());
        m.linesRotation = M(f.KiteData().LinesRotation());
        m.lookAt = M(a.LookAtPosition());
        const float af[4] = {a.LookAtWeight(), a.KiteAngle(), a.HandednessPerc(), a.ControlBarOffset()};
        std::copy(std::begin(af), std::end(af), m.animF);
        m.handRotLeft = M(a.LeftHandRotation());
        m.handPosLeft = M(a.LeftHandPosition());
        m.handWeightLeft = a.LeftHandWeight();
        m.handRotRight = M(a.RightHandRotation());
        m.handPosRight = M(a.RightHandPosition());
        m.handWeightRight = a.RightHandWeight();
        m.grabId = a.GrabID();
        r.frames.push_back(m);
    }
    return r;
}

// Reads the settings through each header's pointer unchecked, so every header passed in must hold
// its settings.
std::vector<model::ReplayDataHeader> ToModel(const std::vector<ReplayDataHeader>& headers) {
    std::vector<model::ReplayDataHeader> out;
    for (const ReplayDataHeader& h : headers) {
        const GameParameters& s = *h.ReplayGameSettings();
        model::ReplayDataHeader m;
        // The local time of saving, as wall-clock ticks: what the formatter itself stores.
        m.dateTime = eng::nrbf::StoredLocalTime(h.TimeOfRecording().Ticks());
        const std::int32_t enums[8] = {
            static_cast<std::int32_t>(s.GameMode()),      static_cast<std::int32_t>(s.Tutorial()),
            static_cast<std::int32_t>(s.Location()),      static_cast<std::int32_t>(s.WeatherTime()),
            static_cast<std::int32_t>(s.WindDirection()), static_cast<std::int32_t>(s.WindSpeed()),
            static_cast<std::int32_t>(s.ChallengeID()),   static_cast<std::int32_t>(s.Challenge())};
        std::copy(std::begin(enums), std::end(enums), m.settings.enums);
        const std::int32_t ints[6] = {s.KiteID(),      s.KiteColorID(), s.BoardID(),
                                      s.CharacterID(), s.HarnessID(),   s.ChallengeShakasAwarded()};
        std::copy(std::begin(ints), std::end(ints), m.settings.ints);
        const bool flags[7] = {s.BoardInUse(),
                               s.BoardCanCarve(),
                               s.CanJump(),
                               s.CanGrab(),
                               s.FirstTimeGameModeSuccess(),
                               s.AllowBoardSettingChanges(),
                               s.AllowBarControlSettingChanges()};
        std::copy(std::begin(flags), std::end(flags), m.settings.flags);
        m.dataPath = h.DataPath();
        out.push_back(m);
    }
    return out;
}

// Runs each test in its own data folder with a fixed clock and an empty replay list, while the
// compiled peer is shared by the whole suite.
class ReplayPeer : public ::testing::Test {
protected:
    // Only records the outcome; SetUp turns it into a skip or a failure for each test.
    static void SetUpTestSuite() { sPeer = test::BuildNrbfPeer(cPeerDir); }

    void SetUp() override {
        // Skipping is checked before the build result, so a machine that cannot run the peer
        // reports a skip and not a failure. Either outcome keeps the test body from running,
        // though TearDown still does.
        if (!sPeer.skip.empty()) GTEST_SKIP() << sPeer.skip;
        ASSERT_FALSE(sPeer.buildFailed) << "mcs could not compile " << test::NrbfPeerSource();
        // The list is static and outlives a test; entries left by another one would break the use
        // of index 0 and the header comparisons.
        ReplaySaveLoad::savedReplays.clear();
        eng::Clock::SetFixed(eng::DateTime(2024, 4, 30, 12, 0, 30, 500, eng::DateTimeKind::Local));
    }
    void TearDown() override {
        ReplaySaveLoad::savedReplays.clear();
        eng::Clock::Reset();
    }

    // Runs the peer under `zone`; its standard output comes back in `out`.
    bool Peer(const char* zone, const std::string& args, std::string* out = nullptr) {
        // One file serves every call: the shell's redirect empties it first, so a dump never holds
        // text from an earlier run.
        const fs::path stdoutFile = File(".stdout");
        const std::string cmd = std::string("TZ=") + zone + " mono " + cPeerExe.string() + " " + args +
                                " > " + stdoutFile.string();
        // True only when the peer exits with 0. Its error stream is not redirected and so lands in
        // the test's own output.
        const bool ok = std::system(cmd.c_str()) == 0;
        if (out) {
            std::ifstream in(stdoutFile);
            std::stringstream ss;
            ss << in.rdbuf();
            *out = ss.str();
        }
        return ok;
    }
    // The suffix brings its own dot: ".inner" gives "peer.inner" in this test's folder.
    std::string File(const char* suffix) const { return mFolder.Path() + "/peer" + suffix; }

    static inline test::NrbfPeer sPeer;
    eng::ScopedDataFolder mFolder;
};

// A recording file is nested: an outer formatter stream carries a byte array, which is LZF data,
// which unpacks to the inner formatter stream with the frames. The test peels these layers one at
// a time, then checks the header list once per zone.
TEST_F(ReplayPeer, ASavedListAndRecordingReadThereWithTheSameDump) {
    const auto data = replay_test::MakeRecording(ReplayData::cFrameCount);
    auto settings = std::make_shared<GameParameters>();
    settings->SetGameMode(GameMode::Tutorial);
    settings->SetTutorial(TutorialType::Grabs);
    settings->SetBoardID(2);
    ASSERT_TRUE(ReplaySaveLoad::Save(*data, *settings));
    const std::string list = eng::DataFolder::FullPath("/savedReplays.vzl");
    // Taken straight after the first save, while index 0 can only be that recording; the loop
    // below saves again.
    const std::string file = eng::DataFolder::FullPath(ReplaySaveLoad::savedReplays[0].DataPath());

    // The outer layer by the peer, the LZF by the engine, the recording by the peer again.
    ASSERT_TRUE(Peer("UTC", "unwrap " + file + " " + File(".payload")));
    Bytes inner;
    ASSERT_TRUE(eng::lzf::Decompress(ReadFile(File(".payload")), inner));
    WriteFile(File(".inner"), inner);
    for (const Zone& zone : cZones) {
        // Set before saving, so that the list is written under the same zone the peer then reads
        // it in.
        eng::Clock::SetZoneOffsetMinutes(zone.minutes);
        ASSERT_TRUE(ReplaySaveLoad::Save(*data, *settings));
        std::string dump;
        ASSERT_TRUE(Peer(zone.name, "read-headers " + list, &dump)) << zone.name;
        EXPECT_EQ(dump, model::Dump(ToModel(ReplaySaveLoad::savedReplays))) << zone.name;
    }
    std::string dump;
    ASSERT_TRUE(Peer("UTC", "read-recording " + File(".inner"), &dump));
    EXPECT_EQ(dump, model::Dump(ToModel(*data)));
}

TEST_F(ReplayPeer, ThePeersListAndRecordingLoadHereEqual) {
    // The count must match the 3 given to write-headers below, as the peer builds its own copy of
    // these headers.
    const auto expectedHeaders = model::MakeHeaders(3);
    for (const Zone& zone : cZones) {
        eng::Clock::SetZoneOffsetMinutes(zone.minutes);
        const std::string list = eng::DataFolder::FullPath("/savedReplays.vzl");
        ASSERT_TRUE(Peer(zone.name, "write-headers " + list + " 3")) << zone.name;
        // Puts a file at every path the headers name before the list is loaded. The content is
        // irrelevant here, as only headers are compared.
        for (const model::ReplayDataHeader& h : expectedHeaders)
            ASSERT_TRUE(eng::DataFolder::WriteAtomic(h.dataPath, "x"));
        ReplaySaveLoad::LoadHeaders();
        // Holds on the second and third pass only if loading replaces the list: entries added to
        // the previous pass's would make six, not three.
        EXPECT_EQ(ToModel(ReplaySaveLoad::savedReplays), expectedHeaders) << zone.name;
    }

    // 300 frames, four shared descriptors; the peer's list capacity is what 300 adds make.
    ASSERT_TRUE(Peer("UTC", "write-recording " + File(".inner") + " 300 512"));
    Bytes packed, outer;
    // The reverse of the unpacking in the test above: compress the inner stream first, then let
    // the peer wrap the result.
    ASSERT_TRUE(eng::lzf::Compress(ReadFile(File(".inner")), packed));
    WriteFile(File(".payload"), packed);
    ASSERT_TRUE(Peer("UTC", "wrap " + File(".payload") + " " + eng::DataFolder::FullPath("/peer.rep")));
    // Takes the path relative to the data folder, whereas the peer needed the full one.
    const auto back = ReplaySaveLoad::LoadDataFromFile("/peer.rep");
    // Stops the test here on a failed load, since the next line dereferences the result.
    ASSERT_NE(back, nullptr);
    // Both sides are dumped by the model, so a difference shows as text. The 300 and 512 repeat
    // the arguments of write-recording.
    EXPECT_EQ(model::Dump(ToModel(*back)), model::Dump(model::MakeRecording(300, 512)));
}

}  // namespace
