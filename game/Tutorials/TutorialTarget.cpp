/*
 * Turns the ring a little further each frame, after the base class has done its own frame, and
 * passes contacts on as an event.
 */
#include "game/Tutorials/TutorialTarget.h"

#include "engine/loop/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"

void TutorialTarget::OnFrame() {
    QVAObjectScale::OnFrame();
    eng::Transform& t = GetTransform();
    // At 250 degrees per second, a frame of 0.02 s turns it 5 degrees.
    t.SetLocalRotation(t.LocalRotation() *
                       eng::Quaternion::AngleAxis(pSpeed * eng::Time::DeltaTime(), eng::Vector3::Up()));
}

void TutorialTarget::OnTriggerEnter(eng::Collider& /*other*/) {
    if (TutorialTargetHit.Count() > 0) TutorialTargetHit.Raise(*this);
}
