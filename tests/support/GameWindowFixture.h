#pragma once
// The game booted in a real 1280x720 window under a virtual X server, at a fixed frame time and as
// fast as the machine allows: only the frames a shot reads are drawn. Shots read back as textures,
// pixel counts over screen boxes, scripted touches and tilt or SDL keys and mouse clicks, and a free
// ride entered from the home page the way a player clicks through the menus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/loc/Localization.h"
#include "engine/loop/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureIO.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/window/VirtualDisplay.h"
#include "game/Core/CoreTemplates.h"
#include "game/Core/GameManager.h"
#include "game/Core/GameTemplates.h"
#include "game/Core/ProcessServices.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/Replay/ReplaySaveLoad.h"
#include "game/Shared/LanguageManager.h"
#include "game/Shared/Pallix.h"
#include "game/UI/OutGame/UIManager_OutGame.h"
#include "support/StoredUnlocks.h"
#include "support/TempTree.h"
#include "tests/support/GameFlowFixture.h"

#if __has_include(<SDL2/SDL.h>)
#include <SDL2/SDL.h>
#define KS_TEST_SDL 1
#endif

namespace windowtest {

constexpr int cWidth = 1280, cHeight = 720;  // pixels of the test window

inline int Byte(float v) {
    return static_cast<int>(v * 255.0f + 0.5f);
}

inline ::testing::AssertionResult Near(eng::Color got, eng::Color want, int tol) {
    const int d = std::max({std::abs(Byte(got.r) - Byte(want.r)), std::abs(Byte(got.g) - Byte(want.g)),
                            std::abs(Byte(got.b) - Byte(want.b))});
    if (d <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Byte(got.r) << "," << Byte(got.g) << "," << Byte(got.b) << " not "
                                         << Byte(want.r) << "," << Byte(want.g) << "," << Byte(want.b);
}

// A box of screen pixels [x0, x1) x [y0, y1), y up as the shots are read.
struct Box {
    int x0, y0, x1, y1;
    bool Valid() const { return x0 < x1 && y0 < y1; }
};
// A screen box around an element's centre, `w` by `h` pixels.
inline Box Around(eng::Vector2 centre, int w, int h) {
    const int x = static_cast<int>(centre.x), y = static_cast<int>(centre.y);
    return {x - w / 2, y - h / 2, x + w / 2, y + h / 2};
}
// The box `half` pixels either side of a screen point, cut to the window.
inline Box Around(eng::Vector3 screen, int half) {
    const int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
    return {std::max(0, x - half), std::max(0, y - half), std::min(cWidth, x + half),
            std::min(cHeight, y + half)};
}
// The largest difference of two colours' channels, in bytes.
inline int Distance(eng::Color a, eng::Color b) {
    return std::max(
        {std::abs(Byte(a.r) - Byte(b.r)), std::abs(Byte(a.g) - Byte(b.g)), std::abs(Byte(a.b) - Byte(b.b))});
}
// The pixels of a box that differ by more than `tol` between two shots.
inline int ChangedPixels(const eng::Texture& a, const eng::Texture& b, Box box, int tol = 24) {
    int changed = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            changed += Distance(a.GetPixel(x, y), b.GetPixel(x, y)) > tol ? 1 : 0;
    return changed;
}
// Their share of the box.
inline float ChangedShare(const eng::Texture& a, const eng::Texture& b, Box box, int tol = 24) {
    const int all = std::max(0, box.x1 - box.x0) * std::max(0, box.y1 - box.y0);
    return all ? static_cast<float>(ChangedPixels(a, b, box, tol)) / static_cast<float>(all) : 0.0f;
}

// Pixels in the box [x0, x1) x [y0, y1) (y up) for which `is` holds; the box is cut to the image.
template <class Is>
int Count(const eng::Texture& image, int x0, int y0, int x1, int y1, Is is) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, image.Width());
    y1 = std::min(y1, image.Height());
    int n = 0;
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y) n += is(image.GetPixel(x, y)) ? 1 : 0;
    return n;
}
template <class Is>
int Count(const eng::Texture& image, Box b, Is is) {
    return Count(image, b.x0, b.y0, b.x1, b.y1, is);
}

