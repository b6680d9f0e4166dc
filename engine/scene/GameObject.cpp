/*
 * Spreads an object's active state through its subtree and runs the create, enable and disable
 * callbacks that follow. The flags of the whole subtree are settled first and the callbacks run
 * afterwards, so a callback sees its descendants' new state. Per-component flags record which
 * callbacks have run, which keeps enable and disable paired even when a callback changes the state
 * again.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <array>

#include "engine/scene/Scene.h"

namespace eng {

GameObject::GameObject(Scene& scene, std::string name) : mScene(&scene), mTransform(*this) {
    SetName(std::move(name));
}

GameObject::~GameObject() = default;

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = mTransform.Parent();
    // The parent's kept flag must already be right, which is why the refresh works from the top
    // down.
    const bool now = mActiveSelf && (!parent || parent->GetGameObject().mActiveInHierarchy);
    if (now == mActiveInHierarchy) return;  // nor can anything below have changed
    mActiveInHierarchy = now;
    for (const auto& c : mComponents) {
        c->mObjectActive = now;
        mScene->NoteEligibility(c.get(), now);
    }
    for (Transform* child : mTransform.Children()) child->GetGameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (active == mActiveSelf) return;
    // Read before the refresh overwrites it. Switching on a child of an inactive parent gives
    // false before and after, so no callback runs until the parent is switched on.
    const bool was = IsActiveInHierarchy();
    mActiveSelf = active;
    RefreshActiveInHierarchy();
    HierarchyActivationChanged(was);
}

void GameObject::HierarchyActivationChanged(bool wasActiveInHierarchy) {
    const bool now = IsActiveInHierarchy();
    if (now != wasActiveInHierarchy) ApplyActivation(now);
}

void GameObject::ApplyActivation(bool nowActive) {
    // An object about to be destroyed is not enabled again, but can still be disabled.
    if (mDestroyRequested && nowActive) return;
    // Children whose own flag is off stay inactive whatever the parent does.
    for (size_t i = 0; i < mComponents.size(); ++i) {
        // Indexed because a callback may add components and move the vector's storage. One added
        // that way is created by Attach, and the flags below stop a second call.
        Component* c = mComponents[i].get();
        if (c->mDestroyed || c->mCreatePending) continue;
        if (nowActive) {
            if (!c->mCreated) {
                // Set before the call, so an OnCreate that toggles the object does not run again.
                c->mCreated = true;
                mScene->NoteEligibility(c, true);
                c->OnCreate();
            }
            // Tested after OnCreate, which may have disabled the component or switched the object
            // off.
            if (c->mEnabled && !c->mEnableCalled && IsActiveInHierarchy()) {
                c->mEnableCalled = true;
                c->OnEnable();
            }
        } else if (c->mEnableCalled) {
            c->mEnableCalled = false;
            c->OnDisable();
        }
    }
    // A copy of the children, as a callback may re-parent them; on the stack for the usual few, so
    // switching a pooled widget on or off allocates nothing.
    const std::vector<Transform*>& live = mTransform.Children();
    constexpr size_t cOnStack = 16;
    if (live.size() <= cOnStack) {
        std::array<Transform*, cOnStack> children{};
        const size_t n = live.size();
        std::copy(live.begin(), live.end(), children.begin());
        for (size_t i = 0; i < n; ++i) {
            GameObject& go = children[i]->GetGameObject();
            if (go.mActiveSelf) go.ApplyActivation(nowActive);
        }
        return;
    }
    const std::vector<Transform*> children = live;
    for (Transform* child : children) {
        GameObject& go = child->GetGameObject();
        if (go.mActiveSelf) go.ApplyActivation(nowActive);
    }
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->mGameObject = this;
    // Copied at once, because the member defaults to true and the object may be inactive.
    raw->mObjectActive = mActiveInHierarchy;
    mComponents.push_back(std::move(c));
    mScene->Register(raw);
    if (mScene->IsBuilding()) {
        raw->mCreatePending = true;
        mScene->mBuildQueue.push_back(raw);
        return;
    }
    if (IsActiveInHierarchy()) {
        raw->mCreated = true;
        mScene->NoteEligibility(raw, true);
        raw->OnCreate();
        // OnCreate may have disabled or destroyed the component, or switched it off and on, in
        // which case OnEnable has already run.
        if (raw->mEnabled && !raw->mEnableCalled && !raw->mDestroyRequested && IsActiveInHierarchy()) {
            raw->mEnableCalled = true;
            raw->OnEnable();
        }
    }
}

Transform& Component::GetTransform() const {
    return mGameObject->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == mEnabled) return;
    mEnabled = enabled;
    mGameObject->GetScene().NoteEligibility(this, enabled);
    // On an inactive object just the flag changes; ApplyActivation reads it at the next
    // activation.
    if (!mGameObject->IsActiveInHierarchy() || mDestroyed) return;
    if (enabled && mCreated && !mEnableCalled) {
        mEnableCalled = true;
        OnEnable();
    } else if (!enabled && mEnableCalled) {
        mEnableCalled = false;
        OnDisable();
    }
}

}  // namespace eng
