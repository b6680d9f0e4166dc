// The key captions drawn by the real renderer under a virtual X server, whose machine has no
// accelerometer: the keys stand in for tilt as on a desktop. A fresh profile clicks into the kite
// school's first lesson; the panel that names tilting shows its keys just under it, clear of its text,
// landscape and upright at 540 x 960. The control settings show theirs under their rows. The keys
// named do what the caption says: A and D steer, S digs the board's edge in and W eases it off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/KeyCaption.h"
#include "game/QVA/UIBuild.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/LanguageManager.h"
#include "game/UI/OutGame/UIManager_OutGame.h"
#include "support/GameWindowFixture.h"
#include "support/KeyCaptionCheck.h"

namespace {

#if KS_TEST_SDL
using windowtest::Box;

class KeyCaptionWindow : public windowtest::GameWindowRide {
protected:
    eng::Rect RectOf(const std::string& name) const {
        const eng::RectTransform* rect = engine->GetUI().FindElement(name);
        return rect ? rect->ScreenRect() : eng::Rect{};
    }
    static Box BoxOf(const eng::Rect& r) {
        return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.width),
                static_cast<int>(r.y + r.height)};
    }
    // What the caption named `caption` draws: the pixels that change when it is hidden for a frame.
    windowtest::Found Drawn(const std::string& caption, const char* shotName) {
        eng::GameObject* keys = engine->GetScene().Find(caption);
        EXPECT_NE(keys, nullptr) << caption;
        if (!keys) return {};
        auto with = Shot(1, shotName);
        keys->SetActive(false);
        auto without = Shot(1, (std::string(shotName) + "_without").c_str());
        keys->SetActive(true);
        if (!with || !without) return {};
        // Far stronger than the sea's ripples from one frame to the next: the caption's dark strip
        // over the sea and its light caps and words.
        windowtest::Found f;
        f.bounds = {with->Width(), with->Height(), 0, 0};
        for (int y = 0; y < with->Height(); ++y)
            for (int x = 0; x < with->Width(); ++x) {
                if (windowtest::Distance(with->GetPixel(x, y), without->GetPixel(x, y)) < 64) continue;
                ++f.pixels;
                f.bounds = {std::min(f.bounds.x0, x), std::min(f.bounds.y0, y), std::max(f.bounds.x1, x + 1),
                            std::max(f.bounds.y1, y + 1)};
            }
        return f;
    }
    // Clicks the named button once it can be reached, waiting through a lesson's cutscene.
    ::testing::AssertionResult ClickWhenReachable(const std::string& name) {
        eng::Vector2 at;
        if (!RunUntil([&] { return Reachable(name, at); }, 60 * 40))
            return ::testing::AssertionFailure() << name << " never reachable";
        engine->Run(40);  // faded in
        return Click(name);
    }
    // The caption's key caps, sand coloured, among the pixels it draws.
    int CapPixels(const char* shotName, Box in) {
        auto shot = Shot(1, shotName);
        if (!shot) return 0;
        return windowtest::Count(*shot, in,
                                 [](eng::Color c) { return windowtest::Near(c, uibuild::cSand, 30); });
    }
    // The kite's pixels after `frames`, against the next frame drawn without it; the action camera's
    // picture in the top right left out.
    windowtest::Found KiteOnScreen(int frames, const char* name) {
        auto shot = Shot(frames, name);
        KiteManager* kite = Find<KiteManager>();
        if (!shot || !kite) return {};
        auto without = ShotWithout(kite->GetGameObject().GetComponentsInChildren<eng::RendererComponent>(),
                                   "keys_ride_without_kite");
        if (!without) return {};
        return windowtest::FindChanges(*shot, *without, {0, 0, 900, shot->Height()});
    }
    void Resize(int width, int height) {
        SDL_SetWindowSize(SDL_GetWindowFromID(windowtest::WindowId()), width, height);
        engine->Run(30);
        ASSERT_EQ(static_cast<int>(engine->GetUI().ScreenSize().x), width);
    }
    // The caption drawn on the screen, under `panel` and within `gap` pixels of it, clear of `text`.
    void ExpectUnder(const std::string& caption, const std::string& panel, const std::string& text, float gap,
                     const char* shotName) {
        const eng::Vector2 screen = engine->GetUI().ScreenSize();
        const windowtest::Found keys = Drawn(caption, shotName);
        ASSERT_GT(keys.pixels, 500) << "no keys drawn";
        const eng::Rect laidOut = RectOf(caption);  // the drawn pixels stop at the screen's edge
        EXPECT_GE(laidOut.x, 0.0f);
        EXPECT_LE(laidOut.x + laidOut.width, screen.x);
        EXPECT_GE(keys.bounds.x0, 0);
        EXPECT_LE(keys.bounds.x1, static_cast<int>(screen.x));
        EXPECT_GE(keys.bounds.y0, 0);
        const eng::Rect under = RectOf(panel);
        const eng::Rect words = RectOf(text);
        EXPECT_LE(keys.bounds.y1, static_cast<int>(under.y) + 1) << "over its panel";
        EXPECT_GE(keys.bounds.y1, static_cast<int>(under.y - gap)) << "away from its panel";
        EXPECT_LE(keys.bounds.y1, static_cast<int>(words.y)) << "on its text";
        EXPECT_GT(CapPixels(shotName, keys.bounds), 150) << "no key caps";
    }
};

