// The animation rig's scene as the rig viewer opens it, in a real window under a virtual X server:
// the rider, the board at its feet and the bar at its chest each show their colour where they stand.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureIO.h"
#include "engine/window/VirtualDisplay.h"
#include "game/Core/GameTemplates.h"
#include "game/Debug/DebugRigTemplates.h"
#include "support/TempTree.h"

namespace {

// Pixels whose colour is dominated as the rig scene's plain colours are, lit or in shade.
bool Magenta(eng::Color c) {
    return c.r > 0.25f && c.b > 0.2f && c.g < 0.5f * c.r && c.g < 0.5f * c.b;
}
bool Orange(eng::Color c) {
    return c.r > 0.3f && c.g > 0.25f * c.r && c.g < 0.8f * c.r && c.b < 0.25f * c.r;
}
bool Blue(eng::Color c) {
    return c.b > 0.3f && c.r < 0.45f * c.b && c.g < 0.7f * c.b;
}

struct Region {
    int count = 0;
    double ySum = 0.0;
    double MeanY() const { return count ? ySum / count : -1.0; }
};

TEST(DebugRigWindow, ViewerShowsRiderBoardAndBar) {
    if (!eng::VirtualDisplay::Ensure() && !std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X server could be started (Xvfb missing or failing) and DISPLAY is unset";
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    RegisterTemplates();
    RegisterDebugRigTemplates();
    test::TempTree data;
    eng::EngineOptions options;
    options.headless = false;
    options.vsync = false;  // frames as fast as they are made, not at the display's pace
    options.windowWidth = 640;
    options.windowHeight = 480;
    options.dataDir = data.Path();
    options.buildList = {DebugRigScenePath("Debug_Kitesurfer")};
    auto engine = std::make_unique<eng::Engine>(std::move(options));
    ASSERT_TRUE(engine->Boot(0));
    if (!engine->IsWindowed()) GTEST_SKIP() << "no OpenGL window could be opened";

    engine->Run(59);  // 1 s: the hands are on the grips
    const std::string path = std::string(KS_BINARY_DIR) + "/rig_viewer_kitesurfer.png";
    std::remove(path.c_str());
    engine->GetRenderer().RequestScreenshot(path);
    engine->Run(1);
    auto shot = eng::TextureIO::LoadPng(path);
    if (!std::getenv("KS_KEEP_SCREENSHOTS")) std::remove(path.c_str());
    ASSERT_NE(shot, nullptr);

    Region rider, board, bar;
    for (int y = 0; y < shot->Height(); y += 2)
        for (int x = shot->Width() / 4; x < shot->Width() * 3 / 4; x += 2) {
            const eng::Color c = shot->GetPixel(x, y);
            Region* r = Magenta(c) ? &rider : Orange(c) ? &board : Blue(c) ? &bar : nullptr;
            if (!r) continue;
            ++r->count;
            r->ySum += y;
        }
    EXPECT_GT(rider.count, 400);
    EXPECT_GT(board.count, 40);
    EXPECT_GT(bar.count, 10);
    // Rows count from the bottom: the board under the rider's middle, the bar above it.
    EXPECT_LT(board.MeanY(), rider.MeanY());
    EXPECT_GT(bar.MeanY(), board.MeanY());
}

}  // namespace
