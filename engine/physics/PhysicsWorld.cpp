#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/physics/internal/WorldImpl.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {
// Live worlds, newest last: Current() is the back.
std::vector<PhysicsWorld*>& LiveWorlds() {
    static std::vector<PhysicsWorld*> sWorlds;
    return sWorlds;
}

template <class T>
void InsertById(std::vector<T*>& list, T* item) {
    auto pos = std::lower_bound(list.begin(), list.end(), item,
                                [](const T* x, const T* y) { return x->Id() < y->Id(); });
    list.insert(pos, item);
}
}  // namespace

namespace physics_internal {
namespace {
// Room for the contacts of a busy ride, made with the world so that the session's first contacts
// allocate nothing. A ride touches a handful of pairs at once (the rider's trigger with the sea and
// a zone or two, the kite, the board, a kicker); 64 pairs is ten times that.
constexpr size_t cPairRoom = 64;
constexpr size_t cEventRoom = 2 * cPairRoom;          // an exit and an enter for every pair
constexpr size_t cSolverContactRoom = 4 * cPairRoom;  // Bullet keeps up to 4 points a manifold
constexpr size_t cSolverBodyRoom = 32;                // awake dynamic bodies touching something
constexpr size_t cReceiverRoom = 64;                  // components of one object, nested callbacks
// Bullet's pools of manifolds and pair algorithms, touched page by page when made: its default of
// 4,096 each holds some 4 MB. A ride has a few bodies, each near a few colliders at a time; a pool
// that overflows falls back to the heap.
constexpr int cBulletPoolRoom = 256;
}  // namespace

ColliderProxy::ColliderProxy() = default;
ColliderProxy::~ColliderProxy() = default;

WorldImpl::WorldImpl(PhysicsWorld& o) : owner(&o) {
    layerMasks.fill(PhysicsWorld::cAllLayers);
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = cBulletPoolRoom;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = cBulletPoolRoom;
    configuration = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher =
        std::make_unique<FilteringDispatcher>(configuration.get(), *this, static_cast<int>(cPairRoom));
    broadphase = std::make_unique<btDbvtBroadphase>();
    pairFilter = std::make_unique<PairFilter>(*this);
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter.get());
    world = std::make_unique<btCollisionWorld>(dispatcher.get(), broadphase.get(), configuration.get());
    // Static colliders are kept out of the per-step box update; their boxes move only when pushed.
    world->setForceUpdateAllAabbs(false);
    contacts.reserve(cPairRoom);
    current.reserve(cPairRoom);
    events.reserve(cEventRoom);
    receivers.reserve(cReceiverRoom);
    solverBodies.reserve(cSolverBodyRoom);
    solverContacts.reserve(cSolverContactRoom);
}

WorldImpl::~WorldImpl() {
    DetachEverything();
    world.reset();
}

void WorldImpl::DetachEverything() {
    for (Collider* c : colliders) {
        RemoveObject(*c);
        c->mWorld = nullptr;
        c->mBody = nullptr;
    }
    for (Rigidbody* b : bodies) b->mWorld = nullptr;
    colliders.clear();
    bodies.clear();
    contacts.clear();
    current.clear();
}

void WorldImpl::AddCollider(Collider& c) {
    if (c.mWorld) return;
    c.mWorld = owner;
    c.mBody = nullptr;
    if (!c.mProxy) c.mProxy = std::make_unique<ColliderProxy>();
    c.mProxy->syncedVersion = ~0ull;
    InsertById(colliders, &c);
    // Joins Bullet at once so that a query right after enabling sees it.
    PushCollider(c, c.GetTransform().Version());
}

void WorldImpl::RemoveCollider(Collider& c) {
    if (c.mWorld != owner) return;
    RemoveObject(c);
    std::erase(colliders, &c);
    // Its contacts end here, without an exit.
    auto involves = [&c](const ContactRecord& r) { return r.a == &c || r.b == &c; };
    std::erase_if(contacts, involves);
    std::erase_if(current, involves);
    c.mWorld = nullptr;
    c.mBody = nullptr;
}

