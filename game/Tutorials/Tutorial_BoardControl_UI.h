#pragma once
// The board-control lesson's panels: each instruction in a variant for tilt steering of the board and
// one for the on-screen edging controls, the tilt practice with its gauge, the failures, the end and
// the head-upwind or head-downwind warning.
#include "engine/scene/Object.h"
#include "game/Tutorials/VZLTutorial_UI.h"
#include "game/Types/BoardControlWarningType.h"

class BoardControlWarning;
class Panel_Accelerometer;
class VZLTutorialPanel;

class Tutorial_BoardControl_UI : public VZLTutorial_UI {
public:
    eng::Ref<VZLTutorialPanel> pIntroTextPanel_Buttons;
    eng::Ref<VZLTutorialPanel> pIntroTextPanel_Device;
    eng::Ref<QVACanvasGroup> pYourTurnTiltPanelA;
    eng::Ref<QVACanvasGroup> pYourTurnLeftTextPanel_Buttons;
    eng::Ref<QVACanvasGroup> pYourTurnLeftTextPanel_Device;
    eng::Ref<QVACanvasGroup> pYourTurnRightTextPanel_Buttons;
    eng::Ref<QVACanvasGroup> pYourTurnRightTextPanel_Device;
    eng::Ref<QVACanvasGroup> pEndTextPanel;
    eng::Ref<QVACanvasGroup> pFailedTextPanel_KiteCollision;
    eng::Ref<QVACanvasGroup> pFailedTextPanel_NotFollowing;
    eng::Ref<QVACanvasGroup> pFailedTextPanel_TerrainCollision;
    eng::Ref<Panel_Accelerometer> pTiltDisplay;
    eng::Ref<BoardControlWarning> pWarningPanel;

    void InitialiseTutorialPanels(bool skipAvailable);

    // At once: shown with `type` or hidden. Faded: a hidden panel is shown with `type`, a showing
    // one keeps the type it has.
    void ShowWarningPanel(BoardControlWarningType type, bool show, bool immediately);
    bool WarningPanelShowing() const;
    void SetWarningPanelImage();
    // Either way the gauge follows the device from now on.
    void ShowYourTurnTiltPanelA(bool show, bool immediately);

    void ShowIntroTextPanel_Buttons(bool show, bool immediately);
    void ShowIntroTextPanel_Device(bool show, bool immediately);
    void ShowYourTurnLeftTextPanel_Buttons(bool show, bool immediately);
    void ShowYourTurnLeftTextPanel_Device(bool show, bool immediately);
    void ShowYourTurnRightTextPanel_Buttons(bool show, bool immediately);
    void ShowYourTurnRightTextPanel_Device(bool show, bool immediately);
    void ShowEndTextPanel(bool show, bool immediately) {
        ShowUIPanel(pEndTextPanel.Get(), show, immediately);
    }
    void ShowFailedTextPanel_KiteCollision(bool show, bool immediately) {
        ShowUIPanel(pFailedTextPanel_KiteCollision.Get(), show, immediately);
    }
    void ShowFailedTextPanel_NotFollowing(bool show, bool immediately) {
        ShowUIPanel(pFailedTextPanel_NotFollowing.Get(), show, immediately);
    }
    void ShowFailedTextPanel_TerrainCollision(bool show, bool immediately) {
        ShowUIPanel(pFailedTextPanel_TerrainCollision.Get(), show, immediately);
    }

    bool ShowingIntroTextPanel_Buttons() const;
    bool ShowingIntroTextPanel_Device() const;
    bool ShowingYourTurnLeftTextPanel_Buttons() const {
        return PanelIsShowing(pYourTurnLeftTextPanel_Buttons.Get());
    }
    bool ShowingYourTurnLeftTextPanel_Device() const {
        return PanelIsShowing(pYourTurnLeftTextPanel_Device.Get());
    }
    bool ShowingYourTurnRightTextPanel_Buttons() const {
        return PanelIsShowing(pYourTurnRightTextPanel_Buttons.Get());
    }
    bool ShowingYourTurnRightTextPanel_Device() const {
        return PanelIsShowing(pYourTurnRightTextPanel_Device.Get());
    }
};
