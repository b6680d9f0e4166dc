// Which pairs meet, the contact solver, and the trigger and collision notifications.
#include <algorithm>
#include <cmath>

#include "engine/physics/internal/WorldImpl.h"
#include "engine/scene/GameObject.h"

namespace eng::physics_internal {
namespace {
// The passes run in sequence over shared body velocities, so each contact sees what the ones
// before it did; repeating them lets stacked bodies settle towards a common answer.
constexpr int cVelocityIterations = 10;     // sequential-impulse passes over all contacts
constexpr int cPushIterations = 10;         // passes of the position-only correction
constexpr float cFriction = 0.6f;           // Coulomb coefficient of every contact
constexpr float cPenetrationSlop = 0.005f;  // m of overlap left alone so resting contacts persist
constexpr float cPushFactor = 0.4f;         // share of the remaining overlap removed per step

// The user pointer is the collider that PushCollider stored when it made the Bullet object. A null
// object gives null, so callers test the result.
const Collider* ColliderOf(const btCollisionObject* o) {
    return o ? static_cast<const Collider*>(o->getUserPointer()) : nullptr;
}

// Needs a unit n. One component is dropped and the other two are swapped with a sign change, which
// makes the dot product zero. The 0.57 test picks a pair that cannot be near zero: if |x| is at
// most 0.57, y² + z² is at least about 0.675, so normalizing is well conditioned.
Vector3 Perpendicular(Vector3 n) {
    if (std::fabs(n.x) > 0.57f) return Vector3(n.y, -n.x, 0.0f).Normalized();
    return Vector3(0.0f, n.z, -n.y).Normalized();
}
}  // namespace

// Applies the full rule at every detection, so a changed layer, trigger flag or kinematic flag
// takes effect without entering the collider into Bullet again.
bool FilteringDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    const Collider* ca = ColliderOf(a);
    const Collider* cb = ColliderOf(b);
    return ca && cb && mImpl->Classify(*ca, *cb) != PairKind::None;
}

// Bullet asks this when a pair is formed and then keeps the pair. It must therefore depend on
// nothing but the bodies, whose change makes RefreshAttachment take the object out and put it
// back. Layers are left to needsCollision.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    const Collider* ca = ColliderOf(static_cast<const btCollisionObject*>(a->m_clientObject));
    const Collider* cb = ColliderOf(static_cast<const btCollisionObject*>(b->m_clientObject));
    return ca && cb && mImpl->BroadphaseMayPair(*ca, *cb);
}

// False for two colliders of the same body and for two without a body, which could never produce a
// contact of use.
bool WorldImpl::BroadphaseMayPair(const Collider& a, const Collider& b) const {
    return (a.mBody || b.mBody) && a.mBody != b.mBody;
}

// The order of the tests matters. Triggers are decided before the kinematic test, so a trigger on
// one kinematic body still meets another kinematic body, while two solid colliders need at least
// one non-kinematic body between them.
PairKind WorldImpl::Classify(const Collider& a, const Collider& b) const {
    const Rigidbody* ba = a.mBody;
    const Rigidbody* bb = b.mBody;
    if ((!ba && !bb) || ba == bb) return PairKind::None;
    if (!LayersCollide(a.Layer(), b.Layer())) return PairKind::None;
    // Triggers meet anything that has a body, kinematic and sleeping ones included.
    if (a.mTrigger || b.mTrigger) return PairKind::Trigger;
    if ((ba && !ba->mKinematic) || (bb && !bb->mKinematic)) return PairKind::Collision;
    return PairKind::None;
}

