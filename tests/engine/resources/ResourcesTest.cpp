/*
 * Looks up content files by a path without extension and keeps a registry of shared objects under
 * such paths. A file comes back as text or bytes, or as an empty optional when it is absent, too
 * large or badly named. A registry entry is either an object or a maker that builds one on demand,
 * and it is handed out just to callers asking for its own type. ReleaseUnreferenced drops objects
 * nobody else holds and then runs the hooks. Root and registry are static, so the fixture sets a
 * temporary root before each test and clears both afterwards.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/TempTree.h"

namespace {

struct Mesh {
    int vertices = 0;
};
struct Texture {
    std::shared_ptr<Mesh> preview;  // holds another registered object
};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Resources::SetContentRoot(mContent.Path()); }
    // Registered objects would otherwise carry over into the next test. Release hooks are removed
    // by the test that adds them.
    void TearDown() override {
        eng::Resources::SetContentRoot("");
        eng::Resources::UnloadAll();
    }
    test::TempTree mContent;
};

TEST_F(ResourcesTest, PathFindsTheFileWithThatStem) {
    mContent.Write("GameText/LoadingScreen/ProTips.json", R"({"contents":[]})");
    mContent.Write("GameText/LoadingScreen/ProTipsOld.json", "old");  // a longer stem is another resource
    mContent.Write("Same/Both.txt", "text");
    mContent.Write("Same/Both.json", "json");  // .json is preferred over .txt
    mContent.Write("Same/Both.bytes", "bytes");
    mContent.Write("Dotted/Pro.Tips.json", "dotted");  // its stem is "Pro.Tips", not "Pro"
    // The length has to be given: the first byte is zero, so a string built from the pointer alone
    // would come out empty.
    mContent.Write("TutorialReplays/Grabs/TutorialGrabs.bytes", std::string("\x00\xff\x01", 3));
    mContent.MakeFolder("Folder/Sub.json");  // a folder is never a resource

    EXPECT_EQ(eng::Resources::LoadText("GameText/LoadingScreen/ProTips"), R"({"contents":[]})");
    EXPECT_EQ(eng::Resources::LoadText("Same/Both"), "json");
    EXPECT_EQ(eng::Resources::LoadText("Dotted/Pro.Tips"), "dotted");
    EXPECT_FALSE(eng::Resources::LoadText("Dotted/Pro").has_value());
    EXPECT_FALSE(eng::Resources::LoadText("Folder/Sub").has_value());
    EXPECT_EQ(eng::Resources::LoadBinary("TutorialReplays/Grabs/TutorialGrabs"),
              (std::vector<std::uint8_t>{0x00, 0xff, 0x01}));
    // Gives the full path with the extension that was chosen, under the content root.
    EXPECT_EQ(eng::Resources::FindFile("Same/Both"), mContent.Path() + "/Same/Both.json");
}

// Absence is an ordinary answer here, for a missing folder as for a missing file, so nothing is
// logged. A caller that needs the file reports it itself, as json::LoadRecords does.
TEST_F(ResourcesTest, MissingResourceGivesNothingQuietly) {
    eng::LogCapture log;
    EXPECT_FALSE(eng::Resources::LoadText("GameText/Nothing/Here").has_value());
    EXPECT_FALSE(eng::Resources::LoadBinary("NoFolder").has_value());
    EXPECT_TRUE(log.Lines().empty());
}

// Before: a content file was read whole whatever its size (a sparse file of 64 MiB, no disk used,
// was read as 64 MiB of text). A file past the most its kind holds is refused by its size, unread,
// with a line; a kind that holds more (a recording) says so.
TEST_F(ResourcesTest, AContentFileLargerThanItsKindCanBeIsRefusedUnread) {
    constexpr std::size_t cMost = eng::Resources::cMaxContentBytes;
    // The limit is inclusive: a file of exactly cMost bytes is read and one byte more is refused.
    // The last row has that same refused size but passes a limit of cMost + 1, so it is read.
    const struct {
        std::uint64_t bytes;
        std::size_t most;
        bool read;
    } cases[] = {
        {cMost, cMost, true},
        {cMost + 1, cMost, false},
        {std::uint64_t{64} << 20, cMost, false},
        {cMost + 1, cMost + 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bytes) + " bytes, at most " + std::to_string(c.most));
        // Write returns the path of the empty file it made; resize_file then extends it to the
        // wanted size, and the added bytes read as zero.
        std::filesystem::resize_file(mContent.Write("Tuning/Big.json", ""), c.bytes);
        eng::LogCapture log;
        std::optional<std::vector<std::uint8_t>> bytes;
        std::optional<std::string> text;
        // Rows at the standard limit go through LoadText without naming one, which tests its
        // default. Just the last row passes a limit of its own, to LoadBinary.
        if (c.most == cMost) {
            text = eng::Resources::LoadText("Tuning/Big");
            EXPECT_EQ(text.has_value(), c.read);
        } else {
            bytes = eng::Resources::LoadBinary("Tuning/Big", c.most);
            EXPECT_EQ(bytes.has_value(), c.read);
        }
        if (text) {
            EXPECT_EQ(text->size(), c.bytes);
        }
        if (bytes) {
            EXPECT_EQ(bytes->size(), c.bytes);
        }
        EXPECT_EQ(log.Contains("[resources] Resource larger than its kind can be", eng::LogLevel::Error),
                  !c.read);
    }
}

TEST_F(ResourcesTest, PathsThatCouldLeaveTheContentFolderAreRefused) {
    mContent.Write("A/B.txt", "inside");
    // Some of these, such as A/./B and A//B, name the existing file in another spelling, so an
    // empty result comes from the path check and not from a missing file. The last one is four
    // characters long with a zero byte at the end, which a C string would drop, leaving plain A/B.
    const std::string refused[] = {"",      "/etc/passwd", "../A/B", "A/../A/B", "A/./B",
                                   "./A/B", "A//B",        "A/",     "A\\B",     std::string("A/B\0", 4)};
    for (const std::string& path : refused) {
        SCOPED_TRACE("path: " + path);
        eng::LogCapture log;
        EXPECT_FALSE(eng::Resources::IsValidPath(path));
        EXPECT_FALSE(eng::Resources::LoadText(path).has_value());
        eng::Resources::Register(path, std::make_shared<Mesh>());
        // Two lines from three calls: IsValidPath just answers, while LoadText and Register each
        // report the refusal.
        EXPECT_EQ(log.Count("Resource path refused"), 2);
    }
    EXPECT_EQ(eng::Resources::LoadText("A/B"), "inside");
}

TEST_F(ResourcesTest, RegistryHandsOutObjectsOfTheirOwnTypeOnly) {
    auto mesh = std::make_shared<Mesh>(Mesh{42});
    eng::Resources::Register("Models/Board", mesh);
    EXPECT_EQ(eng::Resources::Load<Mesh>("Models/Board"), mesh);
    // Another type gives null, not a cast pointer, and leaves the entry in place.
    EXPECT_EQ(eng::Resources::Load<Texture>("Models/Board"), nullptr);
    EXPECT_EQ(eng::Resources::Load<Mesh>("Models/Kite"), nullptr);

    auto replacement = std::make_shared<Texture>();
    // A path holds one object whatever its type, so this takes the mesh's place and does not sit
    // beside it.
    eng::Resources::Register("Models/Board", replacement);
    EXPECT_EQ(eng::Resources::Load<Mesh>("Models/Board"), nullptr);
    EXPECT_EQ(eng::Resources::Load<Texture>("Models/Board"), replacement);

    eng::Resources::Unload("Models/Board");
    EXPECT_FALSE(eng::Resources::IsRegistered("Models/Board"));
    EXPECT_EQ(eng::Resources::Load<Texture>("Models/Board"), nullptr);
    EXPECT_EQ(mesh->vertices, 42);  // a holder keeps its object after unloading

    eng::LogCapture log;
    // Stopped at registration, so IsRegistered does not report a path that has nothing to hand
    // out.
    eng::Resources::Register("Models/Null", std::shared_ptr<Mesh>());
    EXPECT_FALSE(eng::Resources::IsRegistered("Models/Null"));
    EXPECT_TRUE(log.Contains("Null resource not registered", eng::LogLevel::Error));
}

TEST_F(ResourcesTest, ReleaseUnreferencedDropsWhatNobodyHoldsThenRunsHooks) {
    auto held = std::make_shared<Mesh>();
    eng::Resources::Register("Held", held);
    // A texture that nobody holds, holding a mesh that only it holds: both go.
    auto chained = std::make_shared<Mesh>();
    // Watches the mesh without counting as a holder.
    std::weak_ptr<Mesh> chainedWatch = chained;
    eng::Resources::Register("Chained/Mesh", chained);
    eng::Resources::Register("Chained/Texture", std::make_shared<Texture>(Texture{chained}));
    // While this local pointer lives, the mesh counts as held and the sweep would keep it.
    chained.reset();

    std::vector<std::string> calls;
    int first = eng::Resources::AddReleaseHook([&] {
        calls.push_back("first");
        // Hooks run after the sweep.
        EXPECT_FALSE(eng::Resources::IsRegistered("Chained/Texture"));
    });
    int second = eng::Resources::AddReleaseHook([&] { calls.push_back("second"); });

    // The mesh is held by the texture until the texture goes, so a sweep that looked at the mesh
    // first and never came back to it would return 1. Held stays because the test still owns a
    // pointer to it.
    EXPECT_EQ(eng::Resources::ReleaseUnreferenced(), 2);
    EXPECT_TRUE(chainedWatch.expired());
    EXPECT_EQ(eng::Resources::Load<Mesh>("Held"), held);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    eng::Resources::RemoveReleaseHook(first);
    held.reset();
    EXPECT_EQ(eng::Resources::ReleaseUnreferenced(), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second"}));
    // The hooks capture calls by reference and live in static state, so both must be gone before
    // this test returns.
    eng::Resources::RemoveReleaseHook(second);
}

TEST_F(ResourcesTest, MakerMakesAtFirstLoadAndAgainAfterARelease) {
    int made = 0;
    // The counter goes into vertices, which tells the first object made (1) from the second (2).
    eng::Resources::RegisterMaker<Mesh>("Made/Mesh", [&made] {
        ++made;
        return std::make_shared<Mesh>(Mesh{made});
    });
    EXPECT_TRUE(eng::Resources::IsRegistered("Made/Mesh"));
    EXPECT_EQ(made, 0) << "nothing is made before it is asked for";
    // The type is compared before the maker runs, so a wrong request costs nothing: made is still
    // 0 below.
    EXPECT_EQ(eng::Resources::Load<Texture>("Made/Mesh"), nullptr) << "its own type only";
    EXPECT_EQ(made, 0);

    std::shared_ptr<Mesh> first = eng::Resources::Load<Mesh>("Made/Mesh");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(eng::Resources::Load<Mesh>("Made/Mesh"), first) << "made once, then handed out";
    EXPECT_EQ(eng::Resources::ReleaseUnreferenced(), 0) << "held by `first`";
    first.reset();
    EXPECT_EQ(eng::Resources::ReleaseUnreferenced(), 1);
    EXPECT_TRUE(eng::Resources::IsRegistered("Made/Mesh")) << "the maker stays";
    // The 2 shows a new object, since the released one carried 1. The pointer is a temporary, so
    // the registry is again its sole holder.
    EXPECT_EQ(eng::Resources::Load<Mesh>("Made/Mesh")->vertices, 2);

    // An object registered over a maker replaces it; a maker that fails says so.
    auto replacement = std::make_shared<Mesh>(Mesh{7});
    eng::Resources::Register("Made/Mesh", replacement);
    EXPECT_EQ(eng::Resources::Load<Mesh>("Made/Mesh"), replacement);
    // Still 2: the load above returned the replacement without running the maker.
    EXPECT_EQ(made, 2);
    eng::LogCapture log;
    // Registering cannot reveal the failure, because the maker does not run until the load below,
    // which logs it and returns null.
    eng::Resources::RegisterMaker<Mesh>("Made/Nothing", [] { return std::shared_ptr<Mesh>(); });
    EXPECT_EQ(eng::Resources::Load<Mesh>("Made/Nothing"), nullptr);
    EXPECT_TRUE(log.Contains("Resource maker made nothing", eng::LogLevel::Error));
}

}  // namespace
