#include "game/Controls/Panel_BoardEdgingSlider.h"

#include "game/Controls/BoardController_EdgingSlider.h"
#include "game/Tutorials/VZLTutorial.h"

void Panel_BoardEdgingSlider::Initialise(bool usesDemoTouches) {
    mIsDemo = false;
    LoadUserDefinedProperties();
    if (pBoardController) pBoardController->Initialise(usesDemoTouches);
    if (!mListening) {
        VZLTutorial::RestartCurrentTutorial.Add(this, &Panel_BoardEdgingSlider::OnRestartCurrentTutorial);
        mListening = true;
    }
}

void Panel_BoardEdgingSlider::Cleanup(bool usesDemoTouches) {
    if (pBoardController) pBoardController->Cleanup(usesDemoTouches);
    VZLTutorial::RestartCurrentTutorial.Remove(this, &Panel_BoardEdgingSlider::OnRestartCurrentTutorial);
    mListening = false;
}

void Panel_BoardEdgingSlider::OnDestroy() {
    VZLTutorial::RestartCurrentTutorial.Remove(this, &Panel_BoardEdgingSlider::OnRestartCurrentTutorial);
}

void Panel_BoardEdgingSlider::OnRestartCurrentTutorial(TutorialType /*tutorial*/) {
    mIsDemo = false;
    HideDemoTouches();
}

float Panel_BoardEdgingSlider::UpdateFromTouches(bool controlEnabled) {
    return pBoardController ? pBoardController->UpdateFromTouches(controlEnabled) : 0.0f;
}

void Panel_BoardEdgingSlider::SetEdgeForce(float edge) {
    if (pBoardController) pBoardController->SetEdgeForce(edge, mIsDemo);
}

void Panel_BoardEdgingSlider::ShowDemoTouches() {
    if (pBoardController) pBoardController->ShowDemoTouches();
}

void Panel_BoardEdgingSlider::HideDemoTouches() {
    if (pBoardController) pBoardController->HideDemoTouches();
}

void Panel_BoardEdgingSlider::PrepareForDemo() {
    if (pBoardController) pBoardController->ResetForDemo();
}
