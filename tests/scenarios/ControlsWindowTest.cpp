// The on-screen controls in a real window under a virtual X server, with the thumb-bar scheme stored
// before the ride: the rider steered up by a thumb on the bar, then a trick button of the fan held so
// the rider loads, and that frame checked by region: the bar bottom left with its far line paler,
// the fan's buttons, the speed box's digits and the pop bar filling; a left-hand fan with the speed
// box on the gauge's other side; and the kite following a thumb up and down the bar's line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/ControlsTemplates.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/Controls/TouchBarCamera.h"
#include "game/Controls/TouchBarController.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/QVA/UIBuild.h"
#include "game/Shared/ControlParameters.h"
#include "game/Types/GameControlsData.h"
#include "support/GameWindowFixture.h"
#include "tools/ridebot/RideBot.h"

namespace {

using namespace windowtest;
using eng::Vector2;
using eng::Vector3;

#if KS_TEST_SDL
// A finger of a touch screen at a point in the game's screen coordinates (pixels, y up).
void Finger(Uint32 type, SDL_FingerID id, Vector2 at) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;  // any touch device but the mouse's
    e.tfinger.fingerId = id;
    e.tfinger.windowID = WindowId();
    e.tfinger.x = std::clamp(at.x / static_cast<float>(cWidth), 0.0f, 1.0f);
    e.tfinger.y = std::clamp(1.0f - at.y / static_cast<float>(cHeight), 0.0f, 1.0f);
    e.tfinger.pressure = 1.0f;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

constexpr SDL_FingerID cBarThumb = 1, cTrickThumb = 2;

class ControlsWindow : public GameWindowRide {
protected:
    // The stored scheme: kite by the thumb bar, board by the edging buttons; the lessons done, so the
    // fan offers jumps.
    void StoreThumbBarScheme(bool fanOnLeft) {
        ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 1200));
        ControlParameters& controls = Pallix::instance()->ControlSettings();
        controls.SetKiteControlSetting(CustomUserSetting_Options::KiteControl_ThumbBar);
        controls.SetBoardControlSetting_ThumbBar(CustomUserSetting_Options::BoardControl_EdgingButtons);
        Pallix::instance()->UnlockAllTutorials();
        if (!fanOnLeft) return;
        // The layout editor's mirror of the fan, stored for this scheme as the editor leaves it.
        Panel_TrickSelection* fan = Fan();
        ASSERT_NE(fan, nullptr);
        fan->SetDefaultPosition();
        fan->FlipPosition();
        fan->SetUserDefinedProperties();
    }
    KiteSurfManager* Coordinator() const { return engine->GetScene().FindObjectOfType<KiteSurfManager>(); }
    TouchBarController* Bar() const { return engine->GetScene().FindObjectOfType<TouchBarController>(); }
    eng::Camera* BarCamera() const {
        TouchBarCamera* c = engine->GetScene().FindObjectOfType<TouchBarCamera>();
        return c ? c->theCamera() : nullptr;
    }
    Panel_TrickSelection* Fan() const {
        GameControlsManager* m = engine->GetScene().FindObjectOfType<GameControlsManager>();
        return m ? m->TrickSelection() : nullptr;
    }
    bool Up() const { return Coordinator()->pCharacterManager->RiderIsUpOnBoard(); }
    Vector2 OnScreen(Vector3 world) const {
        const Vector3 s = BarCamera()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Where the thumb goes on the bar's plane for a bar angle (degrees): up or down the line under
    // it, by the share of the full reach the angle is of the largest.
    Vector2 ThumbFor(float angle) const {
        TouchBarController* bar = Bar();
        const float reach = bar->FullTurnReach();
        const float up = -angle / GameControlsData::cMaxBarAngle * reach;
        const Vector3 line = bar->IdealBarTouchTransform()->Position();
        const float pivotY = bar->Model().handlebarRoot->Position().y;
        return OnScreen({line.x, pivotY + (bar->BarOnLeftSide() ? up : -up), 0.0f});
    }
    // One frame with the thumb on the bar where the scripted pilot wants it.
    void Fly() {
        KiteSurfManager* k = Coordinator();
        KiteManager* kite = engine->GetScene().FindObjectOfType<KiteManager>();
        const Vector3 offset = k->GetKiteData().Position() - k->RiderTransform().Position();
        const Vector3 nose = kite->pLinesRoot->GetTransform().Rotation() * Vector3::Back();
        const ActionState a = k->CurrentActionState();
        const float angle = pilot.SteerKite(offset, nose, Up(),
                                            a == ActionState::Pop || a == ActionState::Jump, 1.0f / 60.0f);
        // The pilot's call eased onto the bar as the tilt riders ease it onto the phone's tilt: the
        // thumb now turns the bar exactly, and the pilot's full call would loop the kite.
        const float r = std::fabs(angle) / GameControlsData::cMaxBarAngle;
        const float bar =
            r < 1e-3f ? 0.0f : std::copysign((0.1f + 0.2f * r) * GameControlsData::cMaxBarAngle, angle);
        Finger(thumbDown ? SDL_FINGERMOTION : SDL_FINGERDOWN, cBarThumb, ThumbFor(bar));
        thumbDown = true;
        engine->Run(1);
    }
    template <class Done>
    bool FlyFor(float seconds, Done done) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            Fly();
        }
        return done();
    }
    // Up and riding with the fan offering its jumps, then trick button 1 held: the rider loads.
    void RideIntoALoad() {
        ASSERT_NE(Bar(), nullptr);
        ASSERT_NE(BarCamera(), nullptr);
        ASSERT_TRUE(FlyFor(30.0f, [&] { return Up(); })) << "no water start";
        Panel_TrickSelection* fan = Fan();
        ASSERT_NE(fan, nullptr);
        ASSERT_TRUE(FlyFor(30.0f, [&] {
            return Up() && fan->CurrentTrickAvailability() == TrickSelectionType::Heel &&
                   fan->SelectorAvailable();
        })) << "the fan never offered its jumps";
        FlyFor(2.0f, [] { return false; });  // the fan's buttons fade in
        ASSERT_TRUE(engine->GetUI().ElementScreenCentre(std::string(cTrickButtonName) + "1", trickButton));
        Finger(SDL_FINGERDOWN, cTrickThumb, trickButton);
        ASSERT_TRUE(FlyFor(1.0f, [&] { return Coordinator()->CurrentActionState() == ActionState::Load; }))
            << "no load";
        FlyFor(0.3f, [] { return false; });  // the pop bar fills for a while
        ASSERT_EQ(Coordinator()->CurrentActionState(), ActionState::Load);
    }
    // The frame of the load, then the world held still for the checks: the bar's and the fan's
    // pixels found as what changes when the bar's renderers or the fan's panel are hidden for a frame,
    // and a shot a few frames on for the pop bar's growth. The fan goes last: hiding it lets go of
    // the button held.
    void ShootTheLoad(const char* name) {
        const std::string n(name);
        load = Shot(1, name);
        ASSERT_NE(load, nullptr);
        eng::Time::SetTimeScale(0.0f);
        still = Shot(2, (n + "_still").c_str());
        auto noBar = ShotWithout(Bar()->GetGameObject().GetComponentsInChildren<eng::RendererComponent>(),
                                 (n + "_without_bar").c_str());
        eng::Time::SetTimeScale(1.0f);
        ASSERT_NE(still, nullptr);
        ASSERT_NE(noBar, nullptr);
        barPixels = FindChanges(*still, *noBar, {0, 0, cWidth, cHeight});
        // The near and far lines: a strip along each, from above the handle to the bounds' top.
        TouchBarController* bar = Bar();
        const eng::Transform* nearLine = bar->IdealBarTouchTransform();
        const eng::Transform* farLine =
            nearLine == bar->Model().barLeftLine ? bar->Model().barRightLine : bar->Model().barLeftLine;
        const float top = OnScreen(bar->uiBoundsTR()->Position()).y;
        auto strip = [&](const eng::Transform* line) {
            const Vector2 foot = OnScreen(line->Position());
            const int x = static_cast<int>(foot.x);
            return Box{x - 8, static_cast<int>(foot.y) + 30, x + 9, static_cast<int>(top) - 5};
        };
        nearContrast = Contrast(*still, *noBar, strip(nearLine));
        farContrast = Contrast(*still, *noBar, strip(farLine));

        later = Shot(6, (n + "_later").c_str());
        ASSERT_NE(later, nullptr);
        ASSERT_EQ(Coordinator()->CurrentActionState(), ActionState::Load);

        eng::Time::SetTimeScale(0.0f);
        auto before = Shot(2, (n + "_before_fan").c_str());
        Fan()->GetGameObject().SetActive(false);
        auto noFan = Shot(1, (n + "_without_fan").c_str());
        Fan()->GetGameObject().SetActive(true);
        eng::Time::SetTimeScale(1.0f);
        ASSERT_NE(before, nullptr);
        ASSERT_NE(noFan, nullptr);
        fanPixels = FindChanges(*before, *noFan, {0, 0, cWidth, cHeight});
    }
    // The pop bar's fill reaches this far right along its middle row (pixels).
    static int FillEnd(const eng::Texture& shot, Box bar) {
        int end = bar.x0;
        const int y = (bar.y0 + bar.y1) / 2;
        for (int x = bar.x0; x < bar.x1; ++x) {
            const eng::Color c = shot.GetPixel(x, y);
            if (std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 0.3f) end = x;
        }
        return end;
    }
    // How far the line's pixels stand out from what is behind it: the sum of the colour changes.
    static float Contrast(const eng::Texture& with, const eng::Texture& without, Box b) {
        float sum = 0.0f;
        for (int x = std::max(b.x0, 0); x < std::min(b.x1, with.Width()); ++x)
            for (int y = std::max(b.y0, 0); y < std::min(b.y1, with.Height()); ++y)
                sum += Difference(with.GetPixel(x, y), without.GetPixel(x, y));
        return sum;
    }
    struct GameObjectHidden {
        explicit GameObjectHidden(eng::GameObject& o) : obj(&o) { obj->SetActive(false); }
        void Restore() { obj->SetActive(true); }
        eng::GameObject* obj;
    };
    // The speed box: white tens and sunset units over its shade.
    void ExpectSpeedDigits(Vector2 centre) {
        const Box speed = Around(centre, 130, 80);
        EXPECT_GT(Count(*load, speed.x0, speed.y0, speed.x0 + 80, speed.y1,
                        [](eng::Color c) { return Near(c, uibuild::cWhite, 40); }),
                  60);
        EXPECT_GT(Count(*load, speed.x0 + 80, speed.y0, speed.x1, speed.y1,
                        [](eng::Color c) { return Near(c, uibuild::cSunset, 40); }),
                  60);
    }

    void CheckTheLoad(bool fanOnLeft);

    ridebot::RideBot pilot;
    bool thumbDown = false;
    Vector2 trickButton;
    std::shared_ptr<eng::Texture> load, still, later;
    Found barPixels, fanPixels;
    float nearContrast = 0.0f, farContrast = 0.0f;
};