// Palms and bushes are green above all.
inline bool Greenish(eng::Color c) {
    return c.g > c.r + 0.1f && c.g > c.b;
}
// The sea and the sky are blue above all.
inline bool Bluish(eng::Color c) {
    return c.b > c.r + 0.12f && c.b >= c.g;
}
// Anything the scenery is not: the canopy's print, the lines, the rider and the board.
inline bool Equipment(eng::Color c) {
    return !Bluish(c) && !Greenish(c);
}
// Mean colour of the box [x0, x1) x [y0, y1) (y up), every other pixel.
inline eng::Color Mean(const eng::Texture& image, int x0, int y0, int x1, int y1) {
    float r = 0.0f, g = 0.0f, b = 0.0f;
    int n = 0;
    for (int x = x0; x < x1; x += 2)
        for (int y = y0; y < y1; y += 2, ++n) {
            const eng::Color c = image.GetPixel(x, y);
            r += c.r;
            g += c.g;
            b += c.b;
        }
    return {r / static_cast<float>(n), g / static_cast<float>(n), b / static_cast<float>(n), 1.0f};
}
inline float Difference(eng::Color a, eng::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}
// True where two shots of the same view differ by more than noise.
inline bool Changed(eng::Color a, eng::Color b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 0.08f;
}

// Where one object is in a shot: how many pixels change when it is hidden for a frame, their mean
// place and their bounds, so its own colours and what lies behind it do not matter.
struct Found {
    int pixels = 0;
    float meanX = 0.0f, meanY = 0.0f;
    Box bounds{0, 0, 0, 0};
};
// With `again`, a second shot with the object, only the pixels where it agrees with `with` count:
// what the object draws, not what moves between the frames.
inline Found FindChanges(const eng::Texture& with, const eng::Texture& without, Box in,
                         const eng::Texture* again = nullptr) {
    Found f;
    double sumX = 0.0, sumY = 0.0;
    f.bounds = {in.x1, in.y1, in.x0, in.y0};
    for (int x = std::max(in.x0, 0); x < std::min(in.x1, with.Width()); ++x)
        for (int y = std::max(in.y0, 0); y < std::min(in.y1, with.Height()); ++y) {
            const eng::Color c = with.GetPixel(x, y);
            if (!Changed(c, without.GetPixel(x, y)) || (again && Changed(c, again->GetPixel(x, y)))) continue;
            ++f.pixels;
            sumX += x;
            sumY += y;
            f.bounds = {std::min(f.bounds.x0, x), std::min(f.bounds.y0, y), std::max(f.bounds.x1, x + 1),
                        std::max(f.bounds.y1, y + 1)};
        }
    if (f.pixels > 0) {
        f.meanX = static_cast<float>(sumX / f.pixels);
        f.meanY = static_cast<float>(sumY / f.pixels);
    }
    return f;
}

// Where the canopy is in the sky (above the horizon, left of the action camera's inset).
struct Canopy {
    int pixels = 0;
    float meanX = 0.0f;
};
inline Canopy FindCanopy(const eng::Texture& image, const eng::Texture& withoutKite) {
    const Found f = FindChanges(image, withoutKite, {0, 380, 900, image.Height()});
    return {f.pixels, f.meanX};
}

// True when a windowed test can run: the process's virtual X server is up, or DISPLAY names one.
inline bool HaveDisplay() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card on a test machine
    return eng::VirtualDisplay::Ensure() || std::getenv("DISPLAY");
}
#define KS_SKIP_WITHOUT_DISPLAY()     \
    if (!::windowtest::HaveDisplay()) \
    GTEST_SKIP() << "no X server could be started (Xvfb missing or failing) and DISPLAY is unset"

// The frames until the next shot run undrawn; the shot's frame is drawn and read back (null when it
// could not be). `step` runs one frame. With KS_KEEP_SCREENSHOTS set, the shot is also saved in
// `folder` and copied to the build folder to be looked at.
template <class Step>
std::shared_ptr<eng::Texture> ShotOf(eng::Engine& engine, const std::string& folder, const char* name,
                                     Step step) {
    engine.GetRenderer().SetDrawOnlyScreenshots(true);
    auto shot = std::make_shared<eng::Texture>(1, 1);
    engine.GetRenderer().RequestScreenRead(shot);
    step();
    if (shot->Width() <= 1) return nullptr;  // nothing was read
    if (std::getenv("KS_KEEP_SCREENSHOTS")) {
        const std::string path = folder + "/" + name + ".png";
        std::error_code ignored;
        if (eng::TextureIO::SavePng(*shot, path))
            std::filesystem::copy_file(path, std::string(KS_BINARY_DIR) + "/" + name + ".png",
                                       std::filesystem::copy_options::overwrite_existing, ignored);
    }
    return shot;
}

