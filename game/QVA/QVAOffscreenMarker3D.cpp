/*
 * Each frame tests the target, drives the pivot's fade while the marker is enabled, then works out
 * a direction, distance and scale and places this object with them. The pivot child moves only in
 * local space, so the bob adds to the placement. SetOrigin has to run for the screen-dependent
 * minimums to be computed; until then their defaults apply. ShowMarker only records a show,
 * whereas a hide starts the fade at once and the frame step follows it to its end.
 */
#include "game/QVA/QVAOffscreenMarker3D.h"

#include <cmath>

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/QVA/QVA3dObjectFade.h"

using eng::Vector3;

void QVAOffscreenMarker3D::SetOrigin(eng::Transform* origin) {
    QVAOffscreenMarker::SetOrigin(origin);
    // A null origin keeps the earlier clamp height, while the screen values below are still
    // refreshed. They are computed only here, so a change of screen shape takes effect at the next
    // call.
    if (origin) mWorldClampY = origin->Position().y;
    const float height = static_cast<float>(eng::Renderer::ScreenHeight());
    // A screen without height would divide by zero: take the narrow screen's values.
    const float aspect =
        height > 0.0f ? static_cast<float>(eng::Renderer::ScreenWidth()) / height : cAspectLo;
    // Linear in width / height: with the default values, 1.565 lies halfway between 1.33 and 1.8
    // and gives a distance of 5.875 m and a scale of 0.73.
    mMarkerDistanceMin = pMarkerDistanceMin_Lo -
                         (aspect - cAspectLo) * (pMarkerDistanceMin_Lo - pMarkerDistanceMin_Hi) / cAspectSpan;
    mMarkerScaleMin =
        pMarkerScaleMin_Lo - (aspect - cAspectLo) * (pMarkerScaleMin_Lo - pMarkerScaleMin_Hi) / cAspectSpan;
}

void QVAOffscreenMarker3D::Reset() {
    if (QVA3dObjectFade* pivot = pPivot.Get()) pivot->Reset();
}

void QVAOffscreenMarker3D::ShowMarker(bool show) {
    // An unchanged value returns early, so repeated hides do not request the fade again.
    if (!mTarget || !mOrigin || show == mEnabled) return;
    mEnabled = show;
    if (!show)
        if (QVA3dObjectFade* pivot = pPivot.Get()) pivot->FadeDown();
}

float QVAOffscreenMarker3D::ScaleForPoint(Vector3 point) const {
    const eng::Camera* camera = eng::Camera::Main();
    if (!camera) return pMarkerScaleMax;
    const float c = Vector3::Distance(camera->GetTransform().Position(), point);
    // The maximum is tested first, which settles the case where both limits are 8 m: from 8 m on
    // the scale is the largest, below it the smallest. With limits 3.75 and 8 and scales 0.66 and
    // 1, a point at 5.875 m gets 0.83.
    if (c >= pMarkerDistanceMax) return pMarkerScaleMax;
    if (c <= mMarkerDistanceMin) return mMarkerScaleMin;
    // Here mMarkerDistanceMin < c < pMarkerDistanceMax, so the span is never zero.
    return mMarkerScaleMin + (c - mMarkerDistanceMin) * (pMarkerScaleMax - mMarkerScaleMin) /
                                 (pMarkerDistanceMax - mMarkerDistanceMin);
}

