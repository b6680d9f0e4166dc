/*
 * Declares the panel references and the show and query methods through which the lesson drives
 * them. The show methods share one signature so that the lesson can put them in its failure table,
 * hand them to StartPart and list them for hiding on a restart.
 */
#pragma once
// The board-starts lesson's panels: five instructions (the park-the-kite one for the bar and for
// tilt), the two turns, the end and the two failure messages.
#include "engine/scene/Object.h"
#include "game/Tutorials/VZLTutorial_UI.h"

class QVACanvasGroup;
class VZLTutorialPanel;

class Tutorial_BoardStarts_UI : public VZLTutorial_UI {
public:
    // The instruction panels are of the type that has SetSkipAvailability, because the
    // demonstration can be skipped from them.
    eng::Ref<VZLTutorialPanel> pStartRightTextPanel;
    eng::Ref<VZLTutorialPanel> pGetPlaningTextPanel;
    eng::Ref<VZLTutorialPanel> pParkKiteTextPanel_TouchBar;
    eng::Ref<VZLTutorialPanel> pParkKiteTextPanel_Device;
    eng::Ref<VZLTutorialPanel> pStartLeftTextPanel;
    // These are plain canvas groups, with no skip setting to receive.
    eng::Ref<QVACanvasGroup> pYourTurnRightTextPanel;
    eng::Ref<QVACanvasGroup> pYourTurnLeftTextPanel;
    eng::Ref<QVACanvasGroup> pEndTextPanel;
    eng::Ref<QVACanvasGroup> pFailedTextPanel_Boundary;
    eng::Ref<QVACanvasGroup> pFailedTextPanel_KiteCollision;

    // Reaches only the five VZLTutorialPanel members above.
    void InitialiseTutorialPanels(bool skipAvailable);
    void ShowStartRightTextPanel(bool show, bool immediately);
    void ShowGetPlaningTextPanel(bool show, bool immediately);
    void ShowParkKiteTextPanel_TouchBar(bool show, bool immediately);
    void ShowParkKiteTextPanel_Device(bool show, bool immediately);
    void ShowStartLeftTextPanel(bool show, bool immediately);
    void ShowYourTurnRightTextPanel(bool show, bool immediately);
    void ShowYourTurnLeftTextPanel(bool show, bool immediately);
    void ShowEndTextPanel(bool show, bool immediately);
    void ShowFailedTextPanel_Boundary(bool show, bool immediately);
    void ShowFailedTextPanel_KiteCollision(bool show, bool immediately);
    bool ShowingParkKiteTextPanel_TouchBar() const;
    bool ShowingParkKiteTextPanel_Device() const;
};
