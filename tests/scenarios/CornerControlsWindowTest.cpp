// The ride's read-out beside the on-screen controls in a real window under a virtual X server: the
// scheme chosen on the controls page from the home page and a free ride entered by taps, with the
// window at a shape a player holds from the start (upright 540 x 960, near-square 600 x 700,
// landscape 1280 x 720) or turned upright in the ride, and the game in one of four languages. In
// every frame of the ride the speed box and the gauge stand clear of the controls at their default
// places (the thumb bar's lines and handle, the trick fan, the edging slider or buttons), and a thumb
// on each control still reaches it. At their defaults the controls stand inside the layout area: no
// line says a stored place of theirs lay outside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Geometry.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/BoardController_EdgingSlider.h"
#include "game/Controls/ControlsTemplates.h"
#include "game/Controls/TouchBarCamera.h"
#include "game/Controls/TouchBarController.h"
#include "game/Shared/LanguageManager.h"
#include "tests/support/GameWindowFixture.h"
#include "tests/support/TiltRideFixture.h"

namespace flowtest {
namespace {

using Option = CustomUserSetting_Options;

constexpr int cThumb = 0;

// A control scheme as the controls page offers it: the kite's button and the board's.
struct Scheme {
    const char* name;
    const char* kiteButton;
    const char* boardButton;
    Option kite, board;
};
struct Shape {
    const char* name;
    int width, height;
    int turnWidth = 0, turnHeight = 0;  // the window turned to this in the ride; 0: kept
};
using CornerParam = std::tuple<Scheme, Shape, const char*>;
void PrintTo(const Scheme& s, std::ostream* os) {
    *os << s.name;
}
void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.name;
}

std::string Text(const eng::Rect& r) {
    return std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + ".." +
           std::to_string(static_cast<int>(r.XMax())) + "," + std::to_string(static_cast<int>(r.YMax()));
}

class CornerControls : public windowtest::WindowedFlow<TiltRideFixture>,
                       public ::testing::WithParamInterface<CornerParam> {
protected:
    // A device in the case's language: the game starts in it.
    void SetUp() override {
        KS_SKIP_WITHOUT_DISPLAY();
        TiltRideFixture::SetUp();
        const std::string language = std::get<2>(GetParam());
        LanguageManager::SetDeviceLanguageQuery([language] { return language; });
        windowtest::BootMainSceneWindowed(harness);
    }
    eng::UISystem& UI() { return harness->GetEngine().GetUI(); }
    // A tap where the named button is drawn, once a tap there reaches it (pages slide and fade in).
    bool TapWhenReachable(const std::string& name) {
        if (!harness->StepUntil([&] { return TapReaches(UI(), name); }, 300)) {
            ADD_FAILURE() << name << " never reachable";
            return false;
        }
        Tap(name);
        return true;
    }
    // The read-out's element on the screen this frame: switched on, not faded out, on the screen.
    bool Seen(const std::string& name, eng::Rect& rect) {
        const eng::RectTransform* rt = UI().FindElement(name);
        if (!rt || !rt->GetGameObject().IsActiveInHierarchy()) return false;
        if (eng::CanvasGroup::Effective(rt->GetGameObject()).alpha < 0.02f) return false;
        rect = rt->ScreenRect();
        return rect.Overlaps({0.0f, 0.0f, static_cast<float>(eng::Renderer::ScreenWidth()),
                              static_cast<float>(eng::Renderer::ScreenHeight())});
    }
    // The controls of the scheme where they stand, shown yet or not (the fan waits for the rider to
    // be up): the bar's bounds as its camera draws them, the fan's buttons, the edging widget's parts.
    std::vector<std::pair<std::string, eng::Rect>> Controls() {
        std::vector<std::pair<std::string, eng::Rect>> controls;
        const auto element = [&](const std::string& name) {
            if (const eng::RectTransform* rt = UI().FindElement(name))
                controls.emplace_back(name, rt->ScreenRect());
        };
        const TouchBarController* bar = harness->FindObjectOfType<TouchBarController>();
        TouchBarCamera* barCamera = harness->FindObjectOfType<TouchBarCamera>();
        if (bar && barCamera && bar->Showing() && bar->BarLoaded()) {
            const eng::Vector3 a = barCamera->theCamera()->WorldToScreenPoint(bar->uiBoundsBL()->Position());
            const eng::Vector3 b = barCamera->theCamera()->WorldToScreenPoint(bar->uiBoundsTR()->Position());
            controls.emplace_back("the thumb bar", eng::Rect{std::min(a.x, b.x), std::min(a.y, b.y),
                                                             std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
        }
        element(cTrickButtonCentreName);
        for (int i = 1; i < 5; ++i) element(std::string(cTrickButtonName) + std::to_string(i));
        const Option board = std::get<0>(GetParam()).board;
        if (board == Option::BoardControl_EdgingSlider)
            for (const char* part : {"EdgingSlider Track", "EdgingSlider Toe", "EdgingSlider Heel",
                                     BoardController_EdgingSlider::cKnobName})
                element(part);
        if (board == Option::BoardControl_EdgingButtons)
            for (const char* part : {"EdgingButton Toe", "EdgingButton Heel"}) element(part);
        return controls;
    }
    // What of the read-out is drawn over a control now; empty when nothing is.
    std::string OverTheControls() {
        std::string over;
        const auto controls = Controls();
        for (const char* name : {"BoardOSD Speed", "BoardOSD Gauge"}) {
            eng::Rect readout;
            if (!Seen(name, readout)) continue;
            readoutSeen = true;
            for (const auto& [control, rect] : controls)
                if (readout.Overlaps(rect))
                    over += std::string(name) + " " + Text(readout) + " over " + control + " " + Text(rect) +
                            "; ";
        }
        return over;
    }
    // Each frame of the ride, the read-out looked at against the controls: the first frame it is over
    // one fails.
    void Fly() override {
        harness->Step();
        ++frames;
        if (!riding || reported) return;
        const std::string over = OverTheControls();
        if (over.empty()) return;
        reported = true;
        ADD_FAILURE() << over << "in frame " << frames;
    }

    // A thumb put down on the bar's near line at the handle takes the bar; half-way up and near the
    // line's drawn end, nothing of the interface stands there to take it first.
    void ExpectTheBarTakesAThumb() {
        TouchBarController* bar = harness->FindObjectOfType<TouchBarController>();
        TouchBarCamera* barCamera = harness->FindObjectOfType<TouchBarCamera>();
        ASSERT_TRUE(bar && barCamera && bar->Showing());
        const eng::Camera* camera = barCamera->theCamera();
        const eng::Vector3 foot = camera->WorldToScreenPoint(bar->IdealBarTouchTransform()->Position());
        const eng::Vector3 top = camera->WorldToScreenPoint(bar->uiBoundsTR()->Position());
        for (const float up : {0.0f, 0.5f, 0.9f}) {
            const eng::Vector2 thumb{foot.x, foot.y + up * (top.y - foot.y)};
            for (const eng::RaycastResult& hit : UI().RaycastAll(thumb))
                ADD_FAILURE() << hit.gameObject->Name() << " takes a thumb at " << thumb.x << "," << thumb.y
                              << " on the bar's line";
        }
        harness->Input().SetTouch(cThumb, {foot.x, foot.y});
        harness->Step(2);
        EXPECT_TRUE(bar->BarIsBeingControlled()) << "a thumb on the handle does not take the bar";
        harness->Input().ReleaseTouch(cThumb);
        harness->Step();
    }
    // A tap on the edging widget's parts and on the fan's buttons on show reaches each.
    void ExpectTheWidgetsTakeTaps() {
        std::vector<std::string> names;
        const Option board = std::get<0>(GetParam()).board;
        if (board == Option::BoardControl_EdgingSlider)
            names.push_back(BoardController_EdgingSlider::cKnobName);
        if (board == Option::BoardControl_EdgingButtons) names = {"EdgingButton Toe", "EdgingButton Heel"};
        eng::Rect shown;
        for (int i = 0; i < 5; ++i) {
            const std::string chip = i == 0 ? std::string(cTrickButtonCentreName)
                                            : std::string(cTrickButtonName) + std::to_string(i);
            if (Seen(chip, shown)) names.push_back(chip);
        }
        for (const std::string& name : names) EXPECT_TRUE(TapReaches(UI(), name)) << name;
    }

    // From the home page to the controls page and back by taps, the case's scheme chosen there.
    void ChooseSchemeOnTheControlsPage() {
        const Scheme& scheme = std::get<0>(GetParam());
        for (const char* button :
             {"ProfileButton", "PreferencesButton", "PreferencesControlsButton", scheme.kiteButton,
              scheme.boardButton, "ControlSettingsBackButton", "PreferencesBackButton", "ProfileBackButton"})
            ASSERT_TRUE(TapWhenReachable(button));
        const ControlParameters& controls = Pallix::instance()->ControlSettings();
        ASSERT_EQ(controls.kiteControlSetting(), scheme.kite);
        ASSERT_EQ(controls.boardControlSetting(), scheme.board);
    }
    // FREE RIDE's pages and play by taps, a touch skipping the fly-ins.
    void TapIntoFreeRide() {
        for (const char* button : {"FreerideButton", "ConditionsNextButton", "KiteContinueButton",
                                   "BoardContinueButton", "LoadingPlayButton"})
            ASSERT_TRUE(TapWhenReachable(button));
        harness->Step(3);
        Touch();
        ASSERT_TRUE(StepUntilState(GameState::InGame, 400));
    }

    int frames = 0;
    bool riding = false;       // the ride has begun: its frames are looked at
    bool reported = false;     // a frame failed already
    bool readoutSeen = false;  // the speed box or the gauge was drawn in some frame
};

TEST_P(CornerControls, TheReadOutStandsClearOfTheControls) {
    const Shape& shape = std::get<1>(GetParam());
    eng::LogCapture log;
    // Turned as the game loads, as a game started in that window: the controls are first laid out there.
    ASSERT_TRUE(windowtest::ResizeWindow(*harness, shape.width, shape.height));
    Shot("turned");  // the first frame drawn at a new size may still hold the old one's buffer
    ToMenus();
    harness->StepSeconds(0.6f);  // the loading screen's halves slide away
    ChooseSchemeOnTheControlsPage();
    if (HasFatalFailure()) return;
    TapIntoFreeRide();
    if (HasFatalFailure()) return;
    riding = true;
    FlyFor(3.0f);  // the heads-up slides in
    // To be looked at.
    Shot(std::string("corner_") + std::get<0>(GetParam()).name + "_" + shape.name);
    EXPECT_TRUE(readoutSeen) << "no read-out in the ride";
    if (shape.turnWidth > 0) {
        // A phone turned in the ride: the controls fitted to the new shape and the read-out after them.
        ASSERT_TRUE(windowtest::ResizeWindow(*harness, shape.turnWidth, shape.turnHeight));
        FlyFor(2.0f);
        Shot(std::string("corner_") + std::get<0>(GetParam()).name + "_" + shape.name + "_turned");
    }
    if (std::get<0>(GetParam()).kite == Option::KiteControl_ThumbBar) ExpectTheBarTakesAThumb();
    ExpectTheWidgetsTakeTaps();
    for (const char* line : {"Stored thumb bar position outside the layout area",
                             "Stored edging control position outside the layout area",
                             "Stored trick selector position outside the layout area"})
        EXPECT_FALSE(log.Contains(line)) << line << " with every control at its default";
}

const Scheme cSchemes[] = {
    {"TiltSlider", "KiteControl Tilt", "BoardControl Tilt Slider", Option::KiteControl_Accelerometer,
     Option::BoardControl_EdgingSlider},
    {"TiltButtons", "KiteControl Tilt", "BoardControl Tilt Buttons", Option::KiteControl_Accelerometer,
     Option::BoardControl_EdgingButtons},
    {"BarTilt", "KiteControl ThumbBar", "BoardControl ThumbBar Tilt", Option::KiteControl_ThumbBar,
     Option::BoardControl_Accelerometer},
    {"BarSlider", "KiteControl ThumbBar", "BoardControl ThumbBar Slider", Option::KiteControl_ThumbBar,
     Option::BoardControl_EdgingSlider},
    {"BarButtons", "KiteControl ThumbBar", "BoardControl ThumbBar Buttons", Option::KiteControl_ThumbBar,
     Option::BoardControl_EdgingButtons},
};

INSTANTIATE_TEST_SUITE_P(Schemes, CornerControls,
                         ::testing::Combine(::testing::ValuesIn(cSchemes),
                                            ::testing::Values(Shape{"Upright", 540, 960},
                                                              Shape{"NearSquare", 600, 700},
                                                              Shape{"Landscape", 1280, 720},
                                                              Shape{"TurnedUpright", 1280, 720, 540, 960}),
                                            ::testing::Values("English", "French", "German", "Polish")),
                         [](const ::testing::TestParamInfo<CornerParam>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name + "_" + std::get<2>(info.param);
                         });

}  // namespace
}  // namespace flowtest
