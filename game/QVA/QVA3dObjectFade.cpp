/*
 * Fades meshes by moving a timer between 0 and pFadeTime and mapping it to an opacity. FadeUp and
 * FadeDown only set the direction; OnFrame steps the timer, so a fade reversed halfway carries on
 * from the current opacity.
 */
#include "game/QVA/QVA3dObjectFade.h"

#include <memory>
#include <vector>
#include "game/QVA/QVAFadeTimer.h"

#include "engine/loop/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/QVA/QVAMath.h"

void QVA3dObjectFade::FadeUp() {
    if (mFadeUp) return;
    mIsFading = true;
    mFadeUp = true;
}

void QVA3dObjectFade::FadeDown() {
    if (!mFadeUp) return;
    mIsFading = true;
    mFadeUp = false;
}

void QVA3dObjectFade::Reset() {
    ApplyOpacity(pInitialOpacity);
    mIsFading = false;
    // A non-zero start counts as up, so FadeUp does nothing until a FadeDown has been called.
    mFadeUp = pInitialOpacity != 0.0f;
    mFadeTimer = mFadeUp ? pFadeTime : 0.0f;
}

void QVA3dObjectFade::OnFrame() {
    if (!mIsFading) return;
    const float dt = eng::Time::DeltaTime();
    if (QVAStepFadeTimer(mFadeTimer, pFadeTime, mFadeUp, dt)) mIsFading = false;
    // An authored fade time of zero makes every fade a jump to its end.
    const float opacity =
        pFadeTime > 0.0f ? pMaxOpacity / pFadeTime * mFadeTimer : (mFadeUp ? pMaxOpacity : 0.0f);
    ApplyOpacity(opacity);
}

void QVA3dObjectFade::ApplyOpacity(float opacity) {
    const bool off = QVAMath::Approximately(opacity, 0.0f);
    // This object's renderers (also while it is switched off, for a Reset then) and its active children's.
    std::vector<eng::MeshRenderer*> renderers = GetGameObject().GetComponents<eng::MeshRenderer>();
    // Gathered afresh on each call, so children added or switched on during a fade are picked up.
    for (eng::Transform* child : GetTransform().Children())
        for (eng::MeshRenderer* r : child->GetGameObject().GetComponentsInChildren<eng::MeshRenderer>())
            renderers.push_back(r);
    for (eng::MeshRenderer* renderer : renderers) {
        if (off) {
            if (renderer->IsEnabled()) renderer->SetEnabled(false);
            continue;
        }
        if (!renderer->IsEnabled()) renderer->SetEnabled(true);
        if (const std::shared_ptr<eng::Material> material = renderer->GetMaterial())
            material->SetFloat(cOpacityProperty, opacity);
    }
}
