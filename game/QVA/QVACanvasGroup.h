#pragma once
// A fading interface panel: fades the canvas group on its object linearly between two opacities,
// switching the object on before a fade-in and off after a fade-out. It is the base of many screens,
// which override Show, ShowImmediate and the per-frame step and call the base first; so the base does
// all its own work inside its own operations.
//
// States by (fade-up, fading): hidden (false, false), fading in (true, true), shown (true, false),
// fading out (false, true).
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class Camera;
class CanvasGroup;
class RectTransform;
}  // namespace eng

class QVACanvasGroup : public eng::Component {
public:
    eng::Ref<eng::RectTransform> pCanvas;  // the canvas the group lives on (for WorldToCanvasPosition)
    float pFadeTime = 0.5f;                // s, a full fade
    float pMaxOpacity = 1.0f;              // opacity when fully shown
    float pMinOpacity = 0.0f;              // opacity when fully hidden
    float pInitialOpacity = 0.0f;          // opacity given at creation
    bool pStayActiveWhenHidden = false;    // keep the object active once hidden
    bool pUpdateInteractability = false;   // switch interactability and hit blocking with showing

    // Fades in from the current opacity; nothing when shown or fading in already.
    virtual void Show();
    // Full opacity at once; nothing when shown or fading in already (a fade-in goes on).
    virtual void ShowImmediate();
    // Fades out; nothing unless shown or fading in.
    virtual void Hide();
    // Hidden at once, whatever the state.
    virtual void HideImmediate();

    // True from the start of a show, also while fading in.
    bool IsShowing() const { return mFadeUp; }
    bool IsHiding() const { return !mFadeUp; }
    bool IsFading() const { return mIsFading; }
    float FadeTimer() const { return mFadeTimer; }

protected:
    void OnCreate() override;
    // The fade step; overrides call it first.
    void OnFrame() override;

    // The canvas group on this object, looked up on first use (null, with one error line, if missing).
    eng::CanvasGroup* canvasGroup();
    // Where a world point seen by `camera` falls on pCanvas, as an anchored position from the canvas's
    // pivot (canvas units), for pinning an element over a 3D point. Zero (logged) without a canvas.
    eng::Vector2 WorldToCanvasPosition(const eng::Camera& camera, eng::Vector3 position) const;
    // The same, moved the least that keeps a box of `size` (canvas units) centred there whole on
    // pCanvas, `margin` canvas units in from its edges: a label pinned over a point near the screen's
    // edge stands inside it.
    eng::Vector2 PinnedCanvasPosition(const eng::Camera& camera, eng::Vector3 position, eng::Vector2 size,
                                      float margin) const;

private:
    void SetOpacity(float opacity);
    void SetInteractive(bool on);
    float FadeOpacity() const;

    bool mIsFading = false;   // a fade is running
    bool mFadeUp = false;     // shown or fading in
    float mFadeTimer = 0.0f;  // s, 0 to pFadeTime
    eng::Ref<eng::CanvasGroup> mCanvasGroup;
    bool mReportedMissingGroup = false;
};
