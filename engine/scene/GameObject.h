#pragma once
// A node of the scene: name, tag, layer, active flag, a transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace eng {

class Scene;

// The component as a T, or null. A final class is told by its exact type, far cheaper than a cast
// through the hierarchy: the interface asks objects for canvases and scalers many times a frame.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
        return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}

class GameObject : public Object {
public:
    ~GameObject() override;

    Transform& GetTransform() { return mTransform; }
    const Transform& GetTransform() const { return mTransform; }
    Scene& GetScene() const { return *mScene; }

    const std::string& Tag() const { return mTag; }
    void SetTag(std::string tag) { mTag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return mTag == tag; }
    int Layer() const { return mLayer; }
    void SetLayer(int layer) { mLayer = layer; }
    bool IsStatic() const { return mStatic; }
    void SetStatic(bool s) { mStatic = s; }

    bool IsActiveSelf() const { return mActiveSelf; }
    // Kept up to date as flags and parents change: components ask it at every pass call.
    bool IsActiveInHierarchy() const { return mActiveInHierarchy; }
    void SetActive(bool active);

    // Adds a component. On an active object its OnCreate (and OnEnable) run before this returns;
    // on an inactive one they run at its first activation; inside a template's build, when it ends.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : mComponents)
            if (auto* t = ComponentAs<T>(c.get()); t && !c->IsDestroyRequested()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : mComponents)
            if (auto* t = ComponentAs<T>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
        return out;
    }
    // This object first, then descendants depth-first in sibling order; inactive ones are skipped
    // unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !IsActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : mTransform.Children())
            if (T* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object, then its parents up to the root.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &mTransform; t; t = t->Parent())
            if (T* c = t->GetGameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return mComponents; }

private:
    friend class Scene;
    friend class Transform;
    GameObject(Scene& scene, std::string name);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !IsActiveInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : mTransform.Children())
            child->GetGameObject().CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> c);
    // Brings the kept active-in-hierarchy flag of this subtree in line with the flags and parents.
    void RefreshActiveInHierarchy();
    // Runs the enable/disable side of an activation change through this subtree.
    void HierarchyActivationChanged(bool wasActiveInHierarchy);
    void ApplyActivation(bool nowActive);

    Scene* mScene;
    Transform mTransform;
    std::string mTag = "Untagged";
    int mLayer = 0;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = true;  // this object's flag and every ancestor's are on
    bool mStatic = false;
    bool mPersistent = false;  // survives scene changes
    std::vector<std::unique_ptr<Component>> mComponents;
};

}  // namespace eng
