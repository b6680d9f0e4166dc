// A free ride in a real window under a virtual X server, entered from the home page by scripted
// touches and flown by scripted tilt: screenshots of one planing frame, each checked by region
// against a frame with one thing taken away, so the checks hold whatever colours the land has.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UISystem.h"
#include "game/Cameras/FollowCam.h"
#include "game/Core/GameManager.h"
#include "game/Effects/BoardEffectsManager.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Shared/Constants.h"
#include "game/Shared/LanguageManager.h"
#include "game/Shared/Pallix.h"
#include "game/Terrain/QVAWater.h"
#include "game/Types/KiteData.h"
#include "game/UI/OutGame/Panel_Loading.h"
#include "support/GameWindowFixture.h"
#include "tools/ridebot/RideBot.h"

namespace {

using eng::Vector3;

using windowtest::Around;
using windowtest::Box;
using windowtest::Byte;
using windowtest::ChangedPixels;
using windowtest::ChangedShare;
using windowtest::cHeight;
using windowtest::cWidth;
using windowtest::Distance;

class RideWindow : public windowtest::GameWindowSmoke {
protected:
    void SetUp() override { Boot({.scene = 1, .scripted = true}); }

    KiteSurfManager* Coordinator() const { return Find<KiteSurfManager>(); }
    // The device tipped for a bar of `bar` degrees (full steering at 0.3 g past a 0.1 g dead zone).
    void TiltFor(float bar) {
        const float r = -bar / 55.0f;
        const float x = std::fabs(r) < 1e-3f ? 0.0f : std::copysign(0.1f + 0.2f * std::fabs(r), r);
        input.SetAcceleration({x, -0.7f, -0.7f});
    }
    void Fly() {
        KiteSurfManager* k = Coordinator();
        const Vector3 offset = k->GetKiteData().Position() - k->RiderTransform().Position();
        const Vector3 nose = k->pKiteManager->pLinesRoot->GetTransform().Rotation() * Vector3::Back();
        TiltFor(pilot.SteerKite(offset, nose, k->pCharacterManager->RiderIsUpOnBoard(), false, 1.0f / 60.0f));
        engine->Run(1);
    }
    // Flies one frame and reads it back.
    std::shared_ptr<eng::Texture> Shot(const char* name) {
        return windowtest::ShotOf(*engine, shots.Path(), name, [this] { Fly(); });
    }
    eng::Camera* View() const { return Game()->pFollowCam->GetGameObject().GetComponent<eng::Camera>(); }
    Vector3 OnScreen(Vector3 world) const { return View()->WorldToScreenPoint(world); }
    static bool InView(Vector3 s) {
        return s.z > 0.0f && s.x > 0.0f && s.x < cWidth && s.y > 0.0f && s.y < cHeight;
    }
    eng::ParticleSystem* Spray() const {
        return Coordinator()->pBoardEffectsManager->pBoardSprayManager->pEmitter1->ParticleSystem();
    }
    // The screen box the live spray particles cover.
    Box SprayBox() const {
        eng::ParticleSystem* ps = Spray();
        std::vector<eng::Particle> particles(static_cast<size_t>(ps->ParticleCount()));
        particles.resize(static_cast<size_t>(ps->GetParticles(particles)));
        Box box{cWidth, cHeight, 0, 0};
        for (const eng::Particle& p : particles) {
            const Vector3 world = ps->SimulationSpace() == eng::ParticleSpace::World
                                      ? p.position
                                      : ps->GetTransform().TransformPoint(p.position);
            const Vector3 s = OnScreen(world);
            if (!InView(s)) continue;
            box = {std::min(box.x0, static_cast<int>(s.x)), std::min(box.y0, static_cast<int>(s.y)),
                   std::max(box.x1, static_cast<int>(s.x) + 1), std::max(box.y1, static_cast<int>(s.y) + 1)};
        }
        return box;
    }

