// The game in a real window under a virtual X server, at a fixed frame time: screenshots of the
// first splash screen, the start-up loading screen and the menu backdrop, LeMorne in its look, with
// the home page over it, checked where the layouts put their colours; the desktop's back key, fed in
// as SDL events; and a free ride entered by mouse clicks and steered by the arrow keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/render/RendererComponent.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "game/Core/GameManager.h"
#include "game/QVA/UIBuild.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/Pallix.h"
#include "game/UI/OutGame/UIManager_OutGame.h"
#include "support/GameWindowFixture.h"

namespace {

using namespace windowtest;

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

    // The menus over LeMorne in its look: sky over the sea, the monolith between the title and the
    // buttons, palms along the beach either side of them, and the home page's free-ride button.
    while (State() != GameState::OutGameMenus && frames < 1200) {
        engine->Run(1);
        ++frames;
    }
    ASSERT_EQ(State(), GameState::OutGameMenus);
    auto menus = Shot(60, "game_smoke_menus");
    ASSERT_NE(menus, nullptr);
    const eng::Color sky = Mean(*menus, 40, 620, 400, 700), sea = Mean(*menus, 40, 20, 400, 150);
    const eng::Color land = Mean(*menus, 680, 470, 800, 560);
    EXPECT_GT(sky.b, sky.r + 0.1f);
    EXPECT_GT(sea.b, sea.r + 0.1f);
    EXPECT_GT(Difference(sky, sea), 0.1f);  // two surfaces
    EXPECT_LT(land.b - land.r, 0.1f);       // rock, neither sky nor sea behind it
    EXPECT_GT(Difference(land, sky), 0.3f);
    EXPECT_GT(Count(*menus, 280, 360, 460, 400, Greenish), 100);
    EXPECT_GT(Count(*menus, 840, 360, 1000, 400, Greenish), 100);
    eng::Vector2 freeride;
    ASSERT_TRUE(engine->GetUI().ElementScreenCentre("FreerideButton", freeride));
    EXPECT_TRUE(Near(menus->GetPixel(static_cast<int>(freeride.x) - 170, static_cast<int>(freeride.y)),
                     uibuild::cSunset, 4));
}

