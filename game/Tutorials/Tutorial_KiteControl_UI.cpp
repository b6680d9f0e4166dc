/*
 * Hands the lesson's values to the panels that display them, and passes over a panel or label set
 * that is not assigned.
 */
#include "game/Tutorials/Tutorial_KiteControl_UI.h"

void Tutorial_KiteControl_UI::InitialiseTutorialPanels(bool skipAvailable) {
    // Only these instruction panels carry a skip; the plain canvas groups have none to set.
    for (VZLTutorialPanel* panel :
         {pWindWindowTextPanel.Get(), pWindowPowerTextPanel.Get(), pControlBarTextPanelA_TouchBar.Get(),
          pControlBarTextPanelA_Device.Get(), pControlBarTextPanelB.Get()})
        if (panel) panel->SetSkipAvailability(skipAvailable);
}

void Tutorial_KiteControl_UI::InitialisePowerLabels(const eng::Transform* tLow, const eng::Transform* tHigh) {
    if (WindowPowerLabels* labels = pPowerLabels.Get()) labels->Initialise(tLow, tHigh);
}

void Tutorial_KiteControl_UI::UpdateTargetsHit(int targetsHit, int outOf) {
    if (Panel_TargetsHit* panel = pTargetsHitPanel.Get()) panel->UpdateTargetsHit(targetsHit, outOf);
}
