#pragma once
// The world of objects: owns every GameObject, dispatches the passes to components in
// creation order, and carries out destruction at the end of the frame.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"

namespace eng {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene the engine runs; the most recently constructed one that still lives.
    static Scene& Active();
    static bool HasActive();

    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Requests destruction at the end of the frame (after `delaySeconds` of frame time when given).
    // Works for objects (with their children) and single components.
    void Destroy(Object* target, float delaySeconds = 0.0f);
    // Destroys at once; for clean-ups outside a pass.
    void DestroyImmediate(Object* target);
    // Carries out destruction requests that are due; the loop calls it at the end of each frame.
    void FlushDestroyed(float now);
    // Keeps a root object (and its subtree) through scene changes.
    void KeepAcrossScenes(GameObject* root);
    bool IsKeptAcrossScenes(const GameObject* obj) const;
    // Destroys every object not kept across scenes (a scene change).
    void DestroySceneObjects();
    // Destroys every object, kept ones too (engine shutdown).
    void DestroyAll();

    // While a build is open (scopes nest), components added get their OnCreate and OnEnable only when the
    // outermost build ends, in creation order: a template's builder sets authored fields and wires
    // references first, as if the objects had been loaded whole.
    void BeginBuild();
    void EndBuild();
    bool IsBuilding() const { return mBuildDepth > 0; }

    // Called for each component and object as it is destroyed (after its OnDestroy, before it is freed),
    // so services that keep state per owner can drop it at once. Returns an id for the removal.
    int AddDestroyListener(std::function<void(Object&)> fn);
    void RemoveDestroyListener(int id);

    // Counts re-parentings in this scene, so a service that caches what lies above an object (the
    // physics world: which body a collider moves with) looks again only after one.
    unsigned long long HierarchyVersion() const { return mHierarchyVersion; }
    void NoteHierarchyChange() { ++mHierarchyVersion; }

    // Finds active objects only.
    GameObject* Find(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : mOrdered)
            if (auto* t = dynamic_cast<T*>(c); t && Visible(c, includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : mOrdered)
            if (auto* t = dynamic_cast<T*>(c); t && Visible(c, includeInactive)) out.push_back(t);
        return out;
    }
    std::vector<GameObject*> Roots() const;
    size_t ObjectCount() const { return mObjects.size(); }

    // Pass dispatch. Components created during a pass get their first call in the next pass.
    void RunPhysicsStep();
    void RunFrame();
    void RunLateFrame();
    void BroadcastFocus(bool focused);
    // Calls fn for every active, enabled, started component (a snapshot of the list).
    void ForEachActiveComponent(const std::function<void(Component&)>& fn);

private:
    friend class GameObject;
    friend class Component;

    struct Pending {
        Object* target;
        float dueTime;
    };
    enum class Pass { Physics, Frame, Late };

    static bool Visible(const Component* c, bool includeInactive);
    void RunPass(Pass pass);
    // One call of the pass to the component in v[i]; v is the pass's list or the creation order.
    void Visit(const std::vector<Component*>& v, size_t i, Pass pass);
    // A component became (gained) or may have stopped being one a pass calls.
    void NoteEligibility(const Component* c, bool gained);
    void RebuildPassLists();
    // Clears a freed component from the pass lists a running pass walks.
    void DropFromPassLists(Component* c);
    void Register(Component* c);
    void StartIfNeeded(Component* c);
    void DestroyObjectNow(GameObject* obj);
    void DestroyComponentNow(Component* c);
    void Compact();
    void NotifyDestroyed(Object& o);

    std::vector<std::unique_ptr<GameObject>> mObjects;
    std::vector<Component*> mOrdered;  // creation order; null slots are compacted after passes
    std::vector<Pending> mPending;
    unsigned long long mNextOrder = 1;
    std::vector<Component*> mBuildQueue;  // added while a build is open, awaiting OnCreate
    std::vector<std::pair<int, std::function<void(Object&)>>> mDestroyListeners;
    int mNextListenerId = 1;
    int mBuildDepth = 0;
    unsigned long long mHierarchyVersion = 0;
    int mPassDepth = 0;
    bool mNeedsCompact = false;
    // Per pass, in creation order, the created, active and enabled components that have the pass:
    // the passes walk these instead of every component. Rebuilt before an outermost pass once a
    // change made them stale; a nested pass over stale lists walks the creation order.
    std::vector<Component*> mPassLists[3];
    bool mPassListsStale = true;
    // Counts components that became callable during a pass and were created before the innermost
    // running pass began: a pass that sees it move goes on through the creation order, which
    // reaches them as before.
    unsigned long long mPassGains = 0;
    unsigned long long mPassOrderLimit = 0;
};

// Free helpers that read like the game's own calls.
inline void Destroy(Object* target, float delaySeconds = 0.0f) {
    Scene::Active().Destroy(target, delaySeconds);
}
inline void DestroyImmediate(Object* target) {
    Scene::Active().DestroyImmediate(target);
}

}  // namespace eng
