/*
 * Holds the lesson's panels and gives each a show or hide method of the same shape, which hands
 * the panel to the base's ShowUIPanel. The shared signature matches VZLLesson's Panel type, so a
 * lesson can keep these methods in a table by state or in a list to hide at once. Skip
 * availability, the power labels' anchors and the count are passed on by the methods defined in
 * the source file.
 */
#pragma once
// The kite control lesson's panels: the instruction panels of the wind window, its power and the
// two steering demonstrations (thumb bar or tilt), the titles, the player's turn, the crash and end
// panels, the power labels and the targets-hit count.
#include "engine/scene/Object.h"
#include "game/Tutorials/Panel_TargetsHit.h"
#include "game/Tutorials/VZLTutorialPanel.h"
#include "game/Tutorials/VZLTutorial_UI.h"
#include "game/Tutorials/WindowPowerLabels.h"

namespace eng {
class Transform;
}

class Tutorial_KiteControl_UI : public VZLTutorial_UI {
public:
    eng::Ref<WindowPowerLabels> pPowerLabels;
    eng::Ref<VZLTutorialPanel> pWindWindowTextPanel, pWindowPowerTextPanel, pControlBarTextPanelA_TouchBar,
        pControlBarTextPanelA_Device, pControlBarTextPanelB;
    // Plain canvas groups: they are shown and hidden like the others but take no skip setting.
    eng::Ref<QVACanvasGroup> pYourTurnTextPanel, pEndTextPanel, pWindWindowTitlePanel, pKiteControlTitlePanel,
        pFailedTextPanel_KiteCollision;
    eng::Ref<Panel_TargetsHit> pTargetsHitPanel;

    // VZLLesson's EnterEntry calls this with true once the profile's last watched lesson has
    // reached this one, so a first viewing offers no skip.
    void InitialiseTutorialPanels(bool skipAvailable);
    void InitialisePowerLabels(const eng::Transform* tLow, const eng::Transform* tHigh);
    void UpdateTargetsHit(int targetsHit, int outOf);

    void ShowPowerLabels(bool show, bool immediately) { ShowUIPanel(pPowerLabels.Get(), show, immediately); }
    // With `immediately` true the change happens without the fade, as a restart's clearing needs;
    // the other show methods take it the same way.
    void ShowWindWindowTextPanel(bool show, bool immediately) {
        ShowUIPanel(pWindWindowTextPanel.Get(), show, immediately);
    }
    void ShowWindowPowerTextPanel(bool show, bool immediately) {
        ShowUIPanel(pWindowPowerTextPanel.Get(), show, immediately);
    }
    void ShowControlBarTextPanelA_TouchBar(bool show, bool immediately) {
        ShowUIPanel(pControlBarTextPanelA_TouchBar.Get(), show, immediately);
    }
    void ShowControlBarTextPanelA_Device(bool show, bool immediately) {
        ShowUIPanel(pControlBarTextPanelA_Device.Get(), show, immediately);
    }
    void ShowControlBarTextPanelB(bool show, bool immediately) {
        ShowUIPanel(pControlBarTextPanelB.Get(), show, immediately);
    }
    void ShowYourTurnTextPanel(bool show, bool immediately) {
        ShowUIPanel(pYourTurnTextPanel.Get(), show, immediately);
    }
    void ShowEndTextPanel(bool show, bool immediately) {
        ShowUIPanel(pEndTextPanel.Get(), show, immediately);
    }
    void ShowWindWindowTitlePanel(bool show, bool immediately) {
        ShowUIPanel(pWindWindowTitlePanel.Get(), show, immediately);
    }
    void ShowKiteControlTitlePanel(bool show, bool immediately) {
        ShowUIPanel(pKiteControlTitlePanel.Get(), show, immediately);
    }
    void ShowFailedTextPanel_KiteCollision(bool show, bool immediately) {
        ShowUIPanel(pFailedTextPanel_KiteCollision.Get(), show, immediately);
    }
    void ShowTargetsHitPanel(bool show, bool immediately) {
        ShowUIPanel(pTargetsHitPanel.Get(), show, immediately);
    }
    // The two steering panels are alternatives, one for the thumb bar and one for tilt, so these
    // queries tell which is up.
    bool ShowingShowControlBarTextPanelA_TouchBar() const {
        return PanelIsShowing(pControlBarTextPanelA_TouchBar.Get());
    }
    bool ShowingShowControlBarTextPanelA_Device() const {
        return PanelIsShowing(pControlBarTextPanelA_Device.Get());
    }
};
