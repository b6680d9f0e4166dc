#pragma once
// Named builders: a template is a C++ function registered under a resource path ("Locations/LeMorne",
// "Scenes/Main") that creates objects, adds components, sets their authored fields and wires their
// references. Scenes are templates too.
//
// Registration is explicit, never from static constructors (a static library drops objects nobody
// references, and the order of static initialisation across files is unspecified): each game
// subsystem offers a `Register...Templates()` function, the game's `RegisterTemplates()` calls them
// all, and the executable and the test harness call that once before booting.
#include <functional>
#include <string>

namespace eng {

class GameObject;
class Scene;
class Transform;

class Templates {
public:
    // Builds the template's objects into `scene` under `parent` (null: at the root) and returns the
    // root it made; a scene template may return null. Components added while it runs get their
    // OnCreate and OnEnable when it returns (Scene::BeginBuild).
    using Builder = std::function<GameObject*(Scene& scene, Transform* parent)>;

    // Registering a path again replaces its builder.
    static void Register(const std::string& path, Builder builder);
    static void Unregister(const std::string& path);
    static bool Has(const std::string& path);

    // Runs the builder into the parent's scene, or the active scene without a parent. A root the
    // builder left elsewhere is moved under `parent`. Unknown path: a log line and null.
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
    static GameObject* Instantiate(Scene& scene, const std::string& path, Transform* parent = nullptr);
};

}  // namespace eng
