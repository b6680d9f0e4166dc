// Kite control's camera paths drawn by the real renderer at every shape of window: the fly-in from
// the loading page's play button to the rider, and the demonstration's flights round the wind window
// taken by its Show me buttons. Sampled every half second, no view is mostly the island's ground, and
// the steps that show the kite and the window's marks have them in the picture. The ground is found
// as what changes when the island's land alone is hidden for a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/render/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Terrain/WeatherTimeLand.h"
#include "game/Tutorials/Tutorial_KiteControl.h"
#include "game/Tutorials/WindWindowDome.h"
#include "tests/support/LessonWindowFixture.h"

namespace flowtest {
namespace {

struct Shape {
    const char* name;
    int width, height;
};
void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.name;
}

// What one sampled frame shows, as shares of the screen.
struct Framing {
    float ground = 0.0f;  // the island's land
    float kite = 0.0f;    // the kite, canopy and lines
    float window = 0.0f;  // the wind window's dome and marks
};

class LessonCamerasWindow : public LessonWindowFixture, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        LessonWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        TurnScreen(GetParam().width, GetParam().height);
    }
    // The island's land the ride's location draws.
    eng::GameObject* Land() {
        for (WeatherTimeLand* land : harness->GetEngine().GetScene().FindObjectsOfType<WeatherTimeLand>())
            if (land->GetGameObject().IsActiveInHierarchy()) return &land->GetGameObject();
        return nullptr;
    }
    static float Share(const eng::Texture& with, const eng::Texture& without) {
        return windowtest::ChangedShare(with, without, {0, 0, with.Width(), with.Height()}, 10);
    }
    // One frame, held still, against the same frame without the land, the kite and the dome.
    Framing Sample(const char* name) {
        Framing v;
        eng::Time::SetTimeScale(0.0f);
        auto with = Shot(name);
        eng::GameObject* land = Land();
        if (with && land) {
            auto without = ShotWithout(*land, "no_land");
            if (without) v.ground = Share(*with, *without);
        }
        if (with && Kite()) {
            auto without = ShotWithout(Kite()->GetGameObject(), "no_kite");
            if (without) v.kite = Share(*with, *without);
        }
        if (WindWindowDome* dome = harness->FindObjectOfType<WindWindowDome>();
            with && dome && dome->GetGameObject().IsActiveInHierarchy()) {
            auto without = ShotWithout(dome->GetGameObject(), "no_dome");
            if (without) v.window = Share(*with, *without);
        }
        eng::Time::SetTimeScale(1.0f);
        return v;
    }
    // From the home page by taps to the first lesson's loading page, and its play button pressed.
    void ToLessonsPlayButton() {
        ToMenus();
        harness->Step(40);
        ASSERT_TRUE(Press("KiteSchoolButton"));
        harness->Step(30);
        ASSERT_TRUE(Press("TutorialButton_KiteControl"));
        ASSERT_TRUE(harness->StepUntil([&] { return LoadingScreen()->PlayButtonShowing(); }, 900));
        ASSERT_TRUE(Press("LoadingPlayButton"));
        harness->Step(3);
        ASSERT_EQ(State(), GameState::InGameFlyIn);
    }
    // Samples every half second while `going` holds, up to `seconds`.
    template <class Going>
    std::vector<Framing> Follow(float seconds, const char* name, Going going) {
        std::vector<Framing> views;
        for (float t = 0.0f; t < seconds && going(); t += cEvery) {
            views.push_back(Sample(name));
            FlyFor(cEvery);
        }
        return views;
    }
    static std::string Describe(const std::vector<Framing>& views) {
        std::string s;
        char line[96];
        for (size_t i = 0; i < views.size(); ++i) {
            std::snprintf(line, sizeof line, "\n  %.2f s: ground %.2f kite %.3f window %.3f", cEvery * i,
                          views[i].ground, views[i].kite, views[i].window);
            s += line;
        }
        return s;
    }
    // No sample mostly the island's ground.
    static void ExpectNotMostlyGround(const std::vector<Framing>& views, const char* step) {
        SCOPED_TRACE(step);
        ASSERT_FALSE(views.empty()) << "nothing sampled";
        int buried = 0;
        for (const Framing& v : views) buried += v.ground > cMostlyGround ? 1 : 0;
        EXPECT_EQ(buried, 0) << "views mostly ground:" << Describe(views);
    }
    // Where the path ends, and the picture holds while the next panel is read: what the step shows in it.
    static void ExpectInThePicture(const std::vector<Framing>& views, const char* step, float Framing::*what,
                                   float least) {
        SCOPED_TRACE(step);
        ASSERT_FALSE(views.empty());
        EXPECT_GE(views.back().*what, least) << "not in the picture at the end:" << Describe(views);
    }
    static constexpr float cEvery = 0.5f;         // s between samples
    static constexpr float cMostlyGround = 0.5f;  // share of the screen
    static constexpr float cWindowSeen = 0.02f;   // share of the screen the dome draws on
    static constexpr float cKiteSeen = 0.0005f;   // the kite far off: some 450 pixels of 1280 x 720
};

TEST_P(LessonCamerasWindow, TheFlyInKeepsOutOfTheIsland) {
    ToLessonsPlayButton();
    if (HasFatalFailure()) return;
    const std::vector<Framing> flyIn =
        Follow(12.0f, "fly_in", [&] { return State() == GameState::InGameFlyIn; });
    ExpectNotMostlyGround(flyIn, "the fly-in");
}

TEST_P(LessonCamerasWindow, TheDemonstrationFramesTheWindowNotTheIsland) {
    ToLessonsPlayButton();
    if (HasFatalFailure()) return;
    Touch();  // the fly-in skipped
    ASSERT_TRUE(StepUntilState(GameState::InGame, 900));
    auto* lesson = harness->FindObjectOfType<Tutorial_KiteControl>();
    ASSERT_NE(lesson, nullptr);
    const auto in = [lesson](KiteControlState s) { return [lesson, s] { return lesson->State() == s; }; };
    ASSERT_TRUE(TapWhenShown("KiteControl WindWindow ShowMe", 30.0f));
    const std::vector<Framing> side = Follow(8.0f, "wind_window", in(KiteControlState::WindWindow));
    ExpectNotMostlyGround(side, "the wind window");
    ExpectInThePicture(side, "the wind window", &Framing::window, cWindowSeen);
    ASSERT_TRUE(TapWhenShown("KiteControl WindowPower ShowMe", 30.0f));
    const std::vector<Framing> top = Follow(8.0f, "window_power", in(KiteControlState::WindPower));
    ExpectNotMostlyGround(top, "the window's power");
    ExpectInThePicture(top, "the window's power", &Framing::window, cWindowSeen);
    // The pause on the power, the flight round to the front and the picture held for the next panel.
    const std::vector<Framing> front =
        Follow(8.0f, "to_front", [&] { return lesson->State() != KiteControlState::ControlBarA; });
    ExpectNotMostlyGround(front, "round to the front");
    ExpectInThePicture(front, "round to the front", &Framing::kite, cKiteSeen);
    ASSERT_TRUE(TapWhenShown("KiteControl ControlTiltA ShowMe", 30.0f));
    const std::vector<Framing> control = Follow(3.0f, "kite_control", [] { return true; });
    ExpectNotMostlyGround(control, "the kite control");
}

INSTANTIATE_TEST_SUITE_P(Shapes, LessonCamerasWindow,
                         ::testing::Values(Shape{"Landscape", 1280, 720}, Shape{"Upright", 540, 960},
                                           Shape{"NearSquare", 600, 700}, Shape{"Wide", 1280, 548}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace flowtest