TEST_F(KeyCaptionWindow, TheLessonNamesTheKeysUnderItsTiltTextLandscapeAndUpright) {
    menusUnlocked.Off();
    Boot({.scene = 1});
    if (eng::Input::GetTiltSource() == eng::TiltSource::Accelerometer)
        GTEST_SKIP() << "this machine has an accelerometer: nothing stands in for it";
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 1200));
    engine->Run(40);
    ASSERT_TRUE(Click("KiteSchoolButton"));
    ASSERT_TRUE(Click("TutorialButton_KiteControl"));
    ASSERT_TRUE(Click("LoadingPlayButton"));
    engine->Run(3);
    windowtest::Mouse(SDL_MOUSEBUTTONDOWN, {640.0f, 300.0f});
    engine->Run(1);
    windowtest::Mouse(SDL_MOUSEBUTTONUP, {640.0f, 300.0f});
    ASSERT_TRUE(StepUntilState(GameState::InGame, 400));
    ASSERT_TRUE(ClickWhenReachable("KiteControl WindWindow ShowMe"));
    ASSERT_TRUE(ClickWhenReachable("KiteControl WindowPower ShowMe"));
    eng::Vector2 at;
    ASSERT_TRUE(RunUntil([&] { return Reachable("KiteControl ControlTiltA ShowMe", at); }, 60 * 30));
    engine->Run(40);  // faded in

    ExpectUnder("KiteControl ControlTiltA Keys", "KiteControl ControlTiltA", "KiteControl ControlTiltA Text",
                30.0f, "keys_lesson_landscape");
    Resize(540, 960);
    ExpectUnder("KiteControl ControlTiltA Keys", "KiteControl ControlTiltA", "KiteControl ControlTiltA Text",
                40.0f, "keys_lesson_upright");
}

TEST_F(KeyCaptionWindow, TheControlSettingsNameTheKeysUnderTheirRows) {
    Boot({.scene = 1});
    if (eng::Input::GetTiltSource() == eng::TiltSource::Accelerometer)
        GTEST_SKIP() << "this machine has an accelerometer: nothing stands in for it";
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 1200));
    engine->Run(40);
    ASSERT_TRUE(Click("ProfileButton"));
    ASSERT_TRUE(Click("PreferencesButton"));
    ASSERT_TRUE(Click("PreferencesControlsButton"));
    engine->Run(40);
    ExpectUnder("ControlSettings Keys", "ControlSettings Backdrop", "ControlSettingsBackButton", 40.0f,
                "keys_settings_landscape");
    Resize(540, 960);
    ExpectUnder("ControlSettings Keys", "ControlSettings Backdrop", "ControlSettingsBackButton", 60.0f,
                "keys_settings_upright");
}

