/*
 * Slides a group of panels together and reports the group as shown or hidden only once none of
 * them is still moving. Hide and Show start the slides and set one pending flag, which OnFrame
 * later settles.
 */
#include "game/QVA/QVAUIPanel.h"

#include "engine/scene/GameObject.h"
#include "game/QVA/QVASlidePanel.h"

void QVAUIPanel::ClearFlags() {
    mTransitionToHide = false;
    mHiding = false;
    mTransitionToShow = false;
    mShowing = false;
}

void QVAUIPanel::CompleteHide() {
    GetGameObject().SetActive(false);
    mTransitionToHide = false;
    mHiding = true;
}

void QVAUIPanel::Hide(bool slideOff) {
    // Clearing first drops a pending opposite move, so at most one transition is ever pending.
    ClearFlags();
    if (pSlidePanels.empty()) {
        CompleteHide();
        return;
    }
    mTransitionToHide = true;
    // The qualified call bypasses virtual dispatch, so a panel's own Hide override does not run
    // here; Show does the same.
    for (const eng::Ref<QVASlidePanel>& panel : pSlidePanels)
        if (QVASlidePanel* p = panel.Get()) p->QVAMovingPanel::Hide(p->pOffScreenPosition, slideOff);
}

void QVAUIPanel::Show(bool slideIn) {
    ClearFlags();
    GetGameObject().SetActive(true);
    if (pSlidePanels.empty()) {
        mShowing = true;
        return;
    }
    mTransitionToShow = true;
    for (const eng::Ref<QVASlidePanel>& panel : pSlidePanels)
        if (QVASlidePanel* p = panel.Get()) p->QVAMovingPanel::Show(p->pOnScreenPosition, slideIn);
}

void QVAUIPanel::OnFrame() {
    if (!mTransitionToHide && !mTransitionToShow) return;
    for (const eng::Ref<QVASlidePanel>& panel : pSlidePanels)
        if (const QVASlidePanel* p = panel.Get(); p && p->isAnimating()) return;
    if (mTransitionToHide) {
        CompleteHide();
    } else {
        mTransitionToShow = false;
        mShowing = true;
    }
}