#if KS_TEST_SDL
TEST_F(GameWindowRide, FreeRideKiteFollowsTheSteeringKeys) {
    IntoFreeRide();
    if (HasFatalFailure()) return;

    // Two seconds with the bar neutral: the interface with the edging slider at the bottom right, its
    // knob in the middle of its travel (the grip across the knob, white either side), toe end above.
    auto start = Shot(120, "ride_start");
    ASSERT_NE(start, nullptr);
    eng::UISystem& ui = engine->GetUI();
    eng::Vector2 knob, toe, heel;
    ASSERT_TRUE(ui.ElementScreenCentre("BoardController_EdgingSlider", knob));
    ASSERT_TRUE(ui.ElementScreenCentre("EdgingSlider Toe", toe));
    ASSERT_TRUE(ui.ElementScreenCentre("EdgingSlider Heel", heel));
    EXPECT_GT(knob.x, 1000.0f);
    EXPECT_LT(knob.y, 360.0f);
    EXPECT_NEAR(knob.y, (toe.y + heel.y) / 2.0f, 2.0f);
    const int kx = static_cast<int>(knob.x), ky = static_cast<int>(knob.y);
    EXPECT_TRUE(Near(start->GetPixel(kx, ky), uibuild::cDeepSea, 30));
    EXPECT_TRUE(Near(start->GetPixel(kx, ky + 12), uibuild::cWhite, 8));
    EXPECT_TRUE(Near(start->GetPixel(kx, ky - 12), uibuild::cWhite, 8));
    const eng::Color toeEnd = start->GetPixel(static_cast<int>(toe.x), static_cast<int>(toe.y));
    const eng::Color heelEnd = start->GetPixel(static_cast<int>(heel.x), static_cast<int>(heel.y));
    EXPECT_GT(toeEnd.b, toeEnd.r + 0.3f);    // toe side teal
    EXPECT_GT(heelEnd.r, heelEnd.b + 0.5f);  // heel side orange

    // The world alone (the interfaces hidden for a frame): the canopy in the sky above the middle,
    // the lines coming down from it, rider and board low in the middle.
    std::vector<eng::GameObject*> hidden;
    for (eng::Canvas* canvas : engine->GetScene().FindObjectsOfType<eng::Canvas>()) {
        hidden.push_back(&canvas->GetGameObject());
        canvas->GetGameObject().SetActive(false);
    }
    std::shared_ptr<eng::Texture> world;
    const Canopy middle = KiteShot(1, "ride_world", &world);
    for (eng::GameObject* o : hidden) o->SetActive(true);
    ASSERT_NE(world, nullptr);
    EXPECT_GT(middle.pixels, 1000);
    EXPECT_NEAR(middle.meanX, 640.0f, 60.0f);
    EXPECT_GT(Count(*world, 600, 230, 680, 330, Equipment), 40);  // lines across the sea below the island
    EXPECT_GT(Count(*world, 560, 0, 720, 200, Equipment), 300);   // rider and board
    EXPECT_GT(Count(*world, 560, 0, 720, 200, [](eng::Color c) { return Near(c, uibuild::cWhite, 40); }),
              20);                                              // the board's white deck
    EXPECT_LT(Count(*world, 200, 0, 360, 200, Equipment), 20);  // open sea beside them

    // Steering left (the left key): after a second the kite is over the left half.
    Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
    const Canopy leftSide = KiteShot(60, "ride_left");
    Key(SDL_KEYUP, SDL_SCANCODE_LEFT);
    EXPECT_GT(leftSide.pixels, 1000);
    EXPECT_LT(leftSide.meanX, 560.0f);

    // The other key: the kite comes over the right half. Held on, the left turn has dived the kite
    // into the sea by then, so it comes right from where the reset puts it.
    Key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT);
    bool onRight = false;
    for (int i = 0; i < 40 && !onRight; ++i) {
        const Canopy c = KiteShot(15, "ride_right");
        onRight = c.pixels > 1000 && c.meanX > 720.0f;
    }
    Key(SDL_KEYUP, SDL_SCANCODE_RIGHT);
    EXPECT_TRUE(onRight);
}

// With the thumb-bar scheme stored before the ride, the heads-up speed box shows its digits.
TEST_F(GameWindowRide, FreeRideWithTheThumbBarShowsTheSpeedBoxDigits) {
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 1200));
    ControlParameters& controls = Pallix::instance()->ControlSettings();
    controls.SetKiteControlSetting(CustomUserSetting_Options::KiteControl_ThumbBar);
    controls.SetBoardControlSetting_ThumbBar(CustomUserSetting_Options::BoardControl_EdgingButtons);
    IntoFreeRide();
    if (HasFatalFailure()) return;

    auto shot = Shot(120, "ride_thumb_bar");
    ASSERT_NE(shot, nullptr);
    eng::UISystem& ui = engine->GetUI();
    eng::Vector2 speedCentre;
    ASSERT_TRUE(ui.ElementScreenCentre("BoardOSD Speed", speedCentre));

    // The speed box: white tens and sunset units over its shade.
    const Box speed = Around(speedCentre, 130, 80);
    EXPECT_GT(Count(*shot, speed.x0, speed.y0, speed.x0 + 80, speed.y1,
                    [](eng::Color c) { return Near(c, uibuild::cWhite, 40); }),
              60);
    EXPECT_GT(Count(*shot, speed.x0 + 80, speed.y0, speed.x1, speed.y1,
                    [](eng::Color c) { return Near(c, uibuild::cSunset, 40); }),
              60);
}

// Escape leaves the game from the menus' home page, when it is held in a frame (however briefly it
// was pressed), and nowhere else.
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

    // On the home page, a tap shorter than a frame (its press and release inside one poll, as at 10
    // to 15 frames a second) is still held for a frame: the game quits after that frame.
    Menus()->KiteSchoolBackRequested();
    engine->Run(1);
    ASSERT_TRUE(Menus()->OnHomePage());
    Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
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
