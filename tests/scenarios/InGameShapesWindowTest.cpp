// The ride's screens in a real window under a virtual X server at the window shapes a player uses
// (landscape 1280 x 720, upright 540 x 960, the near-square 600 x 700) and across a live resize,
// reached by taps: the free ride, the pause menu, its settings page, the control settings and the
// layout editor. Checked by region: the on-screen controls and their handles inside the screen and
// apart, the trick fan's chips apart and inside their handle, the speed box, the board's tilt display
// and the action camera's picture off the kite, the pause and control titles off the picture and
// their panels, the tilt calibration drawn over nothing of the ride, and a layout kept on screen in
// every shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/ControlsTemplates.h"
#include "game/Controls/ThumbBarModel.h"
#include "game/Controls/TouchBarCamera.h"
#include "game/Controls/TouchBarController.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/ProfilePrefs.h"
#include "support/GameWindowFixture.h"

namespace {

using namespace windowtest;

#if KS_TEST_SDL
// A window shape and the control scheme stored before the ride.
struct Shape {
    const char* name;
    int width, height;
    bool thumbBar;  // kite by the thumb bar and board by the edging buttons; else tilt and the slider
};

class InGameShapes : public GameWindowSmoke {
protected:
    void SetUp() override {}
    void BootAt(const Shape& s) {
        shape = s;
        Boot({.scene = 1, .scripted = true, .width = s.width, .height = s.height});
    }
    eng::UISystem& UI() { return engine->GetUI(); }
    eng::GameObject* Element(const std::string& name) {
        eng::RectTransform* rt = UI().FindElement(name);
        return rt ? &rt->GetGameObject() : nullptr;
    }
    bool Showing(const std::string& name) {
        eng::Vector2 at;
        return UI().ElementScreenCentre(name, at);
    }
    // The element's box on the screen.
    Box BoxOf(const std::string& name) {
        const eng::RectTransform* rt = UI().FindElement(name);
        if (!rt) {
            ADD_FAILURE() << name << " not found";
            return {0, 0, 0, 0};
        }
        const eng::Rect r = rt->ScreenRect();
        return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.width),
                static_cast<int>(r.y + r.height)};
    }
    Box Screen() const { return {0, 0, shape.width, shape.height}; }
    static bool Overlap(Box a, Box b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }
    static bool Inside(Box in, Box out, int margin = 0) {
        return in.x0 >= out.x0 + margin && in.y0 >= out.y0 + margin && in.x1 <= out.x1 - margin &&
               in.y1 <= out.y1 - margin;
    }
    static std::string Text(Box b) {
        return std::to_string(b.x0) + "," + std::to_string(b.y0) + ".." + std::to_string(b.x1) + "," +
               std::to_string(b.y1);
    }
    // True when a touch at the element's centre would reach it.
    bool Reachable(const std::string& name) {
        eng::RectTransform* rt = UI().FindElement(name);
        eng::Vector2 centre;
        if (!rt || !UI().ElementScreenCentre(name, centre)) return false;
        const std::vector<eng::RaycastResult> hits = UI().RaycastAll(centre);
        for (const eng::Transform* t = hits.empty() ? nullptr : &hits.front().gameObject->GetTransform(); t;
             t = t->Parent())
            if (&t->GetGameObject() == &rt->GetGameObject()) return true;
        return false;
    }
    // A tap on the named button once it can be reached (pages slide and fade in first).
    ::testing::AssertionResult TapWhenReachable(const std::string& name) {
        for (int i = 0; i < 900 && !Reachable(name); ++i) engine->Run(1);
        if (!Reachable(name)) return ::testing::AssertionFailure() << name << " never reachable";
        Tap(name);
        return ::testing::AssertionSuccess();
    }
    // What the object adds to the frame inside `in`, the world held still meanwhile.
    Found Drawn(eng::GameObject& object, Box in, const std::string& name) {
        eng::Time::SetTimeScale(0.0f);
        auto with = Shot(1, name.c_str());
        object.SetActive(false);
        auto without = Shot(1, (name + "_without").c_str());
        object.SetActive(true);
        eng::Time::SetTimeScale(1.0f);
        if (!with || !without) return {};
        return FindChanges(*with, *without, in);
    }
    // What the named element adds within its own box and a margin round it.
    Found Drawn(const std::string& name) {
        eng::GameObject* object = Element(name);
        if (!object) {
            ADD_FAILURE() << name << " not found";
            return {};
        }
        const Box b = BoxOf(name);
        return Drawn(*object, {b.x0 - 10, b.y0 - 10, b.x1 + 10, b.y1 + 10}, name);
    }
    // The canopy in the sky, above the horizon: what changes when the kite's renderers are hidden for a
    // frame.
    Found Canopy() {
        KiteManager* kite = engine->GetScene().FindObjectOfType<KiteManager>();
        if (!kite) return {};
        eng::Time::SetTimeScale(0.0f);
        auto with = Shot(1, "kite");
        auto without = ShotWithout(kite->GetGameObject().GetComponentsInChildren<eng::RendererComponent>(),
                                   "without_kite");
        eng::Time::SetTimeScale(1.0f);
        if (!with || !without) return {};
        return FindChanges(*with, *without, {0, shape.height / 2, shape.width, shape.height});
    }
    // The action camera's picture, when it is on the screen.
    std::optional<Box> Picture() {
        if (!Showing("KiteCamPanel")) return std::nullopt;
        const Box b = BoxOf("KiteCamPanel");
        if (!Overlap(b, Screen())) return std::nullopt;
        return b;
    }
    // The text's glyphs clear of the action camera's picture, when there is one.
    void ExpectClearOfThePicture(const std::string& text) {
        SCOPED_TRACE(text);
        const Found glyphs = Drawn(text);
        ASSERT_GT(glyphs.pixels, 50) << "not drawn";
        if (const std::optional<Box> picture = Picture()) {
            EXPECT_FALSE(Overlap(glyphs.bounds, *picture))
                << "drawn over the action camera's picture: " << Text(glyphs.bounds) << " and "
                << Text(*picture);
        }
    }

    // A finger on the named handle of the layout editor, slid to `to` over half a second, and lifted.
    void DragHandle(const std::string& name, eng::Vector2 to) {
        eng::Vector2 from;
        ASSERT_TRUE(UI().ElementScreenCentre(name, from)) << name;
        input.SetTouch(0, from);
        engine->Run(2);
        for (int i = 1; i <= 30; ++i) {
            const float t = static_cast<float>(i) / 30.0f;
            input.SetTouch(0, from + (to - from) * t);
            engine->Run(1);
        }
        input.ReleaseTouch(0);
        engine->Run(2);
    }
    // From the layout editor back to the ride by its screens' buttons.
    void BackToTheRide() {
        for (const char* button :
             {"ControlLayoutsBackButton", "ControlSettingsBackButton", "SettingsDoneButton", "ResumeButton"})
            ASSERT_TRUE(TapWhenReachable(button));
        ASSERT_TRUE(StepUntilState(GameState::InGame, 300));
        engine->Run(30);
    }
    // The bar as drawn: what changes when its renderers are hidden for a frame.
    Found BarDrawn() {
        TouchBarController* bar = engine->GetScene().FindObjectOfType<TouchBarController>();
        if (!bar) return {};
        eng::Time::SetTimeScale(0.0f);
        auto with = Shot(1, "bar");
        auto without = ShotWithout(bar->GetGameObject().GetComponentsInChildren<eng::RendererComponent>(),
                                   "without_bar");
        eng::Time::SetTimeScale(1.0f);
        if (!with || !without) return {};
        return FindChanges(*with, *without, Screen());
    }

    // The stored scheme, then from the home page into a free ride by taps, the fly-ins skipped.
    void IntoFreeRide() {
        ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 1200));
        Pallix* profile = Pallix::instance();
        profile->UnlockAllTutorials();  // the fan offers its jumps
        profile->SetActionCameraOn(true);
        if (shape.thumbBar) {
            ControlParameters& controls = profile->ControlSettings();
            controls.SetKiteControlSetting(CustomUserSetting_Options::KiteControl_ThumbBar);
            controls.SetBoardControlSetting_ThumbBar(CustomUserSetting_Options::BoardControl_EdgingButtons);
        }
        engine->Run(40);  // the loading screen's halves slide away
        for (const char* button : {"FreerideButton", "ConditionsNextButton", "KiteContinueButton",
                                   "BoardContinueButton", "LoadingPlayButton"})
            ASSERT_TRUE(TapWhenReachable(button));
        engine->Run(3);
        input.SetTouch(0, {static_cast<float>(shape.width) * 0.5f, static_cast<float>(shape.height) * 0.4f});
        engine->Run(1);
        input.ReleaseTouch(0);
        ASSERT_TRUE(StepUntilState(GameState::InGame, 400));
        engine->Run(120);  // the heads-up panels and the action camera's picture slide in
    }
    void OpenLayoutEditor() {
        for (const char* button : {"InGameMenuButton", "SettingsButton", "SettingsControlOptionsButton",
                                   "ControlSettingsLayoutButton"})
            ASSERT_TRUE(TapWhenReachable(button));
        engine->Run(30);
    }
    // The handles of the controls in force.
    std::vector<std::string> Handles() const {
        if (shape.thumbBar) return {"TouchBarPositioner", "EdgeButtonsPositioner", "TrickSelectorPositioner"};
        return {"EdgeSliderPositioner", "TrickSelectorPositioner"};
    }
    // Every handle on the screen and apart from the others; the fan's chips apart and inside their
    // handle, clear of its frame.
    void ExpectLayoutClean() {
        Shot(1, (std::string(shape.name) + "_layout").c_str());  // to be looked at
        const std::vector<std::string> handles = Handles();
        for (size_t i = 0; i < handles.size(); ++i) {
            SCOPED_TRACE(handles[i]);
            ASSERT_TRUE(Showing(handles[i]));
            const Box h = BoxOf(handles[i]);
            EXPECT_TRUE(Inside(h, Screen())) << "cut by the screen's edge: " << Text(h);
            for (size_t j = i + 1; j < handles.size(); ++j)
                EXPECT_FALSE(Overlap(h, BoxOf(handles[j])))
                    << "over " << handles[j] << ": " << Text(h) << " and " << Text(BoxOf(handles[j]));
        }
        const Box fan = BoxOf("TrickSelectorPositioner");
        std::vector<Box> chips;
        for (int i = 0; i < 5; ++i) {
            const std::string name = i == 0 ? std::string(cTrickButtonCentreName)
                                            : std::string(cTrickButtonName) + std::to_string(i);
            chips.push_back(BoxOf(name));
            EXPECT_TRUE(Inside(chips.back(), fan, 4))
                << name << " cut by its handle: " << Text(chips.back()) << " in " << Text(fan);
        }
        for (size_t i = 0; i < chips.size(); ++i)
            for (size_t j = i + 1; j < chips.size(); ++j) {
                const Box a = chips[i], b = chips[j];
                const Box grown{a.x0 - 3, a.y0 - 3, a.x1 + 3, a.y1 + 3};
                EXPECT_FALSE(Overlap(grown, b))
                    << "chips " << i << " and " << j << " touch: " << Text(a) << " and " << Text(b);
            }
    }

    Shape shape{};
};

