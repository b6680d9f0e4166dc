#pragma once
// A behaviour attached to a GameObject. The scene calls, in order: OnCreate,
// OnEnable, OnStart (before its first pass call), the pass calls, OnDisable,
// OnDestroy.
#include "engine/scene/Object.h"

namespace eng {

class GameObject;
class Transform;
class Collider;
class Camera;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& GetGameObject() const { return *mGameObject; }
    Transform& GetTransform() const;
    bool IsEnabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const { return mEnabled && !mDestroyed && mObjectActive; }
    bool IsStarted() const { return mStarted; }

    // Physics notifications (delivered after each physics step).
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionStart(Collider& /*other*/) {}
    // Application focus gained (true) or lost (false), at the start of a frame.
    virtual void OnFocusChanged(bool /*focused*/) {}
    // Just before `camera` renders this object (renderers on the same object).
    virtual void OnWillRender(Camera& /*camera*/) {}
    // After the animation pose, each frame, for components beside an animator.
    virtual void OnAnimatorIK() {}

protected:
    friend class GameObject;
    friend class Scene;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    // Only these base forms mark the component as having no call of its own in that pass, so the
    // pass leaves it off its list from then on: an override must not call them.
    virtual void OnPhysicsStep() { mNoPass |= cNoPhysicsStep; }
    virtual void OnFrame() { mNoPass |= cNoFrame; }
    virtual void OnLateFrame() { mNoPass |= cNoLateFrame; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    static constexpr unsigned char cNoPhysicsStep = 1;
    static constexpr unsigned char cNoFrame = 2;
    static constexpr unsigned char cNoLateFrame = 4;

    GameObject* mGameObject = nullptr;
    bool mEnabled = true;
    bool mCreated = false;
    bool mCreatePending = false;  // added during a build; OnCreate waits for its end
    bool mStarted = false;
    bool mEnableCalled = false;  // OnEnable ran and OnDisable has not
    bool mDestroyed = false;
    // The object's active-in-hierarchy flag, copied here as it changes: every pass asks it of every
    // component, and reaching the object for it costs a cache miss each.
    bool mObjectActive = true;
    unsigned char mNoPass = 0;      // passes its class has no call for (cNo... bits)
    unsigned long long mOrder = 0;  // creation order for pass dispatch
};

}  // namespace eng