// Rebuilds the list of this step's pairs from Bullet's manifolds. The solver and then Notify both
// read it, so it has to run after collision detection and before either of them.
void WorldImpl::GatherContacts() {
    current.clear();
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        Collider* c0 = const_cast<Collider*>(ColliderOf(m->getBody0()));
        Collider* c1 = const_cast<Collider*>(ColliderOf(m->getBody1()));
        if (!c0 || !c1 || m->getNumContacts() == 0) continue;
        // A pair filtered out since its manifold was made keeps stale points: ask again.
        const PairKind kind = Classify(*c0, *c1);
        if (kind == PairKind::None) continue;
        // One point under the contact offset is enough: a gap of 0.008 m counts as touching, one
        // of 0.015 m does not.
        bool touching = false;
        for (int j = 0; j < m->getNumContacts() && !touching; ++j)
            touching = m->getContactPoint(j).getDistance() < PhysicsWorld::cContactOffset;
        // Near, not yet touching, solid pairs still go to the solver (they may touch within the step).
        if (!touching && kind != PairKind::Collision) continue;
        // Swaps the record's colliders but not the manifold's bodies. Normals and points keep the
        // manifold's order, which is why BuildSolverContacts takes its bodies from the manifold
        // and not from a and b.
        if (c1->Id() < c0->Id()) std::swap(c0, c1);
        current.push_back({c0->Id(), c1->Id(), kind, c0, c1, m, touching});
    }
    // Fixes the order in which contacts are solved, which affects the result, and gives Notify the
    // sorted list that its duplicate removal and merge rely on.
    std::sort(current.begin(), current.end());
}

// Gives the body's index in solverBodies, adding it on first use so that all its contacts share
// one set of velocities. Minus one stands for a side the solver cannot move: no body, a kinematic
// one or a sleeping one. The index stays valid until IntegratePositions resets it.
int WorldImpl::SolverSlot(Rigidbody* b) {
    if (!b || b->mKinematic || b->mSleeping) return -1;
    if (b->mSolverIndex < 0) {
        b->mSolverIndex = static_cast<int>(solverBodies.size());
        SolverBody sb;
        sb.body = b;
        sb.inverseMass = 1.0f / b->mMass;
        // The stored inverse inertia is a diagonal in body axes; contact arms and impulses are in
        // world axes, so it is rotated once here.
        sb.inverseInertia = Mat3::Rotated(b->mRotation, b->mInverseInertia);
        sb.velocity = b->mVelocity;
        sb.angularVelocity = b->mAngularVelocity;
        solverBodies.push_back(sb);
    }
    return b->mSolverIndex;
}

void WorldImpl::BuildSolverContacts() {
    // How much a unit impulse along dir at arm r changes the speed of that point along dir through
    // rotation alone. It is zero when r is parallel to dir.
    auto angularTerm = [this](int s, Vector3 r, Vector3 dir) {
        if (s < 0) return 0.0f;
        const SolverBody& sb = solverBodies[static_cast<size_t>(s)];
        return Vector3::Dot(Vector3::Cross(sb.inverseInertia * Vector3::Cross(r, dir), r), dir);
    };
    auto inverseMass = [this](int s) {
        return s < 0 ? 0.0f : solverBodies[static_cast<size_t>(s)].inverseMass;
    };

    for (const ContactRecord& rec : current) {
        if (rec.kind != PairKind::Collision) continue;
        const btPersistentManifold* m = rec.manifold;
        Rigidbody* b0 = ColliderOf(m->getBody0())->mBody;
        Rigidbody* b1 = ColliderOf(m->getBody1())->mBody;
        const int s0 = SolverSlot(b0), s1 = SolverSlot(b1);
        // Neither side can move, for example a sleeping body on static ground, so there is nothing
        // to solve.
        if (s0 < 0 && s1 < 0) continue;
        // A sleeping body touched by an awake one joins in from the next step.
        if (s0 >= 0 && b1 && !b1->mKinematic && b1->mSleeping) b1->mSleeping = false;
        if (s1 >= 0 && b0 && !b0->mKinematic && b0->mSleeping) b0->mSleeping = false;
        // Every point is taken, also those still apart, because SolveVelocities uses their gap to
        // limit the approach speed.
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            SolverContact sc;
            sc.a = s0;
            sc.b = s1;
            sc.normal = FromBt(pt.m_normalWorldOnB).Normalized();
            if (sc.normal == Vector3::Zero()) continue;
            // Arms run from the body's own origin, the same point its inertia and rotation refer
            // to. An immovable side needs none.
            sc.ra = s0 >= 0 ? FromBt(pt.getPositionWorldOnA()) - b0->mPosition : Vector3::Zero();
            sc.rb = s1 >= 0 ? FromBt(pt.getPositionWorldOnB()) - b1->mPosition : Vector3::Zero();
            sc.distance = pt.getDistance();
            sc.tangent1 = Perpendicular(sc.normal);
            sc.tangent2 = Vector3::Cross(sc.normal, sc.tangent1);
            // Impulse needed per unit of speed change along dir. With no rotation, two 2 kg bodies
            // give k = 0.5 + 0.5 = 1 and a mass of 1; one of them against static ground gives k =
            // 0.5 and a mass of 2.
            auto mass = [&](Vector3 dir) {
                const float k = inverseMass(s0) + inverseMass(s1) + angularTerm(s0, sc.ra, dir) +
                                angularTerm(s1, sc.rb, dir);
                return k > 0.0f ? 1.0f / k : 0.0f;
            };
            sc.normalMass = mass(sc.normal);
            sc.tangentMass1 = mass(sc.tangent1);
            sc.tangentMass2 = mass(sc.tangent2);
            solverContacts.push_back(sc);
        }
    }
}

