// PNG files to and from textures, and render texture settings.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureIO.h"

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

TEST(TextureIOTest, RenderTexturesTakeSixteenOrTwentyFourBitDepth) {
    EXPECT_EQ(RenderTexture(8, 8).DepthBits(), 16);
    EXPECT_EQ(RenderTexture(8, 8, 0).DepthBits(), 0);
    EXPECT_EQ(RenderTexture(8, 8, 24).DepthBits(), 24);
    LogCapture log;
    EXPECT_EQ(RenderTexture(8, 8, 15).DepthBits(), 24);
    EXPECT_TRUE(log.Contains("depth must be"));
    EXPECT_EQ(RenderTexture(8, 8).Wrap(), TextureWrap::Clamp);
}

}  // namespace
