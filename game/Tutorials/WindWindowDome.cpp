/*
 * Fades the dome by stepping one timer up or down per frame and scaling it to an opacity for the
 * child meshes' materials. FadeUp and FadeDown set only the direction, so a fade turned round
 * halfway carries on from there.
 */
#include "game/Tutorials/WindWindowDome.h"

#include <memory>

#include "engine/loop/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/QVA/QVAFadeTimer.h"

void WindWindowDome::FadeUp() {
    mIsFading = true;
    mFadeUp = true;
}

void WindWindowDome::FadeDown() {
    mIsFading = true;
    mFadeUp = false;
}

void WindWindowDome::OnFrame() {
    if (!mIsFading) return;
    // The opacity is still written in the frame that ends the fade. With 1 s and 0.425, a timer of
    // 0.5 gives 0.2125.
    if (QVAStepFadeTimer(mFadeTimer, pFadeTime, mFadeUp, eng::Time::DeltaTime())) mIsFading = false;
    // A fade time of zero makes every fade a jump to its end.
    SetObjectOpacity(pFadeTime > 0.0f ? pMaxOpacity / pFadeTime * mFadeTimer
                                      : (mFadeUp ? pMaxOpacity : 0.0f));
}

void WindWindowDome::SetObjectOpacity(float opacity) {
    for (eng::MeshRenderer* renderer : GetGameObject().GetComponentsInChildren<eng::MeshRenderer>(true))
        if (const std::shared_ptr<eng::Material> material = renderer->GetMaterial())
            if (material->HasProperty(cOpacityProperty)) material->SetFloat(cOpacityProperty, opacity);
}