class LayoutInEveryShape : public InGameShapes, public ::testing::WithParamInterface<Shape> {};

// The default layout of a fresh profile, in the layout editor opened from the pause menu.
TEST_P(LayoutInEveryShape, DefaultLayoutKeepsTheControlsOnScreenAndApart) {
    BootAt(GetParam());
    if (HasFatalFailure() || IsSkipped()) return;
    IntoFreeRide();
    if (HasFatalFailure()) return;
    OpenLayoutEditor();
    if (HasFatalFailure()) return;
    ExpectLayoutClean();
}

const Shape cShapes[] = {
    {"Landscape", 1280, 720, false},   {"Upright", 540, 960, false},   {"NearSquare", 600, 700, false},
    {"LandscapeBar", 1280, 720, true}, {"UprightBar", 540, 960, true}, {"NearSquareBar", 600, 700, true},
};
INSTANTIATE_TEST_SUITE_P(Shapes, LayoutInEveryShape, ::testing::ValuesIn(cShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.name);
                         });

class RideInEveryShape : public InGameShapes, public ::testing::WithParamInterface<Shape> {};

// Riding with the kite at rest over the rider: the speed box, the board's tilt display and the action
// camera's picture are drawn clear of the canopy and of its lines down to the rider.
TEST_P(RideInEveryShape, HeadsUpKeepsOffTheKite) {
    BootAt(GetParam());
    if (HasFatalFailure() || IsSkipped()) return;
    IntoFreeRide();
    if (HasFatalFailure()) return;
    const Found canopy = Canopy();
    ASSERT_GT(canopy.pixels, 200) << "no kite in the sky";
    // The canopy and the column under it down to the rider, where its lines run.
    KiteSurfManager* coordinator = engine->GetScene().FindObjectOfType<KiteSurfManager>();
    ASSERT_NE(coordinator, nullptr);
    const eng::Vector3 rider =
        eng::Camera::Main()->WorldToScreenPoint(coordinator->RiderTransform().Position());
    const Box kite{canopy.bounds.x0 - 4, std::min(static_cast<int>(rider.y), canopy.bounds.y0),
                   canopy.bounds.x1 + 4, canopy.bounds.y1 + 4};
    for (const char* panel : {"BoardOSD Speed", "BoardOSD Gauge"}) {
        ASSERT_TRUE(Showing(panel)) << panel;
        EXPECT_FALSE(Overlap(BoxOf(panel), kite))
            << panel << " over the kite: " << Text(BoxOf(panel)) << " and " << Text(kite);
        EXPECT_TRUE(Inside(BoxOf(panel), Screen())) << panel << " cut by the screen's edge";
    }
    const std::optional<Box> picture = Picture();
    ASSERT_TRUE(picture.has_value()) << "no action camera's picture";
    EXPECT_FALSE(Overlap(*picture, kite))
        << "the picture over the kite: " << Text(*picture) << " and " << Text(kite);
}

