#include "StartScenes.h"

#include "engine/core/Log.h"
#include "engine/loop/Tasks.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"

namespace kitesurf {
namespace {
constexpr int kMainSceneIndex = 1;

// Loads the main scene in the background with activation held until the load reports 0.9, as the
// real start-up sequence will.
class SplashLoader : public eng::Component {
protected:
    void OnStart() override { eng::TaskRunner::Start(this, LoadMain()); }

private:
    eng::Task LoadMain() {
        auto load = eng::SceneManager::LoadSceneAsync(kMainSceneIndex);
        load->SetAllowSceneActivation(false);
        while (!load->IsDone()) {
            if (load->Progress() >= eng::SceneManager::kHeldProgress) load->SetAllowSceneActivation(true);
            co_await eng::WaitOneFrame();
        }
    }
};

// Marks the main scene as built, so a headless run shows in its log that start-up went through.
class MainSceneMarker : public eng::Component {
protected:
    void OnStart() override { eng::log::Info("Main scene running"); }
};
}  // namespace

void RegisterStartScenes() {
    eng::Templates::Register(kSplashScene, [](eng::Scene& scene, eng::Transform* parent) {
        eng::GameObject* root = scene.CreateObject("Splash", parent);
        root->AddComponent<SplashLoader>();
        return root;
    });
    eng::Templates::Register(kMainScene, [](eng::Scene& scene, eng::Transform* parent) {
        eng::GameObject* root = scene.CreateObject("Main", parent);
        root->AddComponent<MainSceneMarker>();
        return root;
    });
}

}  // namespace kitesurf
