// The kite control lesson through the real main scene, by taps on its panels and the player's own
// steering: by the thumb bar, and by tilt with a restart from the pause menu and a skip once the
// lesson has been watched. Until the kite-school page exists the lesson is started through the game
// flow's lesson road the way a test starts any session (mode and lesson set, then the menus' play
// request). Each run first checks the location's kite-control start has its window over the sea: over
// land the kite crashes before it reaches the targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/Geometry.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/Controls/TouchBarCamera.h"
#include "game/Controls/TouchBarController.h"
#include "game/Tutorials/TutorialTarget.h"
#include "game/Tutorials/Tutorial_KiteControl.h"
#include "game/Tutorials/WindWindowDome.h"
#include "tests/support/TiltRideFixture.h"

namespace flowtest {
namespace {

using eng::Vector3;

class KiteControlLesson : public TiltRideFixture {
protected:
    // From the menus' home page into the lesson, its first panel showing.
    void StartLesson(CustomUserSetting_Options scheme) {
        ToMenus();
        Pallix::instance()->ControlSettings().SetKiteControlSetting(scheme);
        byBar = scheme == CustomUserSetting_Options::KiteControl_ThumbBar;
        Settings().SetGameMode(GameMode::Tutorial);
        Settings().SetTutorial(TutorialType::KiteControl);
        Settings().SetLocation(::Location::LeMorne);
        BuildSession();
        Game()->HandleLoadingScreenPlayRequest();
        ASSERT_TRUE(StepUntilState(GameState::InGame, 600));
        ASSERT_NE(Lesson(), nullptr);
        xpAtStart = Pallix::instance()->XP();
    }
    // Where land stands under the dome's targets, or empty: the location's kite-control start then
    // has its window over the land, where the kite crashes before it reaches them.
    std::string LandUnderTheWindow() const {
        for (const eng::Ref<eng::GameObject>& target : Lesson()->WindowDome()->Targets()) {
            const Vector3 p = target->GetTransform().Position();
            for (const eng::Collider* land : Terrain()->TerrainColliders()) {
                const eng::Bounds box = land->WorldBounds();
                if (p.x > box.Min().x && p.x < box.Max().x && p.z > box.Min().z && p.z < box.Max().z &&
                    box.Max().y > p.y - 5.0f)
                    return "land under the target at " + std::to_string(p.x) + "," + std::to_string(p.y) +
                           "," + std::to_string(p.z);
            }
        }
        return {};
    }
    Tutorial_KiteControl* Lesson() const {
        return Tutorials() ? dynamic_cast<Tutorial_KiteControl*>(Tutorials()->CurrentTutorial()) : nullptr;
    }
    // Waits for the named button to be on screen, then taps it; false when it never shows.
    bool TapWhenShown(const std::string& button, float seconds = 30.0f) {
        eng::Vector2 at;
        const bool shown =
            harness->StepUntil([&] { return harness->GetEngine().GetUI().ElementScreenCentre(button, at); },
                               static_cast<int>(seconds / harness->FrameTime()));
        EXPECT_TRUE(shown) << button << " never showed";
        if (!shown) return false;
        harness->Step(40);  // the panel has faded in
        const bool pressed = Press(button);
        harness->Step();  // the lesson takes the press
        return pressed;
    }
    // The three cutscenes and the demonstration watched, to the player's turn.
    void Watch() {
        ASSERT_TRUE(TapWhenShown("KiteControl WindWindow ShowMe"));
        ASSERT_TRUE(TapWhenShown("KiteControl WindowPower ShowMe"));
        ASSERT_TRUE(
            TapWhenShown(byBar ? "KiteControl ControlBarA ShowMe" : "KiteControl ControlTiltA ShowMe"));
        if (byBar) {
            ASSERT_TRUE(TapWhenShown("KiteControl ControlBarB ShowMe"));
        }
        ASSERT_TRUE(TapWhenShown("KiteControl YourTurn Ok"));
    }

