// A time trial in a real window under a virtual X server: the run of a small course laid ahead of the
// rider, screenshots checked by region against frames with one thing taken away: the arrows of the
// next gate, the marker over it and the stopwatch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UISystem.h"
#include "game/Cameras/FollowCam.h"
#include "game/Challenges/ChallengeManager.h"
#include "game/Challenges/ChallengeTemplates.h"
#include "game/Challenges/Challenge_TimeTrial.h"
#include "game/Challenges/TimeTrialGate.h"
#include "game/Core/GameManager.h"
#include "game/Core/GameTemplates.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/QVA/QVAMeshCombinerAllChildren.h"
#include "game/QVA/QVAObjectMarker.h"
#include "game/Shared/LanguageManager.h"
#include "game/Shared/Pallix.h"
#include "game/Types/GameParameters.h"
#include "game/Types/KiteData.h"
#include "game/UI/OutGame/Panel_Loading.h"
#include "game/UI/OutGame/UIManager_OutGame.h"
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

// Fixture for a scripted window run in which the gates stand where the camera can see them. SetUp
// swaps the course source, and the helpers turn world positions into window pixels, so that the
// test can compare two screenshots in a small box around one object instead of across the whole
// frame.
class TimeTrialWindow : public windowtest::GameWindowSmoke {
protected:
    void SetUp() override {
        RegisterTemplates();
        // The shipped time trial on a course ahead of where the rider starts.
        eng::Templates::Register("Test/AheadTimeTrial", [](eng::Scene& scene, eng::Transform* parent) {
            // This body runs on each instantiation, not at registration. The shipped challenge is
            // built first and only its course source is replaced, so its gates, marker and
            // stopwatch are otherwise its own.
            eng::GameObject* root =
                eng::Templates::Instantiate(scene, std::string(cTimeTrialChallengeTemplate), parent);
            if (!root) return root;
            // The challenge ID is ignored: whichever challenge is asked for gets this course. The
            // scene is captured by reference and must outlive the challenge. The rider's position
            // is read when the course is requested, so a rider at (10, 1, 5) gets gates at (10, 0,
            // 35) and (35, 0, 65) and the finish at (10, 0, 95).
            root->GetComponent<Challenge_TimeTrial>()->pCourse = [&scene](ChallengeID) {
                const KiteSurfManager* k = scene.FindObjectOfType<KiteSurfManager>();
                const Vector3 s =
                    k ? const_cast<KiteSurfManager*>(k)->RiderTransform().Position() : Vector3();
                TimeTrialCourse c;
                c.gates = {s + cGate0, s + cGate1};
                c.finish = s + cFinish;
                // The offsets carry the rider's own height along, so each point is put back to
                // height zero.
                for (Vector3& g : c.gates) g.y = 0.0f;
                c.finish.y = 0.0f;
                return c;
            };
            return root;
        });
        Boot({.scene = 1, .scripted = true});
    }
    KiteSurfManager* Coordinator() const { return Find<KiteSurfManager>(); }
    std::shared_ptr<eng::Texture> Shot(const char* name) { return GameWindowSmoke::Shot(1, name); }
    eng::Camera* View() const { return Game()->pFollowCam->GetGameObject().GetComponent<eng::Camera>(); }
    Vector3 OnScreen(Vector3 world) const { return View()->WorldToScreenPoint(world); }
    // The depth test comes first for a reason: a point behind the camera can still project to x
    // and y inside the window. Points exactly on an edge count as outside.
    static bool InView(Vector3 s) {
        return s.z > 0.0f && s.x > 0.0f && s.x < cWidth && s.y > 0.0f && s.y < cHeight;
    }
    // Null until the challenge has been instantiated, so callers that poll must test it before
    // use.
    Challenge_TimeTrial* Kind() const { return engine->GetScene().FindObjectOfType<Challenge_TimeTrial>(); }

    // Offsets from the rider along the world axes, not along his heading. The second gate stands
    // 25 to the side, so the course bends.
    static inline const Vector3 cGate0{0.0f, 0.0f, 30.0f};
    static inline const Vector3 cGate1{25.0f, 0.0f, 60.0f};
    static inline const Vector3 cFinish{0.0f, 0.0f, 90.0f};
};

