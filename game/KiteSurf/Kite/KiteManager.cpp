// The kite's record, contacts, pause, replay frames and reset.
#include "game/KiteSurf/Kite/KiteManager.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "game/KiteSurf/Kite/KiteCollider.h"

using eng::Quaternion;
using eng::Vector3;

// The event is static and shared by all colliders, so the subscription lasts only while this
// component is enabled; OnDisable must remove the same handler.
void KiteManager::OnEnable() {
    KiteCollider::KiteCollisionStart.Add(this, &KiteManager::HandleKiteCollisionStart);
}

void KiteManager::OnDisable() {
    KiteCollider::KiteCollisionStart.Remove(this, &KiteManager::HandleKiteCollisionStart);
}

// Returns before touching any field if the lines root is missing, so a model attached earlier
// stays in use. The kite becomes a child of the lines root, which is what lets a rotation of that
// root swing it around.
void KiteManager::AttachKiteModel(eng::GameObject& model) {
    if (!pLinesRoot) {
        eng::log::Error("kite", "Kite has no lines root");
        return;
    }
    model.GetTransform().SetParent(&pLinesRoot->GetTransform(), false);
    mKiteRoot = &model;
    eng::Transform* right = model.GetTransform().Find("RightNode");
    mKiteRootRight = right ? &right->GetGameObject() : nullptr;
    if (!right) eng::log::Error("kite", "Kite model has no RightNode");
    mKiteRigidbody = model.GetComponentInChildren<eng::Rigidbody>(true);
    // Remembered because Reset puts the body back into this state; a model without a rigidbody
    // counts as not kinematic.
    mIsKinematicOnStart = mKiteRigidbody ? mKiteRigidbody->IsKinematic() : false;
}

void KiteManager::UpdateKitePositionFromAbsolute(Vector3 worldPosition) {
    GetTransform().SetPosition(worldPosition);
}

void KiteManager::Reset() {
    mWindWindows[NEGATIVE_WINDOW].Reinitialise(false);
    mWindWindows[POSITIVE_WINDOW].Reinitialise(true);

    mBodyPause.Clear();
    if (eng::Rigidbody* body = mKiteRigidbody.Get()) {
        body->SetKinematic(mIsKinematicOnStart);
        // Undoes the gravity that HandleKiteCollisionStart switches on at a contact.
        body->SetUseGravity(false);
        body->SetVelocity(Vector3::Zero());
        body->SetAngularVelocity(Vector3::Zero());
        body->Sleep();
    }

    if (pLinesRoot) {
        eng::Transform& lines = pLinesRoot->GetTransform();
        lines.SetLocalRotation(Quaternion::Identity());
        if (HasKiteModel()) {
            eng::Transform& kite = mKiteRoot->GetTransform();
            kite.SetLocalRotation(Quaternion::Identity());
            // One line length up the root's own y axis, so that turning the root moves the kite
            // over a sphere of that radius.
            kite.SetLocalPosition({0.0f, mLineLength, 0.0f});
        }
        // Just downwind of the zenith: about 2 x pWindWindowZ downwind for long lines.
        const float startAngle = 2.0f * eng::mathf::Atan2(pWindWindowZ, mLineLength) * eng::mathf::cRad2Deg;
        // With pWindWindowZ 1 and a 20 m line, the angle is 2 x 2.86 = 5.72 degrees, and 20 x
        // sin(5.72) puts the kite about 1.99 m from the vertical.
        lines.SetLocalRotation(Quaternion::AngleAxis(startAngle, Vector3::Right()));
    }

    mKitePower = 0.0f;
    mDriveSpeed = 0.0f;
    mAngularVelocity = 0.0f;
    mSteeringVelocity = 0.0f;
    mLastElevationAngle = 0.0f;
    mTension = 0.0f;
    mSteeringAxis = Vector3::Zero();
    // Taken after the lines are turned, so that the move to the start pose does not count as flown
    // distance.
    mLastKitePosition = KiteOffset();
    mKiteCollidingWithWater = false;
    mKiteIsFlagging = false;
}

KiteData& KiteManager::GetKiteData(float deltaTime) {
    // One pose for both readings: the record is asked for several times a step.
    return FillKiteData(CurrentPose(), deltaTime);
}

