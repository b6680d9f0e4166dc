#pragma once
// Test harness: boots a main-scene template (or a build list) into a fresh temporary data folder with
// the null backends (or, asked for, the real renderer in a window), steps frames of a fixed time and
// exposes the scene for queries. The data folder is removed when the harness goes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Scene.h"

namespace eng {

struct HarnessOptions {
    std::vector<std::string> buildList;  // scene template paths by build index
    int firstScene = 0;                  // build index booted
    float frameTime = 1.0f / 60.0f;      // s per stepped frame
    // The real renderer in a window of the engine's default size, for screenshots; headless when none
    // opens. Input still comes from the script, never from the desktop.
    bool windowed = false;
    // The content folder the game reads; empty for the built-in one.
    std::string contentDir{};
};

class Harness {
public:
    // Boots a build list of one scene: `mainScene` at index 0.
    explicit Harness(const std::string& mainScene);
    explicit Harness(HarnessOptions options);
    // On an existing data folder, used and left in place: a second run of the game on the first
    // one's data. The engine holds the folder as the game does, so while another harness (or
    // process) runs on it this one is refused and never boots (GetEngine().DataFolderInUse()).
    Harness(HarnessOptions options, const std::string& dataDir);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // False when the first scene could not be built (its template is missing, or the data folder is
    // another's).
    bool Booted() const { return mBooted; }

    void Step(int frames = 1);
    // Enough whole frames to cover `seconds` (a partial frame counts as one).
    void StepSeconds(float seconds);
    // Steps until `pred` holds, checking before each frame; false when it still fails after maxFrames.
    bool StepUntil(const std::function<bool()>& pred, int maxFrames);

    Engine& GetEngine() const { return *mEngine; }
    Scene& GetScene() const { return mEngine->GetScene(); }
    GameObject* Find(const std::string& name) const { return GetScene().Find(name); }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        return GetScene().FindObjectOfType<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        return GetScene().FindObjectsOfType<T>(includeInactive);
    }

    // Presses the interface element named `name` at its centre (false when missing or covered).
    bool PressElement(const std::string& name);
    // A finger tap at a screen point (pixels, y up): down in the next frame, up in the one after.
    void TapScreenPoint(Vector2 point, int fingerId = 0);

    // The scripted device: touches and tilt that the next frames see.
    ScriptedInput& Input() { return *mInput; }

    // The temporary data folder this run uses (empty if it could not be made).
    const std::string& DataDir() const { return mDataDir; }
    float FrameTime() const { return mFrameTime; }
    // Frames stepped since boot.
    long long Frames() const { return mFrames; }

private:
    std::string mDataDir;
    bool mOwnsDataDir = true;
    std::unique_ptr<ScriptedInput> mInput;
    std::unique_ptr<Engine> mEngine;
    float mFrameTime;
    long long mFrames = 0;
    bool mBooted = false;
};

}  // namespace eng
