// PNG files to and from textures, and render texture settings.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureIO.h"
#include "support/TempTree.h"

using namespace eng;

namespace {

std::string TempPath(const char* name) {
    return std::string(KS_BINARY_DIR) + "/" + name;
}

TEST(TextureIOTest, PngRoundTripKeepsPixelsAndTheBottomRowFirst) {
    Texture t(3, 2);
    t.SetPixel(0, 0, Color::Red());                  // bottom left
    t.SetPixel(2, 1, Color(0, 0, 1, 0.5f));          // top right, half transparent
    t.SetPixel(1, 1, Color::FromBytes(10, 20, 30));  // top middle
    const std::string path = TempPath("texture_io_roundtrip.png");
    ASSERT_TRUE(TextureIO::SavePng(t, path));
    const auto back = TextureIO::LoadPng(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Width(), 3);
    EXPECT_EQ(back->Height(), 2);
    EXPECT_EQ(back->Pixels(), t.Pixels());
    std::remove(path.c_str());

    const std::vector<uint8_t> png = TextureIO::EncodePng(t);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    const auto decoded = TextureIO::LoadPngFromMemory(png.data(), png.size());
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->GetPixel(0, 0), Color::Red());
}

TEST(TextureIOTest, UnreadableImagesGiveNullAndALogLine) {
    LogCapture log;
    EXPECT_EQ(TextureIO::LoadPng(TempPath("no_such_file.png")), nullptr);
    const uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(TextureIO::LoadPngFromMemory(junk, sizeof junk), nullptr);
    EXPECT_EQ(TextureIO::LoadPngFromMemory(nullptr, 0), nullptr);
    EXPECT_EQ(log.Count("could not be"), 3);
    EXPECT_FALSE(TextureIO::SavePng(Texture(0, 0), TempPath("empty.png")));
    EXPECT_FALSE(TextureIO::SavePng(Texture(1, 1), "/nonexistent-dir/x.png"));
}

std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    return names;
}

// A PNG that cannot be written whole leaves nothing behind: not a cut-off file, not a temporary,
// and an older file of that name stays as it was. The full disk is the file-size limit in a child,
// so the limit never touches the test runner.
TEST(TextureIOTest, AFailedSaveLeavesNoFileAndKeepsTheOldOne) {
    Texture big(256, 256);
    uint32_t seed = 1;
    auto noise = [&] {  // a linear congruential generator: PNG cannot shrink it below the limit
        seed = seed * 1664525u + 1013904223u;
        return static_cast<uint8_t>(seed >> 24);
    };
    for (uint8_t& byte : big.MutablePixels()) byte = noise();
    const struct Case {
        const char* name;
        bool oldFile;
    } cases[] = {{"new file", false}, {"over an old file", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempTree tree;
        const std::string path = tree.Path() + "/shot.png";
        if (c.oldFile) tree.Write("shot.png", "old picture");
        // 4 KiB allowed; the noise PNG is over 256 KiB.
        EXPECT_EQ(test::WriteUnderSizeLimit(4096, [&] { return TextureIO::SavePng(big, path); }),
                  test::LimitedWrite::Failed)
            << "the save should have failed";
        if (c.oldFile) {
            EXPECT_EQ(test::TempTree::Read(path), "old picture");
            EXPECT_EQ(Entries(tree.Path()), std::vector<std::string>{"shot.png"});
        } else {
            EXPECT_TRUE(Entries(tree.Path()).empty());
        }
    }
}

TEST(TextureIOTest, RenderTexturesTakeSixteenOrTwentyFourBitDepth) {
    EXPECT_EQ(RenderTexture(8, 8).DepthBits(), 16);
    EXPECT_EQ(RenderTexture(8, 8, 0).DepthBits(), 0);
    EXPECT_EQ(RenderTexture(8, 8, 24).DepthBits(), 24);
    LogCapture log;
    EXPECT_EQ(RenderTexture(8, 8, 15).DepthBits(), 24);
    EXPECT_TRUE(log.Contains("depth must be"));
    EXPECT_EQ(RenderTexture(8, 8).Wrap(), TextureWrap::Clamp);
}

// A render target holds no CPU copy: reads give clear, writes are dropped, and saving it writes a
// clear image of its size instead of reading past an empty buffer.
TEST(TextureIOTest, ARenderTargetWithoutACpuCopyReadsAndSavesClear) {
    RenderTexture target(4, 3);
    EXPECT_FALSE(target.HasPixels());
    EXPECT_EQ(target.Width(), 4);
    target.SetPixel(1, 1, Color::Red());
    EXPECT_EQ(target.GetPixel(1, 1), Color::Clear());
    const std::string path = TempPath("texture_io_render_target.png");
    ASSERT_TRUE(TextureIO::SavePng(target, path));
    const auto back = TextureIO::LoadPng(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Width(), 4);
    EXPECT_EQ(back->Height(), 3);
    EXPECT_EQ(back->Pixels(), std::vector<uint8_t>(4 * 3 * 4, 0));
    std::remove(path.c_str());
}

}  // namespace
