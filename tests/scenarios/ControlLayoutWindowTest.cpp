// The layout editor in a real window, reached from a ride's pause menu by clicks: each handle is
// drawn over its control with its arrows, and while a handle is held down the boundary shades the
// lower 71.875 % of the screen and nothing above it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/MoveableGameControl.h"
#include "game/Shared/ControlParameters.h"
#include "support/GameWindowFixture.h"

namespace {

using namespace windowtest;

#if KS_TEST_SDL
class ControlLayoutWindow : public GameWindowRide {
protected:
    eng::UISystem& UI() { return engine->GetUI(); }
    eng::GameObject* Element(const std::string& name) {
        eng::RectTransform* rt = UI().FindElement(name);
        return rt ? &rt->GetGameObject() : nullptr;
    }
    Box BoxOf(const std::string& name) {
        const eng::RectTransform* rt = UI().FindElement(name);
        if (!rt) return {0, 0, 0, 0};
        const eng::Rect r = rt->ScreenRect();
        return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.width),
                static_cast<int>(r.y + r.height)};
    }
    // What `object` adds to the picture inside `in`: a shot with it against one with it hidden.
    Found Drawn(eng::GameObject& object, Box in, const char* name) {
        auto with = Shot(1, name);
        object.SetActive(false);
        auto without = Shot(1, "without");
        object.SetActive(true);
        if (!with || !without) return {};
        return FindChanges(*with, *without, in);
    }
};

TEST_F(ControlLayoutWindow, HandlesCoverTheirControlsAndTheBoundaryShadesTheLowerScreenWhileDragging) {
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 1200));
    ControlParameters& controls = Pallix::instance()->ControlSettings();
    controls.SetKiteControlSetting(CustomUserSetting_Options::KiteControl_ThumbBar);
    controls.SetBoardControlSetting_ThumbBar(CustomUserSetting_Options::BoardControl_EdgingButtons);
    IntoFreeRide();
    if (HasFatalFailure()) return;
    engine->Run(30);
    for (const char* button : {"InGameMenuButton", "SettingsButton", "SettingsControlOptionsButton",
                               "ControlSettingsLayoutButton"})
        ASSERT_TRUE(Click(button)) << button;
    engine->Run(10);

    // Every handle is drawn over the middle of its control's box.
    const struct {
        const char* handle;
        const char* control;
    } pairs[] = {{"TouchBarPositioner", nullptr},
                 {"EdgeButtonsPositioner", "Panel_BoardEdgingButtons"},
                 {"TrickSelectorPositioner", "Panel_TrickSelection"}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.handle);
        eng::GameObject* handle = Element(p.handle);
        ASSERT_NE(handle, nullptr);
        const Box box = BoxOf(p.handle);
        ASSERT_TRUE(box.Valid());
        const Found f = Drawn(*handle, box, p.handle);
        const int area = (box.x1 - box.x0) * (box.y1 - box.y0);
        EXPECT_GT(f.pixels, area / 3) << "the handle is not drawn over its box";
        if (p.control) {
            const Box control = BoxOf(p.control);
            const float cx = 0.5f * static_cast<float>(control.x0 + control.x1);
            EXPECT_NEAR(f.meanX, cx, 0.1f * static_cast<float>(control.x1 - control.x0));
        }
    }

    // Held down, the fan's handle fades its boundary in: the lower 71.875 % only.
    eng::Vector2 grip;
    ASSERT_TRUE(UI().ElementScreenCentre("TrickSelectorPositioner", grip));
    Mouse(SDL_MOUSEBUTTONDOWN, grip);
    engine->Run(20);
    eng::GameObject* boundary = Element("TrickSelectorPositioner Boundary");
    ASSERT_NE(boundary, nullptr);
    const int edge = static_cast<int>(cHeight * MoveableGameControl::cBoundaryHeightShare);
    const Found below = Drawn(*boundary, {0, 0, cWidth, edge - 2}, "boundary_below");
    const Found above = Drawn(*boundary, {0, edge + 2, cWidth, cHeight}, "boundary_above");
    EXPECT_GT(below.pixels, cWidth * edge / 2) << "the boundary is not drawn";
    EXPECT_EQ(above.pixels, 0) << "the boundary reaches above its share of the screen";
    Mouse(SDL_MOUSEBUTTONUP, grip);
    engine->Run(1);
}
#endif

}  // namespace