// The checks of a load's frame, with the fan on the given side.
void ControlsWindow::CheckTheLoad(bool fanOnLeft) {
    // The bar: drawn over the ride, all of it in the bottom-left quarter from the corner on.
    EXPECT_GT(barPixels.pixels, 1500);
    EXPECT_LT(barPixels.bounds.x0, 40);
    EXPECT_LT(barPixels.bounds.y0, 40);
    EXPECT_LT(barPixels.bounds.x1, cWidth / 2);
    EXPECT_LT(barPixels.bounds.y1, cHeight / 2 + 20);
    // The far line a quarter opaque: far fainter against what lies behind it than the near one.
    EXPECT_GT(farContrast, 0.0f);
    EXPECT_GT(nearContrast, 2.0f * farContrast);

    // The fan's buttons in the lower half on their side, the one held among them.
    EXPECT_GT(fanPixels.pixels, 3000);
    EXPECT_LT(fanPixels.meanY, cHeight / 2.0f);
    // The board read-out's gauge stands over the fan's outer end, the speed box beside it on the
    // side toward the middle of the screen.
    Vector2 speed, gauge;
    ASSERT_TRUE(engine->GetUI().ElementScreenCentre("BoardOSD Speed", speed));
    ASSERT_TRUE(engine->GetUI().ElementScreenCentre("BoardOSD Gauge", gauge));
    if (fanOnLeft) {
        EXPECT_TRUE(Pallix::instance()->ControlSettings().TrickSelectorOnLeft());
        EXPECT_LT(fanPixels.bounds.x1, cWidth / 2);
        EXPECT_LT(trickButton.x, cWidth / 2.0f);
        EXPECT_LT(gauge.x, cWidth / 2.0f);
        EXPECT_GT(speed.x, gauge.x + 60.0f);
    } else {
        EXPECT_GT(fanPixels.bounds.x0, cWidth / 2);
        EXPECT_GT(trickButton.x, cWidth / 2.0f);
        EXPECT_GT(gauge.x, cWidth / 2.0f);
        EXPECT_LT(speed.x, gauge.x - 60.0f);
    }
    ExpectSpeedDigits(speed);

    // The pop bar: filled from its left end, the rest its shade, and the fill moving on.
    Vector2 pop;
    ASSERT_TRUE(engine->GetUI().ElementScreenCentre("PopBar", pop));
    const Box bar = Around(pop, 350, 24);
    const int now = FillEnd(*load, bar), on = FillEnd(*later, bar);
    EXPECT_GT(now, bar.x0 + 20);
    EXPECT_LT(now, bar.x1 - 20);
    EXPECT_GT(on, now);
}