// The pause menu, its settings page, the control settings and the layout editor: their titles clear
// of the action camera's picture, the tilt calibration on the screen with nothing of the ride showing
// through it, the control settings' title clear of its panel.
TEST_P(RideInEveryShape, PauseScreensKeepTheirTitlesAndGaugeClear) {
    BootAt(GetParam());
    if (HasFatalFailure() || IsSkipped()) return;
    IntoFreeRide();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(TapWhenReachable("InGameMenuButton"));
    engine->Run(30);
    ExpectClearOfThePicture("PauseMenu Title");

    ASSERT_TRUE(TapWhenReachable("SettingsButton"));
    engine->Run(30);
    ExpectClearOfThePicture("SettingsPage Heading");
    {
        SCOPED_TRACE("TiltCalibration");
        const Box gauge = BoxOf("TiltCalibration");
        EXPECT_TRUE(Inside(gauge, Screen())) << "the calibration is off the screen: " << Text(gauge);
        // The heads-up panels and the controls hidden for a frame: nothing changes behind the gauge.
        eng::GameObject* hud = Element("GameControls");
        eng::GameObject* osd = Element("BoardOSD");
        ASSERT_TRUE(hud && osd);
        eng::Time::SetTimeScale(0.0f);
        auto with = Shot(1, "calibration");
        hud->SetActive(false);
        osd->SetActive(false);
        auto without = Shot(1, "calibration_without_ride_panels");
        hud->SetActive(true);
        osd->SetActive(true);
        eng::Time::SetTimeScale(1.0f);
        ASSERT_TRUE(with && without);
        EXPECT_LT(ChangedShare(*with, *without, gauge), 0.01f)
            << "the ride's panels show through the calibration";
    }

    ASSERT_TRUE(TapWhenReachable("SettingsControlOptionsButton"));
    engine->Run(30);
    ExpectClearOfThePicture("ControlSettingsPage Heading");
    {
        const Found title = Drawn("ControlSettingsPage Heading");
        EXPECT_FALSE(Overlap(title.bounds, BoxOf("ControlSettings Backdrop")))
            << "the title is cut by its panel: " << Text(title.bounds) << " and "
            << Text(BoxOf("ControlSettings Backdrop"));
    }

    ASSERT_TRUE(TapWhenReachable("ControlSettingsLayoutButton"));
    engine->Run(30);
    ExpectClearOfThePicture("ControlLayoutsPage Hint");
    if (const std::optional<Box> picture = Picture()) {
        EXPECT_FALSE(Overlap(BoxOf("ControlLayoutsButtons"), *picture))
            << "the editor's buttons over the picture";
    }
}

