#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

std::vector<std::string> gCalls;

// Records each life-cycle call as "<name>:<call>".
class Recorder : public Component {
public:
    explicit Recorder(std::string n) : mTag(std::move(n)) {}
    std::function<void()> onFrame;

protected:
    void OnCreate() override { gCalls.push_back(mTag + ":create"); }
    void OnEnable() override { gCalls.push_back(mTag + ":enable"); }
    void OnStart() override { gCalls.push_back(mTag + ":start"); }
    void OnPhysicsStep() override { gCalls.push_back(mTag + ":physics"); }
    void OnFrame() override {
        gCalls.push_back(mTag + ":frame");
        if (onFrame) onFrame();
    }
    void OnLateFrame() override { gCalls.push_back(mTag + ":late"); }
    void OnDisable() override { gCalls.push_back(mTag + ":disable"); }
    void OnDestroy() override { gCalls.push_back(mTag + ":destroy"); }

private:
    std::string mTag;
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        gCalls.clear();
        Time::Reset();
    }
    Scene scene;
    Loop loop{scene};
};

TEST_F(SceneTest, LifeCycleRunsInOrderAcrossOneFrame) {
    GameObject* go = scene.CreateObject("a");
    go->AddComponent<Recorder>("a");
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a:create", "a:enable"}));
    gCalls.clear();
    loop.RunFrame(0.02f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a:start", "a:physics", "a:frame", "a:late"}));
    gCalls.clear();
    scene.Destroy(go);
    EXPECT_TRUE(gCalls.empty()) << "destruction is deferred to the end of the frame";
    loop.RunFrame(0.0f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a:frame", "a:late", "a:disable", "a:destroy"}));
}

TEST_F(SceneTest, InactiveObjectCreatesAtFirstActivation) {
    GameObject* go = scene.CreateObject("b");
    go->SetActive(false);
    Recorder* r = go->AddComponent<Recorder>("b");
    EXPECT_TRUE(gCalls.empty());
    loop.RunFrame(0.02f);
    EXPECT_TRUE(gCalls.empty());
    go->SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"b:create", "b:enable"}));
    gCalls.clear();
    go->SetActive(false);
    r->SetEnabled(false);  // already silent: no second disable
    EXPECT_EQ(gCalls, (std::vector<std::string>{"b:disable"}));
}

TEST_F(SceneTest, ComponentCreatedDuringAPassWaitsForTheNextPass) {
    GameObject* go = scene.CreateObject("p");
    Recorder* parent = go->AddComponent<Recorder>("p");
    gCalls.clear();
    bool spawned = false;
    parent->onFrame = [&] {
        if (spawned) return;
        spawned = true;
        scene.CreateObject("c")->AddComponent<Recorder>("c");
    };
    loop.RunFrame(0.0f);
    // The child is created inside the frame call but gets no frame call in this pass.
    const std::vector<std::string> expected{"p:start", "p:frame", "c:create", "c:enable", "p:late", "c:start", "c:late"};
    EXPECT_EQ(gCalls, expected);
}

TEST_F(SceneTest, RefsReadNullAfterDestructionAndLookUpsFollowTheHierarchy) {
    GameObject* root = scene.CreateObject("root");
    GameObject* a = scene.CreateObject("a", &root->GetTransform());
    GameObject* b = scene.CreateObject("b", &root->GetTransform());
    GameObject* a1 = scene.CreateObject("a1", &a->GetTransform());
    Recorder* ra1 = a1->AddComponent<Recorder>("a1");
    Recorder* rb = b->AddComponent<Recorder>("b");
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), ra1) << "depth first in sibling order";
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rb) << "inactive subtree skipped";
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), ra1);
    EXPECT_EQ(a1->GetComponentInParent<Recorder>(), ra1);
    EXPECT_EQ(scene.Find("a1"), nullptr) << "find sees active objects only";
    EXPECT_EQ(scene.FindObjectsOfType<Recorder>().size(), 1u);

    Ref<Recorder> ref(rb);
    Ref<GameObject> objRef(b);
    scene.DestroyImmediate(root);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneTest, TransformConversionsIncludeScaleAndReparentingKeepsWorldPose) {
    GameObject* parent = scene.CreateObject("parent");
    GameObject* child = scene.CreateObject("child", &parent->GetTransform());
    Transform& p = parent->GetTransform();
    Transform& c = child->GetTransform();
    p.SetLocalPosition({10, 0, 0});
    p.SetLocalRotation(Quaternion::AngleAxis(90, Vector3::Up()));
    p.SetLocalScale({2, 2, 2});
    c.SetLocalPosition({0, 0, 1});
    const Vector3 w = c.Position();
    EXPECT_NEAR(w.x, 12, 1e-4f);
    EXPECT_NEAR(w.z, 0, 1e-4f);
    const Vector3 back = p.InverseTransformPoint(w);
    EXPECT_NEAR(back.z, 1, 1e-4f);
    EXPECT_NEAR(p.TransformDirection({0, 0, 1}).x, 1, 1e-4f);
    EXPECT_NEAR(p.TransformVector({0, 0, 1}).x, 2, 1e-4f);
    c.SetParent(nullptr, true);
    EXPECT_NEAR(c.Position().x, 12, 1e-4f);
    EXPECT_NEAR(c.LocalScale().x, 2, 1e-4f);
}

TEST_F(SceneTest, LoopRunsFixedStepsAndCapsStalls) {
    GameObject* go = scene.CreateObject("t");
    go->AddComponent<Recorder>("t");
    int steps = 0;
    float stepDelta = 0;
    loop.AddHook(Loop::Phase::PhysicsWorld, [&] {
        ++steps;
        stepDelta = Time::DeltaTime();
    });
    for (int i = 0; i < 3; ++i) loop.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(steps, 2) << "0.05 s covers two 0.02 s steps";
    EXPECT_FLOAT_EQ(stepDelta, 0.02f);
    steps = 0;
    loop.RunFrame(5.0f);
    // A stall is capped at 0.25 s; with the 0.01 s left over from before that is 13 steps.
    EXPECT_EQ(steps, 13);
    EXPECT_EQ(Time::FrameCount(), 4);
}

}  // namespace
