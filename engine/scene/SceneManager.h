#pragma once
// Scenes by build index. A scene is a template (Templates.h); loading one destroys every object not
// kept across scenes and builds the scene's template in their place. Loads take effect at the end of
// a frame, after deferred destruction, so the new scene's objects start in the next frame.
//
// The static operations act on the current manager (the most recent one that lives): the engine
// owns one, tests may make their own.
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Loop;
class Scene;

// A background scene load. It rises to 0.9 over a few frames and waits there while activation is held;
// once activation is allowed the scene is built at the end of a frame and the load is done (1.0).
class SceneLoadOperation {
public:
    float Progress() const { return mProgress; }
    bool IsDone() const { return mDone; }
    // True by default; a caller that holds activation clears it right after asking for the load.
    bool AllowSceneActivation() const { return mAllowActivation; }
    void SetAllowSceneActivation(bool allow) { mAllowActivation = allow; }
    int SceneIndex() const { return mIndex; }

private:
    friend class SceneManager;
    int mIndex = -1;
    int mFramesLoaded = 0;
    float mProgress = 0.0f;
    bool mAllowActivation = true;
    bool mDone = false;
};

class SceneManager {
public:
    static constexpr int cLoadFrames = 3;         // frames a background load takes to reach 0.9
    static constexpr float cHeldProgress = 0.9f;  // progress at which a held load waits

    // Hooks into the loop's end of frame; becomes the current manager.
    SceneManager(Scene& scene, Loop& loop);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    static SceneManager* Current();

    // Scene template paths by build index (0 the splash scene, 1 the main scene).
    static void SetBuildList(std::vector<std::string> paths);
    static const std::vector<std::string>& BuildList();
    // Loads at the end of the current frame. A bad index or a missing template: a log line, no change.
    static void LoadScene(int index);
    // Starts a background load. A bad index or a missing template: a log line and a load already done
    // that changes nothing. Loads run one after another in the order asked.
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int index);
    // Build index of the scene built last; -1 before the first.
    static int ActiveSceneIndex();
    // Builds the scene at once, outside any pass (boot, tests); false when it could not.
    static bool LoadSceneNow(int index);

private:
    bool Valid(int index) const;
    bool Activate(int index);
    void EndOfFrame();

    Scene* mScene;
    Loop* mLoop;
    int mHookId = 0;
    std::vector<std::string> mBuildList;
    std::vector<std::shared_ptr<SceneLoadOperation>> mAsync;  // front one advances
    int mPendingIndex = -1;                                   // synchronous load due this frame
    int mActiveIndex = -1;
};

}  // namespace eng
