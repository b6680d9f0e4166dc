// The changing-direction lesson in a real window under a virtual X server, reached through the kite
// school's road: its demonstration keeps the kite in sight beside the tilt display, and the call to
// turn and the riding area's banner stand below the sky the kite flies in, so neither hides the kite
// while the player turns it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Cameras/FollowCam.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Core/GameManager.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/LanguageManager.h"
#include "game/Shared/Pallix.h"
#include "game/Tutorials/Tutorial_ChangingDirection.h"
#include "game/Types/KiteData.h"
#include "game/Types/LessonEvents.h"
#include "game/UI/InGame/Panel_BoundaryWarning.h"
#include "tests/support/GameWindowFixture.h"
#include "tests/support/KeyCaptionCheck.h"
#include "tests/support/TiltRideFixture.h"
#include "tools/turnpilot/TurnPilot.h"

namespace flowtest {
namespace {

constexpr float cKiteMargin = 20.0f;  // pixels round the kite's centre that must stay in sight

class ChangingDirectionWindow : public TiltRideFixture {
protected:
    void SetUp() override {
        KS_SKIP_WITHOUT_DISPLAY();
        TiltRideFixture::SetUp();
        windowtest::BootMainSceneWindowed(harness);
    }
    // A profile that finished the lessons before this one, into the lesson from its card.
    void ToLesson() {
        ToMenus();
        for (int t = 1; t < static_cast<int>(TutorialType::ChangeDirection); ++t)
            LessonEvents::TutorialFinishedInSuccess.Raise(static_cast<TutorialType>(t));
        Menus()->KiteSchoolRequested();
        harness->Step();
        Menus()->HandleTutorialRequested(TutorialType::ChangeDirection);
        ASSERT_TRUE(harness->StepUntil([&] { return LoadingScreen()->PlayButtonShowing(); }, 900));
        Press("LoadingPlayButton");
        harness->Step(3);
        Touch();
        ASSERT_TRUE(StepUntilState(GameState::InGame, 400));
        lesson = harness->FindObjectOfType<Tutorial_ChangingDirection>();
        ASSERT_NE(lesson, nullptr);
    }
    bool TapWhenShown(const std::string& name, float seconds = 10.0f) {
        eng::Vector2 at;
        if (!harness->StepUntil([&] { return harness->GetEngine().GetUI().ElementScreenCentre(name, at); },
                                static_cast<int>(seconds * 60))) {
            ADD_FAILURE() << name << " never showed";
            return false;
        }
        harness->StepSeconds(0.6f);
        Tap(name);
        return true;
    }
    eng::Vector3 OnScreen(eng::Vector3 world) const {
        const eng::Camera* view = Game()->pFollowCam->GetGameObject().GetComponent<eng::Camera>();
        return view->WorldToScreenPoint(world);
    }
    eng::Vector2 KiteOnScreen() const {
        const eng::Vector3 k = OnScreen(Coordinator()->GetKiteData().Position());
        return {k.x, k.y};
    }
    bool Drawn(const std::string& name) const {
        eng::Vector2 at;
        return harness->GetEngine().GetUI().ElementScreenCentre(name, at);
    }
    eng::Rect RectOf(const std::string& name) const {
        const eng::RectTransform* rect = harness->GetEngine().GetUI().FindElement(name);
        return rect ? rect->ScreenRect() : eng::Rect{};
    }
    static bool Hides(const eng::Rect& r, eng::Vector2 kite) {
        return r.Overlaps(
            {kite.x - cKiteMargin, kite.y - cKiteMargin, 2.0f * cKiteMargin, 2.0f * cKiteMargin});
    }
    // The first place of the kite's window, on its lines from where the rider is now, that `r`
    // hides: from 15 degrees over the water, where a flying kite rides at its lowest, to overhead,
    // and across from one edge of the window to the other.
    std::optional<std::string> SkyHiddenBy(const eng::Rect& r) const {
        const eng::Vector3 rider = Coordinator()->RiderTransform().Position();
        const float lines = (Coordinator()->GetKiteData().Position() - rider).Magnitude();
        for (float up = 15.0f; up <= 90.0f; up += 5.0f)
            for (float across = -90.0f; across <= 90.0f; across += 10.0f) {
                const float e = up * 0.0174533f, a = across * 0.0174533f;
                const eng::Vector3 s = OnScreen(
                    rider +
                    eng::Vector3{std::sin(a) * std::cos(e), std::sin(e), std::cos(a) * std::cos(e)} * lines);
                if (s.z > 0.0f && Hides(r, {s.x, s.y}))
                    return std::to_string(static_cast<int>(up)) + " degrees up, " +
                           std::to_string(static_cast<int>(across)) + " across";
            }
        return std::nullopt;
    }
    void Fly() override {
        hands.Frame(*harness);
        harness->Step();
    }
    // The share of the call's text box where the lesson's lines and their buoys show through: what
    // changes there when they alone are hidden for a frame, the world held still.
    float CourseUnderTheCall() {
        std::vector<eng::RendererComponent*> course;
        for (eng::GameObject* line : {lesson->FinishLineRight(), lesson->FinishLineLeft(),
                                      lesson->ComeBackLineRight(), lesson->ComeBackLineLeft()})
            if (line)
                for (eng::RendererComponent* r : line->GetComponentsInChildren<eng::RendererComponent>())
                    if (r->IsEnabled()) course.push_back(r);
        const eng::Rect r = RectOf("ChangeDirection Turn Text");
        const windowtest::Box box{static_cast<int>(r.x), static_cast<int>(r.y),
                                  static_cast<int>(r.x + r.width), static_cast<int>(r.y + r.height)};
        const auto shot = [this](const char* name) {
            return windowtest::ShotOf(harness->GetEngine(), shots.Path(), name, [this] { harness->Step(); });
        };
        eng::Time::SetTimeScale(0.0f);
        auto with = shot("turn_call");
        for (eng::RendererComponent* o : course) o->SetEnabled(false);
        auto without = shot("turn_call_no_course");
        for (eng::RendererComponent* o : course) o->SetEnabled(true);
        eng::Time::SetTimeScale(1.0f);
        if (!with || !without) {
            ADD_FAILURE() << "no shot";
            return 1.0f;
        }
        return windowtest::ChangedShare(*with, *without, box, 16);
    }

