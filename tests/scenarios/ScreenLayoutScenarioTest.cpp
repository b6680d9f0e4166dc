// The in-game screens at the window shapes players use: the pause menu covers every control, and
// the controls are laid out again when the window changes size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/ControlParameters.h"
#include "support/GameFlowFixture.h"

namespace flowtest {
namespace {

using Option = CustomUserSetting_Options;

struct Screen {
    int width, height;  // pixels
    const char* name;
};

// The on-screen controls of a ride, by the names the in-game canvas gives them.
const char* const cControls[] = {"Panel_BoardEdgingSlider", "Panel_TrickSelection"};

class ScreenLayout : public GameFlowFixture {
protected:
    // A free ride steered by the edging slider, on a window of the given size.
    void RideWithSlider(int width, int height) {
        Boot();
        harness->Input().SetScreenSize(width, height);
        ControlParameters& controls = Pallix::instance()->ControlSettings();
        controls.SetKiteControlSetting(Option::KiteControl_ThumbBar);
        controls.SetBoardControlSetting_ThumbBar(Option::BoardControl_EdgingSlider);
        RideFreeride();
    }
    eng::UISystem& UI() { return harness->GetEngine().GetUI(); }
    // The controls showing now, with their rectangles in screen pixels.
    std::vector<std::pair<std::string, eng::Rect>> ShownControls() {
        std::vector<std::pair<std::string, eng::Rect>> shown;
        for (const char* name : cControls)
            if (const eng::RectTransform* rt = UI().FindElement(name))
                shown.emplace_back(name, rt->ScreenRect());
        return shown;
    }
    // Points over a rectangle, 5 across and 5 up, 2 pixels in from its edges.
    static std::vector<eng::Vector2> Grid(const eng::Rect& r) {
        std::vector<eng::Vector2> points;
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j)
                points.push_back({r.x + 2.0f + (r.width - 4.0f) * static_cast<float>(i) / 4.0f,
                                  r.y + 2.0f + (r.height - 4.0f) * static_cast<float>(j) / 4.0f});
        return points;
    }
    // The first element that takes a press at the point, and its ancestors' names.
    std::string FrontAt(eng::Vector2 p) {
        const std::vector<eng::RaycastResult> hits = UI().RaycastAll(p);
        std::string path;
        if (hits.empty()) return path;
        for (const eng::Transform* t = &hits.front().gameObject->GetTransform(); t; t = t->Parent())
            path += "/" + t->GetGameObject().Name();
        return path;
    }
};

TEST_F(ScreenLayout, PauseMenuCoversEveryControl) {
    for (const Screen& s : {Screen{1280, 720, "16:9"}, Screen{540, 960, "portrait"}}) {
        SCOPED_TRACE(s.name);
        RideWithSlider(s.width, s.height);
        if (HasFatalFailure()) return;
        const auto shown = ShownControls();
        ASSERT_FALSE(shown.empty());
        ASSERT_EQ(shown.front().first, cControls[0]);
        ASSERT_TRUE(Press("InGameMenuButton"));
        harness->StepSeconds(1.0f);
        ASSERT_EQ(State(), GameState::InGameMenus);
        for (const auto& [name, r] : shown) {
            SCOPED_TRACE(name);
            // Corners and middle: the menu's cover is in front wherever the control is.
            for (eng::Vector2 p : {eng::Vector2{r.x + 2.0f, r.y + 2.0f},
                                   eng::Vector2{r.x + r.width * 0.5f, r.y + r.height * 0.5f},
                                   eng::Vector2{r.x + r.width - 2.0f, r.y + r.height - 2.0f}}) {
                const std::string front = FrontAt(p);
                EXPECT_NE(front.find("PauseMenu"), std::string::npos) << front;
            }
        }
        // The menu's own buttons take their presses all over.
        for (const char* button :
             {"ResumeButton", "RestartButton", "ReplayButton", "EndButton", "SettingsButton"}) {
            SCOPED_TRACE(button);
            const eng::RectTransform* rt = UI().FindElement(button);
            ASSERT_NE(rt, nullptr);
            for (eng::Vector2 p : Grid(rt->ScreenRect()))
                EXPECT_NE(FrontAt(p).find(std::string("/") + button), std::string::npos) << FrontAt(p);
        }
        harness.reset();
        ResetStatics();
    }
}

}  // namespace
}  // namespace flowtest
