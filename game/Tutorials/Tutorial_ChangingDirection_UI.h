/*
 * Gives the lesson one show call per panel, each handing its own panel reference and the same two
 * flags to ShowUIPanel in the base class. No method here hides another panel, so whoever shows one
 * must also hide it before the next is due.
 */
#pragma once
// The changing-direction lesson's panels: two instructions, the your-turn panels before each tack,
// the turn prompt, five failures and the end.
#include "engine/scene/Object.h"
#include "game/Tutorials/VZLTutorial_UI.h"

// A declaration is enough for the references below; the methods that work on this type are in the
// .cpp, which includes its full definition.
class VZLTutorialPanel;

class Tutorial_ChangingDirection_UI : public VZLTutorial_UI {
public:
    // The two instructions have their own panel type because they take a skip setting; the rest
    // are plain canvas groups.
    eng::Ref<VZLTutorialPanel> pInstructionRightTextPanel;
    eng::Ref<VZLTutorialPanel> pInstructionLeftTextPanel;
    eng::Ref<QVACanvasGroup> pYourTurnRightTextPanel;
    eng::Ref<QVACanvasGroup> pYourTurnLeftTextPanel;
    eng::Ref<QVACanvasGroup> pEndTextPanel;
    eng::Ref<QVACanvasGroup> pFailedTextPanel_SatDown;
    eng::Ref<QVACanvasGroup> pFailedTextPanel_CourseBoundary;
    eng::Ref<QVACanvasGroup> pFailedTextPanel_WrongWay;
    eng::Ref<QVACanvasGroup> pFailedTextPanel_TurnSooner;
    eng::Ref<QVACanvasGroup> pFailedTextPanel_KiteCollision;
    eng::Ref<QVACanvasGroup> pTurnTextPanel;

    // Reaches the two instruction panels only, so the your-turn, failure and end panels are
    // unaffected by whether skipping is available.
    void InitialiseTutorialPanels(bool skipAvailable);
    void ShowInstructionRightTextPanel(bool show, bool immediately);
    void ShowInstructionLeftTextPanel(bool show, bool immediately);
    void ShowYourTurnRightTextPanel(bool show, bool immediately) {
        ShowUIPanel(pYourTurnRightTextPanel.Get(), show, immediately);
    }
    void ShowYourTurnLeftTextPanel(bool show, bool immediately) {
        ShowUIPanel(pYourTurnLeftTextPanel.Get(), show, immediately);
    }
    void ShowEndTextPanel(bool show, bool immediately) {
        ShowUIPanel(pEndTextPanel.Get(), show, immediately);
    }
    void ShowFailedTextPanel_SatDown(bool show, bool immediately) {
        ShowUIPanel(pFailedTextPanel_SatDown.Get(), show, immediately);
    }
    void ShowFailedTextPanel_CourseBoundary(bool show, bool immediately) {
        ShowUIPanel(pFailedTextPanel_CourseBoundary.Get(), show, immediately);
    }
    void ShowFailedTextPanel_WrongWay(bool show, bool immediately) {
        ShowUIPanel(pFailedTextPanel_WrongWay.Get(), show, immediately);
    }
    void ShowFailedTextPanel_TurnSooner(bool show, bool immediately) {
        ShowUIPanel(pFailedTextPanel_TurnSooner.Get(), show, immediately);
    }
    void ShowFailedTextPanel_KiteCollision(bool show, bool immediately) {
        ShowUIPanel(pFailedTextPanel_KiteCollision.Get(), show, immediately);
    }
    void ShowTurnTextPanel(bool show, bool immediately) {
        ShowUIPanel(pTurnTextPanel.Get(), show, immediately);
    }
    // Asks the panel itself, as no flag is kept here that could fall out of step with it.
    bool TurnTextPanelShowing() const { return PanelIsShowing(pTurnTextPanel.Get()); }
};
