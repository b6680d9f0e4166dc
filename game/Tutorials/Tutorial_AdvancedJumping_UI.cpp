/*
 * Gives the lesson one call for each of its panels, most of them passing straight on to
 * ShowUIPanel. The show calls share one signature, show and immediately, because the lesson keeps
 * them as member pointers in its panel table and in the list it hides on a restart. The tally has
 * two further calls, one to clear it and one to mark a landed trick.
 */
#include "game/Tutorials/Tutorial_AdvancedJumping_UI.h"

#include "game/QVA/QVACanvasGroup.h"
#include "game/Tutorials/Panel_AdvancedJumpingSuccesses.h"
#include "game/Tutorials/VZLTutorialPanel.h"

void Tutorial_AdvancedJumping_UI::InitialiseTutorialPanels(bool skipAvailable) {
    // Only the four instruction panels are told whether skipping is available; the turn, end and
    // failure panels are left as they are. A panel that is not assigned is passed over.
    for (VZLTutorialPanel* panel : {pInstructionIntroPanel.Get(), pInstructionStraightJumpPanel.Get(),
                                    pInstructionNoCyclePanel.Get(), pInstructionNoJumpsPanel.Get()})
        if (panel) panel->SetSkipAvailability(skipAvailable);
}

void Tutorial_AdvancedJumping_UI::ShowInstructionIntroPanel(bool show, bool immediately) {
    ShowUIPanel(pInstructionIntroPanel.Get(), show, immediately);
}

void Tutorial_AdvancedJumping_UI::ShowInstructionStraightJumpPanel(bool show, bool immediately) {
    ShowUIPanel(pInstructionStraightJumpPanel.Get(), show, immediately);
}

void Tutorial_AdvancedJumping_UI::ShowInstructionNoCyclePanel(bool show, bool immediately) {
    ShowUIPanel(pInstructionNoCyclePanel.Get(), show, immediately);
}

void Tutorial_AdvancedJumping_UI::ShowInstructionNoJumpsPanel(bool show, bool immediately) {
    ShowUIPanel(pInstructionNoJumpsPanel.Get(), show, immediately);
}

void Tutorial_AdvancedJumping_UI::ShowYourTurnTextPanel(bool show, bool immediately) {
    ShowUIPanel(pYourTurnTextPanel.Get(), show, immediately);
}

void Tutorial_AdvancedJumping_UI::ShowEndTextPanel(bool show, bool immediately) {
    ShowUIPanel(pEndTextPanel.Get(), show, immediately);
}

void Tutorial_AdvancedJumping_UI::ShowJumpSuccessPanel(bool show, bool immediately) {
    ShowTally(show, immediately);  // pJumpSuccessesPanel is the tally
}

void Tutorial_AdvancedJumping_UI::ShowFailedTextPanel_TerrainCollision(bool show, bool immediately) {
    ShowUIPanel(pFailedTextPanel_TerrainCollision.Get(), show, immediately);
}

void Tutorial_AdvancedJumping_UI::ShowFailedTextPanel_Wipeout(bool show, bool immediately) {
    ShowUIPanel(pFailedTextPanel_Wipeout.Get(), show, immediately);
}

// Called as the lesson clears its own marks on Entry; the two must change together or the tally
// would show tricks that no longer count.
void Tutorial_AdvancedJumping_UI::ResetJumpSuccessesPanel() {
    if (Panel_AdvancedJumpingSuccesses* panel = pJumpSuccessesPanel.Get()) panel->Reset();
}

// The side goes along with the trick because the lesson counts a trick for one take-off side only.
// The lesson filters first, so just its three wanted landings arrive here.
void Tutorial_AdvancedJumping_UI::UpdateJumpSuccessesForSuccessfulJump(AirTrickType trickType,
                                                                       bool isToeside) {
    if (Panel_AdvancedJumpingSuccesses* panel = pJumpSuccessesPanel.Get())
        panel->TrickCompleted(trickType, isToeside);
}
