/*
 * Runs a fade as three timed phases, out, pause and in, with at most one of the flags set at a
 * time. StartFade enters the first phase and OnFrame does the rest, restarting the timer at each
 * change of phase.
 */
#include "game/UI/Panel_FadeOutIn.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/QVA/QVAMath.h"

// The opacity is left as it is: if the image is already opaque, the next frame goes straight to
// the covered report.
bool Panel_FadeOutIn::StartFade() {
    mFadeImage = GetGameObject().GetComponent<eng::Image>();
    if (!mFadeImage) return false;  // nothing to fade: no phase runs
    mIsFadingOut = true;
    mIsPausing = mIsFadingIn = false;
    mFadeTimer = 0.0f;
    return true;
}

void Panel_FadeOutIn::OnFrame() {
    if (!mFadeImage) return;
    const float dt = eng::Time::DeltaTime();
    if (mIsFadingOut) {
        if (QVAMath::Approximately(mFadeImage->Alpha(), 1.0f)) {
            // Reported in the frame after the opacity first reaches 1.
            mIsFadingOut = false;
            mIsPausing = true;
            mFadeTimer = 0.0f;
            if (onCovered) onCovered();
        } else {
            mFadeTimer += dt;
            // The floor on the time avoids a division by zero; a fade time of 0 covers the view in
            // one frame of ordinary length.
            mFadeImage->SetAlpha(std::clamp(mFadeTimer / std::max(pFadeOutTime, 1e-4f), 0.0f, 1.0f));
        }
    } else if (mIsPausing) {
        mFadeTimer += dt;
        if (mFadeTimer >= pPauseTime) {
            mIsPausing = false;
            mIsFadingIn = true;
            mFadeTimer = 0.0f;
        }
    } else if (mIsFadingIn) {
        mFadeTimer += dt;
        const float alpha = 1.0f - mFadeTimer / std::max(pFadeInTime, 1e-4f);
        if (alpha <= 0.0f) {
            // Cleared before the callback, so IsFading is already false for the owner and a
            // StartFade made from inside it is not undone.
            mIsFadingIn = false;
            eng::Image* image = mFadeImage.Get();
            if (onCleared) onCleared();  // the owner switches the fader off in here
            image->SetAlpha(0.0f);
        } else {
            mFadeImage->SetAlpha(alpha);
        }
    }
}
