#include "engine/loop/Loop.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"

namespace eng {

void Time::Reset() {
    sFixedDeltaTime = kFixedDeltaTime;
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
    auto pos = std::find_if(mHooks.begin(), mHooks.end(),
                            [&](const Hook& o) { return o.phase == phase && o.order > order; });
    mHooks.insert(pos, std::move(h));
    return id;
}

void Loop::RemoveHook(int id) {
    std::erase_if(mHooks, [id](const Hook& h) { return h.id == id; });
}

void Loop::RunHooks(Phase phase) {
    // Snapshot the ids: a hook may add or remove hooks while the phase runs.
    std::vector<int> ids;
    for (const Hook& h : mHooks)
        if (h.phase == phase) ids.push_back(h.id);
    for (int id : ids) {
        auto it = std::find_if(mHooks.begin(), mHooks.end(), [id](const Hook& h) { return h.id == id; });
        if (it == mHooks.end()) continue;
        std::function<void()> fn = it->fn;  // the hook may remove itself
        fn();
    }
}

void Loop::RunFrame(float unscaledDelta) {
    if (!(unscaledDelta >= 0.0f)) unscaledDelta = 0.0f;
    unscaledDelta = std::min(unscaledDelta, Time::kMaxFrameDelta);
    ++Time::sFrameCount;
    Time::sUnscaledDeltaTime = unscaledDelta;
    Time::sDeltaTime = unscaledDelta * Time::sTimeScale;
    Time::sUnscaledTime += unscaledDelta;
    Time::sTime += Time::sDeltaTime;

    RunHooks(Phase::Input);
    // A change queued while these are delivered waits for the next frame.
    std::vector<bool> focusChanges;
    focusChanges.swap(mFocusQueue);
    for (bool focused : focusChanges) {
        mFocused = focused;
        mScene->BroadcastFocus(focused);
    }

    // Physics steps cover the scaled time; a small tolerance keeps 0.02 s frames at one step each.
    mAccumulator += Time::sDeltaTime;
    const double step = Time::sFixedDeltaTime;
    while (mAccumulator + 1e-6 >= step) {
        mAccumulator -= step;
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