// The main scene booted windowed into a flow fixture's harness (its data folder and input already
// set by the fixture), drawing only the frames a shot reads. Skips the test when no window can be had.
inline void BootMainSceneWindowed(std::unique_ptr<eng::Harness>& harness) {
    RegisterTemplates();
    eng::HarnessOptions options;
    options.buildList = {cSplashScene, cMainScene};
    options.firstScene = 1;
    options.windowed = true;
    harness = std::make_unique<eng::Harness>(options);
    ASSERT_TRUE(harness->Booted());
    if (!harness->GetEngine().IsWindowed()) GTEST_SKIP() << "no OpenGL window could be opened";
    harness->GetEngine().GetRenderer().SetDrawOnlyScreenshots(true);
}

// A game-flow fixture whose main scene boots windowed (the test skipped without a display), with
// shots of the frames its tests read.
template <class Flow>
class WindowedFlow : public Flow {
protected:
    void SetUp() override {
        KS_SKIP_WITHOUT_DISPLAY();
        Flow::SetUp();
        BootMainSceneWindowed(this->harness);
    }
    // The next frame drawn and read back; the frames before it ran undrawn.
    std::shared_ptr<eng::Texture> Shot(const std::string& name) {
        return ShotOf(this->harness->GetEngine(), shots.Path(), name.c_str(),
                      [this] { this->harness->Step(); });
    }

    // A finger down and up on the named element's centre once a tap there would reach it, `settle`
    // frames before (its fade-in) and after; a failure when no tap reaches it within 300 frames.
    bool TapWhenReachable(const std::string& name, int settle = 0) {
        eng::UISystem& ui = this->harness->GetEngine().GetUI();
        eng::Vector2 at;
        if (!this->harness->StepUntil([&] { return flowtest::TapReaches(ui, name); }, 300) ||
            !ui.ElementScreenCentre(name, at)) {
            ADD_FAILURE() << name << " cannot be tapped";
            return false;
        }
        this->harness->Step(settle);
        this->harness->TapScreenPoint(at);
        this->harness->Step(settle);
        return true;
    }
    // The named element's screen rectangle in whole pixels (y up); empty, and a failure, when there
    // is none.
    Box BoxOf(const std::string& name) {
        const eng::RectTransform* rt = this->harness->GetEngine().GetUI().FindElement(name);
        EXPECT_NE(rt, nullptr) << name;
        if (!rt) return {0, 0, 0, 0};
        const eng::Rect r = rt->ScreenRect();
        return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.width),
                static_cast<int>(r.y + r.height)};
    }
    // What the named element adds to the frame within `in`, the world held still meanwhile.
    Found Drawn(const std::string& name, Box in) {
        eng::RectTransform* rt = this->harness->GetEngine().GetUI().FindElement(name);
        EXPECT_NE(rt, nullptr) << name;
        if (!rt) return {};
        eng::Time::SetTimeScale(0.0f);
        auto with = Shot(name);
        rt->GetGameObject().SetActive(false);
        auto without = Shot(name + " hidden");
        rt->GetGameObject().SetActive(true);
        eng::Time::SetTimeScale(1.0f);
        if (!with || !without) return {};
        return FindChanges(*with, *without, in);
    }

    test::TempTree shots;  // this test's screenshots
};

// How a test's game starts.
struct WindowBoot {
    std::vector<std::string> buildList = {cSplashScene, cMainScene};
    int scene = 0;                         // build index booted: 0 the splash, 1 the main scene
    bool scripted = false;                 // touches and tilt from `input`, not from SDL's mouse and keys
    bool gameTemplates = true;             // the game's templates registered (a test may bring only its own)
    int width = cWidth, height = cHeight;  // pixels of the window at boot
    bool sameData = false;                 // a second run on the last boot's data folder
};

