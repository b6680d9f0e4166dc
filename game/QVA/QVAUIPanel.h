#pragma once
// Shows or hides a group of slide panels together and reports when the whole group has arrived.
// Bound to interface buttons in the scenes.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class QVASlidePanel;

class QVAUIPanel : public eng::Component {
public:
    std::vector<eng::Ref<QVASlidePanel>> pSlidePanels;  // authored, shown and hidden in list order

    // Slides every panel off screen; with none, hides (switches this object off) at once.
    virtual void Hide(bool slideOff);
    // Switches this object on and slides every panel on screen; with none, reports shown at once.
    virtual void Show(bool slideIn);

    bool hidden() const { return mHiding; }
    bool showing() const { return mShowing; }
    const std::vector<eng::Ref<QVASlidePanel>>& slidePanels() const { return pSlidePanels; }

protected:
    // Completes a pending show or hide in the first frame none of the panels slides.
    void OnFrame() override;

private:
    void ClearFlags();
    void CompleteHide();

    bool mTransitionToHide = false;
    bool mHiding = false;
    bool mTransitionToShow = false;
    bool mShowing = false;
};
