#include "game/QVA/QVAMovingPanel.h"

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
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
    return rt ? rt->AnchoredPosition3D() : mTargetPosition;
}

void QVAMovingPanel::SetPosition(Vector3 p) {
    if (eng::RectTransform* rt = rectTransform()) rt->SetAnchoredPosition3D(p);
}

bool QVAMovingPanel::Show(Vector3 targetPos, bool animate) {
    if (mIsAnimating && mIsShowing) return !mOnShow;
    if (!GetGameObject().IsActiveSelf()) GetGameObject().SetActive(true);
    mAnimate = animate;
    mTargetPosition = targetPos;
    mIsShowing = true;
    StartSlide(animate);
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
    mAnimationFinished = false;
    // An authored slide time of zero makes the slide land in its first frame.
    const float distance = Vector3::Distance(CurrentPosition(), mTargetPosition);
    mSpeed = pSlideTime > 0.0f ? distance / pSlideTime : eng::mathf::cInfinity;
    mIsAnimating = true;
}

void QVAMovingPanel::CompleteSlide() {
    mIsAnimating = false;
    mAnimationFinished = true;
    mOnShow = mIsShowing;
    SetPosition(mTargetPosition);
    if (mIsShowing) return;
    eng::GameObject& obj = GetGameObject();
    if (pDestroyWhenHidden) {
        obj.GetScene().Destroy(&obj);
    } else if (obj.IsActiveSelf()) {
        obj.SetActive(pStayActiveWhenHidden);
    }
}

void QVAMovingPanel::OnFrame() {
    const float dt = eng::Time::DeltaTime();
    if (mIsAnimating) {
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
            if (mOnShow) Hide(mTargetPosition, mAnimate);
        }
    }
}