class GameWindowSmoke : public ::testing::Test {
protected:
    void SetUp() override { Boot(); }
    // Starts the game afresh in its own data folder, the window at full size and frames as fast as
    // they are made; only the frames a shot reads are drawn. Skips when there is no window to be had.
    void Boot(const WindowBoot& how = {}) {
        engine.reset();
        process_services::Reset();
        menusUnlocked.AfterReset();
        KS_SKIP_WITHOUT_DISPLAY();
        LanguageManager::SetDeviceLanguageQuery([] { return std::string("English"); });
        if (how.gameTemplates) RegisterTemplates();
        if (!how.sameData || !data) {
            data = std::make_unique<test::TempTree>();
            dataDir = data->Path();  // one per boot: the tests of this program may run side by side
        }
        eng::EngineOptions options;
        options.headless = false;
        options.vsync = false;  // no pacing: frames as fast as they are made
        options.windowWidth = how.width;
        options.windowHeight = how.height;
        options.dataDir = dataDir;
        options.buildList = how.buildList;
        engine = std::make_unique<eng::Engine>(std::move(options));
        ASSERT_TRUE(engine->Boot(how.scene));
        if (!engine->IsWindowed()) GTEST_SKIP() << "no OpenGL window could be opened";
        engine->GetRenderer().SetDrawOnlyScreenshots(true);
        if (how.scripted) {
            // The window stays; touches and tilt come from the script, not from the desktop.
            input.SetScreenSize(how.width, how.height);
            eng::Input::SetBackend(&input);
        }
        mScripted = how.scripted;
    }
    // Turns or resizes the window as a player drags its corner, and runs until the game draws at the
    // new size; false when the window manager never gave it.
    bool Resize(int width, int height);
    void TearDown() override {
        engine.reset();
        process_services::Reset();
    }
    // Runs `frames` fixed frames and reads the last one back.
    std::shared_ptr<eng::Texture> Shot(int frames, const char* name) {
        if (frames > 1) engine->Run(frames - 1);
        return ShotOf(*engine, shots.Path(), name, [this] { engine->Run(1); });
    }
    // One frame drawn with `renderers` hidden, then shown again.
    std::shared_ptr<eng::Texture> ShotWithout(const std::vector<eng::RendererComponent*>& renderers,
                                              const char* name) {
        for (eng::RendererComponent* r : renderers) r->SetEnabled(false);
        auto without = Shot(1, name);
        for (eng::RendererComponent* r : renderers) r->SetEnabled(true);
        return without;
    }
    static void ShowRenderers(eng::GameObject& root, bool shown) {
        for (eng::RendererComponent* r : root.GetComponentsInChildren<eng::RendererComponent>())
            r->SetEnabled(shown);
    }
    template <class T>
    T* Find() const {
        return engine->GetScene().FindObjectOfType<T>();
    }
    GameManager* Game() const { return Find<GameManager>(); }
    GameState State() const {
        GameManager* game = Game();
        return game ? game->CurrentGameState() : GameState::None;
    }
    template <class Pred>
    bool RunUntil(Pred pred, int maxFrames) {
        for (int i = 0; i < maxFrames && !pred(); ++i) engine->Run(1);
        return pred();
    }
    bool StepUntilState(GameState state, int maxFrames) {
        return RunUntil([&] { return State() == state; }, maxFrames);
    }
    UIManager_OutGame* Menus() const { return Find<UIManager_OutGame>(); }
    // A finger down and up on the named element, through the scripted device.
    void Tap(const std::string& name) {
        eng::Vector2 at;
        ASSERT_TRUE(engine->GetUI().ElementScreenCentre(name, at)) << name;
        input.SetTouch(0, at);
        engine->Run(1);
        input.ReleaseTouch(0);
        engine->Run(1);
    }

    std::unique_ptr<test::TempTree> data;
    test::TempTree shots;  // this test's screenshots, apart from the game's data folder
    std::string dataDir;
    eng::ScriptedInput input;  // outlives the engine that reads it
    // Free riding and the challenges open on the home page; a test of a fresh profile turns it off
    // and boots again.
    testprofile::MenusUnlockedAtLoad menusUnlocked;
    std::unique_ptr<eng::Engine> engine;

private:
    bool mScripted = false;
};

