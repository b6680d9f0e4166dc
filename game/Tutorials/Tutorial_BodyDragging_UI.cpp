/*
 * Turns the lesson's requests into panel changes. A show call picks one panel reference and hands
 * it, with the show and immediately flags, to ShowUIPanel, so this class keeps no record of what
 * is visible. Two calls go to the panels themselves: one gives the instructions their skip
 * setting, the other passes on the distance.
 */
#include "game/Tutorials/Tutorial_BodyDragging_UI.h"

#include "game/QVA/QVACanvasGroup.h"
#include "game/Tutorials/Panel_BeachDistance.h"
#include "game/Tutorials/VZLTutorialPanel.h"

// Reaches the three instruction panels only; one that is not assigned is passed over.
void Tutorial_BodyDragging_UI::InitialiseTutorialPanels(bool skipAvailable) {
    for (VZLTutorialPanel* panel :
         {pIntroTextPanel.Get(), pDiveRightTextPanel.Get(), pDiveLeftTextPanel.Get()})
        if (panel) panel->SetSkipAvailability(skipAvailable);
}

void Tutorial_BodyDragging_UI::ShowIntroTextPanel(bool show, bool immediately) {
    ShowUIPanel(pIntroTextPanel.Get(), show, immediately);
}

void Tutorial_BodyDragging_UI::ShowDiveRightTextPanel(bool show, bool immediately) {
    ShowUIPanel(pDiveRightTextPanel.Get(), show, immediately);
}

void Tutorial_BodyDragging_UI::ShowDiveLeftTextPanel(bool show, bool immediately) {
    ShowUIPanel(pDiveLeftTextPanel.Get(), show, immediately);
}

void Tutorial_BodyDragging_UI::ShowYourTurnTextPanel(bool show, bool immediately) {
    ShowUIPanel(pYourTurnTextPanel.Get(), show, immediately);
}

void Tutorial_BodyDragging_UI::ShowEndTextPanel(bool show, bool immediately) {
    ShowUIPanel(pEndTextPanel.Get(), show, immediately);
}

void Tutorial_BodyDragging_UI::ShowFailedTextPanel_KiteCollision(bool show, bool immediately) {
    ShowUIPanel(pFailedTextPanel_KiteCollision.Get(), show, immediately);
}

void Tutorial_BodyDragging_UI::ShowBeachDistancePanel(bool show, bool immediately) {
    ShowUIPanel(pBeachDistancePanel.Get(), show, immediately);
}

// With no panel assigned the number is dropped. Showing the panel is a separate call to
// ShowBeachDistancePanel.
void Tutorial_BodyDragging_UI::UpdateBeachDistance(int distance) {
    if (Panel_BeachDistance* panel = pBeachDistancePanel.Get()) panel->UpdateDistance(distance);
}
