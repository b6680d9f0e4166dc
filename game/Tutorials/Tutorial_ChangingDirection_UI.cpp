/*
 * Passes the skip setting to the two instruction panels and shows or hides each through
 * ShowUIPanel in the base class.
 */
#include "game/Tutorials/Tutorial_ChangingDirection_UI.h"

#include "game/Tutorials/VZLTutorialPanel.h"

void Tutorial_ChangingDirection_UI::InitialiseTutorialPanels(bool skipAvailable) {
    // A panel reference that is unset is passed over, so the other instruction still gets its
    // setting.
    if (VZLTutorialPanel* p = pInstructionRightTextPanel.Get()) p->SetSkipAvailability(skipAvailable);
    if (VZLTutorialPanel* p = pInstructionLeftTextPanel.Get()) p->SetSkipAvailability(skipAvailable);
}

void Tutorial_ChangingDirection_UI::ShowInstructionRightTextPanel(bool show, bool immediately) {
    ShowUIPanel(pInstructionRightTextPanel.Get(), show, immediately);
}

void Tutorial_ChangingDirection_UI::ShowInstructionLeftTextPanel(bool show, bool immediately) {
    ShowUIPanel(pInstructionLeftTextPanel.Get(), show, immediately);
}