#if KS_TEST_SDL
inline void Key(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

inline unsigned WindowId() {
    for (unsigned id = 1; id < 64; ++id)
        if (SDL_GetWindowFromID(id)) return id;
    return 0;
}

// The test window's height in pixels, as SDL has it now.
inline int WindowHeight() {
    int w = 0, h = cHeight;
    if (SDL_Window* window = SDL_GetWindowFromID(WindowId())) SDL_GetWindowSize(window, &w, &h);
    return h;
}

// A left button event at a point in the game's screen coordinates (pixels, y up).
inline void Mouse(Uint32 type, eng::Vector2 at) {
    const int height = WindowHeight();
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = WindowId();
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = static_cast<int>(at.x);
        e.motion.y = height - static_cast<int>(at.y);
    } else {
        e.button.windowID = WindowId();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<int>(at.x);
        e.button.y = height - static_cast<int>(at.y);
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// The harness's window and the game's screen at a new size, as a player turns a phone; `eachFrame`,
// when given, reads every frame stepped meanwhile.
inline bool ResizeWindow(eng::Harness& harness, int width, int height,
                         const std::function<void()>& eachFrame = {}) {
    SDL_Window* window = nullptr;
    for (unsigned id = 1; id < 64 && !window; ++id) window = SDL_GetWindowFromID(id);
    if (!window) return false;
    SDL_SetWindowSize(window, width, height);
    harness.Input().SetScreenSize(width, height);
    for (int i = 0; i < 300; ++i) {
        SDL_PumpEvents();
        harness.Step();
        if (eachFrame) eachFrame();
        if (eng::Renderer::ScreenWidth() == width && eng::Renderer::ScreenHeight() == height) return true;
        SDL_Delay(2);  // the X server answers in its own time
    }
    return false;
}

inline bool GameWindowSmoke::Resize(int width, int height) {
    SDL_Window* window = SDL_GetWindowFromID(WindowId());
    if (!window) return false;
    SDL_SetWindowSize(window, width, height);
    if (mScripted) input.SetScreenSize(width, height);
    const eng::Vector2 want{static_cast<float>(width), static_cast<float>(height)};
    for (int i = 0; i < 300; ++i) {
        // The scripted device reads no window events; the window hears them once they are pumped.
        if (mScripted) SDL_PumpEvents();
        engine->Run(1);
        if (eng::Renderer::ScreenWidth() == width && eng::Renderer::ScreenHeight() == height &&
            engine->GetUI().ScreenSize().x == want.x && engine->GetUI().ScreenSize().y == want.y)
            return true;
        SDL_Delay(2);  // the X server answers in its own time
    }
    return false;
}

class GameWindowRide : public GameWindowSmoke {
protected:
    // Runs `frames` frames and finds the canopy in the last one against the next frame drawn
    // without the kite.
    Canopy KiteShot(int frames, const char* name, std::shared_ptr<eng::Texture>* keep = nullptr) {
        auto shot = Shot(frames, name);
        KiteManager* kite = engine->GetScene().FindObjectOfType<KiteManager>();
        if (!shot || !kite) return {};
        auto without = ShotWithout(kite->GetGameObject().GetComponentsInChildren<eng::RendererComponent>(),
                                   "ride_without_kite");
        if (!without) return {};
        if (keep) *keep = shot;
        return FindCanopy(*shot, *without);
    }
    // True when a press at the element's centre would reach it.
    bool Reachable(const std::string& name, eng::Vector2& centre) {
        eng::UISystem& ui = engine->GetUI();
        eng::RectTransform* rt = ui.FindElement(name);
        if (!rt || !ui.ElementScreenCentre(name, centre)) return false;
        const std::vector<eng::RaycastResult> hits = ui.RaycastAll(centre);
        for (const eng::Transform* t = hits.empty() ? nullptr : &hits.front().gameObject->GetTransform(); t;
             t = t->Parent())
            if (&t->GetGameObject() == &rt->GetGameObject()) return true;
        return false;
    }
    // Clicks the named button once it can be reached (the pages slide in first).
    ::testing::AssertionResult Click(const std::string& name) {
        eng::Vector2 centre;
        for (int i = 0; i < 600 && !Reachable(name, centre); ++i) engine->Run(1);
        if (!Reachable(name, centre)) return ::testing::AssertionFailure() << name << " never reachable";
        Mouse(SDL_MOUSEBUTTONDOWN, centre);
        engine->Run(1);
        Mouse(SDL_MOUSEBUTTONUP, centre);
        engine->Run(1);
        return ::testing::AssertionSuccess();
    }
    // From the home page into a free ride, the fly-ins skipped by a click.
    void IntoFreeRide() {
        ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 1200));
        engine->Run(40);  // the loading screen's halves slide away
        ASSERT_TRUE(Click("FreerideButton"));
        ASSERT_TRUE(Click("ConditionsNextButton"));
        ASSERT_TRUE(Click("KiteContinueButton"));
        ASSERT_TRUE(Click("BoardContinueButton"));
        ASSERT_TRUE(Click("LoadingPlayButton"));
        engine->Run(3);
        ASSERT_EQ(State(), GameState::InGameFlyIn);
        Mouse(SDL_MOUSEBUTTONDOWN, {640.0f, 300.0f});
        engine->Run(1);
        Mouse(SDL_MOUSEBUTTONUP, {640.0f, 300.0f});
        ASSERT_TRUE(StepUntilState(GameState::InGame, 400));
    }
};
#else
inline bool ResizeWindow(eng::Harness&, int, int, const std::function<void()>& = {}) {
    return false;
}
inline bool GameWindowSmoke::Resize(int, int) {
    return false;
}
#endif

}  // namespace windowtest
