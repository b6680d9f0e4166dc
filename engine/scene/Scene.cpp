/*
 * Keeps the scene's objects and components, calls the components pass by pass in creation order,
 * and tears them down. Registered components stay sorted by a rising order number in mOrdered;
 * three shorter lists derived from it hold those a pass has to call. Walks go by index, so
 * destruction during a pass nulls a slot and Compact closes the gaps once mPassDepth is back to
 * zero. Destroy only queues a request, and FlushDestroyed carries out those that are due through
 * the same two teardown methods that DestroyImmediate uses.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"

namespace eng {
namespace {
// Live scenes in construction order; the last is the active one. A stack rather than a "previous"
// pointer, so scenes may die in any order.
std::vector<Scene*>& LiveScenes() {
    static std::vector<Scene*> sScenes;
    return sScenes;
}

void CollectSubtree(GameObject* obj, std::vector<GameObject*>& out) {
    out.push_back(obj);
    for (Transform* c : obj->GetTransform().Children()) CollectSubtree(&c->GetGameObject(), out);
}
}  // namespace

Scene::Scene() {
    LiveScenes().push_back(this);
}

Scene::~Scene() {
    // The scene is still listed while its objects go, so an OnDestroy that asks for the active
    // scene finds one.
    DestroyAll();
    std::erase(LiveScenes(), this);
}

void Scene::DestroyAll() {
    // Tear down every root; components get their disable and destroy calls.
    while (!mObjects.empty()) {
        // The newest object may be a child, so climb to its root and take the whole tree. The loop
        // runs until the list is empty, which also covers objects created by a destroy call.
        GameObject* root = &mObjects.back()->GetTransform().Root().GetGameObject();
        DestroyObjectNow(root);
    }
}

Scene& Scene::Active() {
    assert(!LiveScenes().empty() && "no scene exists");
    return *LiveScenes().back();
}

bool Scene::HasActive() {
    return !LiveScenes().empty();
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    mObjects.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject* obj = mObjects.back().get();
    if (parent) obj->GetTransform().SetParent(parent, false);
    return obj;
}

// Appends with the next order number, which keeps mOrdered sorted by mOrder; RunPass relies on
// that to resume after a given component. A pass already running stops at the size it recorded, so
// it does not reach the newcomer.
void Scene::Register(Component* c) {
    c->mOrder = mNextOrder++;
    mOrdered.push_back(c);
    // Room for every component now, so rebuilding the lists in a frame never allocates.
    for (auto& list : mPassLists)
        if (list.capacity() < mOrdered.capacity()) list.reserve(mOrdered.capacity());
}

// Tests the object's activity, not the component's own enabled flag: a disabled component on an
// active object is still found.
bool Scene::Visible(const Component* c, bool includeInactive) {
    if (!c || c->mDestroyed || c->IsDestroyRequested()) return false;
    return includeInactive || c->GetGameObject().IsActiveInHierarchy();
}

void Scene::Destroy(Object* target, float delaySeconds) {
    if (!target || target->mDestroyRequested) return;
    // Written as a negation so that a NaN delay also counts as no delay. Minus infinity is due at
    // whatever time the flush is given.
    if (!(delaySeconds > 0.0f)) {
        target->mDestroyRequested = true;
        mPending.push_back({target, -std::numeric_limits<float>::infinity()});
        return;
    }
    // The delay counts from the time of the request (the physics time inside physics calls).
    mPending.push_back({target, Time::TimeSinceStart() + delaySeconds});
}

// Does not look at mDestroyRequested, because targets coming from FlushDestroyed usually have it
// set already. A game object takes its whole subtree along.
void Scene::DestroyImmediate(Object* target) {
    if (!target) return;
    if (auto* obj = dynamic_cast<GameObject*>(target)) {
        DestroyObjectNow(obj);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        DestroyComponentNow(c);
    }
}

void Scene::FlushDestroyed(float now) {
    // Destroying may request more destruction; keep going until nothing due remains.
    for (int guard = 0; guard < 16; ++guard) {
        std::vector<Object*> due;
        for (size_t i = 0; i < mPending.size();) {
            if (mPending[i].dueTime <= now) {
                due.push_back(mPending[i].target);
                // The last entry fills the gap and i stays put so that it is tested too. With A
                // and C due in [A, B, C], C moves to slot 0 and is taken next, leaving [B].
                // Destruction therefore need not follow the order of the requests.
                mPending[i] = mPending.back();
                mPending.pop_back();
            } else {
                ++i;
            }
        }
        if (due.empty()) break;
        // A pending target may already be gone with a destroyed parent: check by handle.
        std::vector<Ref<Object>> handles(due.begin(), due.end());
        for (auto& h : handles)
            if (Object* o = h.Get()) DestroyImmediate(o);
    }
    if (mPassDepth == 0) Compact();
}

// Order matters: OnDisable, OnDestroy, handles to null, listeners, and only then the memory.
// mDestroyed is set before OnDestroy, so a second request made from inside that call returns at
// once.
void Scene::DestroyComponentNow(Component* c) {
    if (c->mDestroyed) return;
    c->mDestroyRequested = true;
    if (c->mEnableCalled) {
        c->mEnableCalled = false;
        c->OnDisable();
    }
    c->mDestroyed = true;
    if (c->mCreated) c->OnDestroy();
    c->Invalidate();
    NotifyDestroyed(*c);
    DropFromPassLists(c);
    auto it = std::find(mOrdered.begin(), mOrdered.end(), c);
    // Nulled, not erased: a running pass holds an index into this list, and a shift would make it
    // skip a component.
    if (it != mOrdered.end()) *it = nullptr;
    mNeedsCompact = true;
    std::erase_if(mPending, [c](const Pending& p) { return p.target == c; });
    auto& comps = c->mGameObject->mComponents;
    auto owned = std::find_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; });
    if (owned != comps.end()) {
        // Moved out first, so the component's destructor runs after its entry has left the vector.
        std::unique_ptr<Component> keep = std::move(*owned);
        comps.erase(owned);
    }
    if (mPassDepth == 0) Compact();
}

void Scene::DestroyObjectNow(GameObject* obj) {
    // Parents come before their children here; the freeing loop below walks it backwards.
    std::vector<GameObject*> subtree;
    CollectSubtree(obj, subtree);
    for (GameObject* o : subtree) o->mDestroyRequested = true;
    // Disable everything first, then destroy, as a whole subtree.
    for (GameObject* o : subtree)
        for (auto& c : o->mComponents)
            if (c->mEnableCalled) {
                c->mEnableCalled = false;
                c->OnDisable();
            }
    for (GameObject* o : subtree)
        for (auto& c : o->mComponents) {
            if (c->mDestroyed) continue;
            c->mDestroyRequested = true;
            c->mDestroyed = true;
            if (c->mCreated) c->OnDestroy();
            c->Invalidate();
        }
    obj->GetTransform().DetachFromParent();
    for (GameObject* o : subtree) {
        o->Invalidate();
        for (auto& c : o->mComponents) NotifyDestroyed(*c);
        NotifyDestroyed(*o);
        for (auto& c : o->mComponents) {
            DropFromPassLists(c.get());
            auto it = std::find(mOrdered.begin(), mOrdered.end(), c.get());
            if (it != mOrdered.end()) *it = nullptr;
        }
        // Drops requests for the object and for its components. The cast needs live targets, so
        // this has to happen before the freeing loop.
        std::erase_if(mPending, [o](const Pending& p) {
            if (p.target == o) return true;
            auto* pc = dynamic_cast<Component*>(p.target);
            return pc && &pc->GetGameObject() == o;
        });
    }
    mNeedsCompact = true;
    // Free children before parents so no transform points at freed memory.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = *it;
        o->mTransform.mChildren.clear();
        o->mTransform.mParent = nullptr;
        auto owned =
            std::find_if(mObjects.begin(), mObjects.end(), [o](const auto& p) { return p.get() == o; });
        if (owned != mObjects.end()) {
            std::unique_ptr<GameObject> keep = std::move(*owned);
            mObjects.erase(owned);
        }
    }
    if (mPassDepth == 0) Compact();
}

// Shifts indexes, so it may run only when no pass is walking mOrdered; callers test mPassDepth
// first.
void Scene::Compact() {
    if (!mNeedsCompact) return;
    std::erase(mOrdered, nullptr);
    mNeedsCompact = false;
}

void Scene::KeepAcrossScenes(GameObject* root) {
    if (!root) return;
    if (root->GetTransform().Parent()) {
        log::Warning("scene", "Only root objects can be kept across scenes");
        return;
    }
    root->mPersistent = true;
}

// The flag sits on the root alone, so a child's answer follows whichever root it is under now.
bool Scene::IsKeptAcrossScenes(const GameObject* obj) const {
    return obj && const_cast<GameObject*>(obj)->GetTransform().Root().GetGameObject().mPersistent;
}

void Scene::DestroySceneObjects() {
    // An OnDestroy may destroy another root: go by handle.
    const std::vector<GameObject*> roots = Roots();
    std::vector<Ref<GameObject>> handles(roots.begin(), roots.end());
    for (auto& h : handles)
        if (GameObject* root = h.Get(); root && !root->mPersistent) DestroyObjectNow(root);
}

void Scene::BeginBuild() {
    ++mBuildDepth;
}

void Scene::EndBuild() {
    if (mBuildDepth <= 0) {
        log::Error("scene", "Scene build ended without a start");
        return;
    }
    if (--mBuildDepth > 0) return;
    // An OnCreate may destroy a component still waiting: check by handle.
    std::vector<Component*> queue;
    // Taking the queue leaves the member empty, so a build opened and closed inside an OnCreate
    // fills and drains its own queue, not the one walked here.
    queue.swap(mBuildQueue);
    std::vector<Ref<Component>> handles(queue.begin(), queue.end());
    for (auto& h : handles) {
        Component* c = h.Get();
        if (!c) continue;
        c->mCreatePending = false;
        GameObject& go = *c->mGameObject;
        // A component on an inactive object is skipped with mCreated still false, so passes ignore
        // it.
        if (c->mDestroyed || !go.IsActiveInHierarchy() || go.mDestroyRequested) continue;
        c->mCreated = true;
        NoteEligibility(c, true);
        c->OnCreate();
        // Tested afresh because OnCreate may have disabled the component, deactivated its object
        // or requested destruction; mEnableCalled prevents a second OnEnable.
        if (c->mEnabled && !c->mEnableCalled && !c->mDestroyRequested && !c->mDestroyed &&
            go.IsActiveInHierarchy()) {
            c->mEnableCalled = true;
            c->OnEnable();
        }
    }
}

int Scene::AddDestroyListener(std::function<void(Object&)> fn) {
    const int id = mNextListenerId++;
    mDestroyListeners.emplace_back(id, std::move(fn));
    return id;
}

void Scene::RemoveDestroyListener(int id) {
    std::erase_if(mDestroyListeners, [id](const auto& l) { return l.first == id; });
}

void Scene::NotifyDestroyed(Object& o) {
    // By index: a listener may add or remove listeners.
    for (size_t i = 0; i < mDestroyListeners.size(); ++i) {
        // A copy, since a listener that removes itself or adds another would otherwise destroy or
        // move the function while it runs.
        auto fn = mDestroyListeners[i].second;
        fn(o);
    }
}

// The oldest match wins, as mObjects keeps creation order. An object with only a delayed request
// is still found, because Destroy leaves its flag clear until the time comes.
GameObject* Scene::Find(const std::string& name) const {
    for (const auto& o : mObjects)
        if (!o->mDestroyRequested && o->Name() == name && o->IsActiveInHierarchy()) return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
    for (const auto& o : mObjects)
        if (!o->mDestroyRequested && o->Tag() == tag && o->IsActiveInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : mObjects)
        if (!o->mDestroyRequested && o->Tag() == tag && o->IsActiveInHierarchy()) out.push_back(o.get());
    return out;
}

// Unlike the finders, includes inactive roots and those awaiting destruction.
std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> out;
    for (const auto& o : mObjects)
        if (!o->GetTransform().Parent()) out.push_back(o.get());
    return out;
}

void Scene::StartIfNeeded(Component* c) {
    if (c->mStarted) return;
    // Set before the call, so a pass nested inside OnStart does not start it again.
    c->mStarted = true;
    c->OnStart();
}

namespace {
// Pass::Physics, Frame and Late are 0, 1, 2: Component's cNoPhysicsStep, cNoFrame, cNoLateFrame.
unsigned char NoPassBit(int pass) {
    return static_cast<unsigned char>(1u << pass);
}
}  // namespace

// Losses need no count, since Visit tests again before calling. For a gain, suppose the pass began
// with mNextOrder at 10: waking component 4 counts, while one created during the pass has order 10
// or more and does not.
void Scene::NoteEligibility(const Component* c, bool gained) {
    mPassListsStale = true;
    if (gained && mPassDepth > 0 && c->mOrder < mPassOrderLimit) ++mPassGains;
}

// Refills the lists in place, so it must not run while a pass walks one; RunPass calls it only at
// depth zero.
void Scene::RebuildPassLists() {
    for (int p = 0; p < 3; ++p) {
        std::vector<Component*>& list = mPassLists[p];
        list.clear();
        const unsigned char bit = NoPassBit(p);
        for (Component* c : mOrdered)
            if (c && c->mCreated && !(c->mNoPass & bit) && c->IsActiveAndEnabled()) list.push_back(c);
    }
    mPassListsStale = false;
}

void Scene::DropFromPassLists(Component* c) {
    mPassListsStale = true;
    if (mPassDepth == 0) return;  // rebuilt before the next pass reads them
    for (auto& list : mPassLists) std::replace(list.begin(), list.end(), c, static_cast<Component*>(nullptr));
}

void Scene::Visit(const std::vector<Component*>& v, size_t i, Pass pass) {
    Component* c = v[i];
    const unsigned char bit = NoPassBit(static_cast<int>(pass));
    if (!c || !c->mCreated || (c->mNoPass & bit)) return;
    if (!c->IsActiveAndEnabled()) return;
    StartIfNeeded(c);
    // Start may have disabled or destroyed it.
    if (v[i] != c || !c->IsActiveAndEnabled()) return;
    switch (pass) {
        case Pass::Physics:
            c->OnPhysicsStep();
            break;
        case Pass::Frame:
            c->OnFrame();
            break;
        case Pass::Late:
            c->OnLateFrame();
            break;
    }
    // The call itself may have set the bit, marking this pass as one the component lacks; the next
    // rebuild leaves it out.
    if (v[i] == c && (c->mNoPass & bit)) mPassListsStale = true;
}

// Walks the short list while it can and falls back to mOrdered when the list is stale in a nested
// pass or a component is woken midway. Say the list holds orders 2, 5 and 9, and the call to 5
// wakes 3 and 7: the walk resumes after 5 and calls 7, then 9, while 3 waits for the next pass.
void Scene::RunPass(Pass pass) {
    if (mPassListsStale && mPassDepth == 0) RebuildPassLists();
    ++mPassDepth;
    // Saved for the enclosing pass, whose limit is lower if components were created since it
    // began.
    const unsigned long long outerLimit = mPassOrderLimit;
    mPassOrderLimit = mNextOrder;
    const size_t n = mOrdered.size();
    size_t from = 0;  // where the walk through the creation order starts
    if (!mPassListsStale) {
        from = n;
        const std::vector<Component*>& list = mPassLists[static_cast<int>(pass)];
        const unsigned long long gains = mPassGains;
        unsigned long long order = 0;  // of the last one visited (it may be freed by its call)
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i]) order = list[i]->mOrder;
            Visit(list, i, pass);
            if (mPassGains == gains) continue;
            // Someone woke a component the list does not hold: go on past this one in creation
            // order, as the walk over every component would.
            from = 0;
            while (from < n && (!mOrdered[from] || mOrdered[from]->mOrder <= order)) ++from;
            break;
        }
    }
    // Does nothing when the short list was walked to its end, as from then equals n.
    for (size_t i = from; i < n; ++i) Visit(mOrdered, i, pass);
    mPassOrderLimit = outerLimit;
    --mPassDepth;
    if (mPassDepth == 0) Compact();
}

void Scene::RunPhysicsStep() {
    RunPass(Pass::Physics);
}
void Scene::RunFrame() {
    RunPass(Pass::Frame);
}
void Scene::RunLateFrame() {
    RunPass(Pass::Late);
}

// Raising the depth makes destruction inside fn leave null slots in place of shifting the list.
// Components that have not had OnStart are passed over.
void Scene::ForEachActiveComponent(const std::function<void(Component&)>& fn) {
    ++mPassDepth;
    const size_t n = mOrdered.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = mOrdered[i];
        if (c && c->mCreated && c->mStarted && c->IsActiveAndEnabled()) fn(*c);
    }
    --mPassDepth;
    if (mPassDepth == 0) Compact();
}

void Scene::BroadcastFocus(bool focused) {
    ForEachActiveComponent([focused](Component& c) { c.OnFocusChanged(focused); });
}

}  // namespace eng
