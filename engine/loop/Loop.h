#pragma once
// One frame of the engine, in a fixed order:
//   input polled and focus changes delivered; 0..n physics steps of 0.02 s (each: physics-step
//   calls, then the physics world's step with its contact notifications); interface pointer events
//   and button handlers; frame calls; time-sliced tasks; animation and its IK; late-frame calls;
//   rendering; deferred destruction.
// Engine services plug into their phase with a hook, so the loop names none of them.
#include <functional>
#include <vector>

namespace eng {

class Scene;

class Loop {
public:
    enum class Phase {
        Input,         // poll devices (touches, tilt, keys) at the start of the frame
        PhysicsWorld,  // after each physics step's calls: integrate and notify contacts
        Interface,     // pointer events and button handlers, once per frame
        Tasks,         // resume time-sliced tasks
        Animation,     // animators pose their rigs, then IK callbacks
        Render,        // draw the frame
        EndOfFrame,    // after deferred destruction
    };

    explicit Loop(Scene& scene);
    Scene& GetScene() const { return *mScene; }

    // Adds a hook; hooks of one phase run in ascending `order`, then in the order added.
    // Returns an id for RemoveHook. A hook added while a phase runs first runs in the next one, and
    // a hook removed while a phase runs is not called again, even later in that phase.
    int AddHook(Phase phase, std::function<void()> fn, int order = 0);
    void RemoveHook(int id);

    // Focus changes are queued and delivered at the start of the next frame.
    void QueueFocusChange(bool focused) { mFocusQueue.push_back(focused); }
    bool HasFocus() const { return mFocused; }

    // Runs one frame whose real duration was `unscaledDelta` seconds (bounded to the cap).
    void RunFrame(float unscaledDelta);
    // Target frames per second for hosts that pace the loop (the game asks for 60).
    static int TargetFrameRate() { return sTargetFrameRate; }
    static void SetTargetFrameRate(int fps) { sTargetFrameRate = fps; }

private:
    struct Hook {
        int id;
        Phase phase;
        int order;
        std::function<void()> fn;
        bool removed = false;  // removed while a phase ran: erased once no phase runs
    };
    void RunHooks(Phase phase);
    void InsertHook(Hook hook);
    // Applies the additions and removals made while phases ran.
    void SettleHooks();

    Scene* mScene;
    // Hooks are called in place, never copied: the list only changes while no phase runs, so the
    // running hook's function object stays where it is even when it removes itself.
    std::vector<Hook> mHooks;
    std::vector<Hook> mAddedWhileRunning;
    int mRunningPhases = 0;  // RunHooks calls under way (a hook may run a nested frame)
    bool mRemovedWhileRunning = false;
    std::vector<bool> mFocusQueue;
    std::vector<bool> mFocusDelivering;  // reused each frame
    double mAccumulator = 0.0;           // scaled seconds not yet covered by physics steps
    int mNextHookId = 1;
    bool mFocused = true;
    static inline int sTargetFrameRate = 60;
};

}  // namespace eng
