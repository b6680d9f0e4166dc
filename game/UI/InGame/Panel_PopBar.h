#pragma once
// The pop bar: how well the jump being loaded will pop, shown at once while loading and hidden a
// moment after. Also fits any other 0..1 progress.
#include "engine/scene/Object.h"
#include "game/QVA/QVACanvasGroup.h"

namespace eng {
class Image;
}

class Panel_PopBar : public QVACanvasGroup {
public:
    eng::Ref<eng::Image> pFillImage;  // the bar, a filled image
    float pHideAfterTime = 0.5f;      // s from the delayed hide to the bar going

    // Shown at once if hidden; fill := fillAmount (0..1). A running delayed hide goes on.
    void UpdatePanel(float fillAmount);
    void HidePanel();
    void HidePanelDelayed();

    float HideTimer() const { return mHideTimer; }

protected:
    // The fade step, then the delayed hide.
    void OnFrame() override;

private:
    float mHideTimer = 0.0f;  // s, counts only while above 0
};
