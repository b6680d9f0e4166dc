/*
 * Passes the edging buttons panel's work to its board controller and gives each edge force the
 * demonstration flag kept by the base panel. Initialise also loads the stored place. Without a
 * controller the forwarding calls do nothing and UpdateFromTouches returns 0.
 */
#include "game/Controls/Panel_BoardEdgingButtons.h"

#include "game/Controls/BoardController_EdgingButtons.h"

void Panel_BoardEdgingButtons::Initialise(bool usesDemoTouches) {
    mIsDemo = false;
    LoadUserDefinedProperties();
    if (pBoardController) pBoardController->Initialise(usesDemoTouches);
}

void Panel_BoardEdgingButtons::Cleanup() {
    HideDemoTouches();
}

float Panel_BoardEdgingButtons::UpdateFromTouches(bool controlEnabled) {
    return pBoardController ? pBoardController->UpdateFromTouches(controlEnabled) : 0.0f;
}

void Panel_BoardEdgingButtons::SetEdgeForce(float edge) {
    if (pBoardController) pBoardController->SetEdgeForce(edge, mIsDemo);
}

void Panel_BoardEdgingButtons::ShowDemoTouches() {
    if (pBoardController) pBoardController->ShowDemoTouches();
}

void Panel_BoardEdgingButtons::HideDemoTouches() {
    if (pBoardController) pBoardController->HideDemoTouches();
}
