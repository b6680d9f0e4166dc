// The kite control lesson in a real window under a virtual X server, by the thumb bar, checked by
// region against frames with one thing taken away: the faded-up dome and the power panel while the
// window's power is explained, then the let-go panel with the demonstration finger on the thumb bar.
// The lesson is started through the game flow's lesson road until the kite-school page exists.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Cameras/FollowCam.h"
#include "game/Controls/ControlBarTouch.h"
#include "game/Controls/TouchBarCamera.h"
#include "game/Controls/TouchBarController.h"
#include "game/Core/GameManager.h"
#include "game/Core/GameTemplates.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/Pallix.h"
#include "game/Tutorials/TutorialManager.h"
#include "game/Tutorials/Tutorial_KiteControl.h"
#include "game/Tutorials/Tutorial_KiteControl_UI.h"
#include "game/Tutorials/WindWindowDome.h"
#include "game/Types/GameParameters.h"
#include "game/UI/OutGame/Panel_Loading.h"
#include "game/UI/OutGame/UIManager_OutGame.h"
#include "support/GameWindowFixture.h"

namespace {

using eng::Vector3;
using windowtest::Around;
using windowtest::Box;
using windowtest::ChangedShare;
using windowtest::cHeight;
using windowtest::cWidth;

class KiteControlWindow : public windowtest::GameWindowSmoke {
protected:
    void SetUp() override {
        RegisterTemplates();
        Boot({.scene = 1, .scripted = true});
    }
    Tutorial_KiteControl* Lesson() const {
        TutorialManager* host = Find<TutorialManager>();
        return host ? dynamic_cast<Tutorial_KiteControl*>(host->CurrentTutorial()) : nullptr;
    }
    Tutorial_KiteControl_UI* UI() const { return Lesson() ? Find<Tutorial_KiteControl_UI>() : nullptr; }
    // Taps the named button once it is on screen and its panel has faded in.
    bool TapWhenShown(const std::string& name) {
        eng::Vector2 at;
        if (!RunUntil([&] { return engine->GetUI().ElementScreenCentre(name, at); }, 60 * 40)) return false;
        engine->Run(40);
        Tap(name);
        engine->Run(1);
        return true;
    }
    // The box of an interface element on the screen, shrunk by `inset` pixels each side.
    Box BoxOf(const std::string& name, int inset) {
        eng::Vector2 centre;
        EXPECT_TRUE(engine->GetUI().ElementScreenCentre(name, centre)) << name;
        const eng::RectTransform* rect = engine->GetUI().FindElement(name);
        const int w = rect ? static_cast<int>(rect->ScreenRect().width) : 0;
        const int h = rect ? static_cast<int>(rect->ScreenRect().height) : 0;
        return Around(centre, w - 2 * inset, h - 2 * inset);
    }
    std::shared_ptr<eng::Texture> ShotWithoutObject(eng::GameObject& object, const char* name) {
        object.SetActive(false);
        auto without = Shot(1, name);
        object.SetActive(true);
        return without;
    }
};

TEST_F(KiteControlWindow, TheDomeThePanelAndTheFingerOnTheThumbBarShowWhereTheyBelong) {
    ASSERT_TRUE(RunUntil([&] { return State() == GameState::OutGameMenus; }, 1200));
    engine->Run(40);
    Pallix::instance()->ControlSettings().SetKiteControlSetting(
        CustomUserSetting_Options::KiteControl_ThumbBar);
    GameParameters& settings = *Pallix::instance()->GameSettings();
    settings.SetGameMode(GameMode::Tutorial);
    settings.SetTutorial(TutorialType::KiteControl);
    settings.SetLocation(::Location::LeMorne);
    UIManager_OutGame::PlayGameRequested.Raise();
    ASSERT_TRUE(RunUntil(
        [&] {
            Panel_Loading* loading = Find<Panel_Loading>();
            return loading && loading->PlayButtonShowing();
        },
        900));
    Tap("LoadingPlayButton");
    ASSERT_TRUE(RunUntil([&] { return State() == GameState::InGame; }, 600));
    ASSERT_NE(Lesson(), nullptr);

    // The window's power explained: the dome faded up behind the panel.
    ASSERT_TRUE(TapWhenShown("KiteControl WindWindow ShowMe"));
    ASSERT_TRUE(RunUntil([&] { return Lesson()->State() == KiteControlState::WindPower; }, 60 * 20));
    engine->Run(40);
    WindWindowDome* dome = Lesson()->WindowDome();
    ASSERT_NE(dome, nullptr);
    const eng::Camera* view = Game()->pFollowCam->GetGameObject().GetComponent<eng::Camera>();
    const Vector3 high = view->WorldToScreenPoint(dome->pPowerHigh->GetTransform().Position());
    ASSERT_TRUE(high.z > 0.0f && high.x > 0.0f && high.x < cWidth && high.y > 0.0f && high.y < cHeight)
        << "the window's middle is off the screen: " << high.x << "," << high.y;
    auto power = Shot(1, "kite_control_window_power");
    ASSERT_NE(power, nullptr);
    ShowRenderers(dome->GetGameObject(), false);
    auto noDome = Shot(1, "kite_control_window_no_dome");
    ShowRenderers(dome->GetGameObject(), true);
    ASSERT_NE(noDome, nullptr);
    EXPECT_GT(ChangedShare(*power, *noDome, Around(high, 30), 8), 0.5f)
        << "no dome over " << high.x << "," << high.y;
    const Box text = BoxOf("KiteControl WindowPower", 20);
    auto noPanel =
        ShotWithoutObject(UI()->pWindowPowerTextPanel->GetGameObject(), "kite_control_window_no_panel");
    ASSERT_NE(noPanel, nullptr);
    EXPECT_GT(ChangedShare(*power, *noPanel, text), 0.3f) << "no power panel";

    // Letting go of the bar: its panel, and the finger on the bar where the bar's camera draws the
    // thumb's line.
    ASSERT_TRUE(TapWhenShown("KiteControl WindowPower ShowMe"));
    ASSERT_TRUE(TapWhenShown("KiteControl ControlBarA ShowMe"));
    ASSERT_TRUE(RunUntil([&] { return Lesson()->State() == KiteControlState::ControlBarB; }, 60 * 20));
    engine->Run(40);
    auto* line = Find<TouchBarController>();
    auto* barCamera = Find<TouchBarCamera>();
    ASSERT_TRUE(line && barCamera);
    const Vector3 touch =
        barCamera->theCamera()->WorldToScreenPoint(line->IdealBarTouchTransform()->Position());
    auto letGo = Shot(1, "kite_control_window_let_go");
    ASSERT_NE(letGo, nullptr);
    auto noFinger = ShotWithoutObject(UI()->pBarTouch->GetGameObject(), "kite_control_window_no_finger");
    ASSERT_NE(noFinger, nullptr);
    EXPECT_GT(ChangedShare(*letGo, *noFinger, Around(touch, 12)), 0.5f)
        << "no finger on the bar at " << touch.x << "," << touch.y;
    const Box letGoText = BoxOf("KiteControl ControlBarB", 20);
    auto noLetGo =
        ShotWithoutObject(UI()->pControlBarTextPanelB->GetGameObject(), "kite_control_window_no_let_go");
    ASSERT_NE(noLetGo, nullptr);
    EXPECT_GT(ChangedShare(*letGo, *noLetGo, letGoText), 0.3f) << "no let-go panel";
}

}  // namespace
