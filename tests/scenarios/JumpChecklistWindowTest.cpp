// The advanced-jumping lesson in a real window under a virtual X server, landscape, upright and near
// square: the tilt display the demonstration shows stands clear of the instruction panels read
// between its parts, of the lesson's name, the pause button and the board's read-out, and the kite
// never flies behind it; on the player's turn the checklist of tricks stands clear of the same
// read-out and the pause button, and of the kite. Board starts' tilt display, the window turned while
// it shows, moves to its place on the new screen, clear of the clock's digits.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Types/KiteData.h"
#include "tests/support/LessonWindowFixture.h"

namespace flowtest {
namespace {

using windowtest::Box;

struct Shape {
    const char* name;
    int width, height;
};

constexpr int cKiteMargin = 20;  // pixels round the kite's centre that must stay in sight

class JumpChecklistWindow : public LessonWindowFixture, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        LessonWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        TurnScreen(GetParam().width, GetParam().height);
    }
    static bool Meet(const Box& a, const Box& b) {
        return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
    }
    static std::string Text(const Box& b) {
        return std::to_string(b.x0) + ".." + std::to_string(b.x1) + " x " + std::to_string(b.y0) + ".." +
               std::to_string(b.y1);
    }
    // The drawn pixels of the tilt display: what changes when it alone is hidden for a frame.
    Box DrawnTiltDisplay() {
        eng::GameObject* display = harness->Find("AccelerometerDisplay");
        eng::Rect conservative;
        if (!display || !Controls()->TiltDisplayScreenBox(conservative)) return {0, 0, 0, 0};
        eng::Time::SetTimeScale(0.0f);  // the same frame with and without it
        auto with = Shot("tilt_display");
        auto without = ShotWithout(*display, "no_tilt_display");
        eng::Time::SetTimeScale(1.0f);
        if (!with || !without) return {0, 0, 0, 0};
        // Only within the box round all its pieces: the water moves on meanwhile.
        const Box around{static_cast<int>(conservative.x), static_cast<int>(conservative.y),
                         static_cast<int>(conservative.x + conservative.width) + 1,
                         static_cast<int>(conservative.y + conservative.height) + 1};
        const windowtest::Found f = windowtest::FindChanges(*with, *without, around);
        return f.pixels > 50 ? f.bounds : Box{0, 0, 0, 0};
    }
    // The interface the player reads beside it: none of it may lie under `drawn`.
    void ExpectClearOf(const Box& drawn, const std::vector<std::string>& elements, const char* what) {
        for (const std::string& name : elements) {
            eng::Vector2 centre;
            if (!harness->GetEngine().GetUI().ElementScreenCentre(name, centre)) continue;  // not drawn now
            const Box other = BoxOf(name, 0);
            EXPECT_FALSE(Meet(drawn, other))
                << what << " " << Text(drawn) << " meets " << name << " " << Text(other);
        }
    }
    bool KiteBehind(const Box& b) {
        const eng::Vector3 k = OnScreen(Coordinator()->GetKiteData().Position());
        return k.z > 0.0f &&
               Meet(b, {static_cast<int>(k.x) - cKiteMargin, static_cast<int>(k.y) - cKiteMargin,
                        static_cast<int>(k.x) + cKiteMargin, static_cast<int>(k.y) + cKiteMargin});
    }
    // The checklist's box: its back and the rows that run on past its foot.
    Box Checklist() {
        const std::string name = "AdvancedJumping Checklist";
        Box all = BoxOf(name, 0);
        for (const char* row : {" Title", " HeelBack180", " HeelFront360", " ToeBack360", " HeelBack180 Text",
                                " HeelFront360 Text", " ToeBack360 Text"}) {
            const Box b = BoxOf(name + row, 0);
            all = {std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1),
                   std::max(all.y1, b.y1)};
        }
        return all;
    }

    const std::vector<std::string> readOut = {"InGameMenuButton", "BoardOSD Gauge Art", "BoardOSD Speed Back",
                                              "AdvancedJumping Title"};
};

