// SDL backend against synthetic events, with SDL's dummy video driver: no display needed.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"

#if __has_include(<SDL2/SDL.h>)
#include <SDL2/SDL.h>
// Defined only where the SDL2 header is found. Otherwise the name counts as 0 in the #if below and
// the tests are left out of the build.
#define KS_TEST_SDL 1
#endif

using namespace eng;

#if KS_TEST_SDL
namespace {

// Puts an SDL backend behind the static Input and feeds it through SDL's own event queue. Pushed
// events have no effect on Input until a Poll, so the tests push, poll and then look.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before SDL_Init, which reads it to choose the video driver. The final 1
        // overrides a value already set in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            GTEST_SKIP() << "SDL dummy video did not start: " << SDL_GetError();
        input = std::make_unique<SdlInput>();
        ASSERT_TRUE(input->Available());
        Input::SetBackend(input.get());
    }
    void TearDown() override {
        // The backend goes before SDL is shut down. The check below skips SDL_Quit when video
        // never started, as after a skipped SetUp.
        input.reset();
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_Quit();
    }
    // SDL copies the event into its queue, so a local one is enough. A failed assertion here
    // leaves only this helper, not the calling test.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // Motion and button data share storage in the SDL_Event union, so only the part that
        // belongs to the type is filled in.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            // Motion reports the left button as held even in the case that moves without a press,
            // so a touch has to start from the button event and not from this mask.
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    static void Key(Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        // The key symbol is derived from the scancode, so the two identities of the key agree
        // whichever one is read.
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        Push(e);
    }
    // One poll stands for one frame of 1/60 second, which also sets how far the tilt eases.
    void Poll() { Input::Poll(1.0f / 60.0f); }

    std::unique_ptr<SdlInput> input;
};

TEST_F(SdlInputTest, LeftMouseButtonIsFingerZeroWithYUp) {
    const float h = static_cast<float>(Input::ScreenHeight());
    ASSERT_GT(h, 0.0f);
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    Poll();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // SDL counts y downward from the top edge and Input upward from the bottom, so 50 becomes h -
    // 50, and moving down to 70 gives the smaller h - 70.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, h - 50));
    Poll();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Mouse(SDL_MOUSEMOTION, 110, 70);
    Poll();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(110, h - 70));
    Mouse(SDL_MOUSEBUTTONUP, 110, 70);
    Poll();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // Ended lasts for one poll; the next one drops the touch.
    Poll();
    EXPECT_EQ(Input::TouchCount(), 0);
    // Moving without the button is no touch; nor are mouse events SDL made from a touch screen.
    Mouse(SDL_MOUSEMOTION, 5, 5);
    SDL_Event fromTouch{};
    fromTouch.type = SDL_MOUSEBUTTONDOWN;
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    fromTouch.button.button = SDL_BUTTON_LEFT;
    Push(fromTouch);
    Poll();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(SdlInputTest, ArrowKeysTiltTheDeviceAndEscapeIsTheBackKey) {
    if (input->HasAccelerometer()) GTEST_SKIP() << "a real accelerometer drives the tilt on this machine";
    Poll();
    // The game names the keys (or the stick of a pad found plugged in) where they stand in for tilt.
    EXPECT_NE(Input::GetTiltSource(), TiltSource::Accelerometer);
    EXPECT_NEAR(Input::Acceleration().x, 0.0f, 1e-6f);
    Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
    Poll();
    const float firstX = Input::Acceleration().x;
    EXPECT_LT(firstX, 0.0f) << "left rolls gravity toward -x";
    // With the easing time of 0.12 seconds, one second leaves exp(-1/0.12), about 0.02 percent of
    // the way, so x has practically reached -sin(25 degrees) = -0.4226.
    for (int i = 0; i < 60; ++i) Poll();
    EXPECT_LT(Input::Acceleration().x, firstX) << "the tilt eases on toward the full roll";
    EXPECT_NEAR(Input::Acceleration().x, -0.4226f, 2e-3f);
    Key(SDL_KEYUP, SDL_SCANCODE_LEFT);
    Key(SDL_KEYDOWN, SDL_SCANCODE_W);  // WASD works as the arrows do
    // Two seconds let the roll ease back to zero while the pitch moves to its own target.
    for (int i = 0; i < 120; ++i) Poll();
    EXPECT_NEAR(Input::Acceleration().x, 0.0f, 1e-3f);
    EXPECT_GT(Input::Acceleration().y, InputBackend::cNeutralAcceleration.y) << "up pitches toward flat";

    EXPECT_FALSE(Input::BackKey());
    Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    Poll();
    EXPECT_TRUE(Input::BackKey());
    Poll();
    EXPECT_TRUE(Input::BackKey()) << "held, not a one-frame press";
    Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
    Poll();
    EXPECT_FALSE(Input::BackKey());
}

// At 10 to 15 frames a second a quick Escape or click starts and ends between two polls: it is still a
// press in one frame and a release in the next.
TEST_F(SdlInputTest, AKeyTapOrClickInsideOneFrameIsAPressThenARelease) {
    // All four events are queued before a single poll. The releases must be held over: the first
    // poll shows only the presses, and the second shows the releases with nothing new queued.
    Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
    Mouse(SDL_MOUSEBUTTONDOWN, 40, 30);
    Mouse(SDL_MOUSEBUTTONUP, 40, 30);
    Poll();
    EXPECT_TRUE(Input::BackKey());
    EXPECT_TRUE(Input::BackKeyDown());
    EXPECT_FALSE(Input::BackKeyUp());
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Poll();
    EXPECT_FALSE(Input::BackKey());
    EXPECT_FALSE(Input::BackKeyDown());
    EXPECT_TRUE(Input::BackKeyUp());
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // A key held down repeats its press event; it is one press.
    Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    Poll();
    // A second key-down without a key-up between them, as key repeat sends it: the key stays held,
    // but BackKeyDown must not report again.
    Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    Poll();
    EXPECT_TRUE(Input::BackKey());
    EXPECT_FALSE(Input::BackKeyDown());
}

TEST_F(SdlInputTest, WindowEventsReachTheHandlersAndFocusLossCancelsTouches) {
    int quits = 0;
    std::vector<bool> focus;
    int events = 0;
    // The handlers hold references to this test's locals, so they must not be called once the body
    // has returned.
    input->SetQuitHandler([&] { ++quits; });
    input->SetFocusHandler([&](bool f) { focus.push_back(f); });
    input->SetEventHandler([&](const void*) { ++events; });
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    Poll();
    ASSERT_EQ(Input::TouchCount(), 1);

    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(lost);
    Poll();
    EXPECT_EQ(focus, (std::vector<bool>{false}));
    // The cancelled touch is still listed for one poll, so that a reader can see how it ended.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Cancelled);

    SDL_Event gained = lost;
    gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    Push(gained);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Poll();
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(quits, 1);
    // No button release was pushed; the cancellation alone has closed the touch.
    EXPECT_EQ(Input::TouchCount(), 0);
    // Four events were pushed: the press, focus lost, focus gained and quit. This is a lower bound
    // because SDL may queue events of its own.
    EXPECT_GE(events, 4);
}

}  // namespace
#endif
