/*
 * Forwards each show call to ShowUIPanel with the panel it belongs to, so the panels are shown and
 * hidden in one way and nothing about their visibility is stored here. The lesson seldom calls the
 * failure methods by name: it keeps them as member pointers in its failure table and calls the one
 * that fits.
 */
#include "game/Tutorials/Tutorial_CarvingTurns_UI.h"

#include "game/QVA/QVACanvasGroup.h"
#include "game/Tutorials/VZLTutorialPanel.h"

// Covers the five instructions, including InstructionToeside_A, which plays no part of the
// demonstration but can still be skipped from. Panels that are not assigned are passed over; the
// turn, end and failure panels have no skip setting.
void Tutorial_CarvingTurns_UI::InitialiseTutorialPanels(bool skipAvailable) {
    for (VZLTutorialPanel* panel :
         {pInstructionIntroPanel.Get(), pInstructionHeelToToePanel.Get(), pInstructionToesidePanel_A.Get(),
          pInstructionToesidePanel_B.Get(), pInstructionToeToHeelPanel.Get()})
        if (panel) panel->SetSkipAvailability(skipAvailable);
}

// The lesson passes this method and those of the other demonstrated instructions to PlayPart,
// which uses them to hide the panel as its part begins.
void Tutorial_CarvingTurns_UI::ShowInstructionIntroPanel(bool show, bool immediately) {
    ShowUIPanel(pInstructionIntroPanel.Get(), show, immediately);
}

void Tutorial_CarvingTurns_UI::ShowInstructionHeelToToePanel(bool show, bool immediately) {
    ShowUIPanel(pInstructionHeelToToePanel.Get(), show, immediately);
}

void Tutorial_CarvingTurns_UI::ShowInstructionToesidePanel_A(bool show, bool immediately) {
    ShowUIPanel(pInstructionToesidePanel_A.Get(), show, immediately);
}

void Tutorial_CarvingTurns_UI::ShowInstructionToesidePanel_B(bool show, bool immediately) {
    ShowUIPanel(pInstructionToesidePanel_B.Get(), show, immediately);
}

void Tutorial_CarvingTurns_UI::ShowInstructionToeToHeelPanel(bool show, bool immediately) {
    ShowUIPanel(pInstructionToeToHeelPanel.Get(), show, immediately);
}

void Tutorial_CarvingTurns_UI::ShowYourTurnTextPanel(bool show, bool immediately) {
    ShowUIPanel(pYourTurnTextPanel.Get(), show, immediately);
}

void Tutorial_CarvingTurns_UI::ShowEndTextPanel(bool show, bool immediately) {
    ShowUIPanel(pEndTextPanel.Get(), show, immediately);
}

// The two wrong-way panels are kept apart by group: this one is for a wrong gate in the group the
// rider should be in, the next for one in the other group.
void Tutorial_CarvingTurns_UI::ShowFailedTextPanel_WrongWay(bool show, bool immediately) {
    ShowUIPanel(pFailedTextPanel_WrongWay.Get(), show, immediately);
}

void Tutorial_CarvingTurns_UI::ShowFailedTextPanel_WrongWayLeftRight(bool show, bool immediately) {
    ShowUIPanel(pFailedTextPanel_WrongWayLeftRight.Get(), show, immediately);
}

void Tutorial_CarvingTurns_UI::ShowFailedTextPanel_SatDown(bool show, bool immediately) {
    ShowUIPanel(pFailedTextPanel_SatDown.Get(), show, immediately);
}

void Tutorial_CarvingTurns_UI::ShowFailedTextPanel_Boundary(bool show, bool immediately) {
    ShowUIPanel(pFailedTextPanel_Boundary.Get(), show, immediately);
}

void Tutorial_CarvingTurns_UI::ShowFailedTextPanel_KiteCollision(bool show, bool immediately) {
    ShowUIPanel(pFailedTextPanel_KiteCollision.Get(), show, immediately);
}
