#include "engine/scene/Templates.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {
// Built on first use, so registration works from any point of start-up.
std::map<std::string, Templates::Builder, std::less<>>& Registry() {
    static std::map<std::string, Templates::Builder, std::less<>> sRegistry;
    return sRegistry;
}

// Closes the build even when the builder returns early.
class BuildScope {
public:
    explicit BuildScope(Scene& scene) : mScene(scene) { mScene.BeginBuild(); }
    ~BuildScope() { mScene.EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

private:
    Scene& mScene;
};
}  // namespace

void Templates::Register(const std::string& path, Builder builder) {
    if (path.empty() || !builder) {
        log::Error("scene", "Template registration without a path or builder");
        return;
    }
    Registry()[path] = std::move(builder);
}

void Templates::Unregister(const std::string& path) {
    Registry().erase(path);
}

bool Templates::Has(const std::string& path) {
    return Registry().count(path) > 0;
}

GameObject* Templates::Instantiate(const std::string& path, Transform* parent) {
    if (parent) return Instantiate(parent->GetGameObject().GetScene(), path, parent);
    if (!Scene::HasActive()) {
        log::Error("scene", "No scene to instantiate a template into");
        return nullptr;
    }
    return Instantiate(Scene::Active(), path, parent);
}

GameObject* Templates::Instantiate(Scene& scene, const std::string& path, Transform* parent) {
    auto it = Registry().find(path);
    if (it == Registry().end()) {
        log::Error("scene", "Template not found: " + path);
        return nullptr;
    }
    // A copy: the builder may register or replace templates while it runs.
    const Builder builder = it->second;
    Ref<GameObject> root;
    {
        BuildScope scope(scene);
        GameObject* made = builder(scene, parent);
        if (made && parent && made->GetTransform().Parent() != parent)
            made->GetTransform().SetParent(parent, false);
        root = made;
    }
    return root.Get();  // an OnCreate may have destroyed it
}

}  // namespace eng