class LinesInEveryShape : public InGameShapes, public ::testing::WithParamInterface<Shape> {};

// Riding, the rider's two flying lines, found as what changes when their meshes are hidden for a
// frame: along each line's picture from the rider to the kite (its ends left out, where the rider and
// the canopy stand in front), each step of a pixel finds line drawn beside it.
TEST_P(LinesInEveryShape, KiteLinesAreDrawnUnbroken) {
    BootAt(GetParam());
    if (HasFatalFailure() || IsSkipped()) return;
    IntoFreeRide();
    if (HasFatalFailure()) return;
    std::vector<eng::MeshRenderer*> lines;
    for (eng::MeshRenderer* r : engine->GetScene().FindObjectsOfType<eng::MeshRenderer>())
        if (r->GetGameObject().Name() == "LineMesh") lines.push_back(r);
    ASSERT_EQ(lines.size(), 2u) << "the rider's bar has no lines";
    const eng::Camera* view = eng::Camera::Main();
    ASSERT_NE(view, nullptr);
    eng::Time::SetTimeScale(0.0f);
    auto with = Shot(1, "lines");
    auto without =
        ShotWithout(std::vector<eng::RendererComponent*>(lines.begin(), lines.end()), "without_lines");
    eng::Time::SetTimeScale(1.0f);
    ASSERT_TRUE(with && without);
    for (const eng::MeshRenderer* line : lines) {
        // The line's box runs along its z, from the bar (its parent) to the kite.
        const eng::Transform& t = line->GetTransform();
        const eng::Vector3 bar = t.Parent()->Position();
        const eng::Vector3 kite = t.Position() * 2.0f - bar;
        const eng::Vector3 a = view->WorldToScreenPoint(bar), b = view->WorldToScreenPoint(kite);
        ASSERT_GT(a.z, 0.0f);
        ASSERT_GT(b.z, 0.0f);
        const int steps = static_cast<int>(std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y)));
        ASSERT_GT(steps, 100) << "the line is too short on the screen to judge";
        int looked = 0, missed = 0;
        for (int i = steps / 10; i < steps * 9 / 10; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(steps);
            const int x = static_cast<int>(a.x + (b.x - a.x) * u),
                      y = static_cast<int>(a.y + (b.y - a.y) * u);
            if (x < 2 || y < 2 || x >= shape.width - 2 || y >= shape.height - 2) continue;
            ++looked;
            missed += ChangedPixels(*with, *without, {x - 2, y - 2, x + 3, y + 3}, 4) == 0 ? 1 : 0;
        }
        ASSERT_GT(looked, 80);
        // Where the line crosses something as dark as itself (the island's shore) it may not show.
        EXPECT_LE(missed, looked / 50) << "the line is broken at " << missed << " of " << looked << " steps";
    }
}