// Velocity of the contact point on a minus that on b. The normal points from b towards a, so a
// positive part along it means separating. A side with index -1 adds nothing. With push set, the
// position-only velocities are read instead.
Vector3 WorldImpl::RelativeVelocity(const SolverContact& sc, bool push) const {
    Vector3 v;
    if (sc.a >= 0) {
        const SolverBody& a = solverBodies[static_cast<size_t>(sc.a)];
        v += push ? a.pushVelocity + Vector3::Cross(a.pushAngular, sc.ra)
                  : a.velocity + Vector3::Cross(a.angularVelocity, sc.ra);
    }
    if (sc.b >= 0) {
        const SolverBody& b = solverBodies[static_cast<size_t>(sc.b)];
        v -= push ? b.pushVelocity + Vector3::Cross(b.pushAngular, sc.rb)
                  : b.velocity + Vector3::Cross(b.angularVelocity, sc.rb);
    }
    return v;
}

// Adds the impulse to a and takes it from b, matching the sign of RelativeVelocity. The push flag
// must agree with the one used to compute the impulse, or correction speed would leak into real
// velocity.
void WorldImpl::ApplyImpulse(const SolverContact& sc, Vector3 impulse, bool push) {
    if (sc.a >= 0) {
        SolverBody& a = solverBodies[static_cast<size_t>(sc.a)];
        (push ? a.pushVelocity : a.velocity) += impulse * a.inverseMass;
        (push ? a.pushAngular : a.angularVelocity) += a.inverseInertia * Vector3::Cross(sc.ra, impulse);
    }
    if (sc.b >= 0) {
        SolverBody& b = solverBodies[static_cast<size_t>(sc.b)];
        (push ? b.pushVelocity : b.velocity) -= impulse * b.inverseMass;
        (push ? b.pushAngular : b.angularVelocity) -= b.inverseInertia * Vector3::Cross(sc.rb, impulse);
    }
}

