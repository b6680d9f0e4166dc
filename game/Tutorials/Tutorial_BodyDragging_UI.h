/*
 * Gives the lesson one reference and one show method per panel, all the show methods taking the
 * same two flags, so that it can drive its messages without handling the panels. The panel types
 * are only declared here, which keeps their headers out of the files that include this one.
 */
#pragma once
// The body-dragging lesson's panels: three instructions, the player's turn, the kite-crash and end
// messages and the distance to the beach.
#include "engine/scene/Object.h"
#include "game/Tutorials/VZLTutorial_UI.h"

class Panel_BeachDistance;
class QVACanvasGroup;
class VZLTutorialPanel;

class Tutorial_BodyDragging_UI : public VZLTutorial_UI {
public:
    // These three are the panels whose skip setting InitialiseTutorialPanels writes.
    eng::Ref<VZLTutorialPanel> pIntroTextPanel;
    eng::Ref<VZLTutorialPanel> pDiveRightTextPanel;
    eng::Ref<VZLTutorialPanel> pDiveLeftTextPanel;
    eng::Ref<QVACanvasGroup> pYourTurnTextPanel;
    eng::Ref<QVACanvasGroup> pFailedTextPanel_KiteCollision;
    eng::Ref<QVACanvasGroup> pEndTextPanel;
    eng::Ref<Panel_BeachDistance> pBeachDistancePanel;

    void InitialiseTutorialPanels(bool skipAvailable);
    void ShowIntroTextPanel(bool show, bool immediately);
    void ShowDiveRightTextPanel(bool show, bool immediately);
    void ShowDiveLeftTextPanel(bool show, bool immediately);
    void ShowYourTurnTextPanel(bool show, bool immediately);
    void ShowEndTextPanel(bool show, bool immediately);
    void ShowFailedTextPanel_KiteCollision(bool show, bool immediately);
    void ShowBeachDistancePanel(bool show, bool immediately);
    void UpdateBeachDistance(int distance);
};
