#include "game/Controls/BoardController.h"

#include "game/Controls/ControlParameters.h"
#include "game/Controls/InputManager.h"
#include "game/Controls/Panel_BoardEdgingSlider.h"
#include "game/Core/Pallix.h"
#include "game/Types/InputData_Replay.h"

namespace {
CustomUserSetting_Options BoardControl() {
    Pallix* profile = Pallix::instance();
    return profile ? profile->ControlSettings().boardControlSetting() : CustomUserSetting_Options::Invalid;
}

bool SliderActive() {
    return BoardControl() == CustomUserSetting_Options::BoardControl_EdgingSlider;
}
}  // namespace

void BoardController::PrepareControllerForGame() {
    mIsShowing = false;
    mEdgeForce = 0.0f;
    if (pBoardEdgingSlider) pBoardEdgingSlider->Initialise(false);
    SetEdgeForce(0.0f);
}

void BoardController::PrepareControllerForGame_FrontEnd() {
    PrepareControllerForGame();
}

void BoardController::Cleanup() {
    if (pBoardEdgingSlider) pBoardEdgingSlider->Cleanup(false);
}

void BoardController::UpdateController(InputManager* inputManager, bool controlsEnabled) {
    float edge = mEdgeForce;
    switch (BoardControl()) {
        case CustomUserSetting_Options::BoardControl_Accelerometer:
            // Kept while the input is not read (controls off or forced): the axis keeps its value.
            if (inputManager) edge = inputManager->GetAccelerometer().y;
            break;
        case CustomUserSetting_Options::BoardControl_EdgingSlider:
            edge = pBoardEdgingSlider ? pBoardEdgingSlider->UpdateFromTouches(controlsEnabled) : 0.0f;
            break;
        case CustomUserSetting_Options::BoardControl_EdgingButtons:
            edge = 0.0f;  // no buttons on screen yet
            break;
        default:
            break;
    }
    SetEdgeForce(edge);
}

void BoardController::SetEdgeForce(float edge) {
    mEdgeForce = edge;
    if (pBoardEdgingSlider) pBoardEdgingSlider->SetEdgeForce(edge);
}

void BoardController::UpdateControllerFromReplay(const InputData_Replay& inputData) {
    SetEdgeForce(inputData.BoardEdgeForce());
}

void BoardController::ShowController(bool forDemo) {
    mIsShowing = true;
    if (SliderActive() && pBoardEdgingSlider) pBoardEdgingSlider->ShowPanel(forDemo);
}

void BoardController::HideController() {
    mIsShowing = false;
    if (SliderActive() && pBoardEdgingSlider) pBoardEdgingSlider->HidePanel();
}

void BoardController::HideControllerAll() {
    if (pBoardEdgingSlider) pBoardEdgingSlider->HidePanel();
}

void BoardController::ShowForControlLayout() {
    if (SliderActive() && pBoardEdgingSlider) pBoardEdgingSlider->ShowForControlLayout();
}

void BoardController::HideForControlLayout() {
    if (SliderActive() && pBoardEdgingSlider) pBoardEdgingSlider->HideForControlLayout();
}

void BoardController::ScaleBoardController(float scale) {
    if (pBoardEdgingSlider) pBoardEdgingSlider->SetScale(scale);
}

ControlLayoutPosition BoardController::LayoutPosition() const {
    if (SliderActive() && pBoardEdgingSlider) return pBoardEdgingSlider->LayoutPosition();
    return ControlLayoutPosition::None;
}

void BoardController::LoadUserDefinedProperties() {
    if (pBoardEdgingSlider) pBoardEdgingSlider->LoadUserDefinedProperties();
}

void BoardController::SetUserDefinedProperties() {
    if (pBoardEdgingSlider) pBoardEdgingSlider->SetUserDefinedProperties();
}

void BoardController::SetDefaultPosition() {
    if (pBoardEdgingSlider) pBoardEdgingSlider->SetDefaultPosition();
}

void BoardController::FlipPosition() {
    if (pBoardEdgingSlider) pBoardEdgingSlider->FlipPosition();
}

eng::RectTransform* BoardController::EdgingSlider_Transform() const {
    return pBoardEdgingSlider ? pBoardEdgingSlider->rectTransform() : nullptr;
}
