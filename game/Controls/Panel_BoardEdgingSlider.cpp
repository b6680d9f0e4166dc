/*
 * Joins the edging slider's board controller to the shared panel behaviour and to the tutorial
 * restart event. Initialise clears the demonstration flag, loads the stored place, readies the
 * controller and subscribes; Cleanup, OnDestroy and the destructor each take the subscription
 * away. Touches and forces pass straight through, with 0 as the edge when there is no controller.
 */
#include "game/Controls/Panel_BoardEdgingSlider.h"

#include "game/Controls/BoardController_EdgingSlider.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/Pallix.h"
#include "game/Types/LessonEvents.h"

void Panel_BoardEdgingSlider::Initialise(bool usesDemoTouches) {
    mIsDemo = false;
    LoadUserDefinedProperties();
    if (pBoardController) pBoardController->Initialise(usesDemoTouches);
    // Initialise can run again with no Cleanup between; the flag keeps the handler from being
    // added a second time.
    if (!mListening) {
        LessonEvents::RestartCurrentTutorial.Add(this, &Panel_BoardEdgingSlider::OnRestartCurrentTutorial);
        mListening = true;
    }
}

void Panel_BoardEdgingSlider::Cleanup(bool usesDemoTouches) {
    if (pBoardController) pBoardController->Cleanup(usesDemoTouches);
    LessonEvents::RestartCurrentTutorial.Remove(this, &Panel_BoardEdgingSlider::OnRestartCurrentTutorial);
    mListening = false;
}

Panel_BoardEdgingSlider::~Panel_BoardEdgingSlider() {
    LessonEvents::RestartCurrentTutorial.Remove(this, &Panel_BoardEdgingSlider::OnRestartCurrentTutorial);
}

void Panel_BoardEdgingSlider::OnDestroy() {
    LessonEvents::RestartCurrentTutorial.Remove(this, &Panel_BoardEdgingSlider::OnRestartCurrentTutorial);
}

// A restart ends a demonstration while the panel stays up: forces set afterwards reach the
// controller as not demonstrated.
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