// Needs dt above zero. The running total of each impulse is clamped, not the single correction, so
// a later pass may take back what an earlier one overdid: with a total of 5 and a correction of
// -2, the total becomes 3 and -2 is applied.
void WorldImpl::SolveVelocities(float dt) {
    for (int it = 0; it < cVelocityIterations; ++it) {
        for (SolverContact& sc : solverContacts) {
            // Non-penetration; a gap may close within the step but no further.
            const float target = sc.distance > 0.0f ? -sc.distance / dt : 0.0f;
            // For a gap of 0.004 m and a dt of 0.02 s the target is -0.2 m/s: the bodies may
            // approach at that speed and just meet at the end of the step.
            const float vn = Vector3::Dot(RelativeVelocity(sc, false), sc.normal);
            const float total = std::fmax(sc.normalImpulse + sc.normalMass * (target - vn), 0.0f);
            ApplyImpulse(sc, sc.normal * (total - sc.normalImpulse), false);
            sc.normalImpulse = total;
            // Friction, bounded by the normal impulse.
            const float limit = cFriction * sc.normalImpulse;
            // Read again because the normal impulse above has already changed the velocities. Each
            // tangent is clamped on its own: a normal impulse of 10 allows 6 along each.
            const Vector3 vr = RelativeVelocity(sc, false);
            const float t1 = std::clamp(sc.tangentImpulse1 - sc.tangentMass1 * Vector3::Dot(vr, sc.tangent1),
                                        -limit, limit);
            const float t2 = std::clamp(sc.tangentImpulse2 - sc.tangentMass2 * Vector3::Dot(vr, sc.tangent2),
                                        -limit, limit);
            ApplyImpulse(
                sc, sc.tangent1 * (t1 - sc.tangentImpulse1) + sc.tangent2 * (t2 - sc.tangentImpulse2), false);
            sc.tangentImpulse1 = t1;
            sc.tangentImpulse2 = t2;
        }
    }
}

// Overlap is removed by moving the bodies apart without giving them speed, so nothing bounces.
void WorldImpl::PushApart(float dt) {
    // With a distance of -0.03 and a dt of 0.02 s, the overlap beyond the slop is 0.025 m and the
    // target 0.4 * 0.025 / 0.02 = 0.5 m/s, which moves the bodies 0.01 m apart in this step.
    for (int it = 0; it < cPushIterations; ++it) {
        for (SolverContact& sc : solverContacts) {
            const float overlap = -sc.distance - cPenetrationSlop;
            if (overlap <= 0.0f) continue;
            const float target = cPushFactor * overlap / dt;
            const float vn = Vector3::Dot(RelativeVelocity(sc, true), sc.normal);
            const float total = std::fmax(sc.pushImpulse + sc.normalMass * (target - vn), 0.0f);
            ApplyImpulse(sc, sc.normal * (total - sc.pushImpulse), true);
            sc.pushImpulse = total;
        }
    }
}

// Runs between the two integration halves: it starts from velocities that already include gravity
// and forces. The push velocities are not copied to the bodies; IntegratePositions reads them from
// solverBodies, which must stay untouched until then.
void WorldImpl::SolveContacts(float dt) {
    solverBodies.clear();
    solverContacts.clear();
    BuildSolverContacts();
    if (solverContacts.empty()) return;
    SolveVelocities(dt);
    PushApart(dt);
    for (const SolverBody& sb : solverBodies) {
        sb.body->mVelocity = sb.velocity;
        sb.body->mAngularVelocity = sb.angularVelocity;
    }
}

