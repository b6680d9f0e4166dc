/*
 * Runs one frame as a fixed sequence of hook phases and scene calls, and keeps the shared Time
 * values in step with it. RunFrame updates the frame clocks first, so hooks and scene calls in the
 * frame read the new time. Hooks live in one list that RunHooks filters by phase; changes made
 * while a phase runs are held back until the outermost RunHooks ends.
 */
#include "engine/loop/Loop.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"

namespace eng {

void Time::Reset() {
    sFixedDeltaTime = cFixedDeltaTime;
    sDeltaTime = sUnscaledDeltaTime = 0.0f;
    sTimeScale = 1.0f;
    sTime = sFixedTime = sUnscaledTime = sSceneLoadTime = 0.0;
    sFrameCount = 0;
    sInPhysicsStep = false;
}

Loop::Loop(Scene& scene) : mScene(&scene) {}

int Loop::AddHook(Phase phase, std::function<void()> fn, int order) {
    const int id = mNextHookId++;
    Hook h{id, phase, order, std::move(fn)};
    if (mRunningPhases > 0)
        mAddedWhileRunning.push_back(std::move(h));
    else
        InsertHook(std::move(h));
    return id;
}

// Places the hook before the first one of its phase with a higher order, so equal orders keep the
// order added. With orders 0 and 5 present, a new 0 lands between them.
void Loop::InsertHook(Hook hook) {
    auto pos = std::find_if(mHooks.begin(), mHooks.end(),
                            [&](const Hook& o) { return o.phase == hook.phase && o.order > hook.order; });
    mHooks.insert(pos, std::move(hook));
}

void Loop::RemoveHook(int id) {
    if (mRunningPhases == 0) {
        std::erase_if(mHooks, [id](const Hook& h) { return h.id == id; });
        return;
    }
    for (Hook& h : mHooks)
        if (h.id == id) {
            h.removed = true;
            mRemovedWhileRunning = true;
        }
    // A hook added and removed within the same phase is dropped here and never runs.
    std::erase_if(mAddedWhileRunning, [id](const Hook& h) { return h.id == id; });
}

void Loop::SettleHooks() {
    if (mRemovedWhileRunning) {
        std::erase_if(mHooks, [](const Hook& h) { return h.removed; });
        mRemovedWhileRunning = false;
    }
    for (Hook& h : mAddedWhileRunning) InsertHook(std::move(h));
    mAddedWhileRunning.clear();
}

void Loop::RunHooks(Phase phase) {
    ++mRunningPhases;
    // By index over a list that cannot change size while any phase runs.
    for (size_t i = 0; i < mHooks.size(); ++i) {
        Hook& h = mHooks[i];
        if (h.phase == phase && !h.removed) h.fn();
    }
    if (--mRunningPhases == 0) SettleHooks();
}

void Loop::RunFrame(float unscaledDelta) {
    // Written as a negated test so that NaN becomes 0 as well as negative values.
    if (!(unscaledDelta >= 0.0f)) unscaledDelta = 0.0f;
    unscaledDelta = std::min(unscaledDelta, Time::cMaxFrameDelta);
    ++Time::sFrameCount;
    Time::sUnscaledDeltaTime = unscaledDelta;
    Time::sDeltaTime = unscaledDelta * Time::sTimeScale;
    Time::sUnscaledTime += unscaledDelta;
    Time::sTime += Time::sDeltaTime;

    RunHooks(Phase::Input);
    // A change queued while these are delivered waits for the next frame.
    mFocusDelivering.clear();
    mFocusDelivering.swap(mFocusQueue);
    for (bool focused : mFocusDelivering) {
        mFocused = focused;
        mScene->BroadcastFocus(focused);
    }

    // Physics steps cover the scaled time; a small tolerance keeps 0.02 s frames at one step each.
    mAccumulator += Time::sDeltaTime;
    const double step = Time::sFixedDeltaTime;
    // A frame of 0.05 s with a 0.02 s step runs two steps and leaves about 0.01 s for later
    // frames.
    while (mAccumulator + 1e-6 >= step) {
        mAccumulator -= step;
        // Advanced before the step, so code in it reads the time at the step's end.
        Time::sFixedTime += step;
        Time::sInPhysicsStep = true;
        mScene->RunPhysicsStep();
        RunHooks(Phase::PhysicsWorld);
        Time::sInPhysicsStep = false;
    }

    RunHooks(Phase::Interface);
    mScene->RunFrame();
    RunHooks(Phase::Tasks);
    RunHooks(Phase::Animation);
    mScene->RunLateFrame();
    RunHooks(Phase::Render);
    mScene->FlushDestroyed(static_cast<float>(Time::sTime));
    RunHooks(Phase::EndOfFrame);
}

}  // namespace eng