void QVAOffscreenMarker3D::OnFrame() {
    QVA3dObjectFade* pivot = pPivot.Get();
    if (!pivot) return;
    // Counting a fading pivot as showing keeps the tests answering after the marker is disabled,
    // so placement goes on through the fade-out.
    const bool isShowing = mEnabled || pivot->IsFading();
    Vector3 hit, direction;
    float distance = 0.0f;
    // Only the frustum overload fills the hit, direction and distance; after the viewport overload
    // the view-direction branch below computes its own.
    const bool offscreen = pUseCameraFrustrum ? TargetOffscreen(hit, direction, distance, isShowing)
                                              : TargetOffscreen(isShowing);
    if (mEnabled) {
        if (offscreen || mShowWhenTargetOnScreen)
            pivot->FadeUp();
        else
            pivot->FadeDown();
    }
    if (!pivot->IsFading() && !pivot->IsShowing() && !offscreen) return;
    const eng::Transform* origin = Origin();
    const eng::Transform* target = TargetTransform();
    if (!origin || !target) return;  // gone while the pointer faded

    const Vector3 toTarget = target->Position() - origin->Position();
    float scale;
    if (pUseCameraFrustrum) {
        if (!offscreen) {
            // On screen (or not tested): toward the target itself, at its distance.
            hit = target->Position();
            direction = toTarget.Normalized();
            distance = toTarget.Magnitude();
        }
        // The scale follows the uncapped point's distance from the camera, so it must be taken
        // from the hit and not from the capped pointer position.
        scale = ScaleForPoint(hit);
        distance = eng::mathf::Min(distance, pMarkerDistanceMax);
    } else {
        direction = toTarget.Normalized();
        // The angle is measured from the world's +z axis, so turning the camera does not change
        // it.
        const float g = Vector3::Angle(Vector3::Forward(), direction);
        if (g >= cAngleForMinScale) {
            scale = mMarkerScaleMin;
            distance = mMarkerDistanceMin;
        } else if (g <= cAngleForMaxScale) {
            scale = pMarkerScaleMax;
            distance = pMarkerDistanceMax;
        } else {
            const float span = cAngleForMinScale - cAngleForMaxScale;  // 39 degrees
            // Scale and distance share one fraction of the span: at 130.5 degrees it is 19.5 / 39
            // = 0.5, so scales 1 and 0.66 give 0.83, and distances 8 and 3.75 m give 5.875 m.
            scale = pMarkerScaleMax - (g - cAngleForMaxScale) * (pMarkerScaleMax - mMarkerScaleMin) / span;
            distance = pMarkerDistanceMax -
                       (g - cAngleForMaxScale) * (pMarkerDistanceMax - mMarkerDistanceMin) / span;
        }
    }
    Place(direction, distance, scale);
}

void QVAOffscreenMarker3D::Place(Vector3 direction, float distance, float scale) {
    Vector3 position = Origin()->Position() + direction * distance;
    // Only the height is clamped; the rotation below keeps the unclamped direction, so the pointer
    // still tilts toward a higher or lower target.
    if (pClampY) position.y = mWorldClampY;
    eng::Transform& self = GetTransform();
    self.SetPosition(position);
    self.SetRotation(eng::Quaternion::LookRotation(direction, Vector3::Up()));
    self.SetLocalScale(Vector3(scale, scale, scale));
    Bob();
}

void QVAOffscreenMarker3D::Bob() {
    QVA3dObjectFade* pivot = pPivot.Get();
    if (!pAnimatePointer || !pivot) return;
    eng::Transform& t = pivot->GetTransform();
    Vector3 local = t.LocalPosition();
    if (!(pAnimCycleTime > 0.0f)) {  // no period: no bob
        local.z = 0.0f;
        t.SetLocalPosition(local);
        return;
    }
    mAnimTimer += eng::Time::DeltaTime();
    // Subtracting the period instead of zeroing the timer keeps the remainder, so the bob does not
    // jump at the wrap.
    if (mAnimTimer > pAnimCycleTime) mAnimTimer -= pAnimCycleTime;
    // The quarter-turn offset starts the bob at rest. With a 4 s period and 2 m travel, local z is
    // 0 at 0 s, -1 at 1 s, -2 at 2 s and -1 again at 3 s.
    const float phase = mAnimTimer / pAnimCycleTime * 2.0f * eng::mathf::cPi - eng::mathf::cPi * 0.5f;
    local.z = -((std::sin(phase) + 1.0f) * 0.5f * pAnimDistance);
    t.SetLocalPosition(local);
}
