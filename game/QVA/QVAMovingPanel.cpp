/*
 * Runs a panel's show and hide as a small state machine. Show and Hide record the target and
 * direction, StartSlide chooses between a jump, a fade and a slide, and OnFrame advances whichever
 * is running. All three end in CompleteSlide, the one place that settles the arrival flags, the
 * final position and what becomes of a hidden object.
 */
#include "game/QVA/QVAMovingPanel.h"

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/QVA/QVAFadeTimer.h"
#include "game/QVA/QVAMath.h"

using eng::Vector3;

eng::RectTransform* QVAMovingPanel::rectTransform() {
    if (!mRectTransform) {
        mRectTransform = eng::RectTransform::Of(GetGameObject());
        if (!mRectTransform && !mReportedMissingRect) {
            mReportedMissingRect = true;
            eng::log::Error("toolkit", "QVAMovingPanel has no rectangle to move");
        }
    }
    return mRectTransform.Get();
}

Vector3 QVAMovingPanel::CurrentPosition() {
    eng::RectTransform* rt = rectTransform();
    // Without a rectangle the panel counts as already at its target, so a slide has no distance
    // left and still completes in OnFrame.
    return rt ? rt->AnchoredPosition3D() : mTargetPosition;
}

void QVAMovingPanel::SetPosition(Vector3 p) {
    if (eng::RectTransform* rt = rectTransform()) rt->SetAnchoredPosition3D(p);
}

eng::CanvasGroup* QVAMovingPanel::canvasGroup() {
    if (!mCanvasGroup) {
        mCanvasGroup = GetGameObject().GetComponent<eng::CanvasGroup>();
        if (!mCanvasGroup && !mReportedMissingGroup) {
            mReportedMissingGroup = true;
            eng::log::Error("toolkit", "QVAMovingPanel has no canvas group to fade in place");
        }
    }
    return mCanvasGroup.Get();
}

void QVAMovingPanel::SetOpacity(float opacity) {
    if (eng::CanvasGroup* g = canvasGroup()) g->SetAlpha(opacity);
}

bool QVAMovingPanel::Show(Vector3 targetPos, bool animate) {
    // The repeated call is dropped whole, even with animate false: target, animate flag and
    // countdown stay as the running show set them.
    if (mIsAnimating && mIsShowing) return !mOnShow;
    if (!GetGameObject().IsActiveSelf()) GetGameObject().SetActive(true);
    mAnimate = animate;
    mTargetPosition = targetPos;
    if (pFadeInPlace && animate) SetPosition(targetPos);  // on its target from the first frame
    mIsShowing = true;
    StartSlide(animate);
    // The countdown runs from this call, not from arrival: with a slide of 1 s and a pause of 3 s
    // the panel stands still for about 2 s.
    if (pPauseBeforeHiding) mHideTimer = pPauseBeforeHideTime;
    return !mOnShow;
}

bool QVAMovingPanel::Hide(Vector3 targetPos, bool animate) {
    if (mIsAnimating && !mIsShowing) return mOnShow;
    mTargetPosition = targetPos;
    mIsShowing = false;
    StartSlide(animate);
    return mOnShow;
}

void QVAMovingPanel::StartSlide(bool animate) {
    if (!animate) {
        CompleteSlide();
        return;
    }
    // A fade under way turns round where it is; a new one starts clear from off show and still, and
    // full from anything seen.
    if (pFadeInPlace && !mFading) mFadeTimer = !mOnShow && !mIsAnimating ? 0.0f : pSlideTime;
    mAnimationFinished = false;
    mIsAnimating = true;
    if (pFadeInPlace) {
        mFading = true;
        // With pSlideTime 0.5 and mFadeTimer 0.2 the opacity is 0.4. A slide time of zero gives 1
        // instead of a division by zero.
        SetOpacity(pSlideTime > 0.0f ? mFadeTimer / pSlideTime : 1.0f);
        return;
    }
    // Reached only if pFadeInPlace was switched off during a fade. A slide does not change
    // opacity, so it is restored here.
    if (mFading) {
        mFading = false;
        SetOpacity(1.0f);
    }
    // An authored slide time of zero makes the slide land in its first frame.
    const float distance = Vector3::Distance(CurrentPosition(), mTargetPosition);
    // For example, 300 units with a slide time of 0.5 s give 600 units per second.
    mSpeed = pSlideTime > 0.0f ? distance / pSlideTime : eng::mathf::cInfinity;
}

void QVAMovingPanel::CompleteSlide() {
    mIsAnimating = false;
    mAnimationFinished = true;
    mOnShow = mIsShowing;
    SetPosition(mTargetPosition);
    if (mFading) {
        // Seen at full strength wherever it stands now: on show, or hidden off screen.
        mFading = false;
        SetOpacity(1.0f);
    }
    if (mIsShowing) return;
    eng::GameObject& obj = GetGameObject();
    // Only a hide gets this far. Destroying takes precedence over pStayActiveWhenHidden, and an
    // object that is already inactive is left so.
    if (pDestroyWhenHidden) {
        obj.GetScene().Destroy(&obj);
    } else if (obj.IsActiveSelf()) {
        obj.SetActive(pStayActiveWhenHidden);
    }
}

void QVAMovingPanel::OnFrame() {
    const float dt = eng::Time::DeltaTime();
    // mFading decides here rather than pFadeInPlace, so a fade once begun is finished as a fade
    // even if the option changes meanwhile.
    if (mIsAnimating && mFading) {
        if (QVAStepFadeTimer(mFadeTimer, pSlideTime, mIsShowing, dt))
            CompleteSlide();
        else
            SetOpacity(mFadeTimer / pSlideTime);
    } else if (mIsAnimating) {
        const Vector3 current = CurrentPosition();
        const Vector3 d = mTargetPosition - current;
        const float remaining = d.Magnitude();
        if (QVAMath::Approximately(remaining, 0.0f)) {
            CompleteSlide();
        } else {
            // No overshoot: the last step is what is left, so the panel lands exactly on the target and
            // completes in the next frame.
            const float stepLength = mSpeed * dt;
            SetPosition(stepLength < remaining ? current + d.Normalized() * stepLength : mTargetPosition);
        }
    }
    if (mHideTimer > 0.0f) {
        mHideTimer -= dt;
        if (mHideTimer <= 0.0f) {
            mHideTimer = 0.0f;
            // The hide reuses the shown target: an animated slide has no distance to cover and
            // completes on the next frame, while a panel that fades in place fades out where it
            // stands.
            if (mOnShow) Hide(mTargetPosition, mAnimate);
        }
    }
}