TEST_F(ControlsWindow, LoadingAJumpShowsTheBarTheFanTheSpeedAndThePopBar) {
    StoreThumbBarScheme(false);
    if (HasFatalFailure()) return;
    IntoFreeRide();
    if (HasFatalFailure()) return;
    RideIntoALoad();
    if (HasFatalFailure()) return;
    ShootTheLoad("controls_load");
    if (HasFatalFailure()) return;
    CheckTheLoad(false);
}

// A stored left-hand fan: the fan in the left half, the read-out over it with the speed box moved
// to the gauge's other side.
TEST_F(ControlsWindow, ALeftHandFanSwapsSidesWithTheSpeedBox) {
    StoreThumbBarScheme(true);
    if (HasFatalFailure()) return;
    IntoFreeRide();
    if (HasFatalFailure()) return;
    RideIntoALoad();
    if (HasFatalFailure()) return;
    ShootTheLoad("controls_load_left_fan");
    if (HasFatalFailure()) return;
    CheckTheLoad(true);
}

// A thumb up the near line pushes that end of the bar away and the kite goes over the right half;
// down it, the kite comes back over the left half.
TEST_F(ControlsWindow, AThumbOnTheBarSteersTheKite) {
    StoreThumbBarScheme(false);
    if (HasFatalFailure()) return;
    IntoFreeRide();
    if (HasFatalFailure()) return;
    ASSERT_NE(Bar(), nullptr);
    ASSERT_NE(BarCamera(), nullptr);
    Finger(SDL_FINGERDOWN, cBarThumb, ThumbFor(0.0f));
    const Canopy middle = KiteShot(60, "thumb_neutral");
    EXPECT_GT(middle.pixels, 1000);
    EXPECT_NEAR(middle.meanX, 640.0f, 80.0f);

    Finger(SDL_FINGERMOTION, cBarThumb, ThumbFor(-30.0f));  // up the line
    const Canopy rightSide = KiteShot(60, "thumb_up");
    EXPECT_GT(rightSide.pixels, 1000);
    EXPECT_GT(rightSide.meanX, 720.0f);

    // Down the line, as far as the screen goes: the kite comes over the left half, from where the
    // reset puts it if the turn has dived it into the sea.
    Finger(SDL_FINGERMOTION, cBarThumb, {ThumbFor(0.0f).x, 1.0f});
    bool onLeft = false;
    for (int i = 0; i < 40 && !onLeft; ++i) {
        const Canopy c = KiteShot(15, "thumb_down");
        onLeft = c.pixels > 1000 && c.meanX < 560.0f;
    }
    Finger(SDL_FINGERUP, cBarThumb, {ThumbFor(0.0f).x, 1.0f});
    EXPECT_TRUE(onLeft);
}

#endif

}  // namespace
