/*
 * Holds the panel references and a show method for each, which the lesson reaches both by direct
 * calls and through pointers to members. Those pointers are why the show methods share one
 * signature.
 */
#pragma once
// The carving-turns lesson's panels: five instructions, the player's turn, the end and one message
// per kind of failure.
#include "engine/scene/Object.h"
#include "game/Tutorials/VZLTutorial_UI.h"

class QVACanvasGroup;
class VZLTutorialPanel;

class Tutorial_CarvingTurns_UI : public VZLTutorial_UI {
public:
    // The five instruction panels can offer a skip button, so they have their own type; the plain
    // messages after them are canvas groups.
    eng::Ref<VZLTutorialPanel> pInstructionIntroPanel;
    eng::Ref<VZLTutorialPanel> pInstructionHeelToToePanel;
    eng::Ref<VZLTutorialPanel> pInstructionToesidePanel_A;
    eng::Ref<VZLTutorialPanel> pInstructionToesidePanel_B;
    eng::Ref<VZLTutorialPanel> pInstructionToeToHeelPanel;
    eng::Ref<QVACanvasGroup> pYourTurnTextPanel;
    eng::Ref<QVACanvasGroup> pEndTextPanel;
    eng::Ref<QVACanvasGroup> pFailedTextPanel_WrongWay;
    eng::Ref<QVACanvasGroup> pFailedTextPanel_WrongWayLeftRight;
    eng::Ref<QVACanvasGroup> pFailedTextPanel_SatDown;
    eng::Ref<QVACanvasGroup> pFailedTextPanel_Boundary;
    eng::Ref<QVACanvasGroup> pFailedTextPanel_KiteCollision;

    // Passes one setting to all the instruction panels that are assigned.
    void InitialiseTutorialPanels(bool skipAvailable);
    // The lesson's failure table, PlayPart and restart list all take a method of the form
    // void(bool, bool). A show method with other parameters could not be used in them.
    void ShowInstructionIntroPanel(bool show, bool immediately);
    void ShowInstructionHeelToToePanel(bool show, bool immediately);
    void ShowInstructionToesidePanel_A(bool show, bool immediately);
    void ShowInstructionToesidePanel_B(bool show, bool immediately);
    void ShowInstructionToeToHeelPanel(bool show, bool immediately);
    void ShowYourTurnTextPanel(bool show, bool immediately);
    void ShowEndTextPanel(bool show, bool immediately);
    void ShowFailedTextPanel_WrongWay(bool show, bool immediately);
    void ShowFailedTextPanel_WrongWayLeftRight(bool show, bool immediately);
    void ShowFailedTextPanel_SatDown(bool show, bool immediately);
    void ShowFailedTextPanel_Boundary(bool show, bool immediately);
    void ShowFailedTextPanel_KiteCollision(bool show, bool immediately);
};
