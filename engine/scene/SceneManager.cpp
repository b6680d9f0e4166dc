/*
 * Turns build indexes into scene changes on the newest live manager. LoadScene and LoadSceneAsync
 * only record a request; the end-of-frame hook carries it out through Activate, which clears the
 * old objects and instantiates the template. LoadSceneNow goes to Activate directly. The loop must
 * outlive the manager, whose destructor removes the hook.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"

namespace eng {
namespace {
// Live managers in construction order; the last is current, whatever order they die in.
std::vector<SceneManager*>& Live() {
    static std::vector<SceneManager*> sLive;
    return sLive;
}

SceneManager* CurrentOrLog() {
    if (Live().empty()) {
        log::Error("scene", "No scene manager");
        return nullptr;
    }
    return Live().back();
}
}  // namespace

SceneManager::SceneManager(Scene& scene, Loop& loop) : mScene(&scene), mLoop(&loop) {
    mHookId = mLoop->AddHook(Loop::Phase::EndOfFrame, [this] { EndOfFrame(); });
    Live().push_back(this);
}

SceneManager::~SceneManager() {
    mLoop->RemoveHook(mHookId);
    std::erase(Live(), this);
}

SceneManager* SceneManager::Current() {
    return Live().empty() ? nullptr : Live().back();
}

// Waiting loads keep their index, not their path, so they are looked up in the new list when their
// turn comes.
void SceneManager::SetBuildList(std::vector<std::string> paths) {
    if (SceneManager* m = CurrentOrLog()) m->mBuildList = std::move(paths);
}

const std::vector<std::string>& SceneManager::BuildList() {
    static const std::vector<std::string> cNone;
    return Current() ? Current()->mBuildList : cNone;
}

int SceneManager::ActiveSceneIndex() {
    return Current() ? Current()->mActiveIndex : -1;
}

bool SceneManager::Valid(int index) const {
    if (index < 0 || index >= static_cast<int>(mBuildList.size())) {
        log::Error("scene", "Scene index not in the build list");
        return false;
    }
    if (!Templates::Has(mBuildList[index])) {
        log::Error("scene", "Scene template not found: " + mBuildList[index]);
        return false;
    }
    return true;
}

void SceneManager::LoadScene(int index) {
    SceneManager* m = CurrentOrLog();
    if (!m || !m->Valid(index)) return;
    // One slot, so the last request in a frame wins: asking for 1 and then 2 builds only 2.
    m->mPendingIndex = index;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(int index) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->mIndex = index;
    SceneManager* m = CurrentOrLog();
    if (!m || !m->Valid(index)) {
        // Finished from the start and never queued, so a caller polling IsDone does not wait
        // forever.
        op->mProgress = 1.0f;
        op->mDone = true;
        return op;
    }
    m->mAsync.push_back(op);
    return op;
}

bool SceneManager::LoadSceneNow(int index) {
    SceneManager* m = CurrentOrLog();
    return m && m->Valid(index) && m->Activate(index);
}

bool SceneManager::Activate(int index) {
    // Checked again: a template may have gone since the load was asked for.
    if (!Valid(index)) return false;
    mScene->DestroySceneObjects();
    // Set before the template is built, so code run by the build already sees the new index and
    // load time.
    mActiveIndex = index;
    Time::sSceneLoadTime = Time::sTime;
    Templates::Instantiate(*mScene, mBuildList[index]);
    return true;
}

void SceneManager::EndOfFrame() {
    if (mPendingIndex >= 0) {
        const int index = mPendingIndex;
        // Cleared first, so a LoadScene made while the scene is being built is kept for the next
        // frame's end.
        mPendingIndex = -1;
        Activate(index);
    }
    if (mAsync.empty()) return;
    // Hold a reference: building the scene may ask for more loads.
    std::shared_ptr<SceneLoadOperation> op = mAsync.front();
    if (op->mProgress < cHeldProgress) {
        ++op->mFramesLoaded;
        // Exactly 0.9 at the end: callers compare with it.
        op->mProgress = op->mFramesLoaded >= cLoadFrames
                            ? cHeldProgress
                            : cHeldProgress * static_cast<float>(op->mFramesLoaded) / cLoadFrames;
    }
    // Tested in the same call that reaches 0.9, so a load not held back goes from 0.6 to 1.0 as
    // seen between frames. A held load also blocks those queued behind it.
    if (op->mProgress >= cHeldProgress && op->mAllowActivation) {
        mAsync.erase(mAsync.begin());
        Activate(op->mIndex);
        // Set whatever Activate returned, so a template that has gone still ends the wait.
        op->mProgress = 1.0f;
        op->mDone = true;
    }
}

}  // namespace eng
