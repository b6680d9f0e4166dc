/*
 * Keeps one body's mass, drag, velocities and pending forces between physics steps. The setters
 * check their input and store it for the world, a friend class, to use at the next step. Enabling
 * registers the body with the current world, and disabling or destroying it removes it again.
 * Angular values are degrees in the public calls and radians in the fields.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/internal/WorldImpl.h"
#include "engine/scene/GameObject.h"

namespace eng {
namespace {
// Ids count up from 1 in order of construction, and the world keeps its body list ordered by them.
unsigned long long sNextBodyId = 1;

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
// Bad numbers never reach the integrator: they are logged and dropped.
bool Accept(Vector3 v) {
    if (Finite(v)) return true;
    log::Error("physics", "Rigidbody refused a value that is not a finite number");
    return false;
}
}  // namespace

Rigidbody::Rigidbody() : mId(sNextBodyId++) {}

Rigidbody::~Rigidbody() {
    // The world lists bodies by raw pointer, so one still registered here has to be taken out
    // before its memory goes.
    if (mWorld) mWorld->mImpl->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    // With no current world the body stays unregistered, and its pose is read from the transform.
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->mImpl->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (mWorld) mWorld->mImpl->RemoveBody(*this);
}

void Rigidbody::SetMass(float kg) {
    // Written as a negation so that NaN, for which every comparison is false, is refused too;
    // isfinite then stops infinity.
    if (!(kg > 0.0f) || !std::isfinite(kg)) {
        log::Error("physics", "Rigidbody mass must be positive: kept the previous mass");
        return;
    }
    mMass = kg;
}

void Rigidbody::SetKinematic(bool kinematic) {
    // Setting the mode it already has must change nothing: without this return, a repeated
    // SetKinematic(false) would stop a moving body.
    if (kinematic == mKinematic) return;
    mKinematic = kinematic;
    // Either way the body starts from rest: a kinematic body has no velocity of its own, and a body
    // let go from its transform does not inherit how the game moved it.
    mVelocity = mAngularVelocity = Vector3::Zero();
    mForce = mTorque = Vector3::Zero();
    if (kinematic) mVelocityChange = mAngularVelocityChange = Vector3::Zero();
}

void Rigidbody::SetDrag(float perSecond) {
    if (!(perSecond >= 0.0f) || !std::isfinite(perSecond)) {
        log::Error("physics", "Rigidbody drag must be zero or more: kept the previous drag");
        return;
    }
    mDrag = perSecond;
}

void Rigidbody::SetAngularDrag(float perSecond) {
    if (!(perSecond >= 0.0f) || !std::isfinite(perSecond)) {
        log::Error("physics", "Rigidbody drag must be zero or more: kept the previous drag");
        return;
    }
    mAngularDrag = perSecond;
}

void Rigidbody::SetVelocity(Vector3 v) {
    // The kinematic test comes first, so a kinematic body ignores even a bad value without a log
    // line.
    if (mKinematic || !Accept(v)) return;
    mVelocity = v;
    mSleeping = false;
}

Vector3 Rigidbody::AngularVelocity() const {
    return mKinematic ? Vector3::Zero() : mAngularVelocity * mathf::cRad2Deg;
}

void Rigidbody::SetAngularVelocity(Vector3 degreesPerSecond) {
    if (mKinematic || !Accept(degreesPerSecond)) return;
    mAngularVelocity = degreesPerSecond * mathf::cDeg2Rad;
    mSleeping = false;
}

void Rigidbody::AddForce(Vector3 newtons) {
    if (mKinematic || !Accept(newtons)) return;
    // Calls add up: two of 10 N before a step act as 20 N.
    mForce += newtons;
    mSleeping = false;
}

void Rigidbody::AddTorque(Vector3 newtonMetres) {
    if (mKinematic || !Accept(newtonMetres)) return;
    mTorque += newtonMetres;
    mSleeping = false;
}

void Rigidbody::AddVelocityChange(Vector3 metresPerSecond) {
    if (mKinematic || !Accept(metresPerSecond)) return;
    mVelocityChange += metresPerSecond;
    mSleeping = false;
}

void Rigidbody::AddAngularVelocityChange(Vector3 degreesPerSecond) {
    if (mKinematic || !Accept(degreesPerSecond)) return;
    mAngularVelocityChange += degreesPerSecond * mathf::cDeg2Rad;
    mSleeping = false;
}

void Rigidbody::Sleep() {
    // Writes the fields directly, because SetVelocity would clear mSleeping again.
    mSleeping = true;
    mVelocity = mAngularVelocity = Vector3::Zero();
    mForce = mTorque = Vector3::Zero();
    mVelocityChange = mAngularVelocityChange = Vector3::Zero();
}

Vector3 Rigidbody::Position() const {
    return mWorld ? mPosition : GetTransform().Position();
}
Quaternion Rigidbody::Rotation() const {
    return mWorld ? mRotation : GetTransform().Rotation();
}

}  // namespace eng
