/*
 * Connects the grabs lesson to its panels. The instruction, turn, end and wipeout panels are
 * passed to ShowUIPanel, and the medal counter to ShowTally. Filling the counter is separate from
 * showing it, so the lesson can set the medals before the panel appears.
 */
#include "game/Tutorials/Tutorial_Grabs_UI.h"

#include "game/QVA/QVACanvasGroup.h"
#include "game/Tutorials/Panel_GrabsSuccess.h"
#include "game/Tutorials/VZLTutorialPanel.h"

// Covers the three instruction panels, the ones that take a skip setting, and passes over those
// not assigned.
void Tutorial_Grabs_UI::InitialiseTutorialPanels(bool skipAvailable) {
    for (VZLTutorialPanel* panel :
         {pInstructionIntroPanel.Get(), pInstructionButtonsPanel.Get(), pInstructionNoGrabsPanel.Get()})
        if (panel) panel->SetSkipAvailability(skipAvailable);
}

void Tutorial_Grabs_UI::ShowInstructionIntroPanel(bool show, bool immediately) {
    ShowUIPanel(pInstructionIntroPanel.Get(), show, immediately);
}

void Tutorial_Grabs_UI::ShowInstructionButtonsPanel(bool show, bool immediately) {
    ShowUIPanel(pInstructionButtonsPanel.Get(), show, immediately);
}

void Tutorial_Grabs_UI::ShowInstructionNoGrabsPanel(bool show, bool immediately) {
    ShowUIPanel(pInstructionNoGrabsPanel.Get(), show, immediately);
}

void Tutorial_Grabs_UI::ShowYourTurnTextPanel(bool show, bool immediately) {
    ShowUIPanel(pYourTurnTextPanel.Get(), show, immediately);
}

void Tutorial_Grabs_UI::ShowEndTextPanel(bool show, bool immediately) {
    ShowUIPanel(pEndTextPanel.Get(), show, immediately);
}

void Tutorial_Grabs_UI::ShowWipeoutPanel(bool show, bool immediately) {
    ShowUIPanel(pWipeoutTextPanel.Get(), show, immediately);
}

void Tutorial_Grabs_UI::ShowGrabsSuccessPanel(bool show, bool immediately) {
    ShowTally(show, immediately);  // pGrabsSuccessPanel is the tally
}

// Takes the total landed so far, not an increment, so repeating a call with the same number is
// harmless. Without a counter panel the call does nothing.
void Tutorial_Grabs_UI::UpdateGrabSuccesses(int numSuccesses) {
    if (Panel_GrabsSuccess* panel = pGrabsSuccessPanel.Get()) panel->UpdateMedals(numSuccesses);
}