// The lines are the rider's: one scheme is enough.
INSTANTIATE_TEST_SUITE_P(Shapes, LinesInEveryShape, ::testing::Values(cShapes[0], cShapes[1], cShapes[2]),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(Shapes, RideInEveryShape, ::testing::ValuesIn(cShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.name);
                         });

class BarInEveryShape : public InGameShapes, public ::testing::WithParamInterface<Shape> {};

// The thumb bar as the bar camera draws it, found as what changes when its renderers are hidden for a
// frame, reads as a control bar: a handle drawn all across between its lines and no thicker than a
// handle (no box round it), and both lines drawn up from its ends.
TEST_P(BarInEveryShape, ThumbBarReadsAsAControlBar) {
    BootAt(GetParam());
    if (HasFatalFailure() || IsSkipped()) return;
    IntoFreeRide();
    if (HasFatalFailure()) return;
    TouchBarController* bar = engine->GetScene().FindObjectOfType<TouchBarController>();
    TouchBarCamera* barCamera = engine->GetScene().FindObjectOfType<TouchBarCamera>();
    ASSERT_TRUE(bar && barCamera && bar->BarLoaded());
    eng::Time::SetTimeScale(0.0f);
    auto with = Shot(1, "thumb_bar");
    auto without = ShotWithout(bar->GetGameObject().GetComponentsInChildren<eng::RendererComponent>(),
                               "without_thumb_bar");
    eng::Time::SetTimeScale(1.0f);
    ASSERT_TRUE(with && without);
    const ThumbBarModel& model = bar->Model();
    const eng::Camera* camera = barCamera->theCamera();
    const eng::Vector3 left = camera->WorldToScreenPoint(model.barLeftLine->Position());
    const eng::Vector3 right = camera->WorldToScreenPoint(model.barRightLine->Position());
    // The handle is half a metre between the lines.
    const float perMetre = std::fabs(right.x - left.x) / 0.5f;
    ASSERT_GT(perMetre, 100.0f) << "the bar is too small to judge";
    const auto drawnNear = [&](int x, int y, int half) {
        return ChangedPixels(*with, *without, {x - half, y - half, x + half + 1, y + half + 1}, 8) > 0;
    };
    int across = 0, columns = 0, boxed = 0, band = 0;
    const int x0 = static_cast<int>(std::min(left.x, right.x)),
              x1 = static_cast<int>(std::max(left.x, right.x));
    for (int x = x0 + (x1 - x0) / 20; x < x1 - (x1 - x0) / 20; ++x) {
        const float u = (static_cast<float>(x) - left.x) / (right.x - left.x);
        const int y = static_cast<int>(left.y + (right.y - left.y) * u);
        ++columns;
        across += drawnNear(x, y, 3) ? 1 : 0;
        // Four to seven centimetres under the handle: a handle leaves it clear, a box round it not.
        for (int dy = static_cast<int>(0.04f * perMetre); dy < static_cast<int>(0.07f * perMetre);
             ++dy, ++band)
            boxed += ChangedPixels(*with, *without, {x, y - dy, x + 1, y - dy + 1}, 8);
    }
    EXPECT_GT(across, columns * 9 / 10) << "the handle is not drawn across: " << across << " of " << columns;
    EXPECT_LT(boxed, band / 4) << "a box is drawn round the handle: " << boxed << " of " << band;
    for (const eng::Vector3 foot : {left, right}) {
        int rows = 0, shown = 0;
        const int top = static_cast<int>(0.35f * perMetre);
        for (int dy = static_cast<int>(0.08f * perMetre); dy < top; ++dy, ++rows)
            shown += drawnNear(static_cast<int>(foot.x), static_cast<int>(foot.y) + dy, 2) ? 1 : 0;
        EXPECT_GT(shown, rows * 9 / 10)
            << "a line is not drawn up from the handle: " << shown << " of " << rows;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BarInEveryShape, ::testing::Values(cShapes[3], cShapes[4]),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.name);
                         });

