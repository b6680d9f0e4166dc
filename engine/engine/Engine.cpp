#include "engine/engine/Engine.h"

#include <cmath>
#include <cstdio>

#include "engine/audio/SdlAudioBackend.h"
#include "engine/input/SdlInput.h"
#include "engine/render/Renderer.h"
#include "engine/window/Window.h"

#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/io/DataFolder.h"
#include "engine/io/DataFolderLock.h"
#include "engine/loop/FramePacer.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Tasks.h"
#include "engine/loop/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UISystem.h"

namespace eng {

Engine::Engine(EngineOptions options) : mOptions(std::move(options)) {
    // The folder is claimed before anything in it is read or written (the store, its side file,
    // the saved rides, analytics, the unfinished writes below).
    const std::string previousApp = DataFolder::AppName();
    const std::string previousRoot = DataFolder::RootSetting();
    if (!mOptions.appName.empty()) DataFolder::SetAppName(mOptions.appName);
    DataFolder::SetRoot(mOptions.dataDir);
    mFolderLock = std::make_unique<DataFolderLock>(DataFolder::Root());
    if (mFolderLock->GetState() == DataFolderLock::State::InUse) {
        // The holder may be an engine of this process: leave it its folder.
        DataFolder::SetAppName(previousApp);
        DataFolder::SetRoot(previousRoot);
        return;
    }
    if (!(mOptions.frameTime > 0.0f)) {
        log::Error("engine", "Engine frame time must be positive");
        mOptions.frameTime = 1.0f / 60.0f;
    }
    // A fresh boot starts at time zero.
    Time::Reset();
    Application::Reset();
    mScene = std::make_unique<Scene>();
    mLoop = std::make_unique<Loop>(*mScene);
    mSceneManager = std::make_unique<SceneManager>(*mScene, *mLoop);
    mTaskRunner = std::make_unique<TaskRunner>(*mLoop);
    Application::AttachLoop(mLoop.get());
    SceneManager::SetBuildList(mOptions.buildList);
    AddStandardServices();
}

Engine::~Engine() {
    if (!mScene) return;  // refused its folder: nothing was built
    // Tasks end while the objects their frames point at still live.
    mTaskRunner.reset();
    mSceneManager.reset();
    mScene->DestroyAll();
    mUI.reset();
    mPhysics.reset();
    if (mRenderer) mRenderer->Detach();
    mRenderer.reset();  // before its window
    mWindow.reset();
    mSdlInput.reset();
    mSdlAudio.reset();
    for (auto it = mServices.rbegin(); it != mServices.rend(); ++it)
        if (it->running) {
            it->running = false;
            it->service->Shutdown(*this);
        }
    mServices.clear();
    Application::AttachLoop(nullptr);
    // Closing stores what is still pending and lets a test remove the folder.
    Prefs::Close();
    mLoop.reset();
    mScene.reset();
}

// The engine's own services, in start order. Each attaches to the loop through its hooks in Init;
// headless runs take the null backends. New modules are added here, for example:
//     AddService(std::make_unique<PhysicsService>());
//     AddService(mOptions.headless ? MakeNullRenderService() : MakeGlRenderService());
void Engine::AddStandardServices() {
    // The profile store follows the data folder: close it so it reopens in the chosen one.
    Prefs::Close();
    DataFolder::DropUnfinishedWrites();
    Resources::SetContentRoot(mOptions.contentDir);
    // Writes kept while another process held the store are tried again once a frame.
    mLoop->AddHook(Loop::Phase::EndOfFrame, [] { Prefs::RetryPending(); });
    // Devices are polled, sounds advanced and particles stepped by the loop's own phases.
    Input::Attach(*mLoop);
    Audio::Attach(*mLoop);
    ParticleSystem::Attach(*mLoop);
    mPhysics = std::make_unique<PhysicsWorld>();
    mPhysics->Attach(*mLoop);
    Animator::Attach(*mLoop);
    // The interface sees the devices' touches and the screen they report.
    mUI = std::make_unique<UISystem>(*mScene);
    mUI->Attach(*mLoop);
    UISystem* ui = mUI.get();
    mLoop->AddHook(
        Loop::Phase::Input,
        [this, ui] {
            ui->SetScreenSize(
                {static_cast<float>(Input::ScreenWidth()), static_cast<float>(Input::ScreenHeight())});
            // With no window to follow, the null renderer takes the device's screen too, so the
            // cameras' conversions agree with the interface when a run turns or resizes it.
            if (mRenderer && mRenderer->IsNull())
                mRenderer->SetScreenSize(Input::ScreenWidth(), Input::ScreenHeight());
        },
        1000);
    mUI->SetPointerSource([](std::vector<PointerSample>& out) {
        for (const Touch& t : Input::Touches())
            out.push_back({t.fingerId, static_cast<PointerPhase>(t.phase), t.position});
    });
    OpenDevices();
    // The interface's draw list goes over the cameras, after it is built and before the renderer draws.
    mLoop->AddHook(
        Loop::Phase::Render, [this] { mRenderer->SubmitOverlay(mUI->FrameDrawList()); },
        UISystem::cRenderHookOrder + 1);
    mRenderer->Attach(*mLoop);
}

void Engine::OpenDevices() {
    if (!mOptions.headless) {
        WindowOptions wo;
        wo.title = mOptions.appName;
        wo.width = mOptions.windowWidth;
        wo.height = mOptions.windowHeight;
        wo.vsync = mOptions.vsync;
        mWindow = Window::Create(wo);
        if (mWindow) mRenderer = Renderer::CreateOpenGL(*mWindow);
        if (!mRenderer) {
            log::Error("engine", "No window or OpenGL context: running headless");
            mWindow.reset();
            mOptions.headless = true;
        }
    }
    if (mOptions.headless) {
        mRenderer = Renderer::CreateNull();
        return;
    }
    // The SDL event pump belongs to the input device; the window and the application hear from it.
    mSdlInput = std::make_unique<SdlInput>();
    mSdlInput->SetWindowId(mWindow->NativeId());
    mSdlInput->SetQuitHandler([] { Application::Quit(); });
    mSdlInput->SetFocusHandler([](bool focused) { Application::NotifyFocusChanged(focused); });
    Window* window = mWindow.get();
    mSdlInput->SetResizeHandler([window](int, int) { window->NotifyResized(); });
    Input::SetBackend(mSdlInput.get());
    mSdlAudio = std::make_unique<SdlAudioBackend>();
    if (mSdlAudio->Open()) {
        Audio::SetBackend(mSdlAudio.get());
    } else {
        mSdlAudio.reset();  // silent, but the game still runs
    }
}

int Engine::RunUntilQuit(int maxFrames) {
    if (!mScene) return 0;
    FramePacer pacer(PacerClock::Steady());
    // Where the swaps wait for a display running at the target rate, wake a little early and let
    // the swap do the last wait, so an overslept wake-up never costs a whole refresh.
    constexpr double cVsyncLead = 0.002;      // s, about the longest a sleep overruns here
    constexpr double cRateLogSeconds = 10.0;  // s between rate lines: a slow patch shows while it lasts
    const bool displayPaced =
        mWindow && mWindow->HasVsync() && std::abs(mWindow->RefreshRate() - Loop::TargetFrameRate()) <= 1;
    pacer.SetLeadTime(displayPaced ? cVsyncLead : 0.0);
    double last = 0.0;
    int frames = 0;
    while (!Application::IsQuitRequested() && (maxFrames <= 0 || frames < maxFrames)) {
        pacer.SetTargetRate(Loop::TargetFrameRate());
        const double start = pacer.WaitForFrame();
        const float dt = frames == 0 ? 0.0f : static_cast<float>(start - last);
        last = start;
        mLoop->RunFrame(dt);
        ++frames;
        if (FramePacer::Stretch s; mWindow && pacer.TakeStretch(cRateLogSeconds, s)) {
            char line[112];
            std::snprintf(line, sizeof line,
                          "Frame rate: %.2f fps over the last %lld frames, slowest %.1f ms", s.rate,
                          static_cast<long long>(s.frames), s.slowest * 1000.0);
            log::Info("engine", line);
        }
    }
    if (mWindow && pacer.Frames() > 1) {
        char line[96];
        std::snprintf(line, sizeof line, "Frame rate: %.2f fps over %lld frames%s", pacer.MeasuredRate(),
                      static_cast<long long>(pacer.Frames()), displayPaced ? " (vsync)" : "");
        log::Info("engine", line);
    }
    return frames;
}

void Engine::AddService(std::unique_ptr<EngineService> service) {
    if (!service) return;
    mServices.push_back({std::move(service), false});
    if (mBooted) StartService(mServices.back());
}

void Engine::StartService(ServiceSlot& slot) {
    slot.running = slot.service->Init(*this);
    if (!slot.running)
        log::Error("engine", std::string("Engine service failed to start: ") + slot.service->Name());
}

bool Engine::DataFolderInUse() const {
    return mFolderLock->GetState() == DataFolderLock::State::InUse;
}

const std::string& Engine::DataFolderPath() const {
    return mFolderLock->Folder();
}

bool Engine::Boot(int sceneIndex) {
    if (!mScene) return false;
    if (mBooted) return true;
    mBooted = true;
    // By index: a service may add another while it starts.
    for (size_t i = 0; i < mServices.size(); ++i) StartService(mServices[i]);
    if (mOptions.buildList.empty()) return true;
    return SceneManager::LoadSceneNow(sceneIndex);
}

void Engine::RunFrame() {
    if (!mScene) return;
    if (!mBooted) Boot();
    mLoop->RunFrame(mOptions.frameTime);
}

int Engine::Run(int frames) {
    if (!mScene) return 0;
    int run = 0;
    while (run < frames && !Application::IsQuitRequested()) {
        RunFrame();
        ++run;
    }
    return run;
}

}  // namespace eng
