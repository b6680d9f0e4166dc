/*
 * Forwards each of the lesson's panels to the base interface's ShowUIPanel and PanelIsShowing. The
 * lesson calls these methods as its states change, and passes some of them as member pointers, so
 * they share the signature of show and immediately. No state is kept here: whether a panel is up
 * is asked of the panel itself.
 */
#include "game/Tutorials/Tutorial_BoardStarts_UI.h"

#include "game/QVA/QVACanvasGroup.h"
#include "game/Tutorials/VZLTutorialPanel.h"

// Sets skipping on the five demonstration instructions alone, since the turn, end and failure
// panels come when nothing is left to skip. Panels that are not assigned are passed over.
void Tutorial_BoardStarts_UI::InitialiseTutorialPanels(bool skipAvailable) {
    for (VZLTutorialPanel* panel :
         {pStartRightTextPanel.Get(), pGetPlaningTextPanel.Get(), pParkKiteTextPanel_TouchBar.Get(),
          pParkKiteTextPanel_Device.Get(), pStartLeftTextPanel.Get()})
        if (panel) panel->SetSkipAvailability(skipAvailable);
}

void Tutorial_BoardStarts_UI::ShowStartRightTextPanel(bool show, bool immediately) {
    ShowUIPanel(pStartRightTextPanel.Get(), show, immediately);
}

void Tutorial_BoardStarts_UI::ShowGetPlaningTextPanel(bool show, bool immediately) {
    ShowUIPanel(pGetPlaningTextPanel.Get(), show, immediately);
}

void Tutorial_BoardStarts_UI::ShowParkKiteTextPanel_TouchBar(bool show, bool immediately) {
    ShowUIPanel(pParkKiteTextPanel_TouchBar.Get(), show, immediately);
}

void Tutorial_BoardStarts_UI::ShowParkKiteTextPanel_Device(bool show, bool immediately) {
    ShowUIPanel(pParkKiteTextPanel_Device.Get(), show, immediately);
}

void Tutorial_BoardStarts_UI::ShowStartLeftTextPanel(bool show, bool immediately) {
    ShowUIPanel(pStartLeftTextPanel.Get(), show, immediately);
}

void Tutorial_BoardStarts_UI::ShowYourTurnRightTextPanel(bool show, bool immediately) {
    ShowUIPanel(pYourTurnRightTextPanel.Get(), show, immediately);
}

void Tutorial_BoardStarts_UI::ShowYourTurnLeftTextPanel(bool show, bool immediately) {
    ShowUIPanel(pYourTurnLeftTextPanel.Get(), show, immediately);
}

void Tutorial_BoardStarts_UI::ShowEndTextPanel(bool show, bool immediately) {
    ShowUIPanel(pEndTextPanel.Get(), show, immediately);
}

void Tutorial_BoardStarts_UI::ShowFailedTextPanel_Boundary(bool show, bool immediately) {
    ShowUIPanel(pFailedTextPanel_Boundary.Get(), show, immediately);
}

void Tutorial_BoardStarts_UI::ShowFailedTextPanel_KiteCollision(bool show, bool immediately) {
    ShowUIPanel(pFailedTextPanel_KiteCollision.Get(), show, immediately);
}

// Lets the lesson swap the bar and device texts only while one of them is being read, when the
// control setting changes.
bool Tutorial_BoardStarts_UI::ShowingParkKiteTextPanel_TouchBar() const {
    return PanelIsShowing(pParkKiteTextPanel_TouchBar.Get());
}

bool Tutorial_BoardStarts_UI::ShowingParkKiteTextPanel_Device() const {
    return PanelIsShowing(pParkKiteTextPanel_Device.Get());
}
