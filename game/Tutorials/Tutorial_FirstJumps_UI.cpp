/*
 * Forwards the lesson's show and hide requests to the interface base class. The instruction, turn,
 * end and failure panels go through ShowUIPanel, while the success counter goes through ShowTally.
 * The remaining methods push data into panels: skip availability, the height a jump must beat and
 * the number of jumps landed. They test the panel reference first, so an unassigned panel makes
 * the call do nothing.
 */
#include "game/Tutorials/Tutorial_FirstJumps_UI.h"

#include "game/QVA/QVACanvasGroup.h"
#include "game/Tutorials/Panel_FirstJumpsSuccesses.h"
#include "game/Tutorials/Panel_FirstJumpsYourTurn.h"
#include "game/Tutorials/VZLTutorialPanel.h"

// The availability is handed to the five instruction panels alone. The turn, end and failure
// panels are of other types and take no skip setting. An unassigned panel is passed over without
// stopping the loop.
void Tutorial_FirstJumps_UI::InitialiseTutorialPanels(bool skipAvailable) {
    for (VZLTutorialPanel* panel :
         {pInstructionIntroPanel.Get(), pInstructionLoadPopPanel.Get(), pInstructionSendKitePanel.Get(),
          pInstructionInAirPanel.Get(), pInstructionAnotherLookPanel.Get()})
        if (panel) panel->SetSkipAvailability(skipAvailable);
}

void Tutorial_FirstJumps_UI::ShowInstructionIntroPanel(bool show, bool immediately) {
    ShowUIPanel(pInstructionIntroPanel.Get(), show, immediately);
}

void Tutorial_FirstJumps_UI::ShowInstructionLoadPopPanel(bool show, bool immediately) {
    ShowUIPanel(pInstructionLoadPopPanel.Get(), show, immediately);
}

void Tutorial_FirstJumps_UI::ShowInstructionSendKitePanel(bool show, bool immediately) {
    ShowUIPanel(pInstructionSendKitePanel.Get(), show, immediately);
}

void Tutorial_FirstJumps_UI::ShowInstructionInAirPanel(bool show, bool immediately) {
    ShowUIPanel(pInstructionInAirPanel.Get(), show, immediately);
}

void Tutorial_FirstJumps_UI::ShowInstructionAnotherLookPanel(bool show, bool immediately) {
    ShowUIPanel(pInstructionAnotherLookPanel.Get(), show, immediately);
}

void Tutorial_FirstJumps_UI::ShowYourTurnTextPanel(bool show, bool immediately) {
    ShowUIPanel(pYourTurnTextPanel.Get(), show, immediately);
}

void Tutorial_FirstJumps_UI::ShowEndTextPanel(bool show, bool immediately) {
    ShowUIPanel(pEndTextPanel.Get(), show, immediately);
}

void Tutorial_FirstJumps_UI::ShowFailedTextPanel_TerrainCollision(bool show, bool immediately) {
    ShowUIPanel(pFailedTextPanel_TerrainCollision.Get(), show, immediately);
}

void Tutorial_FirstJumps_UI::ShowFailedTextPanel_Wipeout(bool show, bool immediately) {
    ShowUIPanel(pFailedTextPanel_Wipeout.Get(), show, immediately);
}

void Tutorial_FirstJumps_UI::ShowJumpSuccessPanel(bool show, bool immediately) {
    ShowTally(show, immediately);  // pJumpSuccesses is the tally
}

// Sets the title only; the medals are filled separately by UpdateJumpSuccesses.
void Tutorial_FirstJumps_UI::SetJumpSuccessesTitle(float jumpHeight) {
    if (Panel_FirstJumpsSuccesses* panel = pJumpSuccesses.Get()) panel->SetPanelTitle(jumpHeight);
}

void Tutorial_FirstJumps_UI::UpdateJumpSuccesses(int numSuccesses) {
    if (Panel_FirstJumpsSuccesses* panel = pJumpSuccesses.Get()) panel->UpdateMedals(numSuccesses);
}

// The same height can be given to SetJumpSuccessesTitle, and both texts agree only if the caller
// passes one value to both.
void Tutorial_FirstJumps_UI::SetYourTurnPanelText(float jumpHeight) {
    if (Panel_FirstJumpsYourTurn* panel = pYourTurnTextPanel.Get())
        panel->SetBodyTextForJumpHeight(jumpHeight);
}
