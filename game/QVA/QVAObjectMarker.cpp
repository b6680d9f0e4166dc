/*
 * Compares the camera's horizontal distance from the marked object with two limits each frame,
 * then scales, turns and places the marker. Fading is left to the pivot, which also carries the
 * bob. Nothing shows until ShowMarker has enabled it and an origin, an object and a main camera
 * all exist.
 */
#include "game/QVA/QVAObjectMarker.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/QVA/QVA3dObjectFade.h"

using eng::Vector3;

void QVAObjectMarker::Initialise(eng::Transform* objectToMark, eng::Transform* origin) {
    mShowingForDistance = false;
    SetOrigin(origin);
    SetObjectToMark(objectToMark);
    if (!objectToMark) eng::log::Error("toolkit", "ObjectMarker has nothing to mark!");
}

void QVAObjectMarker::SetObjectToMark(eng::Transform* objectToMark) {
    mObjectToMark = objectToMark ? &objectToMark->GetGameObject() : nullptr;
}

void QVAObjectMarker::SetOrigin(eng::Transform* origin) {
    mOrigin = origin ? &origin->GetGameObject() : nullptr;
}

void QVAObjectMarker::Reset() {
    if (QVA3dObjectFade* pivot = pPivot.Get()) pivot->Reset();
}

float QVAObjectMarker::ScaleForDistance(float h) const {
    const QVAMinMax& d = pDistanceMinMax;
    const QVAMinMax& s = pScaleMinMax;
    if (h > d.max) return s.max;
    if (h < d.min) return s.min;
    // An empty distance range (min equal to max) has no slope: the far scale.
    if (!(d.max > d.min)) return s.max;
    // With distances 10 to 110 and scales 1 to 3, h = 60 gives 1 + 50 * 2 / 100 = 2.
    return s.min + (h - d.min) * (s.max - s.min) / (d.max - d.min);
}

void QVAObjectMarker::OnFrame() {
    QVA3dObjectFade* pivot = pPivot.Get();
    const eng::GameObject* object = mObjectToMark.Get();
    const eng::Camera* camera = eng::Camera::Main();
    if (!mEnabled || !mOrigin || !object || !camera) {
        if (pivot) pivot->FadeDown();
        // The marker must then pass pFadeInDistance again before it returns.
        mShowingForDistance = false;
        return;
    }
    const Vector3 cameraPos = camera->GetTransform().Position();
    const Vector3 objectPos = object->GetTransform().Position();
    const float h = std::hypot(cameraPos.x - objectPos.x, cameraPos.z - objectPos.z);
    // With pFadeInDistance 50 and pFadeOutDistance 40 the marker appears beyond 50 and stays until
    // the distance falls below 40. In between it keeps its state, so it does not flicker at a
    // single limit.
    if (mShowingForDistance) {
        if (h < pFadeOutDistance) mShowingForDistance = false;
    } else if (h > pFadeInDistance) {
        mShowingForDistance = true;
    }

    eng::Transform& self = GetTransform();
    if (mShowingForDistance) {
        if (pivot) pivot->FadeUp();
        // Scaled only while showing, so a marker that is fading out keeps its last size.
        const float scale = ScaleForDistance(h);
        self.SetLocalScale(Vector3(scale, scale, scale));
    } else if (pivot) {
        pivot->FadeDown();
    }
    // Turned and placed even when not showing, so a marker still fading out stays with its object.
    self.SetRotation(eng::Quaternion::LookRotation(cameraPos - objectPos, Vector3::Up()));
    self.SetPosition(objectPos + pWcPositionOffset);

    if (pAnimateMarker && pivot) {
        eng::Transform& t = pivot->GetTransform();
        Vector3 local = t.LocalPosition();
        local.y = 0.0f;
        if (pAnimCycleTime > 0.0f) {  // no period: no bob
            mAnimTimer += eng::Time::DeltaTime();
            if (mAnimTimer > pAnimCycleTime) mAnimTimer -= pAnimCycleTime;
            // The quarter-turn offset starts the bob at its lowest point: with a 4 s period and 2
            // m of travel, y is 0 at 0 s, 1 at 1 s and 2 at 2 s.
            const float phase = mAnimTimer / pAnimCycleTime * 2.0f * eng::mathf::cPi - eng::mathf::cPi * 0.5f;
            local.y = (std::sin(phase) + 1.0f) * 0.5f * pAnimDistance;
        }
        t.SetLocalPosition(local);
    }
}
