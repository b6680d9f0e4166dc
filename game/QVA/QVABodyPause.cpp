/*
 * Stores one body's motion and flags, then makes it kinematic. Only one set of values is kept, so
 * Resume must be given the same body; a second Pause cannot overwrite them.
 */
#include "game/QVA/QVABodyPause.h"

#include "engine/physics/Rigidbody.h"

void QVABodyPause::Pause(eng::Rigidbody* body) {
    if (mPaused) return;
    mPaused = true;
    if (!body) return;
    mWasKinematic = body->IsKinematic();
    mUsedGravity = body->UseGravity();
    mVelocity = body->Velocity();
    mAngularVelocity = body->AngularVelocity();
    body->SetKinematic(true);
}

void QVABodyPause::Resume(eng::Rigidbody* body) {
    if (!mPaused) return;
    mPaused = false;
    if (!body || mWasKinematic) return;
    body->SetUseGravity(mUsedGravity);
    body->SetKinematic(false);
    body->AddVelocityChange(mVelocity);
    body->AddAngularVelocityChange(mAngularVelocity);
}
