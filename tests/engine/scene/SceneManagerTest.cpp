/*
 * Checks when a scene change takes effect and which objects survive it. Static SceneManager calls
 * pick an index in the build list, whose names refer to registered templates, and the manager made
 * by the fixture ties them to a Scene and a Loop. Apart from LoadSceneNow, a change waits for
 * frames to run, so the tests request a load, step with Frame and then look at the objects and
 * recorded calls. Templates, build list and Time are static; SetUp prepares them for each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"

using namespace eng;

namespace {

std::vector<std::string> gCalls;

// Uses the name of its object, so the root of each template reports as "SceneA:start" or
// "SceneB:destroy".
class Marker : public Component {
protected:
    void OnStart() override { gCalls.push_back(GetGameObject().Name() + ":start"); }
    void OnDestroy() override { gCalls.push_back(GetGameObject().Name() + ":destroy"); }
};

// Destroys another root from its OnDestroy, as a manager tearing down its own helpers would.
class TakesOtherDown : public Component {
public:
    Ref<GameObject> other;

protected:
    // Removes a second root while the scene change is still tearing down the old ones, so that
    // teardown must cope with a root vanishing before its turn.
    void OnDestroy() override {
        if (other) GetGameObject().GetScene().DestroyImmediate(other.Get());
    }
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        gCalls.clear();
        Time::Reset();
        // The lambda outlives this loop. Capturing the pointer by value is enough because it
        // points to a string literal.
        for (const char* name : {"SceneA", "SceneB"})
            Templates::Register(std::string("Test/") + name, [name](Scene& s, Transform* parent) {
                GameObject* root = s.CreateObject(name, parent);
                root->AddComponent<Marker>();
                return root;
            });
        // The third name has no template on purpose: index 2 is in the list but cannot be loaded.
        SceneManager::SetBuildList({"Test/SceneA", "Test/SceneB", "Test/Missing"});
        ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    }
    void TearDown() override {
        Templates::Unregister("Test/SceneA");
        Templates::Unregister("Test/SceneB");
    }
    void Frame() { loop.RunFrame(cFrameTime); }

    static constexpr float cFrameTime = 0.02f;  // s
    Scene scene;
    Loop loop{scene};
    // Declared last because it is built from scene and loop, and so it is destroyed before them.
    SceneManager manager{scene, loop};
};

TEST_F(SceneManagerTest, SceneChangeAtTheEndOfTheFrameKeepsOnlyKeptObjects) {
    GameObject* kept = scene.CreateObject("Kept");
    scene.KeepAcrossScenes(kept);
    // Not marked itself; it survives through its kept parent.
    GameObject* keptChild = scene.CreateObject("KeptChild", &kept->GetTransform());
    // Torn down before the root it takes with it.
    auto* teardown = scene.CreateObject("Teardown")->AddComponent<TakesOtherDown>();
    teardown->other = scene.CreateObject("Loose");
    // Lets SceneA start now, so its start call is not among those checked after the change.
    Frame();
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 0);

    bool oldSceneSeenDuringFrame = false;
    // Looks from the render phase, after the load was requested but before the frame ends. The
    // hook writes to a local by reference, hence its removal right after that frame.
    const int hook =
        loop.AddHook(Loop::Phase::Render, [&] { oldSceneSeenDuringFrame = scene.Find("SceneA"); });
    SceneManager::LoadScene(1);
    gCalls.clear();
    Frame();
    loop.RemoveHook(hook);
    EXPECT_TRUE(oldSceneSeenDuringFrame) << "the old scene lives until the end of the frame";
    EXPECT_EQ(scene.Find("SceneA"), nullptr);
    EXPECT_EQ(scene.Find("Loose"), nullptr);
    EXPECT_EQ(scene.Find("Kept"), kept);
    EXPECT_EQ(scene.Find("KeptChild"), keptChild);
    EXPECT_NE(scene.Find("SceneB"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
    // SceneB already exists at this point, but its Marker has not been started.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"SceneA:destroy"})) << "the new scene starts next frame";
    Frame();
    EXPECT_EQ(gCalls.back(), "SceneB:start");
}

TEST_F(SceneManagerTest, BackgroundLoadHoldsAtNineTenthsUntilAllowed) {
    auto load = SceneManager::LoadSceneAsync(1);
    load->SetAllowSceneActivation(false);
    std::vector<float> progress;
    // Each frame adds 0.3 until the third reaches 0.9; the other three show it waiting there with
    // the old scene still in place.
    for (int i = 0; i < 6; ++i) {
        Frame();
        progress.push_back(load->Progress());
        EXPECT_FALSE(load->IsDone());
    }
    const std::vector<float> expected{0.3f, 0.6f, 0.9f, 0.9f, 0.9f, 0.9f};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(progress[i], expected[i], 1e-6f) << "frame " << i;
    EXPECT_EQ(load->Progress(), SceneManager::cHeldProgress) << "exactly 0.9, callers compare with it";
    EXPECT_NE(scene.Find("SceneA"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 0);

    load->SetAllowSceneActivation(true);
    // The waiting load needs just one more frame once allowed.
    Frame();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(scene.Find("SceneA"), nullptr);
    EXPECT_NE(scene.Find("SceneB"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
}

TEST_F(SceneManagerTest, UnheldLoadGoesStraightThrough) {
    auto load = SceneManager::LoadSceneAsync(1);
    int frames = 0;
    // The bound of 10 keeps a load that never finishes from hanging the test.
    while (!load->IsDone() && frames < 10) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, SceneManager::cLoadFrames);
    EXPECT_NE(scene.Find("SceneB"), nullptr);
}

TEST_F(SceneManagerTest, TimeSinceSceneLoadRestartsAtEachLoad) {
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_NEAR(Time::TimeSinceSceneLoad(), 10 * cFrameTime, 1e-5f);
    SceneManager::LoadScene(1);
    Frame();
    EXPECT_NEAR(Time::TimeSinceSceneLoad(), 0.0f, 1e-6f) << "loaded at the end of this frame";
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_NEAR(Time::TimeSinceSceneLoad(), 5 * cFrameTime, 1e-5f);
    // The total does not restart: 10 + 1 + 5 frames of 0.02 s make 0.32 s, while the scene's own
    // time counts just the last five, 0.1 s.
    EXPECT_NEAR(Time::TimeSinceStart(), 16 * cFrameTime, 1e-5f);
}

TEST_F(SceneManagerTest, BadIndexOrMissingTemplateChangesNothing) {
    struct Case {
        int index;
        const char* log;
    };
    // The list has three entries, so -1 and 3 lie just outside it on either side, while 2 passes
    // the index check and fails at the template.
    const Case cases[] = {{-1, "Scene index not in the build list"},
                          {3, "Scene index not in the build list"},
                          {2, "Scene template not found: Test/Missing"}};
    for (const Case& c : cases) {
        LogCapture log;
        SceneManager::LoadScene(c.index);
        auto load = SceneManager::LoadSceneAsync(c.index);
        // A load that fails still returns an object, already done, so code waiting on it does not
        // wait forever. Being done therefore does not mean the scene changed.
        EXPECT_TRUE(load->IsDone()) << c.index;
        // A frame must pass before the checks, since a load wrongly queued would not act until its
        // end.
        Frame();
        // One line from LoadScene and one from LoadSceneAsync; the frame adds no third.
        EXPECT_EQ(log.Count(c.log), 2) << c.index;
        EXPECT_NE(scene.Find("SceneA"), nullptr) << c.index;
        EXPECT_EQ(SceneManager::ActiveSceneIndex(), 0);
    }
}

}  // namespace
