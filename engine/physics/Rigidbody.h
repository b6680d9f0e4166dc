#pragma once
// A body that moves its object (and the colliders on it and its children). Dynamic bodies are
// integrated each physics step; kinematic ones follow their transform and report zero velocity.
// A pose the game writes to the body's transform (directly or through a parent) is taken at the
// next step, keeping the velocity. Velocities are world-space.
#include "engine/math/Quaternion.h"
#include "engine/scene/Component.h"

namespace eng {

class PhysicsWorld;
namespace physics_internal {
struct WorldImpl;
}

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return mMass; }
    // kg; a mass that is not positive is refused with a log line.
    void SetMass(float kg);

    bool IsKinematic() const { return mKinematic; }
    // Becoming kinematic drops velocity, forces and pending changes; becoming dynamic starts the
    // body at rest (changes added after the switch still apply at the next step).
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return mUseGravity; }
    void SetUseGravity(bool on) { mUseGravity = on; }

    // Linear drag (1/s): after each step's velocity change, v *= max(0, 1 - drag dt).
    float Drag() const { return mDrag; }
    void SetDrag(float perSecond);
    // Angular drag (1/s), the same rule on the angular velocity.
    float AngularDrag() const { return mAngularDrag; }
    void SetAngularDrag(float perSecond);

    // m/s; zero while kinematic. Setting wakes the body; pending velocity changes stay pending.
    Vector3 Velocity() const { return mKinematic ? Vector3::Zero() : mVelocity; }
    void SetVelocity(Vector3 metresPerSecond);
    // Degrees per second about the world axes; zero while kinematic.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 degreesPerSecond);

    // Accumulated until the next step's integration, then cleared. Ignored while kinematic. Wake.
    void AddForce(Vector3 newtons);
    void AddTorque(Vector3 newtonMetres);
    // Mass-independent changes, applied at the next integration: invisible to Velocity() until then.
    void AddVelocityChange(Vector3 metresPerSecond);
    void AddAngularVelocityChange(Vector3 degreesPerSecond);

    // A sleeping body is not integrated (velocity zero, pending changes dropped) but still follows
    // pose writes and still gets contacts and triggers. Forces, velocity writes and a touch by an
    // awake dynamic body wake it. Bodies never fall asleep by themselves.
    void Sleep();
    void WakeUp() { mSleeping = false; }
    bool IsSleeping() const { return mSleeping; }

    // Pose of the body as of the last step or push (world).
    Vector3 Position() const;
    Quaternion Rotation() const;

    unsigned long long Id() const { return mId; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct physics_internal::WorldImpl;
    friend class PhysicsWorld;

    float mMass = 1.0f;          // kg
    float mDrag = 0.0f;          // 1/s
    float mAngularDrag = 0.05f;  // 1/s
    bool mKinematic = false;
    bool mUseGravity = true;
    bool mSleeping = false;
    Vector3 mVelocity;               // m/s
    Vector3 mAngularVelocity;        // rad/s, world
    Vector3 mForce;                  // N, this step
    Vector3 mTorque;                 // N m, this step
    Vector3 mVelocityChange;         // m/s, pending
    Vector3 mAngularVelocityChange;  // rad/s, pending
    Vector3 mPosition;               // world, as of the last step or push
    Quaternion mRotation;
    Vector3 mInverseInertia;                    // 1/(kg m^2) about the body's local axes, refreshed each step
    unsigned long long mSyncedVersion = ~0ull;  // transform version the world last saw
    unsigned long long mId;
    PhysicsWorld* mWorld = nullptr;
    int mSolverIndex = -1;  // slot in the world's solver arrays during a step
    bool mHasInertiaSource = false;
};

}  // namespace eng