TEST_P(JumpChecklistWindow, TiltDisplayAndChecklistKeepClearOfThePanelsAndTheKite) {
    ToLesson(TutorialType::AdvancedJumping);
    ASSERT_TRUE(TapWhenShown("AdvancedJumping Intro ShowMe", 30.0f));
    int parts = 0, kiteHidden = 0;
    for (const char* panel :
         {"AdvancedJumping StraightJump", "AdvancedJumping NoCycle", "AdvancedJumping NoJumps"}) {
        SCOPED_TRACE(panel);
        // The part before this panel plays: the kite stays in sight beside the display.
        const std::string button = std::string(panel) + " ShowMe";
        eng::Vector2 at;
        ASSERT_TRUE(FlyFor(40.0f,
                           [&] {
                               eng::Rect tilt;
                               if (Controls()->TiltDisplayScreenBox(tilt) &&
                                   KiteBehind({static_cast<int>(tilt.x), static_cast<int>(tilt.y),
                                               static_cast<int>(tilt.x + tilt.width),
                                               static_cast<int>(tilt.y + tilt.height)}))
                                   ++kiteHidden;
                               return harness->GetEngine().GetUI().ElementScreenCentre(button, at);
                           }))
            << button << " never showed";
        harness->StepSeconds(0.6f);  // faded in
        const Box drawn = DrawnTiltDisplay();
        ASSERT_TRUE(drawn.Valid()) << "no tilt display drawn beside the paused demonstration";
        ++parts;
        std::vector<std::string> around = readOut;
        around.push_back(panel);
        ExpectClearOf(drawn, around, "the tilt display");
        Tap(button);
    }
    EXPECT_EQ(parts, 3);
    EXPECT_EQ(kiteHidden, 0) << "the kite is behind the tilt display for "
                             << kiteHidden * harness->FrameTime() << " s";

    ASSERT_TRUE(TapWhenShown("AdvancedJumping YourTurn Ok", 40.0f));
    harness->StepSeconds(1.0f);  // the checklist faded in
    const Box list = Checklist();
    ASSERT_TRUE(list.Valid());
    ExpectClearOf(list, readOut, "the checklist");
    kiteHidden = 0;
    FlyFor(4.0f, [&] {
        kiteHidden += KiteBehind(list) ? 1 : 0;
        return false;
    });
    EXPECT_EQ(kiteHidden, 0) << "the kite is behind the checklist for " << kiteHidden * harness->FrameTime()
                             << " s";
}

// The demonstration's first part plays while the window turns to the other shape: the display is
// drawn on the new screen, clear of the digits, the name and the pause button.
TEST_P(JumpChecklistWindow, TiltDisplayFollowsTheWindowTurnedDuringTheDemonstration) {
    ToLesson(TutorialType::BoardStarts);
    ASSERT_TRUE(TapWhenShown("BoardStarts StartRight ShowMe", 30.0f));
    FlyFor(1.5f);
    const bool wide = GetParam().width > GetParam().height;
    ASSERT_TRUE(windowtest::ResizeWindow(*harness, wide ? 540 : 1280, wide ? 960 : 720));
    FlyFor(0.5f);
    eng::Rect all;
    ASSERT_TRUE(Controls()->TiltDisplayScreenBox(all)) << "the tilt display went";
    const Box drawn = DrawnTiltDisplay();
    ASSERT_TRUE(drawn.Valid()) << "no tilt display drawn on the turned screen, its pieces at " << all.x << ","
                               << all.y << " " << all.width << "x" << all.height;
    const eng::Vector2 size = ScreenSize();
    const eng::Vector2 middle{all.x + 0.5f * all.width, all.y + 0.5f * all.height};
    EXPECT_TRUE(middle.x > 0.0f && middle.y > 0.0f && middle.x < size.x && middle.y < size.y)
        << "its middle is off the screen: " << middle.x << "," << middle.y;
    std::vector<std::string> around = {"InGameMenuButton", "BoardStarts Title"};
    for (const char* digit : {"9", "10", "11", "12", "1", "2", "3"})
        around.push_back(std::string("BoardStarts Oclock") + digit);
    ExpectClearOf(drawn, around, "the tilt display");
}

INSTANTIATE_TEST_SUITE_P(Screens, JumpChecklistWindow,
                         ::testing::Values(Shape{"Landscape", 1280, 720}, Shape{"Upright", 540, 960},
                                           Shape{"NearSquare", 600, 700}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace flowtest