// The keys the captions name, pressed on the window's keyboard in a free ride.
TEST_F(KeyCaptionWindow, TheKeysNamedSteerTheKiteAndEdgeTheBoard) {
    Boot({.scene = 1});
    if (eng::Input::GetTiltSource() == eng::TiltSource::Accelerometer)
        GTEST_SKIP() << "this machine has an accelerometer: nothing stands in for it";
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 1200));
    GameControlsManager* controls = Find<GameControlsManager>();
    ASSERT_NE(controls, nullptr);
    // A short press, the record read as it ends, and a moment to come back: short enough that the
    // kite, turned this way and that, never reaches the sea.
    auto hold = [&](SDL_Scancode key) {
        windowtest::Key(SDL_KEYDOWN, key);
        engine->Run(20);
        const GameControlsData record = controls->GameControllerData();
        windowtest::Key(SDL_KEYUP, key);
        engine->Run(40);
        return record;
    };
    IntoFreeRide();
    // Steering by tilt: A as the left arrow, D as the right.
    const float left = hold(SDL_SCANCODE_LEFT).BarAngle();
    EXPECT_GT(std::abs(left), 10.0f);
    EXPECT_NEAR(hold(SDL_SCANCODE_D).BarAngle(), -left, 2.0f);
    EXPECT_NEAR(hold(SDL_SCANCODE_A).BarAngle(), left, 2.0f);
    // The board edged by tilt, the kite on the bar: S digs the heel edge in (the way upwind), W eases
    // it off toward the toes; neither moves the bar.
    ControlParameters& settings = Pallix::instance()->ControlSettings();
    settings.SetKiteControlSetting(CustomUserSetting_Options::KiteControl_ThumbBar);
    settings.SetBoardControlSetting_ThumbBar(CustomUserSetting_Options::BoardControl_Accelerometer);
    engine->Run(10);
    const GameControlsData in = hold(SDL_SCANCODE_S);
    EXPECT_GT(in.BoardEdgeForce(), 0.5f);
    EXPECT_NEAR(in.BarAngle(), 0.0f, 1.0f);
    EXPECT_LT(hold(SDL_SCANCODE_W).BoardEdgeForce(), -0.5f);
    // Back to tilt: A held moves the kite to the left on the screen.
    settings.SetKiteControlSetting(CustomUserSetting_Options::KiteControl_Accelerometer);
    const windowtest::Found before = KiteOnScreen(60, "keys_ride_before");
    windowtest::Key(SDL_KEYDOWN, SDL_SCANCODE_A);
    const windowtest::Found after = KiteOnScreen(40, "keys_ride_left");
    windowtest::Key(SDL_KEYUP, SDL_SCANCODE_A);
    ASSERT_GT(before.pixels, 300);
    ASSERT_GT(after.pixels, 300);
    EXPECT_LT(after.meanX, before.meanX - 50.0f);
}

// The pause menu's tilt calibration, at every shape a player uses and in English and the longest
// languages: with the board edged by tilt its caption names the keys, each of which, held, moves the
// marker, and it is whole and readable; with the slider edging the board nothing moves the marker,
// and the caption names nothing.
struct CalibrationCase {
    const char* shape;
    int width, height;  // pixels
    VzLLanguage language;
    bool boardByTilt;
    std::string Name() const {
        return std::string(shape) + "_" + LanguageManager::StringForLanguage(language) +
               (boardByTilt ? "_BoardByTilt" : "_Slider");
    }
};
void PrintTo(const CalibrationCase& c, std::ostream* os) {
    *os << c.Name();
}
class CalibrationCaptionWindow : public KeyCaptionWindow,
                                 public ::testing::WithParamInterface<CalibrationCase> {
protected:
    static SDL_Scancode CodeOf(const std::string& glyph) {
        const struct {
            const char* glyph;
            SDL_Scancode code;
        } keys[] = {{"\u2191", SDL_SCANCODE_UP},   {"\u2193", SDL_SCANCODE_DOWN},
                    {"\u2190", SDL_SCANCODE_LEFT}, {"\u2192", SDL_SCANCODE_RIGHT},
                    {"W", SDL_SCANCODE_W},         {"S", SDL_SCANCODE_S},
                    {"A", SDL_SCANCODE_A},         {"D", SDL_SCANCODE_D}};
        for (const auto& k : keys)
            if (glyph == k.glyph) return k.code;
        return SDL_SCANCODE_UNKNOWN;
    }
};

