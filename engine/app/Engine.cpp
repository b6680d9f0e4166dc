#include "engine/app/Engine.h"

#include "engine/app/Application.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UISystem.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/io/DataFolder.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Tasks.h"
#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace eng {

Engine::Engine(EngineOptions options) : mOptions(std::move(options)) {
    if (!(mOptions.frameTime > 0.0f)) {
        log::Error("Engine frame time must be positive");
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
    // Tasks end while the objects their frames point at still live.
    mTaskRunner.reset();
    mSceneManager.reset();
    mScene->DestroyAll();
    mUI.reset();
    mPhysics.reset();
    for (auto it = mServices.rbegin(); it != mServices.rend(); ++it)
        if (it->running) {
            it->running = false;
            it->service->Shutdown(*this);
        }
    mServices.clear();
    Application::AttachLoop(nullptr);
    // Every write has returned durable; closing lets a test remove the folder.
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
    DataFolder::SetRoot(mOptions.dataDir);
    Resources::SetContentRoot(mOptions.contentDir);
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
    mLoop->AddHook(Loop::Phase::Input, [ui] {
        ui->SetScreenSize({static_cast<float>(Input::ScreenWidth()), static_cast<float>(Input::ScreenHeight())});
    }, 1000);
    mUI->SetPointerSource([](std::vector<PointerSample>& out) {
        for (const Touch& t : Input::Touches())
            out.push_back({t.fingerId, static_cast<PointerPhase>(t.phase), t.position});
    });
}

void Engine::AddService(std::unique_ptr<EngineService> service) {
    if (!service) return;
    mServices.push_back({std::move(service), false});
    if (mBooted) StartService(mServices.back());
}

void Engine::StartService(ServiceSlot& slot) {
    slot.running = slot.service->Init(*this);
    if (!slot.running) log::Error(std::string("Engine service failed to start: ") + slot.service->Name());
}

bool Engine::Boot(int sceneIndex) {
    if (mBooted) return true;
    mBooted = true;
    // By index: a service may add another while it starts.
    for (size_t i = 0; i < mServices.size(); ++i) StartService(mServices[i]);
    if (mOptions.buildList.empty()) return true;
    return SceneManager::LoadSceneNow(sceneIndex);
}

void Engine::RunFrame() {
    if (!mBooted) Boot();
    mLoop->RunFrame(mOptions.frameTime);
}

int Engine::Run(int frames) {
    int run = 0;
    while (run < frames && !Application::IsQuitRequested()) {
        RunFrame();
        ++run;
    }
    return run;
}

}  // namespace eng
