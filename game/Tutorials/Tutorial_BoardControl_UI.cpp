/*
 * Carries out the board-control lesson's requests to show and hide its panels. Text panels go
 * through the inherited ShowUIPanel with the caller's two flags, while the warning has its own
 * component and its own rules for repeated calls. The Showing queries tell the lesson which
 * variant is on screen, so that it can swap the right one when the control setting changes.
 */
#include "game/Tutorials/Tutorial_BoardControl_UI.h"

#include "game/Controls/BoardControlWarning.h"
#include "game/Controls/Panel_Accelerometer.h"
#include "game/Tutorials/VZLTutorialPanel.h"

// Only the introduction's two variants are told whether skipping is available, and both must be,
// because either can end up on screen.
void Tutorial_BoardControl_UI::InitialiseTutorialPanels(bool skipAvailable) {
    if (VZLTutorialPanel* p = pIntroTextPanel_Buttons.Get()) p->SetSkipAvailability(skipAvailable);
    if (VZLTutorialPanel* p = pIntroTextPanel_Device.Get()) p->SetSkipAvailability(skipAvailable);
}

void Tutorial_BoardControl_UI::ShowWarningPanel(BoardControlWarningType type, bool show, bool immediately) {
    BoardControlWarning* warning = pWarningPanel.Get();
    if (!warning) return;
    if (immediately) {
        if (show)
            warning->ShowImmediate(type);
        else
            warning->HideImmediate();
    } else if (show) {
        // The lesson asks for the hint again on every frame spent off the heading, and this test
        // keeps those calls from starting the fade anew. To change the type, hide the panel first.
        if (!warning->IsShowing()) warning->Show(type);
    } else if (warning->IsShowing()) {
        warning->Hide();
    }
}

bool Tutorial_BoardControl_UI::WarningPanelShowing() const {
    return PanelIsShowing(pWarningPanel.Get());
}

// The lesson calls this at its start and after a settings change, the moments when the control in
// use may differ from the one pictured.
void Tutorial_BoardControl_UI::SetWarningPanelImage() {
    if (BoardControlWarning* warning = pWarningPanel.Get()) warning->SetAppropriateImage();
}

void Tutorial_BoardControl_UI::ShowYourTurnTiltPanelA(bool show, bool immediately) {
    ShowUIPanel(pYourTurnTiltPanelA.Get(), show, immediately);
    if (Panel_Accelerometer* gauge = pTiltDisplay.Get()) gauge->SetAllowUpdates(true);
}

void Tutorial_BoardControl_UI::ShowIntroTextPanel_Buttons(bool show, bool immediately) {
    ShowUIPanel(pIntroTextPanel_Buttons.Get(), show, immediately);
}

void Tutorial_BoardControl_UI::ShowIntroTextPanel_Device(bool show, bool immediately) {
    ShowUIPanel(pIntroTextPanel_Device.Get(), show, immediately);
}

void Tutorial_BoardControl_UI::ShowYourTurnLeftTextPanel_Buttons(bool show, bool immediately) {
    ShowUIPanel(pYourTurnLeftTextPanel_Buttons.Get(), show, immediately);
}

void Tutorial_BoardControl_UI::ShowYourTurnLeftTextPanel_Device(bool show, bool immediately) {
    ShowUIPanel(pYourTurnLeftTextPanel_Device.Get(), show, immediately);
}

void Tutorial_BoardControl_UI::ShowYourTurnRightTextPanel_Buttons(bool show, bool immediately) {
    ShowUIPanel(pYourTurnRightTextPanel_Buttons.Get(), show, immediately);
}

void Tutorial_BoardControl_UI::ShowYourTurnRightTextPanel_Device(bool show, bool immediately) {
    ShowUIPanel(pYourTurnRightTextPanel_Device.Get(), show, immediately);
}

bool Tutorial_BoardControl_UI::ShowingIntroTextPanel_Buttons() const {
    return PanelIsShowing(pIntroTextPanel_Buttons.Get());
}

bool Tutorial_BoardControl_UI::ShowingIntroTextPanel_Device() const {
    return PanelIsShowing(pIntroTextPanel_Device.Get());
}