class MenuControlsInEveryShape : public InGameShapes, public ::testing::WithParamInterface<Shape> {};

// The menus' CONTROLS page from the profile's settings: its title above its panel.
TEST_P(MenuControlsInEveryShape, TitleStandsAboveItsPanel) {
    BootAt(GetParam());
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 1200));
    engine->Run(40);
    for (const char* button : {"ProfileButton", "PreferencesButton", "PreferencesControlsButton"})
        ASSERT_TRUE(TapWhenReachable(button));
    engine->Run(40);
    const Found title = Drawn("ControlSettingsPage Heading");
    ASSERT_GT(title.pixels, 50);
    EXPECT_FALSE(Overlap(title.bounds, BoxOf("ControlSettings Backdrop")))
        << "the title is cut by its panel: " << Text(title.bounds) << " and "
        << Text(BoxOf("ControlSettings Backdrop"));
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenuControlsInEveryShape,
                         ::testing::Values(Shape{"Landscape", 1280, 720, false},
                                           Shape{"Upright", 540, 960, false},
                                           Shape{"NearSquare", 600, 700, false}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.name);
                         });
// The slider dragged to the right edge and the fan to the left in the layout editor of a landscape
// window: the next run, on an upright window, shows both on the screen, and so do live resizes to
// landscape and to the near-square window.
TEST_F(InGameShapes, ALayoutEditedInLandscapeStaysOnScreenInEveryShape) {
    BootAt({"Landscape", 1280, 720, false});
    if (HasFatalFailure() || IsSkipped()) return;
    IntoFreeRide();
    if (HasFatalFailure()) return;
    OpenLayoutEditor();
    if (HasFatalFailure()) return;
    DragHandle("EdgeSliderPositioner", {1275.0f, 480.0f});
    DragHandle("TrickSelectorPositioner", {250.0f, 200.0f});
    EXPECT_GT(BoxOf("Panel_BoardEdgingSlider").x1, 1240) << "the slider was not dragged to the edge";
    BackToTheRide();
    if (HasFatalFailure()) return;

    const auto expectOnScreen = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const char* control : {"Panel_BoardEdgingSlider", "Panel_TrickSelection"}) {
            ASSERT_TRUE(Showing(control)) << control;
            EXPECT_TRUE(Inside(BoxOf(control), Screen()))
                << control << " off the screen: " << Text(BoxOf(control));
        }
    };
    eng::LogCapture log;
    shape = {"Upright", 540, 960, false};
    Boot({.scene = 1, .scripted = true, .width = 540, .height = 960, .sameData = true});
    if (HasFatalFailure() || IsSkipped()) return;
    IntoFreeRide();
    if (HasFatalFailure()) return;
    expectOnScreen("the next run, upright");
    EXPECT_TRUE(log.Contains("Stored edging control position outside the layout area - held to it"));
    for (const Shape& s : {Shape{"Landscape", 1280, 720, false}, Shape{"NearSquare", 600, 700, false}}) {
        ASSERT_TRUE(Resize(s.width, s.height)) << s.name;
        shape = s;
        engine->Run(10);
        expectOnScreen(s.name);
    }
}

