// Interoperability with a real .NET binary formatter (mono): the peer program in peer/NrbfPeer.cs is
// compiled into the build folder, reads what we write and writes what we read; both sides print
// the same canonical dump of the values (ReplayModel.h). Mono runs with TZ=UTC; the date-times are
// built with a zero zone offset on our side, so the two readings of their ticks agree.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/io/nrbf/Reader.h"
#include "engine/io/nrbf/Writer.h"
#include "tests/engine/nrbf/GameNames.h"
#include "tests/engine/nrbf/ReplayModel.h"
#include "tests/engine/nrbf/Serialise.h"
#include "tests/support/NrbfPeer.h"

namespace {
namespace fs = std::filesystem;
using namespace eng::nrbf;
using namespace nrbf_test;

const fs::path cPeerDir = fs::path(KS_BINARY_DIR) / "nrbf_peer";
const fs::path cPeerExe = cPeerDir / "NrbfPeer.exe";

std::vector<std::uint8_t> ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& p, std::span<const std::uint8_t> bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class NrbfInterop : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sPeer = test::BuildNrbfPeer(cPeerDir); }

    void SetUp() override {
        if (!sPeer.skip.empty()) GTEST_SKIP() << sPeer.skip;
        ASSERT_FALSE(sPeer.buildFailed) << "mcs could not compile " << test::NrbfPeerSource();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        mPrefix = cPeerDir / (std::string(info->name()) + "." + std::to_string(getpid()));
    }

    void TearDown() override {
        if (mPrefix.empty()) return;
        std::error_code ec;
        for (const char* suffix : {".ours", ".theirs", ".payload", ".unwrapped", ".stdout"}) {
            fs::remove(mPrefix.string() + suffix, ec);
        }
    }

    // Runs the peer; its standard output comes back in `out`.
    bool Peer(const std::string& args, std::string* out = nullptr) {
        const fs::path stdoutFile = mPrefix.string() + ".stdout";
        const std::string cmd = "TZ=UTC mono " + cPeerExe.string() + " " + args + " > " + stdoutFile.string();
        const bool ok = std::system(cmd.c_str()) == 0;
        if (out) {
            std::ifstream in(stdoutFile);
            std::stringstream ss;
            ss << in.rdbuf();
            *out = ss.str();
        }
        return ok;
    }

    fs::path File(const char* suffix) const { return mPrefix.string() + suffix; }

    static inline test::NrbfPeer sPeer;
    fs::path mPrefix;
};

TEST_F(NrbfInterop, HeaderListsBothWays) {
    for (int count : {0, 3}) {
        const auto expected = replay_model::MakeHeaders(count);
        WriteFile(File(".ours"), Serialise(expected));
        std::string dump;
        ASSERT_TRUE(Peer("read-headers " + File(".ours").string(), &dump)) << count << " headers";
        EXPECT_EQ(dump, replay_model::Dump(expected));

        ASSERT_TRUE(Peer("write-headers " + File(".theirs").string() + " " + std::to_string(count)));
        const ReadResult r = Read(ReadFile(File(".theirs")));
        ASSERT_TRUE(r.Ok()) << r.error << " at " << r.errorOffset;
        std::vector<replay_model::ReplayDataHeader> back;
        ASSERT_TRUE(replay_model::FromGraph(r.root, back));
        EXPECT_EQ(back, expected) << count << " headers";
    }
}

// 300 frames in 600 slots, four shared descriptors (two with empty grab lists) and frames without.
TEST_F(NrbfInterop, RecordingBothWays) {
    const auto expected = replay_model::MakeRecording(300, 600);
    WriteFile(File(".ours"), Serialise(expected));
    std::string dump;
    ASSERT_TRUE(Peer("read-recording " + File(".ours").string(), &dump));
    EXPECT_EQ(dump, replay_model::Dump(expected));

    ASSERT_TRUE(Peer("write-recording " + File(".theirs").string() + " 300 600"));
    const ReadResult r = Read(ReadFile(File(".theirs")));
    ASSERT_TRUE(r.Ok()) << r.error << " at " << r.errorOffset;
    replay_model::Recording back;
    ASSERT_TRUE(replay_model::FromGraph(r.root, back));
    EXPECT_EQ(replay_model::Dump(back), replay_model::Dump(expected));
    EXPECT_EQ(back, expected);
}

// The outer layer of a recording file: a stream whose root is one byte array.
TEST_F(NrbfInterop, ByteArrayRootBothWays) {
    std::vector<std::uint8_t> payload(70000);
    for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<std::uint8_t>(i * 7 + i / 300);
    Graph g(cGameNames);
    std::vector<std::uint8_t> outer;
    ASSERT_TRUE(Write(g, Value::Ref(g.NewByteArray(payload)), outer));
    WriteFile(File(".ours"), outer);
    ASSERT_TRUE(Peer("unwrap " + File(".ours").string() + " " + File(".unwrapped").string()));
    EXPECT_EQ(ReadFile(File(".unwrapped")), payload);

    WriteFile(File(".payload"), payload);
    ASSERT_TRUE(Peer("wrap " + File(".payload").string() + " " + File(".theirs").string()));
    const ReadResult r = Read(ReadFile(File(".theirs")));
    std::span<const std::uint8_t> back;
    ASSERT_TRUE(r.RootBytes(back)) << r.error;
    EXPECT_EQ(std::vector<std::uint8_t>(back.begin(), back.end()), payload);
}

}  // namespace
