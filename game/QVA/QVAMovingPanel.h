#pragma once
// A sliding interface panel: moves its rectangle's anchored position to a target at a constant speed
// fixed when the slide starts (distance / pSlideTime), so every slide takes the authored time whatever
// its length. It can hide itself after a pause and switch itself off or destroy itself once hidden.
// Subclasses that override the per-frame step call the base step.
//
// States: off show and still; sliding to a shown target; on show and still; sliding to a hidden
// target. Only a completed slide changes onShow. A panel that fades in place goes through the same
// states, fading instead of sliding.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class CanvasGroup;
class RectTransform;
}  // namespace eng

class QVAMovingPanel : public eng::Component {
public:
    float pSlideTime = 1.0f;             // s, every animated slide
    bool pStayActiveWhenHidden = false;  // stay active after a slide to a hidden target
    bool pDestroyWhenHidden = false;     // destroy the object after a slide to a hidden target
    bool pPauseBeforeHiding = false;     // a show starts the auto-hide countdown
    float pPauseBeforeHideTime = 0.0f;   // s, auto-hide delay from the show call
    // Shown and hidden by fading the canvas group on its object instead of sliding, for a panel whose
    // slide would pass over others: an animated show puts it on its target at once and fades it in
    // over pSlideTime, an animated hide fades it out where it stands and then puts it on the hidden
    // target. It is never seen between the two places.
    bool pFadeInPlace = false;

    // Empty; a hook for subclasses.
    virtual void Reset() {}

    // Switches the object on and slides (or jumps) to a shown target. Ignored while an animated show is
    // under way. Returns !onShow afterwards: true while an animated show from off show runs.
    bool Show(eng::Vector3 targetPos, bool animate);
    // Slides (or jumps) to a hidden target; ignored while an animated hide is under way. Neither
    // switches the object on nor touches the auto-hide countdown. Returns onShow afterwards.
    virtual bool Hide(eng::Vector3 targetPos, bool animate);

    bool isAnimating() const { return mIsAnimating; }
    bool animationFinished() const { return mAnimationFinished; }
    bool onShow() const { return mOnShow; }
    // The current or last slide is a show: on show, or on its way there.
    bool showing() const { return mIsShowing; }
    // The object's rectangle, looked up on first use (null, with one error line, if missing).
    eng::RectTransform* rectTransform();

protected:
    // The slide step, then the auto-hide countdown.
    void OnFrame() override;

    eng::Vector3 mTargetPosition;  // anchored position the current or last slide goes to
    bool mAnimate = false;         // the animate flag of the last Show

private:
    void StartSlide(bool animate);
    void CompleteSlide();
    eng::Vector3 CurrentPosition();
    void SetPosition(eng::Vector3 p);
    // The canvas group on this object, looked up on first use (null, with one error line, if missing).
    eng::CanvasGroup* canvasGroup();
    void SetOpacity(float opacity);

    eng::Ref<eng::RectTransform> mRectTransform;
    bool mReportedMissingRect = false;
    float mSpeed = 0.0f;              // anchored units per second of the current slide
    bool mOnShow = false;             // arrived at a shown target
    bool mIsAnimating = false;        // a slide is in progress
    bool mIsShowing = false;          // the current or last slide is a show
    bool mAnimationFinished = false;  // the last slide has completed
    float mHideTimer = 0.0f;          // s, auto-hide countdown; idle at 0
    bool mFading = false;             // a fade in place is under way
    float mFadeTimer = 0.0f;          // s from clear (0) to fully shown (pSlideTime) of a fade in place
    eng::Ref<eng::CanvasGroup> mCanvasGroup;
    bool mReportedMissingGroup = false;
};
