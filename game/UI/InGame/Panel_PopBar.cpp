#include "game/UI/InGame/Panel_PopBar.h"

#include "engine/loop/Time.h"
#include "engine/ui/Image.h"

void Panel_PopBar::UpdatePanel(float fillAmount) {
    if (!IsShowing()) ShowImmediate();
    if (pFillImage) pFillImage->SetFillAmount(fillAmount);
}

void Panel_PopBar::HidePanel() {
    HideImmediate();
    mHideTimer = 0.0f;
}

void Panel_PopBar::HidePanelDelayed() {
    mHideTimer = pHideAfterTime;
}

void Panel_PopBar::OnFrame() {
    QVACanvasGroup::OnFrame();
    if (!(mHideTimer > 0.0f)) return;
    mHideTimer -= eng::Time::DeltaTime();
    // Reaching 0 exactly (frames that divide the delay) ends it too, or the bar would stay up.
    if (mHideTimer <= 0.0f) {
        mHideTimer = 0.0f;
        HideImmediate();
    }
}