// A store damaged to absurd places (finite, far off any screen) for the thumb bar, the edging buttons
// and the fan: the next run holds each inside the layout area with a line, and draws them on screen.
TEST_F(InGameShapes, AbsurdStoredPlacesAreHeldOnScreenWithALine) {
    BootAt({"LandscapeBar", 1280, 720, true});
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 1200));
    const struct {
        const char* defined;
        const char* key;
        const char* value;
    } damaged[] = {{"PositionDefined_TB_BB", "Position_TB_BB", "1e30|1e30|1e30|"},
                   {"PositionDefined_ESB_KB", "Position_ESB_KB", "1e30|-1e30|"},
                   {"PositionDefined_TS_KB_BB", "Position_TS_KB_BB", "-1e30|1e30|"}};
    for (const auto& d : damaged) {
        ProfilePrefs::SetBool(d.defined, true);
        ProfilePrefs::SetString(d.key, d.value);
    }
    eng::LogCapture log;
    Boot({.scene = 1, .scripted = true, .width = 1280, .height = 720, .sameData = true});
    if (HasFatalFailure() || IsSkipped()) return;
    IntoFreeRide();
    if (HasFatalFailure()) return;
    for (const char* line : {"Stored thumb bar position outside the layout area - held to it",
                             "Stored edging control position outside the layout area - held to it",
                             "Stored trick selector position outside the layout area - held to it"})
        EXPECT_TRUE(log.Contains(line)) << line;
    for (const char* control : {"Panel_BoardEdgingButtons", "Panel_TrickSelection"}) {
        ASSERT_TRUE(Showing(control)) << control;
        EXPECT_TRUE(Inside(BoxOf(control), Screen()))
            << control << " off the screen: " << Text(BoxOf(control));
    }
    const Found bar = BarDrawn();
    EXPECT_GT(bar.pixels, 1000) << "the thumb bar is not drawn on the screen";
    EXPECT_TRUE(Inside(bar.bounds, Screen())) << Text(bar.bounds);
}
#endif

}  // namespace