    ridebot::RideBot pilot;
};

TEST_F(RideWindow, PlaningFrameShowsRiderKiteReflectionSprayAndKiteCamera) {
    ASSERT_TRUE(RunUntil([&] { return State() == GameState::OutGameMenus; }, 1200));
    engine->Run(40);  // the loading screen's halves slide away
    Pallix::instance()->SetActionCameraOn(true);

    // --- FREE RIDE from the home page, play; a touch skips the fly-ins. ---
    for (const char* button :
         {"FreerideButton", "ConditionsNextButton", "KiteContinueButton", "BoardContinueButton"})
        Tap(button);
    ASSERT_TRUE(RunUntil(
        [&] {
            Panel_Loading* loading = engine->GetScene().FindObjectOfType<Panel_Loading>();
            return loading && loading->PlayButtonShowing();
        },
        900));
    Tap("LoadingPlayButton");
    engine->Run(2);
    input.SetTouch(0, {640.0f, 300.0f});
    engine->Run(1);
    input.ReleaseTouch(0);
    ASSERT_TRUE(RunUntil([&] { return State() == GameState::InGame; }, 400));

    // --- Up on the board and planing, with spray behind it and rider and kite in view. ---
    KiteSurfManager* k = Coordinator();
    auto ready = [&] {
        return k->pCharacterManager->RiderIsUpOnBoard() && Spray()->ParticleCount() > 20 &&
               SprayBox().Valid() && InView(OnScreen(k->RiderTransform().Position())) &&
               InView(OnScreen(k->GetKiteData().Position()));
    };
    bool planing = false;
    for (int i = 0; i < 60 * 40 && !planing; ++i) {
        Fly();
        planing = i > 60 * 8 && ready();  // some seconds of riding first: the kite camera's panel is in
    }
    ASSERT_TRUE(planing) << "never planing with rider, kite and spray in view";

    const Vector3 riderChest = k->RiderTransform().Position() + Vector3(0.0f, 0.9f, 0.0f);
    const Vector3 rider = OnScreen(riderChest);
    const Vector3 kite = OnScreen(k->GetKiteData().Position());
    auto mirrorOf = [this](Vector3 world) {
        world.y = 2.0f * Constants::WATER_POS_Y - world.y;
        return OnScreen(world);
    };
    const Vector3 mirror = mirrorOf(k->GetKiteData().Position());
    const Vector3 riderMirror = mirrorOf(riderChest);
    const Box spray = SprayBox();
    auto full = Shot("ride_window_full");
    ASSERT_NE(full, nullptr);
    ASSERT_EQ(full->Width(), cWidth);

    // Rider and kite: their boxes change when they are not drawn.
    eng::GameObject& riderRoot = k->pCharacterManager->GetGameObject();
    eng::GameObject& kiteRoot = k->pKiteManager->GetGameObject();
    ShowRenderers(riderRoot, false);
    ShowRenderers(kiteRoot, false);
    auto without = Shot("ride_window_no_rider_kite");
    ShowRenderers(riderRoot, true);
    ShowRenderers(kiteRoot, true);
    ASSERT_NE(without, nullptr);
    // The interface's tilt gauge covers the rider's middle: its outline shows either side.
    EXPECT_GT(ChangedPixels(*full, *without, Around(rider, 48)), 40)
        << "no rider at " << rider.x << "," << rider.y;
    EXPECT_GT(ChangedShare(*full, *without, Around(kite, 8)), 0.2f)
        << "no kite at " << kite.x << "," << kite.y;

    // Spray: its particles' box changes when the system is not drawn.
    Spray()->SetEnabled(false);
    auto dry = Shot("ride_window_no_spray");
    Spray()->SetEnabled(true);
    ASSERT_NE(dry, nullptr);
    EXPECT_GT(ChangedPixels(*full, *dry, spray, 16), 30)
        << "no spray in " << spray.x0 << "," << spray.y0 << " - " << spray.x1 << "," << spray.y1;

    // The mirror images, from a mirror of half the default size a side: the sea under the kite differs
    // between the reflective and simple modes, and in the reflective one the kite's and the rider's
    // own images are there.
    QVAWater* water = engine->GetScene().FindObjectOfType<QVAWater>();
    ASSERT_NE(water, nullptr);
    ASSERT_EQ(water->ModeInForce(), QVAWater::WaterMode::Reflective);
    ASSERT_NE(water->ReflectionTexture(), nullptr);
    EXPECT_EQ(water->ReflectionTexture()->Width(), 128);
    ASSERT_TRUE(InView(mirror)) << "the kite's mirror point is off the screen";
    const Box mirrorBox = Around(mirror, 10);
    EXPECT_GT(ChangedShare(*full, *without, mirrorBox, 16), 0.1f) << "no kite in the mirror";
    ASSERT_TRUE(InView(riderMirror)) << "the rider's mirror point is off the screen";
    EXPECT_GT(ChangedShare(*full, *without, Around(riderMirror, 6), 16), 0.2f)
        << "no rider in the mirror at " << riderMirror.x << "," << riderMirror.y;
    water->waterMode = QVAWater::WaterMode::Simple;
    water->SetEnabled(false);  // the teardown; the next render sets the water up again
    water->SetEnabled(true);
    auto simple = Shot("ride_window_simple_sea");
    ASSERT_NE(simple, nullptr);
    EXPECT_EQ(water->ModeInForce(), QVAWater::WaterMode::Simple);
    EXPECT_GT(ChangedShare(*full, *simple, mirrorBox, 16), 0.3f) << "the sea under the kite is the same";

    // The kite camera's panel in the top-right corner: a picture with both lighter and darker parts,
    // neither the image's plain white nor the world behind it.
    const float scale = static_cast<float>(cHeight) / 720.0f;
    const Box panel{cWidth - static_cast<int>(20 * scale) - static_cast<int>(330 * scale),
                    cHeight - static_cast<int>(20 * scale) - static_cast<int>(190 * scale),
                    cWidth - static_cast<int>(20 * scale), cHeight - static_cast<int>(20 * scale)};
    const Box inner{panel.x0 + 4, panel.y0 + 4, panel.x1 - 4, panel.y1 - 4};
    int white = 0, all = 0, lo = 255 * 3, hi = 0;
    for (int y = inner.y0; y < inner.y1; y += 2)
        for (int x = inner.x0; x < inner.x1; x += 2) {
            const eng::Color c = full->GetPixel(x, y);
            white += Distance(c, eng::Color::White()) <= 6 ? 1 : 0;
            const int sum = Byte(c.r) + Byte(c.g) + Byte(c.b);
            lo = std::min(lo, sum);
            hi = std::max(hi, sum);
            ++all;
        }
    EXPECT_LT(white, all / 4) << "the panel is plain white";
    EXPECT_GT(hi - lo, 60) << "the panel is one flat colour";
    eng::GameObject* picture = engine->GetScene().Find("KiteCamPicture");
    ASSERT_NE(picture, nullptr);
    picture->SetActive(false);
    auto noPicture = Shot("ride_window_no_kite_camera");
    ASSERT_NE(noPicture, nullptr);
    EXPECT_GT(ChangedShare(*full, *noPicture, inner, 16), 0.3f) << "the panel shows no picture of its own";
}

}  // namespace
