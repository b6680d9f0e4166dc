// The pause menu and the replay panel in a real window under a virtual X server, reached by clicks
// and drags of the mouse: paused, the edging slider's knob is dimmed by the menu's cover in 16:9 and,
// once the window is turned to portrait, nothing of it shows under the menu until RESUME; on the replay
// panel the remaining time is drawn at the bottom, the middle and the top of the bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/BoardController_EdgingSlider.h"
#include "game/Shared/ControlParameters.h"
#include "support/GameWindowFixture.h"

namespace {

using namespace windowtest;

#if KS_TEST_SDL
class ScreenLayoutWindow : public GameWindowRide {
protected:
    eng::UISystem& UI() { return engine->GetUI(); }
    eng::GameObject* Element(const char* name) {
        eng::RectTransform* rt = UI().FindElement(name);
        return rt ? &rt->GetGameObject() : nullptr;
    }
    // The element's box on the screen, `inset` pixels in from each side.
    Box BoxOf(const char* name, int inset = 0) {
        const eng::RectTransform* rt = UI().FindElement(name);
        if (!rt) return {0, 0, 0, 0};
        const eng::Rect r = rt->ScreenRect();
        return {static_cast<int>(r.x) + inset, static_cast<int>(r.y) + inset,
                static_cast<int>(r.x + r.width) - inset, static_cast<int>(r.y + r.height) - inset};
    }
    static float Brightness(const eng::Texture& shot, Box b) {
        const eng::Color c = Mean(shot, b.x0, b.y0, b.x1, b.y1);
        return (c.r + c.g + c.b) / 3.0f;
    }
    // A shot with and one without `object`, hidden for a frame.
    Found Changes(eng::GameObject& object, Box in, const char* name) {
        auto with = Shot(1, name);
        object.SetActive(false);
        auto without = Shot(1, "without");
        object.SetActive(true);
        if (!with || !without) return {};
        return FindChanges(*with, *without, in);
    }
};

TEST_F(ScreenLayoutWindow, PauseMenuCoversTheControlsAndTheReplayTimeReadsAlongTheBar) {
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 1200));
    ControlParameters& controls = Pallix::instance()->ControlSettings();
    controls.SetKiteControlSetting(CustomUserSetting_Options::KiteControl_ThumbBar);
    controls.SetBoardControlSetting_ThumbBar(CustomUserSetting_Options::BoardControl_EdgingSlider);
    IntoFreeRide();
    if (HasFatalFailure()) return;
    engine->Run(30);  // the controls come in

    // --- 16:9: the knob is white while riding and shaded once paused. ---
    const Box knob = BoxOf(BoardController_EdgingSlider::cKnobName, 8);
    ASSERT_GT(knob.x1, knob.x0);
    auto riding = Shot(1, "riding");
    ASSERT_NE(riding, nullptr);
    EXPECT_GT(Brightness(*riding, knob), 0.85f);
    ASSERT_TRUE(Click("InGameMenuButton"));
    auto paused = Shot(25, "paused_16x9");  // the menu fades in
    ASSERT_NE(paused, nullptr);
    // White under the cover's 55% of deep shade: 0.45 and a little.
    EXPECT_LT(Brightness(*paused, knob), 0.6f) << "the slider is drawn over the pause menu's cover";

    // --- The replay: the time beside the pointer is drawn wherever the pointer is dragged. ---
    ASSERT_TRUE(Click("ReplayButton"));
    engine->Run(24);  // the panel slides in
    eng::GameObject* text = Element("ReplayTime");
    ASSERT_NE(text, nullptr);
    eng::Vector2 grip;
    ASSERT_TRUE(UI().ElementScreenCentre("TimeBarButton", grip));
    const Box bar = BoxOf("ReplayTimeBar");
    const Box panel = BoxOf("ReplayControls");
    Mouse(SDL_MOUSEBUTTONDOWN, grip);
    engine->Run(1);
    const struct {
        float share;  // of the bar's height
        const char* name;
    } places[] = {{0.0f, "replay_bottom"}, {0.5f, "replay_middle"}, {1.0f, "replay_top"}};
    int counts[3] = {};
    for (int i = 0; i < 3; ++i) {
        const auto& p = places[i];
        SCOPED_TRACE(p.name);
        const float y = static_cast<float>(bar.y0) + static_cast<float>(bar.y1 - bar.y0) * p.share;
        Mouse(SDL_MOUSEMOTION, {grip.x, y});
        engine->Run(3);
        // "-SS:HH" at 26 units: a few hundred pixels of glyphs, across the whole line's width.
        const Found f = Changes(*text, panel, p.name);
        counts[i] = f.pixels;
        EXPECT_GT(f.pixels, 150) << "the remaining time is hidden";
        const float line = text->GetComponent<eng::Label>()->TextSize().x;  // 720 high: a unit a pixel
        EXPECT_GT(static_cast<float>(f.bounds.x1 - f.bounds.x0), 0.85f * line)
            << "part of the time is hidden";
    }
    // The same six glyphs wherever the pointer is: nothing covers part of them.
    const int most = std::max({counts[0], counts[1], counts[2]});
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(counts[i], most * 3 / 4) << places[i].name << ": part of the time is hidden";
    Mouse(SDL_MOUSEBUTTONUP, {grip.x, static_cast<float>(bar.y1)});
    engine->Run(1);
    ASSERT_TRUE(Click("EjectButton"));
    engine->Run(40);  // back on the pause menu

    // --- Turned to portrait while paused: the menu's lower buttons show nothing of the slider. ---
    SDL_Window* window = SDL_GetWindowFromID(WindowId());
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 540, 960);
    engine->Run(10);
    ASSERT_EQ(static_cast<int>(UI().ScreenSize().x), 540);
    eng::GameObject* slider = Element("Panel_BoardEdgingSlider");
    ASSERT_NE(slider, nullptr);
    for (const char* button : {"EndButton", "SettingsButton"}) {
        SCOPED_TRACE(button);
        const Found f = Changes(*slider, BoxOf(button, 3), "paused_portrait");
        EXPECT_LT(f.pixels, 10) << "the slider shows over " << button;
    }
    // It is there all the same, hidden while the pause is open, and drawn again after RESUME.
    EXPECT_TRUE(slider->IsActiveInHierarchy());
    EXPECT_LT(Changes(*slider, BoxOf("Panel_BoardEdgingSlider"), "paused_portrait").pixels, 10)
        << "the slider shows under the pause menu";
    ASSERT_TRUE(Click("ResumeButton"));
    engine->Run(10);
    EXPECT_GT(Changes(*slider, BoxOf("Panel_BoardEdgingSlider"), "resumed_portrait").pixels, 100)
        << "the slider is not back after RESUME";
}
#endif

}  // namespace
