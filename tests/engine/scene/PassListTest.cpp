// The passes walk lists of the components they call; a change made during a pass must still be
// seen the way a walk over every component in creation order sees it.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

// Calls from all probes in the order they happen, so one string shows how the components
// interleave.
std::vector<std::string> gCalls;

// Records each callback as tag:call, for instance "a:frame", and can run one action from inside
// its frame call. The note is written before the action, so whatever the action triggers follows
// "a:frame" in the record.
class Probe : public Component {
public:
    explicit Probe(std::string n) : mTag(std::move(n)) {}
    // Runs once, inside this component's first frame call after it is armed.
    std::function<void()> onFrame;

protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnPhysicsStep() override { Note("physics"); }
    void OnFrame() override {
        Note("frame");
        // The function is moved into a local before it runs. That makes it fire once, and keeps it
        // alive when the action destroys this very probe, as in the case where b destroys itself;
        // no member is touched after the call.
        if (auto fn = std::exchange(onFrame, nullptr)) fn();
    }
    void OnLateFrame() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const char* call) { gCalls.push_back(mTag + ":" + call); }
    std::string mTag;
};

std::string Joined(const std::vector<std::string>& calls) {
    std::string out;
    for (const auto& c : calls) out += (out.empty() ? "" : " ") + c;
    return out;
}

// The calls of one 0.02 s frame (one physics step) for components that are all started.
std::string SteadyFrame(const std::string& names) {
    std::vector<std::string> calls;
    // The pass is the outer loop, since each pass goes over all components before the next begins:
    // "a b" gives "a:physics b:physics a:frame b:frame a:late b:late".
    for (const char* pass : {"physics", "frame", "late"}) {
        std::istringstream in(names);
        for (std::string n; in >> n;) calls.push_back(n + ":" + pass);
    }
    return Joined(calls);
}

// The loop is built from the scene, so scene must stay declared first. The raw pointers do not own
// anything, and those to destroyed objects dangle once a case has acted.
struct World {
    Scene scene;
    Loop loop{scene};
    GameObject* objects[3] = {};
    Probe* probes[3] = {};
};

// One change made by one component during the frame pass, with the calls expected in that frame
// and the components expected in the next.
struct Case {
    const char* what;
    // Before the first frame: leave some target disabled or inactive.
    std::function<void(World&)> prepare;
    int actor;  // 0..2 = a, b, c, in creation order
    std::function<void(World&)> act;
    const char* frame;  // calls of the frame the actor acts in
    const char* after;  // components called the frame after
};

