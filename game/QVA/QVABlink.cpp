#include "game/QVA/QVABlink.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

void QVABlink::OnEnable() {
    mTimer = 0.0f;
    mCanvasGroup = GetGameObject().GetComponent<eng::CanvasGroup>();
}

void QVABlink::OnFrame() {
    mTimer += eng::Time::DeltaTime();
    float opacity;
    // Each division below only happens when its divisor is above the (non-negative) timer.
    if (mTimer < pTimeOn) {
        opacity = pSmoothBlink ? mTimer / pTimeOn : 1.0f;
    } else if (mTimer < pTimeOn + pTimeOff) {
        opacity = pSmoothBlink ? 1.0f - (mTimer - pTimeOn) / pTimeOff : 0.0f;
    } else {
        mTimer = 0.0f;  // the overshoot is dropped and this frame leaves the opacity alone
        return;
    }
    if (eng::CanvasGroup* g = mCanvasGroup.Get()) g->SetAlpha(opacity);
}