TEST_P(CalibrationCaptionWindow, NamesOnlyKeysThatMoveTheMarker) {
    const CalibrationCase& c = GetParam();
    Boot({.scene = 1});
    if (eng::Input::GetTiltSource() == eng::TiltSource::Accelerometer)
        GTEST_SKIP() << "this machine has an accelerometer: nothing stands in for it";
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 1200));
    LanguageManager::SetCurrentLanguage(c.language);
    ControlParameters& controls = Pallix::instance()->ControlSettings();
    if (c.boardByTilt) {
        controls.SetKiteControlSetting(CustomUserSetting_Options::KiteControl_ThumbBar);
        controls.SetBoardControlSetting_ThumbBar(CustomUserSetting_Options::BoardControl_Accelerometer);
    } else {
        controls.SetKiteControlSetting(CustomUserSetting_Options::KiteControl_Accelerometer);
        controls.SetBoardControlSetting_Accelerometer(CustomUserSetting_Options::BoardControl_EdgingSlider);
    }
    ASSERT_NO_FATAL_FAILURE(Resize(c.width, c.height));
    IntoFreeRide();
    ASSERT_TRUE(Click("InGameMenuButton"));
    ASSERT_TRUE(Click("SettingsButton"));
    engine->Run(40);
    eng::GameObject* keys = engine->GetScene().Find("TiltCalibration Keys");
    ASSERT_NE(keys, nullptr);
    const KeyCaption* caption = keys->GetComponent<KeyCaption>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->HasContent(), c.boardByTilt);
    // Each key named, held as long as a player tries it, moves the marker.
    const eng::RectTransform* marker = engine->GetUI().FindElement("AccelerometerGauge Marker");
    ASSERT_NE(marker, nullptr);
    for (const key_caption::Part& part : caption->Parts())
        for (const std::string& key : part.keys) {
            if (key == "/") continue;
            SCOPED_TRACE(key);
            const SDL_Scancode code = CodeOf(key);
            ASSERT_NE(code, SDL_SCANCODE_UNKNOWN);
            const float before = marker->ScreenRect().y;
            windowtest::Key(SDL_KEYDOWN, code);
            engine->Run(72);  // 1.2 s
            const float held = marker->ScreenRect().y;
            windowtest::Key(SDL_KEYUP, code);
            engine->Run(60);
            EXPECT_GT(std::abs(held - before), 4.0f) << "the key named does not move the marker";
        }
    if (c.boardByTilt)
        keycheck::ExpectCaptionReadable(
            *engine, [this](const char* name) { return Shot(1, name); }, "TiltCalibration Keys",
            "Keys/Marker", true);
}

std::vector<CalibrationCase> CalibrationCases() {
    const struct {
        const char* name;
        int width, height;
    } shapes[] = {{"Upright", 540, 960}, {"NearSquare", 600, 700}, {"Landscape", 1280, 720}};
    std::vector<CalibrationCase> cases;
    for (const auto& s : shapes)
        for (VzLLanguage l :
             {VzLLanguage::English, VzLLanguage::French, VzLLanguage::German, VzLLanguage::Polish})
            for (const bool tilt : {true, false}) cases.push_back({s.name, s.width, s.height, l, tilt});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ShapesLanguagesAndControls, CalibrationCaptionWindow,
                         ::testing::ValuesIn(CalibrationCases()),
                         [](const ::testing::TestParamInfo<CalibrationCaptionWindow::ParamType>& info) {
                             return info.param.Name();
                         });
#endif

}  // namespace
