// The game's window under a virtual X server: a few frames of the demonstration scene, a screenshot,
// and the interface's pixels where the layout puts them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "../../app/kitesurf/DemoScene.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureIO.h"
#include "engine/window/VirtualDisplay.h"

namespace {

using kitesurf::DemoLayout;

int Byte(float v) {
    return static_cast<int>(v * 255.0f + 0.5f);
}

::testing::AssertionResult PixelIs(const eng::Texture& img, int x, int y, eng::Color want, int tol = 3) {
    const eng::Color got = img.GetPixel(x, y);
    const int dr = std::abs(Byte(got.r) - Byte(want.r)), dg = std::abs(Byte(got.g) - Byte(want.g)),
              db = std::abs(Byte(got.b) - Byte(want.b));
    if (dr <= tol && dg <= tol && db <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << x << "," << y << ") is " << Byte(got.r) << "," << Byte(got.g) << "," << Byte(got.b)
           << " not " << Byte(want.r) << "," << Byte(want.g) << "," << Byte(want.b);
}

TEST(WindowSmoke, GameWindowShowsTheDemoSceneAndItsInterface) {
    if (!eng::VirtualDisplay::Ensure() && !std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X server could be started (Xvfb missing or failing) and DISPLAY is unset";
    const std::string exe = std::string(KS_BINARY_DIR) + "/app/kitesurf/kitesurf";
    const std::string shot = std::string(KS_BINARY_DIR) + "/kitesurf_window_smoke.png";
    std::remove(shot.c_str());
    // No sound card on a test machine: SDL's dummy driver keeps the log quiet.
    const std::string cmd = "SDL_AUDIODRIVER=dummy '" + exe +
                            "' --demo --frames 8 --size 1280x720 --screenshot '" + shot + "' --data-dir '" +
                            std::string(KS_BINARY_DIR) + "/smoke-data'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const auto img = eng::TextureIO::LoadPng(shot);
    ASSERT_NE(img, nullptr) << "no screenshot at " << shot;
    ASSERT_EQ(img->Width(), 1280);
    ASSERT_EQ(img->Height(), 720);

    // Not blank: a real frame has many colours.
    std::set<int> colours;
    for (int y = 0; y < 720; y += 16)
        for (int x = 0; x < 1280; x += 16) {
            const eng::Color c = img->GetPixel(x, y);
            colours.insert(Byte(c.r) << 16 | Byte(c.g) << 8 | Byte(c.b));
        }
    EXPECT_GT(colours.size(), 50u);

    // The panel's own colour at its left margin, the fill bar filled to 65 % and empty beyond.
    const eng::Rect p = DemoLayout::cPanel, bar = DemoLayout::cBar, button = DemoLayout::cButton;
    EXPECT_TRUE(PixelIs(*img, static_cast<int>(p.x + 8), static_cast<int>(p.y + p.height - 8),
                        DemoLayout::cPanelColor));
    const int barY = static_cast<int>(bar.y + bar.height / 2);
    EXPECT_TRUE(PixelIs(*img, static_cast<int>(bar.x + bar.width * 0.3f), barY, DemoLayout::cFillColor));
    EXPECT_TRUE(PixelIs(*img, static_cast<int>(bar.x + bar.width * 0.9f), barY, DemoLayout::cTrackColor));
    EXPECT_TRUE(PixelIs(*img, static_cast<int>(button.x + 6), static_cast<int>(button.y + 6),
                        DemoLayout::cButtonColor));
    // The sky at the top of the frame is a light blue, the sea below the horizon a deeper one.
    const eng::Color sky = img->GetPixel(640, 710);
    EXPECT_GT(sky.b, sky.r);
    const eng::Color sea = img->GetPixel(1200, 100);
    EXPECT_GT(sea.b, sea.r + 0.15f);
    std::remove(shot.c_str());
}

}  // namespace
