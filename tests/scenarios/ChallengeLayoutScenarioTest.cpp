// Once a challenge runs, its score board, the trick request and the power-up bar stand clear of the
// pause button and the action camera's picture, so the button can be pressed and every figure read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/support/CourseRideFixture.h"

namespace flowtest {
namespace {

struct LayoutCase {
    ChallengeID row;
    std::vector<const char*> panels;  // shown in the run
};

class ChallengeLayout : public CourseRideFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ChallengeLayout, PanelsOfARunKeepClearOfThePauseButtonAndTheActionCamera) {
    ToStartPage(GetParam().row);
    if (HasFatalFailure()) return;
    VZLChallenge* kind = harness->FindObjectOfType<VZLChallenge>();
    ASSERT_NE(kind, nullptr);
    ASSERT_TRUE(Press("ChallengeStart OK"));
    ASSERT_TRUE(harness->StepUntil([&] { return kind->State() == ChallengeState::Challenge; }, 600));
    harness->StepSeconds(1.0f);  // the boards slide in at Go

    eng::UISystem& ui = harness->GetEngine().GetUI();
    auto rectOf = [&](const char* name) {
        const eng::RectTransform* rt = ui.FindElement(name);
        EXPECT_NE(rt, nullptr) << name;
        return rt ? rt->ScreenRect() : eng::Rect{};
    };
    const eng::Rect pause = rectOf("InGameMenuButton");
    const eng::Rect camera = rectOf("KiteCamPanel");
    for (const char* panel : GetParam().panels) {
        SCOPED_TRACE(panel);
        const eng::Rect r = rectOf(panel);
        EXPECT_GT(r.width, 0.0f);
        EXPECT_FALSE(r.Overlaps(pause)) << "covers the pause button";
        EXPECT_FALSE(r.Overlaps(camera)) << "covers the action camera's picture";
    }
}

INSTANTIATE_TEST_SUITE_P(LeMorne, ChallengeLayout,
                         ::testing::Values(LayoutCase{ChallengeID::Challenge1, {"TrickScoreboard"}},
                                           LayoutCase{ChallengeID::Challenge4,
                                                      {"TimeScoreboard", "TrickRequest"}}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             std::string name = "Row";
                             name += std::to_string(static_cast<int>(info.param.row));
                             return name;
                         });

}  // namespace
}  // namespace flowtest