void WorldImpl::Notify() {
    // One record per pair: several manifolds or points of a pair report once.
    size_t out = 0;
    // Compacts in place. Sorting has put records of one pair side by side, so comparing with the
    // last one kept is enough, and out never passes i, so no unread record is overwritten. Near
    // but untouching pairs, kept for the solver, drop out here.
    for (size_t i = 0; i < current.size(); ++i) {
        if (!current[i].touching) continue;
        if (out > 0 && current[out - 1].idA == current[i].idA && current[out - 1].idB == current[i].idB)
            continue;
        current[out++] = current[i];
    }
    current.resize(out);

    events.clear();
    // Three passes over the merge of the old and new sets keep each group in pair order.
    auto merge = [this](int group) {
        // Walks last step's pairs and this step's together. For triggers with old pairs 1-2 and
        // 1-3 and new pairs 1-3 and 2-4, the passes give exit 1-2, enter 2-4 and stay 1-3.
        size_t i = 0, j = 0;
        while (i < contacts.size() || j < current.size()) {
            const bool takeOld = j == current.size() || (i < contacts.size() && contacts[i] < current[j]);
            const bool takeNew = i == contacts.size() || (j < current.size() && current[j] < contacts[i]);
            const ContactRecord* was = takeNew ? nullptr : &contacts[i];
            const ContactRecord* now = takeOld ? nullptr : &current[j];
            if (!takeNew) ++i;
            if (!takeOld) ++j;
            // A pair that changed kind counts as ended and begun anew: a trigger turned solid
            // gives a trigger exit and then a collision start. Solid pairs that end give no event.
            const bool same = was && now && was->kind == now->kind;
            if (group == 0 && was && !same && was->kind == PairKind::Trigger)
                events.push_back({EventKind::TriggerExit, was->a, was->b});
            if (group == 1 && now && !same)
                events.push_back(
                    {now->kind == PairKind::Trigger ? EventKind::TriggerEnter : EventKind::CollisionStart,
                     now->a, now->b});
            if (group == 2 && same && now->kind == PairKind::Trigger)
                events.push_back({EventKind::TriggerStay, now->a, now->b});
        }
    };
    merge(0);
    merge(1);
    merge(2);
    // The new set is stored before any callback runs, so the next step compares against it
    // whatever the callbacks do.
    contacts.swap(current);
    current.clear();

    for (size_t i = 0; i < events.size(); ++i) {
        // Each side in turn: the lower id first, then the other.
        Deliver(events[i].kind, events[i].a, events[i].b);
        Deliver(events[i].kind, events[i].b, events[i].a);
    }
    events.clear();
}

// Compares the collider's world with this one, so a null reference or a collider that has left for
// no world or another one fails.
bool WorldImpl::Live(const Ref<Collider>& c) const {
    return c && c->mWorld == owner;
}

void WorldImpl::Deliver(EventKind kind, const Ref<Collider>& self, const Ref<Collider>& other) {
    // A collider disabled or destroyed by an earlier callback of this step says nothing more.
    if (!Live(self) || !Live(other)) return;
    // Both targets are looked up before the first callback, which could change the collider's
    // body. A collider on a child object thus informs its own object first and then the body's
    // object; if they are the same, it is told once.
    Ref<GameObject> go(&self->GetGameObject());
    Ref<GameObject> bodyObject(self->mBody ? &self->mBody->GetGameObject() : nullptr);
    DeliverTo(*go, kind, self, other);
    if (bodyObject && bodyObject.Get() != go.Get()) DeliverTo(*bodyObject, kind, self, other);
}

void WorldImpl::DeliverTo(GameObject& go, EventKind kind, const Ref<Collider>& self,
                          const Ref<Collider>& other) {
    // Copies the component list first, since a callback may add or remove components. The buffer
    // is used as a stack: this call works above first and cuts back to it at the end, so a nested
    // call leaves the outer entries alone.
    const size_t first = receivers.size();
    for (const auto& c : go.Components()) receivers.emplace_back(c.get());
    for (size_t i = first; i < receivers.size(); ++i) {
        Component* c = receivers[i].Get();
        // Checked again before each receiver, because the previous callback may have taken either
        // collider out of the world.
        if (!Live(self) || !Live(other)) break;
        if (!c || !c->IsActiveAndEnabled()) continue;
        switch (kind) {
            case EventKind::TriggerExit:
                c->OnTriggerExit(*other);
                break;
            case EventKind::TriggerEnter:
                c->OnTriggerEnter(*other);
                break;
            case EventKind::TriggerStay:
                c->OnTriggerStay(*other);
                break;
            case EventKind::CollisionStart:
                c->OnCollisionStart(*other);
                break;
        }
    }
    receivers.resize(first);
}

}  // namespace eng::physics_internal