void WorldImpl::AddBody(Rigidbody& b) {
    if (b.mWorld) return;
    b.mWorld = owner;
    b.mSyncedVersion = ~0ull;
    b.mPosition = b.GetTransform().Position();
    b.mRotation = b.GetTransform().Rotation();
    InsertById(bodies, &b);
    attachmentsDirty = true;
}

void WorldImpl::RemoveBody(Rigidbody& b) {
    if (b.mWorld != owner) return;
    std::erase(bodies, &b);
    b.mWorld = nullptr;
    attachmentsDirty = true;
    // Colliders that moved with it become static now, so no contact refers to a dead body.
    for (Collider* c : colliders)
        if (c->mBody == &b) RefreshAttachment(*c);
}

bool WorldImpl::LayersCollide(int a, int b) const {
    const uint32_t ba = LayerBit(a), bb = LayerBit(b);
    if (!ba || !bb) return false;
    return (layerMasks[static_cast<size_t>(a)] & bb) != 0;
}

uint32_t WorldImpl::LayerBit(int layer) {
    // A layer outside the mask is a caller's mistake; in release the collider meets nothing.
    if (!KS_VERIFY(layer >= 0 && layer < PhysicsWorld::cLayerCount, "physics layer outside 0..31")) return 0;
    return 1u << static_cast<unsigned>(layer);
}

}  // namespace physics_internal

using physics_internal::WorldImpl;

PhysicsWorld::PhysicsWorld() : mImpl(std::make_unique<WorldImpl>(*this)) {
    LiveWorlds().push_back(this);
}

PhysicsWorld::~PhysicsWorld() {
    Detach();
    std::erase(LiveWorlds(), this);
    mImpl.reset();
}

PhysicsWorld* PhysicsWorld::Current() {
    return LiveWorlds().empty() ? nullptr : LiveWorlds().back();
}

void PhysicsWorld::Attach(Loop& loop) {
    Detach();
    mImpl->loop = &loop;
    mImpl->hookId = loop.AddHook(Loop::Phase::PhysicsWorld, [this] { Step(Time::FixedDeltaTime()); });
    Scene& scene = loop.GetScene();
    for (Rigidbody* b : scene.FindObjectsOfType<Rigidbody>())
        if (b->IsActiveAndEnabled() && !b->mWorld) mImpl->AddBody(*b);
    for (Collider* c : scene.FindObjectsOfType<Collider>())
        if (c->IsActiveAndEnabled() && !c->mWorld) mImpl->AddCollider(*c);
}

void PhysicsWorld::Detach() {
    if (!mImpl->loop) return;
    mImpl->loop->RemoveHook(mImpl->hookId);
    mImpl->loop = nullptr;
    mImpl->hookId = 0;
}

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0.0f)) return;
    mImpl->Step(dt);
}

long long PhysicsWorld::StepCount() const {
    return mImpl->stepCount;
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    const uint32_t ba = WorldImpl::LayerBit(a), bb = WorldImpl::LayerBit(b);
    if (!ba || !bb) return;
    auto& ma = mImpl->layerMasks[static_cast<size_t>(a)];
    auto& mb = mImpl->layerMasks[static_cast<size_t>(b)];
    if (collide) {
        ma |= bb;
        mb |= ba;
    } else {
        ma &= ~bb;
        mb &= ~ba;
    }
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    return mImpl->LayersCollide(a, b);
}

void PhysicsWorld::SetAutoSyncTransforms(bool on) {
    mImpl->autoSync = on;
}
bool PhysicsWorld::AutoSyncTransforms() const {
    return mImpl->autoSync;
}
void PhysicsWorld::SyncTransforms() {
    mImpl->Push();
}

int PhysicsWorld::ColliderCount() const {
    return static_cast<int>(mImpl->colliders.size());
}
int PhysicsWorld::BodyCount() const {
    return static_cast<int>(mImpl->bodies.size());
}

}  // namespace eng