TEST_F(TimeTrialWindow, TheRunShowsTheGateArrowsTheMarkerOnTheNextGateAndTheStopwatch) {
    ASSERT_TRUE(RunUntil([&] { return State() == GameState::OutGameMenus; }, 1200));
    engine->Run(40);  // the loading screen's halves slide away
    ChallengeManager* challenges = engine->GetScene().FindObjectOfType<ChallengeManager>();
    ASSERT_NE(challenges, nullptr);
    // Set before play is requested, so that the challenge is built from the template with the
    // moved course.
    challenges->pChallengePrefab_TimeTrial = "Test/AheadTimeTrial";
    GameParameters& settings = *Pallix::instance()->GameSettings();
    settings.SetGameMode(GameMode::ChallengeMode);
    settings.SetLocation(::Location::LeMorne);
    settings.SetChallengeID(ChallengeID::Challenge3);
    UIManager_OutGame::PlayGameRequested.Raise();
    ASSERT_TRUE(RunUntil(
        [&] {
            Panel_Loading* loading = engine->GetScene().FindObjectOfType<Panel_Loading>();
            return loading && loading->PlayButtonShowing();
        },
        900));
    Tap("LoadingPlayButton");
    engine->Run(2);
    // The touch stays down for one frame before it is lifted, so that the press is seen as well as
    // the release.
    input.SetTouch(0, {640.0f, 300.0f});
    engine->Run(1);
    input.ReleaseTouch(0);
    ASSERT_TRUE(RunUntil([&] { return State() == GameState::InGame; }, 400));
    engine->Run(40);  // the start page fades in
    Tap("ChallengeStart OK");
    ASSERT_TRUE(RunUntil([&] { return Kind() && Kind()->State() == ChallengeState::Challenge; }, 400));
    engine->Run(60);  // the stopwatch slides in, the marker fades up

    // The arrow and marker positions are projected once, before the first shot, and the same
    // pixels are compared in the later ones. Anything that moves the view in between would shift
    // the objects out of their boxes.
    const TimeTrialGate& gate = *Kind()->Gates()[0];
    const Vector3 arrow = OnScreen(gate.pArrow1->GetTransform().Position());
    QVAObjectMarker* marker = engine->GetScene().FindObjectOfType<QVAObjectMarker>();
    ASSERT_NE(marker, nullptr);
    const Vector3 over = OnScreen(marker->GetTransform().Position());
    ASSERT_TRUE(InView(arrow)) << "the first gate's arrow is off the screen: " << arrow.x << "," << arrow.y;
    ASSERT_TRUE(InView(over)) << "the marker is off the screen: " << over.x << "," << over.y;
    auto full = Shot("time_trial_window_full");
    ASSERT_NE(full, nullptr);
    // The boxes are in window pixels, so a shot of another width would be sampled in the wrong
    // places.
    ASSERT_EQ(full->Width(), cWidth);

    // The course: its one merged mesh, arrows and all.
    eng::GameObject& course = Kind()->pGateRoot->GetGameObject();
    // Only the drawing is switched off; the object stays active. It is switched on again straight
    // after the shot, so that the next comparison differs by the marker alone.
    ShowRenderers(course, false);
    auto noCourse = Shot("time_trial_window_no_course");
    ShowRenderers(course, true);
    ASSERT_NE(noCourse, nullptr);
    // A share is asked for, not just some difference: in a box of 50 pixels at least 16 must
    // change, so a few stray ones do not pass for an arrow.
    EXPECT_GT(ChangedShare(*full, *noCourse, Around(arrow, 3)), 0.3f)
        << "no arrow at " << arrow.x << "," << arrow.y;

    // The marker over the next gate.
    ShowRenderers(marker->GetGameObject(), false);
    auto noMarker = Shot("time_trial_window_no_marker");
    ShowRenderers(marker->GetGameObject(), true);
    ASSERT_NE(noMarker, nullptr);
    EXPECT_GT(ChangedShare(*full, *noMarker, Around(over, 4)), 0.3f)
        << "no marker at " << over.x << "," << over.y;

    // The stopwatch at the top: its digits count on, and its panel goes when it is taken off.
    eng::Vector2 digit;
    ASSERT_TRUE(engine->GetUI().ElementScreenCentre("Stopwatch Digit 3", digit));
    // The box is wider than those above, and the depth of 1 only fills the third coordinate of a
    // 2D point.
    const Box watch = Around({digit.x, digit.y, 1.0f}, 12);
    engine->Run(70);
    auto later = Shot("time_trial_window_later");
    ASSERT_NE(later, nullptr);
    // A plain pixel count is used here, since a digit that changes redraws only part of its box.
    EXPECT_GT(ChangedPixels(*full, *later, watch), 10) << "the seconds did not change";
    eng::GameObject* stopwatch = engine->GetScene().Find("Stopwatch");
    ASSERT_NE(stopwatch, nullptr);
    // The whole object is deactivated and not brought back, so this has to remain the last check.
    stopwatch->SetActive(false);
    auto noWatch = Shot("time_trial_window_no_stopwatch");
    ASSERT_NE(noWatch, nullptr);
    // Compared with the later shot, not the first one, whose older digits would add differences of
    // their own.
    EXPECT_GT(ChangedShare(*later, *noWatch, watch), 0.2f) << "no stopwatch at " << digit.x << "," << digit.y;
}

}  // namespace
