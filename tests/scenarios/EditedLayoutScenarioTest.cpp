// A control dragged in a free ride's layout editor on an upright screen, the screen turned wide in the
// menus, then the first challenge: the trick fan and the edging buttons stand as far from their side
// of the screen as they did (the slider's case is checked in a window by EditedLayoutWindowTest).
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/BoardController.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/Panel_BoardEdgingButtons.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/Shared/ControlParameters.h"
#include "tests/support/CourseRideFixture.h"

namespace flowtest {
namespace {

using Option = CustomUserSetting_Options;

struct DraggedControl {
    const char* name;
    Option kite, board;
    const char* handle;
    eng::RectTransform* (*control)(GameControlsManager&);
};

class EditedLayout : public CourseRideFixture, public ::testing::WithParamInterface<DraggedControl> {
protected:
    void TapWhenReachable(const char* name) {
        ASSERT_TRUE(harness->StepUntil([&] { return Reachable(name); }, 300)) << name;
        harness->Step(20);
        ASSERT_TRUE(Press(name));
        harness->Step(20);
    }
    // The control's distance from the side of the screen its middle is on, in canvas units, and that
    // side.
    struct Place {
        float sideGap = -1.0f;
        bool right = false;
    };
    Place PlaceOf() {
        eng::RectTransform* rt = GetParam().control(*Controls());
        EXPECT_NE(rt, nullptr);
        if (!rt || !rt->RootCanvas()) return {};
        const eng::Rect r = rt->ScreenRect();
        const float width = harness->GetEngine().GetUI().ScreenSize().x;
        const float perUnit = width / eng::RectTransform::Of(rt->RootCanvas()->GetGameObject())->Width();
        const bool right = r.x + 0.5f * r.width > 0.5f * width;
        return {(right ? width - (r.x + r.width) : r.x) / perUnit, right};
    }
};

TEST_P(EditedLayout, TheControlKeepsItsSideAfterATurnInTheMenus) {
    const DraggedControl& c = GetParam();
    Boot();
    ToMenus();
    Pallix::instance()->UnlockAllTutorials();  // the kite school done: the rides can jump, the fan shows
    ControlParameters& controls = Pallix::instance()->ControlSettings();
    controls.SetKiteControlSetting(c.kite);
    if (c.kite == Option::KiteControl_ThumbBar)
        controls.SetBoardControlSetting_ThumbBar(c.board);
    else
        controls.SetBoardControlSetting_Accelerometer(c.board);
    harness->Input().SetScreenSize(540, 960);
    harness->Step(3);
    Settings().SetGameMode(GameMode::Freeride);
    Settings().SetLocation(::Location::LeMorne);
    BuildSession();
    Game()->HandleLoadingScreenPlayRequest();
    harness->Step(2);
    harness->TapScreenPoint({270.0f, 400.0f});
    ASSERT_TRUE(StepUntilState(GameState::InGame, 400));
    harness->Step(60);

    for (const char* button : {"InGameMenuButton", "SettingsButton", "SettingsControlOptionsButton",
                               "ControlSettingsLayoutButton"})
        ASSERT_NO_FATAL_FAILURE(TapWhenReachable(button));
    eng::Vector2 at;
    ASSERT_TRUE(harness->GetEngine().GetUI().ElementScreenCentre(c.handle, at));
    Drag(at, at + eng::Vector2{0.0f, 150.0f});
    for (const char* button :
         {"ControlLayoutsBackButton", "ControlSettingsBackButton", "SettingsDoneButton", "ResumeButton"})
        ASSERT_NO_FATAL_FAILURE(TapWhenReachable(button));
    harness->Step(30);
    const Place inRide = PlaceOf();

    for (const char* button : {"InGameMenuButton", "EndButton"})
        ASSERT_NO_FATAL_FAILURE(TapWhenReachable(button));
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 900));
    harness->StepSeconds(1.0f);
    harness->Input().SetScreenSize(1280, 548);
    harness->Step(10);
    ASSERT_TRUE(OpenChallengeList());
    ASSERT_TRUE(PlayFromList(1));
    ASSERT_TRUE(Press("ChallengeStart OK"));
    VZLChallenge* kind = harness->FindObjectOfType<VZLChallenge>();
    ASSERT_TRUE(harness->StepUntil([&] { return kind->State() == ChallengeState::Challenge; }, 600));
    harness->StepSeconds(1.0f);
    const Place inChallenge = PlaceOf();
    EXPECT_EQ(inChallenge.right, inRide.right) << "the control changed sides";
    // Within 10 units: the row's scale differs between the shapes, and the box's edge with it.
    EXPECT_NEAR(inChallenge.sideGap, inRide.sideGap, 10.0f) << "the control moved away from its side";
}

INSTANTIATE_TEST_SUITE_P(
    Controls, EditedLayout,
    ::testing::Values(DraggedControl{"Fan", Option::KiteControl_Accelerometer,
                                     Option::BoardControl_EdgingSlider, "TrickSelectorPositioner",
                                     [](GameControlsManager& m) { return m.TrickSelector_Transform(); }},
                      DraggedControl{"EdgingButtons", Option::KiteControl_ThumbBar,
                                     Option::BoardControl_EdgingButtons, "EdgeButtonsPositioner",
                                     [](GameControlsManager& m) {
                                         BoardController* b = m.Board();
                                         return b && b->pBoardEdgingButtons
                                                    ? b->pBoardEdgingButtons->rectTransform()
                                                    : nullptr;
                                     }}),
    [](const ::testing::TestParamInfo<DraggedControl>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flowtest
