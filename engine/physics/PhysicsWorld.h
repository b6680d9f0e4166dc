#pragma once
// The rigid-body world. One step per physics step of the loop, in this order:
//   1. pose writes of the game (transforms of bodies and colliders) are pushed into the world;
//   2. velocities of awake dynamic bodies: v += (g + F/m) dt + dv, then drag; forces cleared;
//   3. contacts are found at the pushed poses and solved (velocities only);
//   4. positions: x += v dt, rotations by the angular velocity; poses written back to transforms;
//   5. notifications: trigger exits, then trigger enters and collision starts, then trigger stays,
//      each group ordered by the pair's collider ids (smaller id first).
// Bullet finds the contacts; integration and contact solving are our own so that the order above
// holds exactly and two runs with the same inputs give the same bits.
#include <cstdint>
#include <memory>

#include "engine/math/Geometry.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

class Loop;
class Collider;
class Rigidbody;
namespace physics_internal {
struct WorldImpl;
}

class PhysicsWorld {
public:
    static constexpr int cLayerCount = 32;
    static constexpr uint32_t cAllLayers = 0xFFFFFFFFu;
    // Shapes closer than this count as touching (m): keeps a resting contact from flickering.
    static constexpr float cContactOffset = 0.01f;
    // Longest ray a query traces (m); "infinite" rays are cut here to keep float precision.
    static constexpr float cMaxRayDistance = 10000.0f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The most recently constructed world that still lives; null when there is none. Colliders and
    // bodies join it when they are enabled.
    static PhysicsWorld* Current();
    // World gravity, m/s^2.
    static Vector3 Gravity() { return {0.0f, -9.81f, 0.0f}; }

    // Steps this world in the loop's PhysicsWorld phase (after each step's physics calls) and takes
    // in the colliders and bodies already enabled in the loop's scene. Detach undoes the hook.
    void Attach(Loop& loop);
    void Detach();
    // One step of `dt` seconds (the loop passes the fixed physics step).
    void Step(float dt);
    long long StepCount() const;

    // Layer-pair matrix: whether colliders on layers a and b meet (both ways). All pairs meet at first.
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    // Closest hit along the ray within maxDistance (m) against colliders whose object's layer is in
    // layerMask; triggers are hit unless hitTriggers is false.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = cMaxRayDistance,
                 uint32_t layerMask = cAllLayers, bool hitTriggers = true);

    // Pose writes always reach the world before each step. This switch only decides whether a query
    // made between steps (ray casts, collider bounds) pushes pending writes first. On at first.
    void SetAutoSyncTransforms(bool on);
    bool AutoSyncTransforms() const;
    // Pushes pending pose writes now.
    void SyncTransforms();

    int ColliderCount() const;
    int BodyCount() const;

private:
    friend class Collider;
    friend class Rigidbody;
    std::unique_ptr<physics_internal::WorldImpl> mImpl;
};

}  // namespace eng
