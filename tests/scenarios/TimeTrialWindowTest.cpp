// A time trial in a real window under a virtual X server: the run of a small course laid ahead of the
// rider, screenshots checked by region against frames with one thing taken away: the arrows of the
// next gate, the marker over it and the stopwatch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/loc/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureIO.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UISystem.h"
#include "engine/window/VirtualDisplay.h"
#include "game/Cameras/FollowCam.h"
#include "game/Challenges/ChallengeManager.h"
#include "game/Challenges/ChallengeTemplates.h"
#include "game/Challenges/Challenge_TimeTrial.h"
#include "game/Challenges/TimeTrialGate.h"
#include "game/Core/CoreTemplates.h"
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
#include "support/TempTree.h"
#include "tools/ridebot/RideBot.h"

namespace {

using eng::Vector3;

constexpr int cWidth = 1280, cHeight = 720;  // pixels

// A box of screen pixels (y up, as the screenshots are read).
struct Box {
    int x0, y0, x1, y1;
    bool Valid() const { return x0 < x1 && y0 < y1; }
};

Box Around(Vector3 screen, int half) {
    const int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
    return {std::max(0, x - half), std::max(0, y - half), std::min(cWidth, x + half),
            std::min(cHeight, y + half)};
}

int Byte(float v) {
    return static_cast<int>(v * 255.0f + 0.5f);
}

int Distance(eng::Color a, eng::Color b) {
    return std::max(
        {std::abs(Byte(a.r) - Byte(b.r)), std::abs(Byte(a.g) - Byte(b.g)), std::abs(Byte(a.b) - Byte(b.b))});
}

// The pixels of a box that differ by more than `tol` between two shots.
int ChangedPixels(const eng::Texture& a, const eng::Texture& b, Box box, int tol = 24) {
    int changed = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            changed += Distance(a.GetPixel(x, y), b.GetPixel(x, y)) > tol ? 1 : 0;
    return changed;
}

// Their share of the box.
float ChangedShare(const eng::Texture& a, const eng::Texture& b, Box box, int tol = 24) {
    const int all = std::max(0, box.x1 - box.x0) * std::max(0, box.y1 - box.y0);
    return all ? static_cast<float>(ChangedPixels(a, b, box, tol)) / static_cast<float>(all) : 0.0f;
}

class TimeTrialWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!eng::VirtualDisplay::Ensure() && !std::getenv("DISPLAY"))
            GTEST_SKIP() << "no X server could be started (Xvfb missing or failing) and DISPLAY is unset";
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card on a test machine
        Pallix::ResetSingletonForNewRun();
        LanguageManager::SetDeviceLanguageQuery([] { return std::string("English"); });
        eng::Localization::Reset();
        RegisterTemplates();
        // The shipped time trial on a course ahead of where the rider starts.
        eng::Templates::Register("Test/AheadTimeTrial", [](eng::Scene& scene, eng::Transform* parent) {
            eng::GameObject* root =
                eng::Templates::Instantiate(scene, std::string(cTimeTrialChallengeTemplate), parent);
            if (!root) return root;
            root->GetComponent<Challenge_TimeTrial>()->pCourse = [&scene](ChallengeID) {
                const KiteSurfManager* k = scene.FindObjectOfType<KiteSurfManager>();
                const Vector3 s =
                    k ? const_cast<KiteSurfManager*>(k)->RiderTransform().Position() : Vector3();
                TimeTrialCourse c;
                c.gates = {s + cGate0, s + cGate1};
                c.finish = s + cFinish;
                for (Vector3& g : c.gates) g.y = 0.0f;
                c.finish.y = 0.0f;
                return c;
            };
            return root;
        });
        eng::EngineOptions options;
        options.headless = false;
        options.windowWidth = cWidth;
        options.windowHeight = cHeight;
        options.dataDir = data.Path();
        options.buildList = {cSplashScene, cMainScene};
        engine = std::make_unique<eng::Engine>(std::move(options));
        ASSERT_TRUE(engine->Boot(1));
        if (!engine->IsWindowed()) GTEST_SKIP() << "no OpenGL window could be opened";
        // The window stays; touches and tilt come from the script, not from the desktop.
        input.SetScreenSize(cWidth, cHeight);
        eng::Input::SetBackend(&input);
    }
    void TearDown() override {
        engine.reset();
        eng::Input::SetBackend(nullptr);
        Pallix::ResetSingletonForNewRun();
        LanguageManager::SetDeviceLanguageQuery({});
    }

    GameManager* Game() const { return engine->GetScene().FindObjectOfType<GameManager>(); }
    GameState State() const { return Game() ? Game()->CurrentGameState() : GameState::None; }
    KiteSurfManager* Coordinator() const { return engine->GetScene().FindObjectOfType<KiteSurfManager>(); }
    template <class Pred>
    bool RunUntil(Pred pred, int maxFrames) {
        for (int i = 0; i < maxFrames && !pred(); ++i) engine->Run(1);
        return pred();
    }
    // A finger down and up on the named element, through the scripted device.
    void Tap(const std::string& name) {
        eng::Vector2 at;
        ASSERT_TRUE(engine->GetUI().ElementScreenCentre(name, at)) << name;
        input.SetTouch(0, at);
        engine->Run(1);
        input.ReleaseTouch(0);
        engine->Run(1);
    }
    // Runs one frame and reads it back.
    std::shared_ptr<eng::Texture> Shot(const char* name) {
        const std::string path = std::string(KS_BINARY_DIR) + "/" + name + ".png";
        std::remove(path.c_str());
        engine->GetRenderer().RequestScreenshot(path);
        engine->Run(1);
        auto image = eng::TextureIO::LoadPng(path);
        if (!std::getenv("KS_KEEP_SCREENSHOTS")) std::remove(path.c_str());
        return image;
    }
    eng::Camera* View() const { return Game()->pFollowCam->GetGameObject().GetComponent<eng::Camera>(); }
    Vector3 OnScreen(Vector3 world) const { return View()->WorldToScreenPoint(world); }
    static bool InView(Vector3 s) {
        return s.z > 0.0f && s.x > 0.0f && s.x < cWidth && s.y > 0.0f && s.y < cHeight;
    }
    static void ShowRenderers(eng::GameObject& root, bool shown) {
        for (eng::RendererComponent* r : root.GetComponentsInChildren<eng::RendererComponent>())
            r->SetEnabled(shown);
    }
    Challenge_TimeTrial* Kind() const { return engine->GetScene().FindObjectOfType<Challenge_TimeTrial>(); }

    static inline const Vector3 cGate0{0.0f, 0.0f, 30.0f};
    static inline const Vector3 cGate1{25.0f, 0.0f, 60.0f};
    static inline const Vector3 cFinish{0.0f, 0.0f, 90.0f};

    test::TempTree data;
    eng::ScriptedInput input;  // outlives the engine that reads it
    std::unique_ptr<eng::Engine> engine;
};

