/*
 * Drives a scene one frame at a time and checks the exact order of the calls its components
 * receive. Recorder components append a tagged string for each life-cycle call to one shared list,
 * so a single comparison covers order, count and absence together. A test builds objects, clears
 * the list where set-up calls don't matter, runs frames of a chosen length and compares. Frame
 * length decides what runs: on a fresh loop 0.02 s gives one physics step and 0 gives none. Other
 * tests cover references, look-ups, transform maths and the active scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

// One list for all recorders, so calls of different components keep their relative order. It
// outlives a test, hence the clear in SetUp.
std::vector<std::string> gCalls;

// Records each life-cycle call as "<name>:<call>".
class Recorder : public Component {
public:
    explicit Recorder(std::string n) : mTag(std::move(n)) {}
    // Runs inside the frame pass, after the call is recorded, so a test can create or destroy
    // things while the pass is under way. May stay empty.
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
    void OnFocusChanged(bool focused) override { gCalls.push_back(mTag + (focused ? ":focus" : ":blur")); }

private:
    std::string mTag;
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        gCalls.clear();
        // Time is shared static state; without the reset, values such as FrameCount() would carry
        // over from the test before.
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
    // 0.02 s is exactly one physics step, so the physics pass is the first to reach the component
    // and start comes just before it.
    loop.RunFrame(0.02f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a:start", "a:physics", "a:frame", "a:late"}));
    gCalls.clear();
    scene.Destroy(go);
    EXPECT_TRUE(gCalls.empty()) << "destruction is deferred to the end of the frame";
    // No time passes, so there is no physics step, yet the doomed object still gets its frame and
    // late calls before the disable and destroy at the end.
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
    const std::vector<std::string> expected{"p:start", "p:frame", "c:create", "c:enable",
                                            "p:late",  "c:start", "c:late"};
    // The frame time of 0 gives no physics step, and the late pass is the first to begin after the
    // child exists, so the child's start comes there, directly before its own late call.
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

    // The raw pointers dangle once the root is destroyed; the Refs can still be asked and read as
    // null.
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
    // Scale, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), the quarter turn
    // about up makes it (2, 0, 0) and the parent's position gives (12, 0, 0).
    const Vector3 w = c.Position();
    EXPECT_NEAR(w.x, 12, 1e-4f);
    EXPECT_NEAR(w.z, 0, 1e-4f);
    const Vector3 back = p.InverseTransformPoint(w);
    EXPECT_NEAR(back.z, 1, 1e-4f);
    // A direction takes the rotation but not the scale, so its length stays 1; a vector takes both
    // and comes out as 2.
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
    // Read inside the physics phase, DeltaTime gives the fixed step and not the 1/60 s of the
    // frame.
    loop.AddHook(Loop::Phase::PhysicsWorld, [&] {
        ++steps;
        stepDelta = Time::DeltaTime();
    });
    // Unused time carries over: 0.0167 s gives no step, 0.0333 s one with 0.0133 s left, 0.03 s
    // one with 0.01 s left.
    for (int i = 0; i < 3; ++i) loop.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(steps, 2) << "0.05 s covers two 0.02 s steps";
    EXPECT_FLOAT_EQ(stepDelta, 0.02f);
    steps = 0;
    loop.RunFrame(5.0f);
    // A stall is capped at 0.25 s; with the 0.01 s left over from before that is 13 steps.
    EXPECT_EQ(steps, 13);
    EXPECT_EQ(Time::FrameCount(), 4);
}

TEST_F(SceneTest, PassCallsGoInCreationOrderNotObjectOrder) {
    GameObject* a = scene.CreateObject("a");
    GameObject* b = scene.CreateObject("b");
    a->AddComponent<Recorder>("a1");
    b->AddComponent<Recorder>("b1");
    a->AddComponent<Recorder>("a2");  // on the first object, but made last
    Recorder* off = b->AddComponent<Recorder>("off");
    off->SetEnabled(false);
    // Uses up the start calls, so the list compared below holds pass calls alone.
    loop.RunFrame(0.0f);
    gCalls.clear();
    loop.RunFrame(0.02f);
    const std::vector<std::string> expected{"a1:physics", "b1:physics", "a2:physics", "a1:frame", "b1:frame",
                                            "a2:frame",   "a1:late",    "b1:late",    "a2:late"};
    EXPECT_EQ(gCalls, expected);
}

TEST_F(SceneTest, StartComesBeforeTheFirstPassCallEvenWhenEnabledLater) {
    GameObject* go = scene.CreateObject("s");
    Recorder* r = go->AddComponent<Recorder>("s");
    r->SetEnabled(false);
    GameObject* sleeper = scene.CreateObject("z");
    sleeper->SetActive(false);
    sleeper->AddComponent<Recorder>("z");
    gCalls.clear();
    loop.RunFrame(0.02f);
    loop.RunFrame(0.02f);
    EXPECT_TRUE(gCalls.empty()) << "a disabled component and an inactive object get no start";
    EXPECT_FALSE(r->IsStarted());

    // The first component was created and enabled before it was switched off, so it owes just an
    // enable now. The sleeper's object was off when its component was added, so it owes create and
    // enable.
    r->SetEnabled(true);
    sleeper->SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"s:enable", "z:create", "z:enable"}));
    gCalls.clear();
    // Starts are not gathered into a pass of their own: each component is started right before its
    // own first physics call, so s has stepped before z starts.
    loop.RunFrame(0.02f);
    const std::vector<std::string> expected{"s:start", "s:physics", "z:start", "z:physics",
                                            "s:frame", "z:frame",   "s:late",  "z:late"};
    EXPECT_EQ(gCalls, expected);
}

// A class without a physics step is passed over by the physics pass once it has been seen to have
// none; it still starts in the first pass that reaches it, and a step inherited from a parent class
// keeps running.
class FrameOnly : public Component {
protected:
    void OnStart() override { gCalls.push_back("f:start"); }
    void OnFrame() override { gCalls.push_back("f:frame"); }
};
// Overrides nothing itself: a check that looked just at the class's own members would wrongly find
// no physics step.
class InheritsStep : public Recorder {
public:
    using Recorder::Recorder;
};

TEST_F(SceneTest, PhysicsPassSkipsClassesWithoutAStepButKeepsInheritedOnes) {
    GameObject* go = scene.CreateObject("o");
    go->AddComponent<FrameOnly>();
    go->AddComponent<InheritsStep>("i");
    gCalls.clear();
    loop.RunFrame(0.02f);
    // A second frame is needed because the skip takes effect after the class has been seen once.
    // It must lose neither the start in frame one nor the inherited step in frame two.
    loop.RunFrame(0.02f);
    const std::vector<std::string> expected{"f:start", "i:start",   "i:physics", "f:frame", "i:frame",
                                            "i:late",  "i:physics", "f:frame",   "i:frame", "i:late"};
    EXPECT_EQ(gCalls, expected);
}

// Frames of 0.125 s are exact in binary, so the due frame is unambiguous.
TEST_F(SceneTest, DelayedDestructionCountsFromTheRequest) {
    struct Case {
        float delay;      // s
        bool component;   // destroy the component rather than its object
        int framesAfter;  // frames after the requesting one until it is gone (0: the same frame)
    };
    // The due frame is the first at or past the delay: 0.5 s is 4 frames of 0.125 s, and 0.3 s
    // falls between 0.25 and 0.375, so 3. With no delay the object goes at the end of the
    // requesting frame.
    const Case cases[] = {{0.0f, false, 0}, {0.5f, false, 4}, {0.3f, false, 3}, {0.5f, true, 4}};
    for (const Case& c : cases) {
        Time::Reset();
        GameObject* go = scene.CreateObject("doomed");
        Recorder* r = go->AddComponent<Recorder>("d");
        loop.RunFrame(0.125f);
        loop.RunFrame(0.125f);  // the request comes later than the first flush
        bool requested = false;
        r->onFrame = [&] {
            if (requested) return;
            requested = true;
            scene.Destroy(c.component ? static_cast<Object*>(r) : go, c.delay);
        };
        // Reads null once the component is gone, whichever of the two was destroyed, so one loop
        // serves all cases.
        Ref<Recorder> handle(r);
        loop.RunFrame(0.125f);
        ASSERT_TRUE(requested);
        int frames = 0;
        // The cap ends the loop if nothing is destroyed; the -1 used then can't match an expected
        // count.
        while (handle && frames < 20) {
            loop.RunFrame(0.125f);
            ++frames;
        }
        EXPECT_EQ(handle ? -1 : frames, c.framesAfter)
            << "delay " << c.delay << (c.component ? " component" : "");
        // In the component case the object outlives its component and would otherwise stay in the
        // scene.
        if (scene.Find("doomed")) scene.DestroyImmediate(scene.Find("doomed"));
    }
}

TEST_F(SceneTest, FocusReachesStartedComponentsAtTheStartOfTheFrame) {
    scene.CreateObject("f")->AddComponent<Recorder>("f");
    loop.RunFrame(0.02f);
    int focusCalls = 0;
    loop.AddHook(Loop::Phase::Input, [&] {
        // The input phase may learn of a focus change itself; it is delivered in the same frame.
        if (focusCalls++ == 0) loop.QueueFocusChange(false);
    });
    gCalls.clear();
    loop.RunFrame(0.02f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"f:blur", "f:physics", "f:frame", "f:late"}));
    EXPECT_FALSE(loop.HasFocus());
}

TEST_F(SceneTest, AFocusChangeQueuedDuringDeliveryWaitsForTheNextFrame) {
    class Refocuser : public Component {
    public:
        Loop* loop = nullptr;
        std::vector<bool> seen;

    protected:
        void OnFocusChanged(bool focused) override {
            seen.push_back(focused);
            if (!focused) loop->QueueFocusChange(true);
        }
    };
    auto* r = scene.CreateObject("r")->AddComponent<Refocuser>();
    r->loop = &loop;
    loop.RunFrame(0.02f);
    loop.QueueFocusChange(false);
    loop.RunFrame(0.02f);
    // A single entry proves that the new request waited; handled in the same delivery, it would
    // have made this {false, true}.
    EXPECT_EQ(r->seen, (std::vector<bool>{false}));
    loop.RunFrame(0.02f);
    EXPECT_EQ(r->seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(loop.HasFocus());
}

TEST_F(SceneTest, ScenesMayEndInAnyOrder) {
    auto first = std::make_unique<Scene>();
    auto second = std::make_unique<Scene>();
    EXPECT_EQ(&Scene::Active(), second.get());
    // Ending a scene that isn't the active one leaves the active one alone. When second ends, the
    // fallback has to pass over first, which is already gone.
    first.reset();
    EXPECT_EQ(&Scene::Active(), second.get());
    second.reset();
    EXPECT_EQ(&Scene::Active(), &scene) << "back to the fixture's scene, not a dead one";
}

}  // namespace

TEST_F(SceneTest, ActiveInHierarchyFollowsEveryFlagAndParentChange) {
    GameObject* root = scene.CreateObject("root");
    GameObject* a = scene.CreateObject("a", &root->GetTransform());
    GameObject* b = scene.CreateObject("b", &a->GetTransform());
    GameObject* c = scene.CreateObject("c", &b->GetTransform());
    GameObject* other = scene.CreateObject("other");
    const std::vector<GameObject*> all = {root, a, b, c, other};
    // The steps run in order and each builds on the state left by the one before. Once a is back
    // on, for example, b is active again while c stays inactive through its own flag.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"an ancestor switched off", [&] { a->SetActive(false); }},
        {"a child switched off under it", [&] { c->SetActive(false); }},
        {"the ancestor back on", [&] { a->SetActive(true); }},
        {"the child back on", [&] { c->SetActive(true); }},
        {"a new parent that is off",
         [&] {
             other->SetActive(false);
             b->GetTransform().SetParent(&other->GetTransform());
         }},
        {"made a root", [&] { b->GetTransform().SetParent(nullptr, false); }},
        {"back under the chain, its root off",
         [&] {
             // By now b is an active root. Moving it under a chain whose root is off must make it
             // and c inactive although their own flags stay on.
             root->SetActive(false);
             b->GetTransform().SetParent(&a->GetTransform());
         }},
        {"the root on again", [&] { root->SetActive(true); }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        step();
        for (const GameObject* o : all) {
            bool walked = true;
            for (const Transform* t = &o->GetTransform(); t; t = t->Parent())
                walked = walked && t->GetGameObject().IsActiveSelf();
            EXPECT_EQ(o->IsActiveInHierarchy(), walked) << o->Name();
        }
    }
}
