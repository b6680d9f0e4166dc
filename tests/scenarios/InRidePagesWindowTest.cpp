// The first challenge's rules page in a real 1280 x 720 window, reached from the home page by taps,
// with the pause button pressed over it: the pause menu is drawn on top, its buttons whole and the
// rules page's own buttons under its shade, and Escape brings the rules page back on top.
#include <gtest/gtest.h>

#include <string>

#include "engine/loop/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/support/CourseRideFixture.h"
#include "tests/support/GameWindowFixture.h"

namespace flowtest {
namespace {

using windowtest::Box;
using windowtest::Found;

class InRidePagesWindow : public windowtest::WindowedFlow<CourseRideFixture> {
protected:
    // The share of the element's own box that changes by more than `tolerance` (bytes) when it alone
    // is hidden for a frame: near 1 for a button drawn on top, less for one under another page.
    float SeenShare(const std::string& name, int tolerance = 12) {
        eng::RectTransform* rt = harness->GetEngine().GetUI().FindElement(name);
        EXPECT_NE(rt, nullptr) << name;
        if (!rt) return 0.0f;
        const Box box = BoxOf(name);
        eng::Time::SetTimeScale(0.0f);
        auto with = Shot(name);
        rt->GetGameObject().SetActive(false);
        auto without = Shot(name + " hidden");
        rt->GetGameObject().SetActive(true);
        eng::Time::SetTimeScale(1.0f);
        if (!with || !without) return 0.0f;
        return windowtest::ChangedShare(*with, *without, box, tolerance);
    }
};

TEST_F(InRidePagesWindow, ThePauseMenuIsDrawnOverTheRulesPage) {
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus));
    harness->Step(40);  // the loading screen's halves slide away
    ASSERT_TRUE(OpenChallengeList());
    ASSERT_TRUE(PlayFromList(1));
    harness->Step(40);  // faded in
    const float okAlone = SeenShare("ChallengeStart OK");
    ASSERT_GT(okAlone, 0.5f) << "the rules page's OK is not drawn";
    auto before = Shot("rules");

    ASSERT_TRUE(Press("InGameMenuButton"));
    harness->Step(30);
    // Whole, not seen through the rules page: hiding each changes most of its box by a lot.
    for (const char* button : {"ResumeButton", "EndButton"}) {
        EXPECT_GT(SeenShare(button, 100), 0.6f) << button << " is drawn under the rules page";
    }
    // The rules page's OK lies under the pause menu's shade: its box is drawn darker than before.
    const Box ok = BoxOf("ChallengeStart OK");
    auto paused = Shot("paused");
    ASSERT_TRUE(paused && before);
    const eng::Color was = windowtest::Mean(*before, ok.x0, ok.y0, ok.x1, ok.y1);
    const eng::Color now = windowtest::Mean(*paused, ok.x0, ok.y0, ok.x1, ok.y1);
    EXPECT_LT(now.r + now.g + now.b, was.r + was.g + was.b - 0.15f)
        << "the rules page's OK is drawn over the pause menu";

    harness->Input().SetBackKey(true);
    harness->Step();
    harness->Input().SetBackKey(false);
    harness->Step(40);
    EXPECT_EQ(State(), GameState::InGame) << "Escape did not resume";
    EXPECT_GT(SeenShare("ChallengeStart OK"), 0.5f) << "the rules page is not back after Escape";
}

}  // namespace
}  // namespace flowtest