    Tutorial_ChangingDirection* lesson = nullptr;
    turnpilot::TurnPilot hands;
    test::TempTree shots;  // this test's screenshots
};

struct WindowSize {
    int width, height;
};
class ChangingDirectionShapes : public ChangingDirectionWindow,
                                public ::testing::WithParamInterface<WindowSize> {};

// Both parts of the demonstration, both turns and the rides between them: the kite is never behind
// the tilt display.
TEST_F(ChangingDirectionWindow, TheDemonstrationKeepsTheKiteClearOfTheTiltDisplay) {
    ASSERT_NO_FATAL_FAILURE(ToLesson());
    ASSERT_TRUE(TapWhenShown("ChangeDirection InstructionRight ShowMe"));
    bool left = false;
    int shown = 0, hidden = 0;
    float t = 0.0f, firstHidden = -1.0f;
    while (lesson->State() != ChangingDirectionState::YourTurnRight && t < 90.0f) {
        if (!left && lesson->State() == ChangingDirectionState::GiveInstructionLeft) {
            ASSERT_TRUE(TapWhenShown("ChangeDirection InstructionLeft ShowMe"));
            left = true;
        }
        harness->Step();
        t += harness->FrameTime();
        eng::Rect tilt;
        if (!lesson->TutorialIsPlayingReplay() || !Controls()->TiltDisplayScreenBox(tilt)) continue;
        ++shown;
        if (Hides(tilt, KiteOnScreen()) && hidden++ == 0) firstHidden = t;
    }
    EXPECT_TRUE(left);
    EXPECT_GT(shown, 600) << "the tilt display was hardly shown";
    EXPECT_EQ(hidden, 0) << "the kite is behind the tilt display for " << hidden * harness->FrameTime()
                         << " s, first at " << firstHidden << " s";
}

// Ridden the wrong way, the banner warns below the kite's window (or above the kite flown lower, out
// of its way); out through the right line and
// turned the way the call says, the call stands below it too, and the kite, from the call until the
// board runs back, is never behind it; no line or buoy of the course shows through the call's
// words as it is read; in landscape windows, an upright one and a near-square one.
TEST_P(ChangingDirectionShapes, TheCallToTurnAndTheBannerStandBelowTheKitesWindow) {
    ASSERT_NO_FATAL_FAILURE(ToLesson());
    ASSERT_TRUE(windowtest::ResizeWindow(*harness, GetParam().width, GetParam().height));
    ASSERT_TRUE(TapWhenShown("ChangeDirection InstructionRight ShowMe"));
    ASSERT_TRUE(TapWhenShown("ChangeDirection InstructionLeft ShowMe", 40.0f));
    ASSERT_TRUE(TapWhenShown("ChangeDirection YourTurnRight Ok", 40.0f));

    hands.side = -1.0f;
    hands.course = -10.0f;
    ASSERT_TRUE(FlyFor(40.0f, [&] { return Drawn("BoundaryWarning"); }));
    FlyFor(0.5f);  // faded in
    // On its own place it stands below the kite's window; above it only while the kite, flown lower,
    // would be behind that place.
    const eng::Rect banner = RectOf("BoundaryWarning");
    const Panel_BoundaryWarning* warning = InGameUI()->pBoundaryWarning.Get();
    ASSERT_NE(warning, nullptr);
    if (!warning->StandsAboveSight()) {
        EXPECT_EQ(SkyHiddenBy(banner), std::nullopt) << "the banner hides the kite's window";
    }
    EXPECT_FALSE(Hides(banner, KiteOnScreen()));
    ASSERT_TRUE(TapWhenShown("ChangeDirection WrongWay Ok", 30.0f));
    ASSERT_TRUE(FlyFor(2.0f, [&] { return lesson->State() == ChangingDirectionState::Normal; }));

    hands = turnpilot::TurnPilot();
    hands.side = 1.0f;
    const eng::GameObject* line = lesson->FinishLineRight();
    ASSERT_NE(line, nullptr);
    bool turned = false, called = false, read = false;
    int hidden = 0;
    float calledFor = 0.0f;  // s
    FlyFor(60.0f, [&] {
        const eng::Vector3 rider = Coordinator()->RiderTransform().Position();
        hands.course = std::clamp(std::atan2(rider.z - line->GetTransform().Position().z, 30.0f) * 57.29578f,
                                  -20.0f, 10.0f);
        if (lesson->GoneThroughRight() && !turned) {
            hands.Turn(turnpilot::TurnStyle::EdgeThenDive, turnpilot::Hands{});
            turned = true;
        }
        if (Drawn("ChangeDirection Turn")) {
            const eng::Rect call = RectOf("ChangeDirection Turn");
            if (!called) {
                EXPECT_EQ(SkyHiddenBy(call), std::nullopt) << "the call to turn hides the kite's window";
            }
            called = true;
            if (Hides(call, KiteOnScreen())) ++hidden;
            calledFor += harness->FrameTime();
            if (!read && calledFor > 0.5f) {  // faded in
                read = true;
                EXPECT_LT(CourseUnderTheCall(), 0.01f) << "the course shows through the call to turn";
            }
        }
        return turned && !hands.Turning();
    });
    EXPECT_TRUE(called) << "no call to turn";
    EXPECT_TRUE(read) << "the call to turn was gone before it could be read";
    EXPECT_TRUE(turned);
    EXPECT_EQ(hidden, 0) << "the kite is behind the call to turn for " << hidden * harness->FrameTime()
                         << " s";
}

INSTANTIATE_TEST_SUITE_P(Windows, ChangingDirectionShapes,
                         ::testing::Values(WindowSize{1280, 720}, WindowSize{540, 960}, WindowSize{600, 700},
                                           WindowSize{1280, 548}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// On a machine whose keys stand in for tilt, with the board on the slider, the brake line's caption
// over the call to turn names the mouse on the slider, whole, on top and readable, at every shape a
// player uses and in English and the longest languages.
struct BrakeCase {
    WindowSize shape;
    VzLLanguage language;
};
class BrakeCaption : public ChangingDirectionWindow, public ::testing::WithParamInterface<BrakeCase> {};

TEST_P(BrakeCaption, NamesTheMouseOnTheSliderWholeAndReadable) {
    harness->Input().SetTiltSource(eng::TiltSource::Keys);
    LanguageManager::SetCurrentLanguage(GetParam().language);
    ControlParameters& controls = Pallix::instance()->ControlSettings();
    controls.SetKiteControlSetting(CustomUserSetting_Options::KiteControl_Accelerometer);
    controls.SetBoardControlSetting_Accelerometer(CustomUserSetting_Options::BoardControl_EdgingSlider);
    ASSERT_NO_FATAL_FAILURE(ToLesson());
    ASSERT_TRUE(windowtest::ResizeWindow(*harness, GetParam().shape.width, GetParam().shape.height));
    ASSERT_TRUE(TapWhenShown("ChangeDirection InstructionRight ShowMe"));
    ASSERT_TRUE(TapWhenShown("ChangeDirection InstructionLeft ShowMe", 40.0f));
    ASSERT_TRUE(TapWhenShown("ChangeDirection YourTurnRight Ok", 40.0f));

    // Out through the right line and turned: the call comes up with its caption.
    hands.side = 1.0f;
    const eng::GameObject* line = lesson->FinishLineRight();
    ASSERT_NE(line, nullptr);
    bool turned = false;
    float calledFor = 0.0f;  // s
    const bool called = FlyFor(60.0f, [&] {
        const eng::Vector3 rider = Coordinator()->RiderTransform().Position();
        hands.course = std::clamp(std::atan2(rider.z - line->GetTransform().Position().z, 30.0f) * 57.29578f,
                                  -20.0f, 10.0f);
        if (lesson->GoneThroughRight() && !turned) {
            hands.Turn(turnpilot::TurnStyle::EdgeThenDive, turnpilot::Hands{});
            turned = true;
        }
        if (Drawn("ChangeDirection Turn")) calledFor += harness->FrameTime();
        return calledFor > 0.5f;  // faded in
    });
    ASSERT_TRUE(called) << "no call to turn";
    keycheck::ExpectCaptionReadable(
        *harness,
        [this](const char* name) {
            return windowtest::ShotOf(harness->GetEngine(), shots.Path(), name, [this] { harness->Step(); });
        },
        "ChangeDirection Turn Keys", "Keys/MouseSlider", false);
}

std::vector<BrakeCase> BrakeCases() {
    std::vector<BrakeCase> cases;
    for (WindowSize shape : {WindowSize{540, 960}, WindowSize{600, 700}, WindowSize{1280, 720}})
        for (VzLLanguage language :
             {VzLLanguage::English, VzLLanguage::German, VzLLanguage::Polish, VzLLanguage::French})
            cases.push_back({shape, language});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ShapesAndLanguages, BrakeCaption, ::testing::ValuesIn(BrakeCases()),
                         [](const ::testing::TestParamInfo<BrakeCase>& info) {
                             return std::to_string(info.param.shape.width) + "x" +
                                    std::to_string(info.param.shape.height) + "_" +
                                    LanguageManager::StringForLanguage(info.param.language);
                         });

}  // namespace
}  // namespace flowtest
