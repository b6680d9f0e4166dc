// A layout edited in a free ride and played in the first challenge after the window is turned in the
// menus between them, in a real window, in French, by taps and drags: the edging slider dragged up
// in the pause menu's layout editor stands as far from the screen's right side in the challenge as
// it did in the free ride, not where its old place falls on the new width.
#include <gtest/gtest.h>

#include <string>

#include "engine/loop/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/LanguageManager.h"
#include "tests/support/CourseRideFixture.h"
#include "tests/support/GameWindowFixture.h"

namespace flowtest {
namespace {

struct LayoutTurn {
    const char* name;
    int editWidth, editHeight;  // pixels, the window in the free ride
    int playWidth, playHeight;  // pixels, turned in the menus before the challenge
};

class EditedLayoutWindow : public windowtest::WindowedFlow<CourseRideFixture>,
                           public ::testing::WithParamInterface<LayoutTurn> {
protected:
    bool TapOn(const std::string& name) { return TapWhenReachable(name, 20); }
    void Turn(int width, int height) {
        ASSERT_TRUE(windowtest::ResizeWindow(*harness, width, height)) << "the window was not turned";
        harness->Step(10);
    }
    // The slider's drawn pixels' distance from the screen's right side, in canvas units (the
    // screen's pixels per unit differ between shapes), and their middle's share of the screen's width.
    struct Seen {
        float rightGap = -1.0f;
        float middleShare = 0.0f;
    };
    Seen SliderSeen(const char* shot) {
        eng::RectTransform* slider = Controls()->EdgingSlider_Transform();
        EXPECT_NE(slider, nullptr);
        if (!slider || !slider->RootCanvas()) return {};
        const eng::Vector2 screen = harness->GetEngine().GetUI().ScreenSize();
        eng::Time::SetTimeScale(0.0f);
        auto with = Shot(shot);
        slider->GetGameObject().SetActive(false);
        auto without = Shot(std::string(shot) + " without");
        slider->GetGameObject().SetActive(true);
        auto again = Shot(std::string(shot) + " again");
        eng::Time::SetTimeScale(1.0f);
        if (!with || !without || !again) return {};
        // Only what the slider draws: the pixels it changes that hold still between the shots with it.
        const windowtest::Found f = windowtest::FindChanges(
            *with, *without, {0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y)}, again.get());
        EXPECT_GT(f.pixels, 500) << "no slider drawn in " << shot;
        const eng::RectTransform* canvas = eng::RectTransform::Of(slider->RootCanvas()->GetGameObject());
        const float perUnit = screen.x / canvas->Width();
        return {(screen.x - static_cast<float>(f.bounds.x1)) / perUnit, f.meanX / screen.x};
    }
};

TEST_P(EditedLayoutWindow, TheSliderKeepsItsSideInTheChallenge) {
    const LayoutTurn& t = GetParam();
    LanguageManager::SetCurrentLanguage(VzLLanguage::French);
    ControlParameters& controls = Pallix::instance()->ControlSettings();
    controls.SetKiteControlSetting(CustomUserSetting_Options::KiteControl_Accelerometer);
    controls.SetBoardControlSetting_Accelerometer(CustomUserSetting_Options::BoardControl_EdgingSlider);
    Turn(t.editWidth, t.editHeight);
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus));
    harness->Step(40);  // the loading screen's halves slide away

    // A free ride, its slider dragged up in the pause menu's layout editor.
    for (const char* button : {"FreerideButton", "ConditionsNextButton", "KiteContinueButton",
                               "BoardContinueButton", "LoadingPlayButton"})
        ASSERT_TRUE(TapOn(button));
    harness->TapScreenPoint({0.5f * t.editWidth, 0.4f * t.editHeight});  // past the fly-ins
    ASSERT_TRUE(StepUntilState(GameState::InGame, 400));
    for (const char* button : {"InGameMenuButton", "SettingsButton", "SettingsControlOptionsButton",
                               "ControlSettingsLayoutButton"})
        ASSERT_TRUE(TapOn(button));
    eng::Vector2 handle;
    ASSERT_TRUE(harness->GetEngine().GetUI().ElementScreenCentre("EdgeSliderPositioner", handle));
    Drag(handle, handle + eng::Vector2{0.0f, 0.15f * t.editHeight});
    for (const char* button :
         {"ControlLayoutsBackButton", "ControlSettingsBackButton", "SettingsDoneButton", "ResumeButton"})
        ASSERT_TRUE(TapOn(button));
    harness->Step(30);
    const Seen inRide = SliderSeen("free ride");
    ASSERT_GT(inRide.middleShare, 0.6f) << "the slider is not on the right in the free ride";

    // Out to the menus, the window turned there, and into the first challenge.
    ASSERT_TRUE(TapOn("InGameMenuButton"));
    ASSERT_TRUE(TapOn("EndButton"));
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 900));
    harness->Step(60);
    Turn(t.playWidth, t.playHeight);
    ASSERT_TRUE(OpenChallengeList());
    ASSERT_TRUE(PlayFromList(1));
    ASSERT_TRUE(TapOn("ChallengeStart OK"));
    VZLChallenge* kind = harness->FindObjectOfType<VZLChallenge>();
    ASSERT_TRUE(harness->StepUntil([&] { return kind->State() == ChallengeState::Challenge; }, 600));
    harness->StepSeconds(1.0f);
    const Seen inChallenge = SliderSeen("challenge");
    EXPECT_GT(inChallenge.middleShare, 0.75f) << "the slider stands away from the right side";
    // Within 10 units: the row's scale differs between the shapes, and the slider's drawn edge lies a
    // few units inside its box by that scale.
    EXPECT_NEAR(inChallenge.rightGap, inRide.rightGap, 10.0f) << "the slider moved off its side";
}

INSTANTIATE_TEST_SUITE_P(Turns, EditedLayoutWindow,
                         ::testing::Values(LayoutTurn{"UprightToWide", 540, 960, 1280, 548},
                                           LayoutTurn{"NearSquareToWide", 600, 700, 1280, 548},
                                           LayoutTurn{"WideToUpright", 1280, 548, 540, 960}),
                         [](const ::testing::TestParamInfo<LayoutTurn>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace flowtest