TEST_F(TimeTrialWindow, TheRunShowsTheGateArrowsTheMarkerOnTheNextGateAndTheStopwatch) {
    ASSERT_TRUE(RunUntil([&] { return State() == GameState::OutGameMenus; }, 1200));
    engine->Run(40);  // the loading screen's halves slide away
    ChallengeManager* challenges = engine->GetScene().FindObjectOfType<ChallengeManager>();
    ASSERT_NE(challenges, nullptr);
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
    input.SetTouch(0, {640.0f, 300.0f});
    engine->Run(1);
    input.ReleaseTouch(0);
    ASSERT_TRUE(RunUntil([&] { return State() == GameState::InGame; }, 400));
    engine->Run(40);  // the start page fades in
    Tap("ChallengeStart OK");
    ASSERT_TRUE(RunUntil([&] { return Kind() && Kind()->State() == ChallengeState::Challenge; }, 400));
    engine->Run(60);  // the stopwatch slides in, the marker fades up

    const TimeTrialGate& gate = *Kind()->Gates()[0];
    const Vector3 arrow = OnScreen(gate.pArrow1->GetTransform().Position());
    QVAObjectMarker* marker = engine->GetScene().FindObjectOfType<QVAObjectMarker>();
    ASSERT_NE(marker, nullptr);
    const Vector3 over = OnScreen(marker->GetTransform().Position());
    ASSERT_TRUE(InView(arrow)) << "the first gate's arrow is off the screen: " << arrow.x << "," << arrow.y;
    ASSERT_TRUE(InView(over)) << "the marker is off the screen: " << over.x << "," << over.y;
    auto full = Shot("time_trial_window_full");
    ASSERT_NE(full, nullptr);
    ASSERT_EQ(full->Width(), cWidth);

    // The course: its one merged mesh, arrows and all.
    eng::GameObject& course = Kind()->pGateRoot->GetGameObject();
    ShowRenderers(course, false);
    auto noCourse = Shot("time_trial_window_no_course");
    ShowRenderers(course, true);
    ASSERT_NE(noCourse, nullptr);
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
    const Box watch = Around({digit.x, digit.y, 1.0f}, 12);
    engine->Run(70);
    auto later = Shot("time_trial_window_later");
    ASSERT_NE(later, nullptr);
    EXPECT_GT(ChangedPixels(*full, *later, watch), 10) << "the seconds did not change";
    eng::GameObject* stopwatch = engine->GetScene().Find("Stopwatch");
    ASSERT_NE(stopwatch, nullptr);
    stopwatch->SetActive(false);
    auto noWatch = Shot("time_trial_window_no_stopwatch");
    ASSERT_NE(noWatch, nullptr);
    EXPECT_GT(ChangedShare(*later, *noWatch, watch), 0.2f) << "no stopwatch at " << digit.x << "," << digit.y;
}

}  // namespace