TEST(PassListTest, ChangesDuringAPassAreSeenAsInCreationOrder) {
    // A component switched on gets its enable inside the switching call, and its start just before
    // the first pass that reaches it. If it comes after the actor, that is still the frame pass
    // (c:start c:frame); if before, the late pass (a:start a:late). Physics has already run by
    // then. A component added during the pass waits for the late pass even though it is last in
    // order. DestroyImmediate acts within the call, while Destroy waits until the late pass is
    // over.
    const std::vector<Case> cases = {
        {"a disables c, later in the pass", nullptr, 0, [](World& w) { w.probes[2]->SetEnabled(false); },
         "a:physics b:physics c:physics a:frame c:disable b:frame a:late b:late", "a b"},
        {"c disables a, earlier in the pass", nullptr, 2, [](World& w) { w.probes[0]->SetEnabled(false); },
         "a:physics b:physics c:physics a:frame b:frame c:frame a:disable b:late c:late", "b c"},
        {"a enables c, later in the pass", [](World& w) { w.probes[2]->SetEnabled(false); }, 0,
         [](World& w) { w.probes[2]->SetEnabled(true); },
         "a:physics b:physics a:frame c:enable b:frame c:start c:frame a:late b:late c:late", "a b c"},
        {"c enables a, earlier in the pass", [](World& w) { w.probes[0]->SetEnabled(false); }, 2,
         [](World& w) { w.probes[0]->SetEnabled(true); },
         "b:physics c:physics b:frame c:frame a:enable a:start a:late b:late c:late", "a b c"},
        {"a destroys c at once", nullptr, 0, [](World& w) { w.scene.DestroyImmediate(w.probes[2]); },
         "a:physics b:physics c:physics a:frame c:disable c:destroy b:frame a:late b:late", "a b"},
        {"b destroys itself at once", nullptr, 1, [](World& w) { w.scene.DestroyImmediate(w.probes[1]); },
         "a:physics b:physics c:physics a:frame b:frame b:disable b:destroy c:frame a:late c:late", "a c"},
        {"b destroys the object of a at the end of the frame", nullptr, 1,
         [](World& w) { w.scene.Destroy(w.objects[0]); },
         "a:physics b:physics c:physics a:frame b:frame c:frame a:late b:late c:late a:disable a:destroy",
         "b c"},
        {"a activates the object of c", [](World& w) { w.objects[2]->SetActive(false); }, 0,
         [](World& w) { w.objects[2]->SetActive(true); },
         "a:physics b:physics a:frame c:enable b:frame c:start c:frame a:late b:late c:late", "a b c"},
        {"c activates the object of b", [](World& w) { w.objects[1]->SetActive(false); }, 2,
         [](World& w) { w.objects[1]->SetActive(true); },
         "a:physics c:physics a:frame c:frame b:enable a:late b:start b:late c:late", "a b c"},
        {"a deactivates the object of b", nullptr, 0, [](World& w) { w.objects[1]->SetActive(false); },
         "a:physics b:physics c:physics a:frame b:disable c:frame a:late c:late", "a c"},
        {"a adds d, which waits for the next pass", nullptr, 0,
         [](World& w) { w.objects[0]->AddComponent<Probe>("d"); },
         "a:physics b:physics c:physics a:frame d:create d:enable b:frame c:frame a:late b:late c:late "
         "d:start "
         "d:late",
         "a b c d"},
        {"a disables b and enables c in one call", [](World& w) { w.probes[2]->SetEnabled(false); }, 0,
         [](World& w) {
             // One component goes off and one comes on, so two are enabled before and after; a
             // list checked by its size alone would look unchanged.
             w.probes[1]->SetEnabled(false);
             w.probes[2]->SetEnabled(true);
         },
         "a:physics b:physics a:frame b:disable c:enable c:start c:frame a:late c:late", "a c"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        gCalls.clear();
        // Time is static and would carry over from the case before.
        Time::Reset();
        World w;
        const char* names[3] = {"a", "b", "c"};
        for (int i = 0; i < 3; ++i) {
            w.objects[i] = w.scene.CreateObject(names[i]);
            w.probes[i] = w.objects[i]->AddComponent<Probe>(names[i]);
        }
        // Runs before any frame, so a target switched off here has never started. That is why its
        // start shows up in the expected calls later.
        if (k.prepare) k.prepare(w);
        w.loop.RunFrame(0.0f);  // starts whoever is on
        // A complete frame with its physics step, so that first-time calls in the measured frame
        // come just from the action.
        w.loop.RunFrame(0.02f);
        gCalls.clear();
        // Armed after the two warm-up frames, because the action fires at the very next frame
        // call. It captures the world and the case by reference; both outlive that frame.
        w.probes[k.actor]->onFrame = [&] { k.act(w); };
        w.loop.RunFrame(0.02f);
        EXPECT_EQ(Joined(gCalls), k.frame);
        gCalls.clear();
        w.loop.RunFrame(0.02f);
        // Compared with a plain steady frame: the change must have settled, with no late start and
        // no component called twice or left out.
        EXPECT_EQ(Joined(gCalls), SteadyFrame(k.after));
        // The probes record their destruction too; the clear at the top of the next case drops
        // those calls.
        w.scene.DestroyAll();
    }
}

}  // namespace
