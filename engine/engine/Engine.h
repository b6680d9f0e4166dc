#pragma once
// The engine object: owns the scene, the frame loop, the scene manager, the task runner and the engine
// services (physics, rendering, input, audio, ...), and runs frames for its host.
#include <memory>
#include <string>
#include <vector>

namespace eng {

class DataFolderLock;
class PhysicsWorld;
class Renderer;
class SdlAudioBackend;
class SdlInput;
class UISystem;
class Window;

class Engine;
class Loop;
class Scene;
class SceneManager;
class TaskRunner;

// How the host runs the engine.
struct EngineOptions {
    bool headless = true;    // null renderer, audio and input
    int windowWidth = 1280;  // points, for a windowed run
    int windowHeight = 720;
    bool vsync = true;               // swaps wait for the display; off where a run measures its own work
    float frameTime = 1.0f / 60.0f;  // s per frame of a headless run (fixed, for determinism)
    std::string appName;             // names the default data folder; empty: left as set
    std::string dataDir;             // the application's private folder; empty: the default
    std::string contentDir = KS_CONTENT_DIR;  // authored content
    std::vector<std::string> buildList;       // scene template paths by build index
};

// A module that attaches itself to the engine, usually through loop hooks, for the engine's lifetime.
class EngineService {
public:
    virtual ~EngineService() = default;
    virtual const char* Name() const = 0;
    // False when it cannot run: a log line, and the engine goes on without it.
    virtual bool Init(Engine& engine) = 0;
    // Runs after the scene's objects are gone, in reverse order of Init.
    virtual void Shutdown(Engine& /*engine*/) {}
};

class Engine {
public:
    // Takes the data folder first (engine/io/DataFolderLock.h). When another copy holds it, the
    // engine builds nothing, touches nothing there and changes nothing of the process's state: only
    // DataFolderInUse, DataFolderPath, Boot (false) and the runs (no frames) may then be called.
    explicit Engine(EngineOptions options = {});
    // Tasks end, then every object goes (kept ones too), then the services shut down; the data
    // folder is let go last.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Adds a service; it starts at Boot, or at once when the engine has booted.
    void AddService(std::unique_ptr<EngineService> service);
    template <class T>
    T* GetService() const {
        for (const auto& s : mServices)
            if (auto* t = dynamic_cast<T*>(s.service.get())) return t;
        return nullptr;
    }

    // Starts the services and builds the scene at `sceneIndex` of the build list (none when the list
    // is empty). False when that scene could not be built. Booting twice does nothing.
    bool Boot(int sceneIndex = 0);
    bool IsBooted() const { return mBooted; }

    // True when another copy of the application holds the data folder: this engine did not start.
    bool DataFolderInUse() const;
    // The data folder this engine was given (held, refused or used unlocked).
    const std::string& DataFolderPath() const;

    // One frame of `frameTime`.
    void RunFrame();
    // Runs up to `frames` frames, fewer when the application asks to quit; returns the frames run.
    int Run(int frames);
    // Windowed play: frames of real elapsed time until the application quits (or `maxFrames` when
    // positive), paced by the display or the target frame rate.
    int RunUntilQuit(int maxFrames = 0);
    // True when a window and an OpenGL context are up (false headless, or when none could be had).
    bool IsWindowed() const { return mWindow != nullptr; }
    Renderer& GetRenderer() const { return *mRenderer; }

    Scene& GetScene() const { return *mScene; }
    Loop& GetLoop() const { return *mLoop; }
    SceneManager& GetSceneManager() const { return *mSceneManager; }
    TaskRunner& GetTaskRunner() const { return *mTaskRunner; }
    UISystem& GetUI() const { return *mUI; }
    const EngineOptions& Options() const { return mOptions; }

private:
    struct ServiceSlot {
        std::unique_ptr<EngineService> service;
        bool running = false;
    };
    void AddStandardServices();
    void OpenDevices();
    void StartService(ServiceSlot& slot);

    EngineOptions mOptions;
    std::unique_ptr<DataFolderLock> mFolderLock;  // first made, last gone: it outlives every write
    std::unique_ptr<Scene> mScene;
    std::unique_ptr<Loop> mLoop;
    std::unique_ptr<SceneManager> mSceneManager;
    std::unique_ptr<TaskRunner> mTaskRunner;
    std::unique_ptr<PhysicsWorld> mPhysics;
    std::unique_ptr<UISystem> mUI;
    std::unique_ptr<Window> mWindow;
    std::unique_ptr<Renderer> mRenderer;
    std::unique_ptr<SdlInput> mSdlInput;
    std::unique_ptr<SdlAudioBackend> mSdlAudio;
    std::vector<ServiceSlot> mServices;
    bool mBooted = false;
};

}  // namespace eng