    // The bar (degrees) that turns the kite's nose toward `target` along the window, as a pilot aims
    // it; never down into the sea.
    float BarToward(Vector3 target) {
        KiteSurfManager* k = Coordinator();
        const Vector3 kite = k->GetKiteData().Position();
        const Vector3 p = kite - k->RiderTransform().Position();
        const Vector3 radial = p.Normalized();
        const Vector3 skyward = Vector3::ProjectOnPlane(Vector3::Up(), radial).Normalized();
        const float elevation = 90.0f - Vector3::Angle(Vector3::Up(), p);
        Vector3 wanted = Vector3::ProjectOnPlane(target - kite, radial);
        if (elevation < 15.0f || wanted.SqrMagnitude() < 1e-6f) wanted = skyward;
        const Vector3 nose =
            Vector3::ProjectOnPlane(Kite()->pLinesRoot->GetTransform().Rotation() * Vector3::Back(), radial);
        if (nose.SqrMagnitude() < 1e-8f) return 0.0f;
        const float error = Vector3::SignedAngle(nose, wanted.Normalized(), radial);
        const float rate = eng::mathf::DeltaAngle(lastError, error) / harness->FrameTime();
        lastError = error;
        return std::clamp(1.2f * error + 0.1f * rate, -55.0f, 55.0f);
    }
    // The thumb on the bar's line: found where the bar's camera draws it, then slid along it to give
    // the bar wanted, by how far the bar answered the last slide.
    void ThumbFor(float bar) {
        auto* line = harness->FindObjectOfType<TouchBarController>();
        auto* camera = harness->FindObjectOfType<TouchBarCamera>();
        ASSERT_TRUE(line && camera);
        if (!thumbDown) {
            const Vector3 at =
                camera->theCamera()->WorldToScreenPoint(line->IdealBarTouchTransform()->Position());
            thumbRest = {at.x, at.y};
            thumbDown = true;
        }
        const float actual = Controls()->GameControllerData().BarAngle();
        thumbOffset = std::clamp(thumbOffset + thumbSign * 0.8f * (bar - actual), -260.0f, 260.0f);
        harness->Input().SetTouch(0, {thumbRest.x, thumbRest.y + thumbOffset});
    }
    // The kite flown through the live targets until the lesson's end panel shows; targets hit along
    // the way are counted, and flying stops early after `stopAfter` hits.
    int FlyTargets(int stopAfter = 100) {
        const int frames = static_cast<int>(90.0f / harness->FrameTime());
        int hits = 0;
        for (int i = 0; i < frames && Lesson()->State() == KiteControlState::Normal && hits < stopAfter;
             ++i) {
            TutorialTarget* target = Lesson()->LiveTarget();
            const float bar = target ? BarToward(target->GetTransform().Position()) : 0.0f;
            if (byBar)
                ThumbFor(bar);
            else
                TiltFor(bar);
            const int before = Lesson()->TargetsHit();
            harness->Step();
            hits += Lesson()->TargetsHit() - before;
        }
        if (byBar) harness->Input().ReleaseTouch(0);
        thumbDown = false;
        TiltFor(0.0f);
        return hits;
    }
    // The end panel tapped: the lesson left with its 25 XP.
    void Finish() {
        EXPECT_EQ(Lesson()->State(), KiteControlState::End);
        EXPECT_EQ(Pallix::instance()->XP() - xpAtStart, 25);
        ASSERT_TRUE(TapWhenShown("KiteControl End Ok"));
        EXPECT_TRUE(harness->StepUntil([&] { return State() != GameState::InGame; }, 120));
    }

    bool byBar = true;
    int xpAtStart = 0;
    float lastError = 0.0f;
    bool thumbDown = false;
    eng::Vector2 thumbRest;
    float thumbOffset = 0.0f;
    float thumbSign = -1.0f;  // the bar turns the other way from the screen's y
};

// First in the file: a restart in a later test of the same process meets the edging slider of an
// earlier game still listening to the restart event.
TEST_F(KiteControlLesson, ByTiltRestartedFromThePauseMenuThenSkippedOnceWatched) {
    Boot();
    StartLesson(CustomUserSetting_Options::KiteControl_Accelerometer);
    ASSERT_EQ(LandUnderTheWindow(), "") << "the kite-control start has its window over land";
    Watch();
    EXPECT_EQ(FlyTargets(1), 1);
    // Restarted: the lesson begins again, now offering the skip.
    Press("InGameMenuButton");
    ASSERT_TRUE(TapWhenShown("RestartButton", 5.0f));
    ASSERT_TRUE(TapWhenShown("KiteControl WindWindow Skip"));
    ASSERT_TRUE(TapWhenShown("KiteControl YourTurn Ok"));
    EXPECT_EQ(Lesson()->TargetsHit(), 0);
    const int targets = static_cast<int>(Lesson()->WindowDome()->Targets().size());
    EXPECT_EQ(FlyTargets(), targets);
    Finish();
}

TEST_F(KiteControlLesson, ByTheThumbBarWatchedAndFlownThroughEveryTarget) {
    Boot();
    StartLesson(CustomUserSetting_Options::KiteControl_ThumbBar);
    ASSERT_EQ(LandUnderTheWindow(), "") << "the kite-control start has its window over land";
    Watch();
    ASSERT_EQ(Lesson()->State(), KiteControlState::Normal);
    const int targets = static_cast<int>(Lesson()->WindowDome()->Targets().size());
    EXPECT_EQ(FlyTargets(), targets);
    Finish();
}

}  // namespace
}  // namespace flowtest
