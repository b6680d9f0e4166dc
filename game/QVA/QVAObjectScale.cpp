/*
 * Pops an object in and out through its uniform scale. Show grows it from startScale to maxScale,
 * after which OnFrame settles it at endScale; Hide takes it directly back to startScale. When the
 * last transition lands, PerformEnd applies the end action stored by Show or Hide and sets the
 * finished flags.
 */
#include "game/QVA/QVAObjectScale.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/QVA/QVAScaleStep.h"

using eng::Vector3;

void QVAObjectScale::StartTransition(float uniformTarget, float seconds) {
    targetScale = Vector3(uniformTarget, uniformTarget, uniformTarget);
    scaleTransitionSpeed = QVAScaleStep::Speed(GetTransform().LocalScale(), targetScale, seconds);
    inScaleTransition = true;
}

void QVAObjectScale::Show() {
    if (isShowing) return;
    eng::GameObject& obj = GetGameObject();
    if (showStart == ObjectScaleStart::SwitchOn && !obj.IsActiveSelf()) obj.SetActive(true);
    // Growth restarts from startScale even when a hide is still shrinking the object.
    GetTransform().SetLocalScale(Vector3(startScale, startScale, startScale));
    isShowing = true;
    scalingToMax = true;
    scalingUp = true;
    scaledToMax = false;
    scaleUpFinished = false;
    scaleDnFinished = false;
    theEnd = showEnd;
    StartTransition(maxScale, scaleUpTime);
}

void QVAObjectScale::Hide() {
    theEnd = hideEnd;
    // When not showing, no transition is started and the end action applies at once.
    if (!isShowing) {
        PerformEnd();
        return;
    }
    isShowing = false;
    scalingToMax = false;
    scalingUp = false;
    scaledToMax = false;
    scaleUpFinished = false;
    scaleDnFinished = false;
    StartTransition(startScale, scaleDnTime);
}

void QVAObjectScale::OnFrame() {
    if (!inScaleTransition) return;
    if (!QVAScaleStep::Advance(GetTransform(), targetScale, scaleTransitionSpeed, eng::Time::DeltaTime()))
        return;
    // Cleared first because StartTransition sets it again for the settling step; after the final
    // step it stays off.
    inScaleTransition = false;
    if (scalingToMax) {
        scalingToMax = false;
        scaledToMax = true;
        StartTransition(endScale, bounceTime);
    } else {
        PerformEnd();
    }
}

void QVAObjectScale::PerformEnd() {
    if (theEnd == ObjectScaleEnd::SwitchOff) {
        GetGameObject().SetActive(false);
    } else if (theEnd == ObjectScaleEnd::Destroy) {
        GetGameObject().GetScene().Destroy(&GetGameObject());
    }
    // scalingUp stays set through growing and settling, so here it tells a finished show from a
    // finished hide.
    if (scalingUp) {
        scalingUp = false;
        scaleUpFinished = true;
        scaleDnFinished = false;
    } else {
        scaleUpFinished = false;
        scaleDnFinished = true;
    }
}
