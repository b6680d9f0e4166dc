/*
 * Fades a canvas group between pMinOpacity and pMaxOpacity and places widgets on a canvas. Show
 * and Hide only set a direction, which OnFrame follows with a timer; the immediate forms jump to
 * the end and set the timer to match. A finished hide also switches the object off unless
 * pStayActiveWhenHidden is set, and Show switches it on again.
 */
#include "game/QVA/QVACanvasGroup.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/QVA/QVAFadeTimer.h"

eng::CanvasGroup* QVACanvasGroup::canvasGroup() {
    // Looked up on first use and again until one is found, while the error is logged only once.
    if (!mCanvasGroup) {
        mCanvasGroup = GetGameObject().GetComponent<eng::CanvasGroup>();
        if (!mCanvasGroup && !mReportedMissingGroup) {
            mReportedMissingGroup = true;
            eng::log::Error("toolkit", "QVACanvasGroup has no canvas group to fade");
        }
    }
    return mCanvasGroup.Get();
}

void QVACanvasGroup::SetOpacity(float opacity) {
    if (eng::CanvasGroup* g = canvasGroup()) g->SetAlpha(opacity);
}

void QVACanvasGroup::SetInteractive(bool on) {
    if (eng::CanvasGroup* g = canvasGroup()) {
        g->SetInteractable(on);
        g->SetBlocksRaycasts(on);
    }
}

float QVACanvasGroup::FadeOpacity() const {
    // An authored fade time of zero makes every fade a jump to its end.
    if (!(pFadeTime > 0.0f)) return mFadeUp ? pMaxOpacity : pMinOpacity;
    // Linear in the timer: from 0 to 1 over 0.5 s, a timer at 0.25 s gives 0.5.
    return pMinOpacity + (pMaxOpacity - pMinOpacity) / pFadeTime * mFadeTimer;
}

void QVACanvasGroup::Show() {
    if (mFadeUp) return;
    if (!GetGameObject().IsActiveSelf()) GetGameObject().SetActive(true);
    mIsFading = true;
    mFadeUp = true;
    if (pUpdateInteractability) SetInteractive(true);
    // The timer stays: a show that interrupts a fade-out goes on from the current opacity.
}

void QVACanvasGroup::ShowImmediate() {
    if (mFadeUp) return;
    if (!GetGameObject().IsActiveSelf()) GetGameObject().SetActive(true);
    mIsFading = false;
    mFadeUp = true;
    SetOpacity(pMaxOpacity);
    // A full timer lets a later Hide fade down from the top instead of ending at once.
    mFadeTimer = pFadeTime;
    if (pUpdateInteractability) SetInteractive(true);
}

// Interactivity stays on during the fade and goes off in OnFrame when it ends.
void QVACanvasGroup::Hide() {
    if (!mFadeUp) return;
    mIsFading = true;
    mFadeUp = false;
}

// Has no early return, so it also cuts short a running fade-out and forces the hidden state on a
// group that was never shown.
void QVACanvasGroup::HideImmediate() {
    mIsFading = false;
    mFadeUp = false;
    SetOpacity(pMinOpacity);
    if (!pStayActiveWhenHidden) GetGameObject().SetActive(false);
    if (pUpdateInteractability) SetInteractive(false);
    mFadeTimer = 0.0f;
}

void QVACanvasGroup::OnCreate() {
    // A ShowImmediate before the first activation has already set the full opacity.
    const bool fullyShown = mFadeUp && !mIsFading;
    if (!fullyShown) SetOpacity(pInitialOpacity);
}

void QVACanvasGroup::OnFrame() {
    if (!mIsFading) return;
    const float dt = eng::Time::DeltaTime();
    if (QVAStepFadeTimer(mFadeTimer, pFadeTime, mFadeUp, dt)) {
        mIsFading = false;
        if (!mFadeUp) {
            if (!pStayActiveWhenHidden) GetGameObject().SetActive(false);
            if (pUpdateInteractability) SetInteractive(false);
        }
    }
    SetOpacity(FadeOpacity());
}

eng::Vector2 QVACanvasGroup::WorldToCanvasPosition(const eng::Camera& camera, eng::Vector3 position) const {
    const eng::RectTransform* canvas = pCanvas.Get();
    if (!canvas) {
        eng::log::Error("toolkit", "QVACanvasGroup has no canvas to place on");
        return eng::Vector2::Zero();
    }
    const eng::Vector3 vp = camera.WorldToViewportPoint(position);
    const eng::Vector2 size = canvas->Size();
    const eng::Vector2 pivot = canvas->Pivot();
    // Viewport shares run from 0 to 1, while the result is measured from the canvas pivot: on a
    // 1920 wide canvas with pivot 0.5, a share of 0.75 gives 1440 - 960 = 480.
    return {vp.x * size.x - size.x * pivot.x, vp.y * size.y - size.y * pivot.y};
}

eng::Vector2 QVACanvasGroup::PinnedCanvasPosition(const eng::Camera& camera, eng::Vector3 position,
                                                  eng::Vector2 size, float margin) const {
    const eng::Vector2 at = WorldToCanvasPosition(camera, position);
    const eng::RectTransform* canvas = pCanvas.Get();
    // Without a canvas there is no room to clamp to; the call above has already logged it and
    // returned zero.
    if (!canvas) return at;
    const eng::Vector2 room = canvas->Size();
    const eng::Vector2 pivot = canvas->Pivot();
    // Along each axis, from the lowest centre to the highest; a box wider than the room stands in
    // its middle.
    const auto keep = [margin](float v, float extent, float length, float pivotShare) {
        // The limits are for the box's centre, hence half its extent. Length 1000, pivot 0.5,
        // margin 10 and extent 100 allow -440 to 440; an extent of 1200 gives 110 and -110, which
        // cross, so the centre goes to 0.
        const float lo = -length * pivotShare + margin + 0.5f * extent;
        const float hi = length * (1.0f - pivotShare) - margin - 0.5f * extent;
        return lo <= hi ? std::clamp(v, lo, hi) : 0.5f * (lo + hi);
    };
    return {keep(at.x, size.x, room.x, pivot.x), keep(at.y, size.y, room.y, pivot.y)};
}
