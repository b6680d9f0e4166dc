#pragma once
// Engine-internal: the physics world's state and its Bullet objects. Never include from game code.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/scene/Object.h"

namespace eng::physics_internal {

// Bullet's side of one collider.
struct ColliderProxy {
    ColliderProxy();
    ~ColliderProxy();
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCollisionShape> shape;               // what the object collides with
    std::unique_ptr<btTriangleIndexVertexArray> meshData;  // views the MeshCollider's arrays
    std::unique_ptr<btBvhTriangleMeshShape> meshShape;     // unscaled tree, wrapped when scaled
    Vector3 offset;                                        // shape centre, local (m, before scale)
    Vector3 builtScale{1.0f, 1.0f, 1.0f};                  // world scale the shape was built for
    unsigned long long syncedVersion = ~0ull;              // transform version last pushed
    unsigned long long attachedAtHierarchy = ~0ull;        // scene hierarchy version of mBody's search
    bool inWorld = false;
    bool shapeDirty = true;
    bool meshDirty = true;
    bool hasShape = false;
};

enum class PairKind : uint8_t { None, Trigger, Collision };
enum class EventKind : uint8_t { TriggerExit, TriggerEnter, CollisionStart, TriggerStay };

// A touching pair; `a` has the smaller id.
struct ContactRecord {
    unsigned long long idA, idB;
    PairKind kind;
    Collider* a;
    Collider* b;
    const btPersistentManifold* manifold;  // this step only
    bool touching;                         // closer than the contact offset (else solver only)
    bool operator<(const ContactRecord& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
};

struct Event {
    EventKind kind;
    Ref<Collider> a;
    Ref<Collider> b;
};

// Per-body scratch of the contact solver.
struct SolverBody {
    Rigidbody* body = nullptr;
    float inverseMass = 0.0f;
    Mat3 inverseInertia;
    Vector3 velocity, angularVelocity;  // m/s, rad/s
    Vector3 pushVelocity, pushAngular;  // position-only correction, discarded after the step
};

struct SolverContact {
    int a = -1, b = -1;  // solver body slots, -1 for an immovable side
    Vector3 ra, rb;      // contact point relative to each body's position (m)
    Vector3 normal;      // from b toward a
    Vector3 tangent1, tangent2;
    float distance = 0.0f;  // m, negative when penetrating
    float normalMass = 0.0f, tangentMass1 = 0.0f, tangentMass2 = 0.0f;
    float normalImpulse = 0.0f, tangentImpulse1 = 0.0f, tangentImpulse2 = 0.0f, pushImpulse = 0.0f;
};

struct WorldImpl;

// Narrow phase runs only for pairs our rules let meet (layers, triggers, kinematic and static sides,
// sleeping bodies included): Bullet's own filter would drop kinematic-static pairs.
class FilteringDispatcher : public btCollisionDispatcher {
public:
    FilteringDispatcher(btCollisionConfiguration* config, const WorldImpl& impl, int manifoldRoom)
        : btCollisionDispatcher(config), mImpl(&impl) {
        m_manifoldsPtr.reserve(manifoldRoom);
    }
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
    bool needsResponse(const btCollisionObject*, const btCollisionObject*) override { return false; }

private:
    const WorldImpl* mImpl;
};

// Broadphase pairs: everything but two static colliders, which never meet.
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const WorldImpl& impl) : mImpl(&impl) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

private:
    const WorldImpl* mImpl;
};

struct WorldImpl {
    explicit WorldImpl(PhysicsWorld& owner);
    ~WorldImpl();

    // Registration (PhysicsWorld.cpp).
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);
    void DetachEverything();

    // Stepping (PhysicsWorld_Step.cpp).
    void Step(float dt);
    void Push();
    void PushCollider(Collider& c, unsigned long long version, bool reattach = true);
    void RefreshAttachment(Collider& c);
    void InsertObject(Collider& c);
    void RemoveObject(Collider& c);
    void RefreshInertia();
    void IntegrateVelocities(float dt);
    void IntegratePositions(float dt);
    void QuerySync() {
        if (autoSync) Push();
    }

    // Shapes (ColliderShapes.cpp).
    void BuildShape(Collider& c, Vector3 worldScale);
    static btTransform ColliderWorldTransform(const Collider& c);

    // Contacts (PhysicsWorld_Contacts.cpp).
    PairKind Classify(const Collider& a, const Collider& b) const;
    bool BroadphaseMayPair(const Collider& a, const Collider& b) const;
    void GatherContacts();
    void SolveContacts(float dt);
    // The solver's steps: a slot per awake dynamic body (-1 for none), the contacts of this step,
    // then impulses on the velocities and a position-only push out of overlap.
    int SolverSlot(Rigidbody* b);
    void BuildSolverContacts();
    Vector3 RelativeVelocity(const SolverContact& sc, bool push) const;
    void ApplyImpulse(const SolverContact& sc, Vector3 impulse, bool push);
    void SolveVelocities(float dt);
    void PushApart(float dt);
    void Notify();
    bool Live(const Ref<Collider>& c) const;
    void Deliver(EventKind kind, const Ref<Collider>& self, const Ref<Collider>& other);
    void DeliverTo(GameObject& go, EventKind kind, const Ref<Collider>& self, const Ref<Collider>& other);

    bool LayersCollide(int a, int b) const;
    static uint32_t LayerBit(int layer);

    PhysicsWorld* owner;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<FilteringDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<PairFilter> pairFilter;
    std::unique_ptr<btCollisionWorld> world;

    std::vector<Collider*> colliders;  // ordered by id
    std::vector<Rigidbody*> bodies;    // ordered by id
    std::array<uint32_t, PhysicsWorld::cLayerCount> layerMasks;
    bool autoSync = true;
    bool attachmentsDirty = true;  // a body came or went: every collider looks for its body again
    Loop* loop = nullptr;
    int hookId = 0;
    long long stepCount = 0;

    // Scratch reused every step so that stepping allocates nothing once warmed up.
    std::vector<ContactRecord> contacts;  // touching pairs after the last step, ordered
    std::vector<ContactRecord> current;
    std::vector<Event> events;
    std::vector<Ref<Component>> receivers;
    std::vector<SolverBody> solverBodies;
    std::vector<SolverContact> solverContacts;
};

}  // namespace eng::physics_internal
