// The game in a real window under a virtual X server, at a fixed frame time: screenshots of the
// first splash screen, the start-up loading screen and the (as yet plain) menu backdrop with the
// home page over it, checked where the layouts put their colours.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/engine/Engine.h"
#include "engine/loc/Localization.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureIO.h"
#include "engine/scene/Scene.h"
#include "engine/window/VirtualDisplay.h"
#include "game/Core/CoreTemplates.h"
#include "game/Core/GameManager.h"
#include "game/Core/GameTemplates.h"
#include "game/Core/LanguageManager.h"
#include "game/Core/Pallix.h"
#include "game/UI/UIBuild.h"

namespace {

int Byte(float v) {
    return static_cast<int>(v * 255.0f + 0.5f);
}

::testing::AssertionResult Near(eng::Color got, eng::Color want, int tol) {
    const int d = std::max({std::abs(Byte(got.r) - Byte(want.r)), std::abs(Byte(got.g) - Byte(want.g)),
                            std::abs(Byte(got.b) - Byte(want.b))});
    if (d <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Byte(got.r) << "," << Byte(got.g) << "," << Byte(got.b) << " not "
                                         << Byte(want.r) << "," << Byte(want.g) << "," << Byte(want.b);
}

class GameWindowSmoke : public ::testing::Test {
protected:
    void SetUp() override {
        if (!eng::VirtualDisplay::Ensure() && !std::getenv("DISPLAY"))
            GTEST_SKIP() << "no X server could be started (Xvfb missing or failing) and DISPLAY is unset";
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card on a test machine
        Pallix::ResetSingletonForNewRun();
        LanguageManager::SetDeviceLanguageQuery([] { return std::string("English"); });
        eng::Localization::Reset();
        RegisterTemplates();
        dataDir = std::string(KS_BINARY_DIR) + "/game-smoke-data";
        std::filesystem::remove_all(dataDir);
        eng::EngineOptions options;
        options.headless = false;
        options.windowWidth = 1280;
        options.windowHeight = 720;
        options.dataDir = dataDir;
        options.buildList = {cSplashScene, cMainScene};
        engine = std::make_unique<eng::Engine>(std::move(options));
        ASSERT_TRUE(engine->Boot(0));
        if (!engine->IsWindowed()) GTEST_SKIP() << "no OpenGL window could be opened";
    }
    void TearDown() override {
        engine.reset();
        Pallix::ResetSingletonForNewRun();
        LanguageManager::SetDeviceLanguageQuery({});
        std::filesystem::remove_all(dataDir);
    }
    // Runs `frames` fixed frames, the last one saved and read back.
    std::shared_ptr<eng::Texture> Shot(int frames, const char* name) {
        if (frames > 1) engine->Run(frames - 1);
        const std::string path = std::string(KS_BINARY_DIR) + "/" + name + ".png";
        std::remove(path.c_str());
        engine->GetRenderer().RequestScreenshot(path);
        engine->Run(1);
        auto image = eng::TextureIO::LoadPng(path);
        if (!std::getenv("KS_KEEP_SCREENSHOTS")) std::remove(path.c_str());
        return image;
    }
    GameState State() const {
        GameManager* game = engine->GetScene().FindObjectOfType<GameManager>();
        return game ? game->CurrentGameState() : GameState::None;
    }

    std::string dataDir;
    std::unique_ptr<eng::Engine> engine;
};

TEST_F(GameWindowSmoke, SplashLoadingScreenAndMenuBackdrop) {
    // 1.8 s: the first splash screen is fully up over the sand background.
    auto splash = Shot(108, "game_smoke_splash");
    ASSERT_NE(splash, nullptr);
    ASSERT_EQ(splash->Width(), 1280);
    EXPECT_TRUE(Near(splash->GetPixel(20, 20), uibuild::cSand, 4));
    int titlePixels = 0;  // deep-sea text across the title's band
    for (int x = 200; x < 1080; x += 2)
        for (int y = 370; y < 430; y += 2)
            titlePixels += Near(splash->GetPixel(x, y), uibuild::cDeepSea, 40) ? 1 : 0;
    EXPECT_GT(titlePixels, 200);

    // The main scene's first frame: the loading screen's halves cover the view, the bar three-quarters full.
    int frames = 0;
    while (State() != GameState::Loading && frames < 600) {
        engine->Run(1);
        ++frames;
    }
    ASSERT_EQ(State(), GameState::Loading);
    auto loading = Shot(1, "game_smoke_loading");
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(Near(loading->GetPixel(40, 680), uibuild::cDeepSea, 4));
    EXPECT_TRUE(Near(loading->GetPixel(40, 40), uibuild::cDeepSea, 4));
    EXPECT_TRUE(Near(loading->GetPixel(400, 200), uibuild::cSunset, 4));    // the bar, filled
    EXPECT_FALSE(Near(loading->GetPixel(950, 200), uibuild::cSunset, 40));  // beyond 75 %

    // The menus: sky over the sea, the island between, the home page's free-ride button.
    while (State() != GameState::OutGameMenus && frames < 1200) {
        engine->Run(1);
        ++frames;
    }
    ASSERT_EQ(State(), GameState::OutGameMenus);
    auto menus = Shot(60, "game_smoke_menus");
    ASSERT_NE(menus, nullptr);
    const eng::Color sky = menus->GetPixel(60, 700), sea = menus->GetPixel(60, 30);
    EXPECT_GT(sky.b, sky.r);
    EXPECT_GT(sea.b, sea.r + 0.1f);
    EXPECT_GT(std::abs(Byte(sky.g) - Byte(sea.g)) + std::abs(Byte(sky.b) - Byte(sea.b)), 30);  // two surfaces
    EXPECT_TRUE(Near(menus->GetPixel(640 - 170, 410), uibuild::cSunset, 4));
}

}  // namespace
