// The game in a real window under a virtual X server, at a fixed frame time: screenshots of the
// first splash screen, the start-up loading screen and the (as yet plain) menu backdrop with the
// home page over it, checked where the layouts put their colours; and the desktop's back key, fed
// in as SDL events.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Application.h"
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
#include "game/UI/OutGame/UIManager_OutGame.h"
#include "game/UI/UIBuild.h"
#include "support/TempTree.h"

#if __has_include(<SDL2/SDL.h>)
#include <SDL2/SDL.h>
#define KS_TEST_SDL 1
#endif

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
        dataDir = data.Path();  // one per test: the tests of this program may run side by side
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

    bool StepUntilState(GameState state, int maxFrames) {
        for (int i = 0; i < maxFrames && State() != state; ++i) engine->Run(1);
        return State() == state;
    }
    UIManager_OutGame* Menus() const { return engine->GetScene().FindObjectOfType<UIManager_OutGame>(); }

    test::TempTree data;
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

#if KS_TEST_SDL
void Key(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// Escape leaves the game from the menus' home page, while it is held in a frame, and nowhere else.
TEST_F(GameWindowSmoke, EscapeLeavesTheGameFromTheHomePageOnly) {
    // Held through the splash and the loading screen: nothing.
    Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 1200));
    EXPECT_FALSE(eng::Application::IsQuitRequested());
    Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
    engine->Run(2);
    ASSERT_TRUE(Menus()->OnHomePage());
    EXPECT_FALSE(eng::Application::IsQuitRequested());

    // On another page: nothing.
    Menus()->KiteSchoolRequested();
    engine->Run(1);
    ASSERT_FALSE(Menus()->OnHomePage());
    Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    engine->Run(3);
    Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
    engine->Run(1);
    EXPECT_FALSE(eng::Application::IsQuitRequested());

    // A press and release inside one poll is never held during a frame: nothing.
    Menus()->KiteSchoolBackRequested();
    engine->Run(1);
    ASSERT_TRUE(Menus()->OnHomePage());
    Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
    engine->Run(2);
    EXPECT_FALSE(eng::Application::IsQuitRequested());

    // Held on the home page: the game quits after that frame.
    Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(engine->Run(10), 1);
    EXPECT_TRUE(eng::Application::IsQuitRequested());
}

// A game pad's back button is the same key (a virtual pad, so no device is needed).
TEST_F(GameWindowSmoke, PadBackButtonLeavesTheGameFromTheHomePage) {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");  // the test window may lack focus
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1u;  // button i is the pad's button i
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1u;
    desc.name = "test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) GTEST_SKIP() << "no virtual pad: " << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr) << SDL_GetError();

    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 1200));
    engine->Run(2);
    ASSERT_TRUE(Menus()->OnHomePage());
    EXPECT_FALSE(eng::Application::IsQuitRequested());
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_BACK, SDL_PRESSED);
    EXPECT_LE(engine->Run(10), 2);  // the pad's own frame of delay at most
    EXPECT_TRUE(eng::Application::IsQuitRequested());

    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
}
#endif

}  // namespace
