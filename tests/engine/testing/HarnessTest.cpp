/*
 * Boots templates through Harness and steps them in frames of a fixed length, so frame counts and
 * times can be compared with exact expectations. Templates are registered before a harness is
 * made, since booting looks them up by path, and are taken out of the shared registry afterwards.
 * The tests cover stepping, the data folder, a background scene load, a missing scene, button
 * presses and taps, and changes of screen size. Scripted input goes in through the harness, and
 * its effect is read back from the engine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/loop/Tasks.h"
#include "engine/loop/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

using namespace eng;

namespace {

class Ticker : public Component {
public:
    int frames = 0;

protected:
    void OnFrame() override { ++frames; }
};

// A splash that loads build index 1 in the background, holding activation until 0.9.
class Loader : public Component {
protected:
    // The task is started with this component as its owner, which is why it ends when the splash
    // is destroyed.
    void OnStart() override { TaskRunner::Start(this, Load()); }

private:
    Task Load() {
        auto load = SceneManager::LoadSceneAsync(1);
        load->SetAllowSceneActivation(false);
        // Polled once a frame. Progress stops at cHeldProgress while activation is held, so
        // without the call that allows it this loop would not end.
        while (!load->IsDone()) {
            if (load->Progress() >= SceneManager::cHeldProgress) load->SetAllowSceneActivation(true);
            co_await WaitOneFrame();
        }
    }
};

class HarnessTest : public ::testing::Test {
protected:
    void SetUp() override {
        Templates::Register("Test/HarnessMain", [](Scene& s, Transform* parent) {
            GameObject* root = s.CreateObject("Main", parent);
            root->AddComponent<Ticker>();
            return root;
        });
        Templates::Register("Test/HarnessSplash", [](Scene& s, Transform* parent) {
            GameObject* root = s.CreateObject("Splash", parent);
            root->AddComponent<Loader>();
            return root;
        });
    }
    void TearDown() override {
        Templates::Unregister("Test/HarnessMain");
        Templates::Unregister("Test/HarnessSplash");
    }
};

TEST_F(HarnessTest, BootsATemplateAndStepsFixedFrames) {
    Harness h("Test/HarnessMain");
    ASSERT_TRUE(h.Booted());
    ASSERT_NE(h.Find("Main"), nullptr);
    Ticker* t = h.FindObjectOfType<Ticker>();
    ASSERT_NE(t, nullptr);
    // Booting steps no frame, so the ticker's count and the harness's agree from the first Step.
    h.Step(3);
    EXPECT_EQ(t->frames, 3);
    h.StepSeconds(1.0f);
    EXPECT_EQ(t->frames, 63) << "1 s at 1/60 s is 60 frames";
    EXPECT_EQ(h.Frames(), 63);
    EXPECT_NEAR(Time::TimeSinceStart(), 63.0f / 60.0f, 1e-5f);
    EXPECT_NEAR(Time::DeltaTime(), 1.0f / 60.0f, 1e-9f);
}

TEST_F(HarnessTest, StepUntilStopsWhenThePredicateHolds) {
    Harness h("Test/HarnessMain");
    Ticker* t = h.FindObjectOfType<Ticker>();
    // The predicate is tested before a frame is stepped as well as after, so the run ends on
    // exactly the frame that makes it true.
    EXPECT_TRUE(h.StepUntil([&] { return t->frames == 10; }, 100));
    EXPECT_EQ(h.Frames(), 10);
    EXPECT_TRUE(h.StepUntil([&] { return true; }, 100));
    EXPECT_EQ(h.Frames(), 10) << "already true: no frame stepped";
    // Gives up after the 5 frames allowed: 10 + 5 = 15.
    EXPECT_FALSE(h.StepUntil([] { return false; }, 5));
    EXPECT_EQ(h.Frames(), 15);
}

TEST_F(HarnessTest, DataFolderIsFreshAndGoesWithTheHarness) {
    // Kept outside the block so that the path can be checked after the harness has gone.
    std::string first;
    {
        Harness h("Test/HarnessMain");
        first = h.DataDir();
        ASSERT_FALSE(first.empty());
        EXPECT_TRUE(std::filesystem::is_directory(first));
        EXPECT_TRUE(std::filesystem::is_empty(first));
        // Nested folders make the clean-up prove itself recursive; removing just an empty folder
        // would fail here.
        std::filesystem::create_directories(std::filesystem::path(first) / "left" / "behind");
        Harness other("Test/HarnessMain");
        EXPECT_NE(other.DataDir(), first);
    }
    EXPECT_FALSE(std::filesystem::exists(first));
}

TEST_F(HarnessTest, BootsABuildListThroughABackgroundLoad) {
    HarnessOptions options;
    options.buildList = {"Test/HarnessSplash", "Test/HarnessMain"};
    options.frameTime = 0.02f;
    Harness h(options);
    // Entry 0 of the list is in place before any frame is stepped.
    EXPECT_NE(h.Find("Splash"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 0);
    ASSERT_TRUE(h.StepUntil([&] { return h.Find("Main") != nullptr; }, 20));
    // Frames 1-3 raise the load to 0.9; frame 4's task allows activation, built at its end.
    EXPECT_EQ(h.Frames(), 4);
    // The loaded scene replaces the splash rather than joining it.
    EXPECT_EQ(h.Find("Splash"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
    EXPECT_EQ(TaskRunner::Count(), 0) << "the splash's task went with it";
}

TEST_F(HarnessTest, MissingSceneIsReported) {
    // Set up before the harness, because the error is logged while the constructor boots.
    LogCapture log;
    Harness h("Test/NotThere");
    EXPECT_FALSE(h.Booted());
    EXPECT_TRUE(log.Contains("Scene template not found", LogLevel::Error));
    // Stepping is allowed after a failed boot and leaves the scene empty.
    h.Step(2);
    EXPECT_EQ(h.GetScene().ObjectCount(), 0u);
}

}  // namespace

namespace {
// A button on a full-screen canvas, pressed by name and by a scripted tap.
TEST(HarnessInterface, PressesButtonsByNameAndByTouch) {
    eng::Templates::Register("Tests/ButtonScene", [](eng::Scene& scene, eng::Transform* parent) {
        eng::RectTransform* canvasRect = eng::CreateUIElement(scene, "Canvas", parent);
        eng::GameObject* canvasObj = &canvasRect->GetGameObject();
        canvasObj->AddComponent<eng::Canvas>();
        eng::RectTransform* rect = eng::CreateUIElement(scene, "PlayButton", canvasRect);
        eng::GameObject* buttonObj = &rect->GetGameObject();
        // At one unit a pixel and centred on 1280x720, this covers x 540 to 740 and y 310 to 410,
        // so the tap at (20, 20) below misses it.
        rect->SetSizeDelta({200, 100});
        buttonObj->AddComponent<eng::Image>();
        buttonObj->AddComponent<eng::Button>();
        return canvasObj;
    });
    eng::Harness h("Tests/ButtonScene");
    ASSERT_TRUE(h.Booted());
    int clicks = 0;
    h.Find("PlayButton")->GetComponent<eng::Button>()->AddClickHandler([&] { ++clicks; });
    h.Step();
    // The click handler has run by the time this returns; the count needs no further Step from the
    // test.
    EXPECT_TRUE(h.PressElement("PlayButton"));
    EXPECT_EQ(clicks, 1);
    // The canvas fills the default 1280x720 screen: its centre is on the button.
    h.TapScreenPoint({640, 360});
    EXPECT_EQ(clicks, 2);
    h.TapScreenPoint({20, 20});
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(h.PressElement("NoSuchButton"));
    eng::Templates::Unregister("Tests/ButtonScene");
}

// A headless run turned upright and back: the null renderer's screen, the interface's and the
// camera's conversions all follow the scripted device, as a window's renderer follows its window.
TEST(HarnessInterface, NullRendererFollowsTheScriptedScreen) {
    eng::Templates::Register("Tests/CameraScene", [](eng::Scene& scene, eng::Transform* parent) {
        eng::GameObject* cam = scene.CreateObject("Camera", parent);
        cam->AddComponent<eng::Camera>();
        return cam;
    });
    eng::Harness h("Tests/CameraScene");
    ASSERT_TRUE(h.Booted());
    const eng::Camera* camera = h.Find("Camera")->GetComponent<eng::Camera>();
    // Upright, then 4:3, then the default size again. A size taken once at start-up would already
    // fail on the first entry.
    const struct {
        int width, height;  // pixels
    } screens[] = {{540, 960}, {1024, 768}, {1280, 720}};
    for (const auto& s : screens) {
        // The size is set on the scripted device; the Step that follows carries it to the renderer
        // and the interface.
        h.Input().SetScreenSize(s.width, s.height);
        h.Step();
        EXPECT_EQ(eng::Renderer::ScreenWidth(), s.width);
        EXPECT_EQ(eng::Renderer::ScreenHeight(), s.height);
        EXPECT_EQ(h.GetEngine().GetUI().ScreenSize(),
                  eng::Vector2(static_cast<float>(s.width), static_cast<float>(s.height)));
        // A point straight ahead lands in the middle of the screen the device reports.
        const eng::Vector3 p = camera->WorldToScreenPoint({0.0f, 0.0f, 10.0f});
        // The camera is left in its default pose, looking along +z. At 540x960 the expected point
        // is (270, 480).
        EXPECT_NEAR(p.x, 0.5f * static_cast<float>(s.width), 1e-3f) << s.width;
        EXPECT_NEAR(p.y, 0.5f * static_cast<float>(s.height), 1e-3f) << s.height;
    }
    eng::Templates::Unregister("Tests/CameraScene");
}
}  // namespace