KiteData& KiteManager::KiteDataAfterStep(float deltaTime) {
    // The step leaves mPose as the rig stands: its frame is unchanged and the lines root holds the
    // rotation the pose was made for. Without a model the step did not run.
    if (!HasKiteModel() || !mKiteRootRight || !pLinesRoot) return GetKiteData(deltaTime);
    return FillKiteData(mPose, deltaTime);
}

// Refills the one record the manager owns and returns a reference to it, so the next call
// overwrites what an earlier caller still holds. The pose is passed in so that orientation and air
// speed come from the same reading.
KiteData& KiteManager::FillKiteData(const RigPose& pose, float deltaTime) {
    KiteData& d = mKiteData;
    d.mTension = mTension;
    d.mPower = mKitePower;
    d.mSpeed = mDriveSpeed;
    d.mPosition = Position();
    d.mBoost = mBoostScore;
    d.mHangtime = mHangtimeStat;
    d.mOrientation = pose.Orientation();
    d.mInCollisionWithWater = mKiteCollidingWithWater;
    d.mLineLength = mLineLength;
    d.mNormalisedAirSpeed = NormalisedAirSpeed(pose, deltaTime);
    return d;
}

Vector3 KiteManager::Position() const {
    return HasKiteModel() ? mKiteRoot->GetTransform().Position() : GetTransform().Position();
}

// Contacts during a pause are dropped, not queued. Otherwise the kite falls: gravity goes on, and
// the body is woken because Reset left it asleep.
void KiteManager::HandleKiteCollisionStart(const std::string& colliderTag) {
    if (mBodyPause.Paused()) return;
    if (eng::Rigidbody* body = mKiteRigidbody.Get()) {
        body->SetUseGravity(true);
        body->WakeUp();
    }
    // Set before the event is raised, so a listener that asks for the kite data already sees the
    // contact. Reset clears it.
    mKiteCollidingWithWater = true;
    KiteCollidedWithTerrain.Raise(colliderTag);
}

void KiteManager::OnPauseGame() {
    mBodyPause.Pause(mKiteRigidbody.Get());
}

void KiteManager::OnResumeGame() {
    mBodyPause.Resume(mKiteRigidbody.Get());
}

// The position is in world space but both rotations are local, matching how Replay_UpdateKite
// writes them back. Without a model or lines root, the rotation concerned is recorded as identity.
void KiteManager::PopulateReplayData(KiteData_Replay& kiteDataRef) const {
    kiteDataRef.mPosition = Position();
    kiteDataRef.mRotation =
        HasKiteModel() ? mKiteRoot->GetTransform().LocalRotation() : Quaternion::Identity();
    kiteDataRef.mLinesRotation =
        pLinesRoot ? pLinesRoot->GetTransform().LocalRotation() : Quaternion::Identity();
}

void KiteManager::Replay_UpdateKite(const KiteData_Replay& kiteData, Vector3 harnessPosition) {
    GetTransform().SetPosition(harnessPosition);
    if (pLinesRoot) pLinesRoot->GetTransform().SetLocalRotation(kiteData.LinesRotation());
    if (HasKiteModel()) {
        mKiteRoot->GetTransform().SetLocalRotation(kiteData.KiteRotation());
        // The world position goes last: turning the lines root moves its child, the kite, and
        // would carry it off a position set earlier.
        mKiteRoot->GetTransform().SetPosition(kiteData.Position());
    }
}

// Reset has to run first, since it turns the lines and places the kite at its start pose, which
// would overwrite the replayed one.
void KiteManager::ResetToPose(const KiteData_Replay& kiteData, Vector3 harnessPosition) {
    Reset();
    Replay_UpdateKite(kiteData, harnessPosition);
    mLastKitePosition = KiteOffset();  // no air speed from the jump off the zenith
}

// Turns the lines root within its parent, not the kite itself; the kite follows as its child and
// keeps its own local rotation.
void KiteManager::UpdateKiteRotationFromAbsolute(Quaternion rotation) {
    if (pLinesRoot) pLinesRoot->GetTransform().SetLocalRotation(rotation);
}
