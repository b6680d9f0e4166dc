#pragma once
// A lesson drawn by the real renderer in a window under a virtual X server, at the window's own
// 1280 x 720 or turned upright: reached by the kite school's road from a profile that completed the
// lessons before it, ridden by the scripted player, and read back by region against the same frame
// with one thing taken away.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Cameras/FollowCam.h"
#include "game/Core/GameManager.h"
#include "game/Types/LessonEvents.h"
#include "tests/support/GameWindowFixture.h"
#include "tests/support/TiltRideFixture.h"

namespace flowtest {

class LessonWindowFixture : public TiltRideFixture {
protected:
    void SetUp() override {
        KS_SKIP_WITHOUT_DISPLAY();
        TiltRideFixture::SetUp();
        windowtest::BootMainSceneWindowed(harness);
    }
    // The window and the scripted device turned to `width` x `height` before a session is built,
    // which frames its camera for the screen it starts on.
    void TurnScreen(int width, int height) {
#if KS_TEST_SDL
        SDL_Window* window = SDL_GetWindowFromID(windowtest::WindowId());
        ASSERT_NE(window, nullptr);
        SDL_SetWindowSize(window, width, height);
        harness->Input().SetScreenSize(width, height);
        harness->Step(2);
        ASSERT_EQ(static_cast<int>(harness->GetEngine().GetUI().ScreenSize().x), width);
#else
        GTEST_SKIP() << "no SDL to turn the window";
#endif
    }
    // A profile that completed the lessons before `lesson`, and the kite school's road into it.
    void ToLesson(TutorialType lesson) {
        ToMenus();
        for (int t = 1; t < static_cast<int>(lesson); ++t)
            LessonEvents::TutorialFinishedInSuccess.Raise(static_cast<TutorialType>(t));
        Menus()->KiteSchoolRequested();
        harness->Step();
        Menus()->HandleTutorialRequested(lesson);
        ASSERT_TRUE(harness->StepUntil([&] { return LoadingScreen()->PlayButtonShowing(); }, 900));
        Press("LoadingPlayButton");
        harness->Step(3);
        Touch();
        ASSERT_TRUE(StepUntilState(GameState::InGame, 400));
    }
    // Waits (the ride going on) until the named element is drawn, and past its fade-in.
    bool WaitUntilShown(const std::string& name, float seconds = 10.0f) {
        eng::Vector2 at;
        if (!FlyFor(seconds, [&] { return harness->GetEngine().GetUI().ElementScreenCentre(name, at); })) {
            ADD_FAILURE() << name << " never showed";
            return false;
        }
        harness->StepSeconds(0.6f);  // past the fade-in and the guard against repeated presses
        return true;
    }
    // Taps the named button once it is drawn.
    bool TapWhenShown(const std::string& name, float seconds = 10.0f) {
        if (!WaitUntilShown(name, seconds)) return false;
        Tap(name);
        return true;
    }
    void Fly() override {
        if (riding) {
            player.SteerByTilt(*harness, Up() || Coordinator()->CharacterState() == CharacterState::OnBoard);
            player.Edge(*harness);
        } else {
            SteerByTilt();
        }
        harness->Step();
    }
    // The next frame drawn and read back; the frames before it ran undrawn.
    std::shared_ptr<eng::Texture> Shot(const char* name) {
        return windowtest::ShotOf(harness->GetEngine(), shots.Path(), name, [this] { harness->Step(); });
    }
    // The next frame without `object` drawn.
    std::shared_ptr<eng::Texture> ShotWithout(eng::GameObject& object, const char* name) {
        object.SetActive(false);
        auto without = Shot(name);
        object.SetActive(true);
        return without;
    }
    const eng::Camera& View() const {
        return *Game()->pFollowCam->GetGameObject().GetComponent<eng::Camera>();
    }
    // Where a point of the world is drawn (z <= 0: behind the view).
    eng::Vector3 OnScreen(eng::Vector3 world) const {
        return View().WorldToScreenPoint(world);
    }
    eng::Vector2 ScreenSize() const {
        return harness->GetEngine().GetUI().ScreenSize();
    }
    bool Inside(eng::Vector3 s, int margin) const {
        const eng::Vector2 size = ScreenSize();
        return s.z > 0.0f && s.x > margin && s.x < size.x - margin && s.y > margin && s.y < size.y - margin;
    }
    windowtest::Box BoxOf(const std::string& name, int inset) {
        const eng::RectTransform* rect = harness->GetEngine().GetUI().FindElement(name);
        EXPECT_NE(rect, nullptr) << name;
        if (!rect) return {0, 0, 0, 0};
        const eng::Rect r = rect->ScreenRect();
        return {static_cast<int>(r.x) + inset, static_cast<int>(r.y) + inset,
                static_cast<int>(r.x + r.width) - inset, static_cast<int>(r.y + r.height) - inset};
    }

    test::TempTree shots;  // this test's screenshots
    bool riding = false;   // the thumb on the slider holds the pilot's course
};

}  // namespace flowtest
