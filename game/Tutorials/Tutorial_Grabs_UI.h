/*
 * Declares the panels of the grabs lesson and one show method for each. The lesson calls these
 * methods by pointer from its tables, so the show methods must keep the same two-flag signature.
 */
#pragma once
// The grabs lesson's panels: three instructions, the turn, the wipeout message, the end and the
// counter of grabbed jumps.
#include "engine/scene/Object.h"
#include "game/Tutorials/VZLTutorial_UI.h"

class Panel_GrabsSuccess;
class QVACanvasGroup;
class VZLTutorialPanel;

class Tutorial_Grabs_UI : public VZLTutorial_UI {
public:
    eng::Ref<VZLTutorialPanel> pInstructionIntroPanel;
    eng::Ref<VZLTutorialPanel> pInstructionButtonsPanel;
    eng::Ref<VZLTutorialPanel> pInstructionNoGrabsPanel;
    eng::Ref<QVACanvasGroup> pYourTurnTextPanel;
    eng::Ref<QVACanvasGroup> pWipeoutTextPanel;
    eng::Ref<QVACanvasGroup> pEndTextPanel;
    // Has its own type because medals are written into it, and is shown by ShowTally rather than
    // ShowUIPanel.
    eng::Ref<Panel_GrabsSuccess> pGrabsSuccessPanel;

    void InitialiseTutorialPanels(bool skipAvailable);
    void ShowInstructionIntroPanel(bool show, bool immediately);
    void ShowInstructionButtonsPanel(bool show, bool immediately);
    void ShowInstructionNoGrabsPanel(bool show, bool immediately);
    void ShowYourTurnTextPanel(bool show, bool immediately);
    void ShowEndTextPanel(bool show, bool immediately);
    void ShowWipeoutPanel(bool show, bool immediately);
    void ShowGrabsSuccessPanel(bool show, bool immediately);
    void UpdateGrabSuccesses(int numSuccesses);
};
