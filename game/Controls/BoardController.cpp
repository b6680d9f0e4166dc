/*
 * Turns the active board control into one edge force and hands it to both on-screen panels, the
 * slider and the buttons. Each frame UpdateController picks the source by the profile's board
 * control setting, and SetEdgeForce stores the result and passes it on; a replay skips the choice
 * and enters at SetEdgeForce with its recorded value. Show, hide and layout calls go by the active
 * setting, while setup, scaling, placing and saving reach both panels, so the idle one keeps in
 * step. Either panel reference may be empty.
 */
#include "game/Controls/BoardController.h"

#include "game/Controls/InputManager.h"
#include "game/Controls/Panel_BoardEdgingSlider.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/Pallix.h"
#include "game/Types/InputData_Replay.h"

namespace {
// Read afresh on each call, so a changed setting counts from the next update. Without a profile
// the answer is Invalid, which matches neither panel and makes UpdateController hold its value.
CustomUserSetting_Options BoardControl() {
    Pallix* profile = Pallix::instance();
    return profile ? profile->ControlSettings().boardControlSetting() : CustomUserSetting_Options::Invalid;
}

bool SliderActive() {
    return BoardControl() == CustomUserSetting_Options::BoardControl_EdgingSlider;
}

bool ButtonsActive() {
    return BoardControl() == CustomUserSetting_Options::BoardControl_EdgingButtons;
}
}  // namespace

void BoardController::PrepareControllerForGame() {
    mIsShowing = false;
    mEdgeForce = 0.0f;
    if (pBoardEdgingSlider) pBoardEdgingSlider->Initialise(false);
    if (pBoardEdgingButtons) pBoardEdgingButtons->Initialise(false);
    // Comes after both Initialise calls, so each panel starts the game with a zero edge.
    SetEdgeForce(0.0f);
}

void BoardController::PrepareControllerForGame_FrontEnd() {
    PrepareControllerForGame();
}

void BoardController::Cleanup() {
    if (pBoardEdgingSlider) pBoardEdgingSlider->Cleanup(false);
    if (pBoardEdgingButtons) pBoardEdgingButtons->Cleanup();
}

void BoardController::UpdateController(InputManager* inputManager, bool controlsEnabled) {
    // Starting from the last force means an unset or unknown control holds the edge where it was
    // instead of dropping it to zero.
    float edge = mEdgeForce;
    switch (BoardControl()) {
        case CustomUserSetting_Options::BoardControl_Accelerometer:
            // Kept while the input is not read (controls off or forced): the axis keeps its value.
            if (inputManager) edge = inputManager->GetAccelerometer().y;
            break;
        case CustomUserSetting_Options::BoardControl_EdgingSlider:
            // Called even with the controls off, so the panel is told of it; a missing panel gives
            // zero.
            edge = pBoardEdgingSlider ? pBoardEdgingSlider->UpdateFromTouches(controlsEnabled) : 0.0f;
            break;
        case CustomUserSetting_Options::BoardControl_EdgingButtons:
            edge = pBoardEdgingButtons ? pBoardEdgingButtons->UpdateFromTouches(controlsEnabled) : 0.0f;
            break;
        default:
            break;
    }
    SetEdgeForce(edge);
}

// Both panels get the value whichever control is active, so a tilt or a replayed edge reaches them
// too. Nothing is clamped here: the -1 to +1 range is up to the callers.
void BoardController::SetEdgeForce(float edge) {
    mEdgeForce = edge;
    if (pBoardEdgingSlider) pBoardEdgingSlider->SetEdgeForce(edge);
    if (pBoardEdgingButtons) pBoardEdgingButtons->SetEdgeForce(edge);
}

void BoardController::UpdateControllerFromReplay(const InputData_Replay& inputData) {
    SetEdgeForce(inputData.BoardEdgeForce());
}

void BoardController::ShowController(bool forDemo) {
    mIsShowing = true;
    if (SliderActive() && pBoardEdgingSlider) pBoardEdgingSlider->ShowPanel(forDemo);
    if (ButtonsActive() && pBoardEdgingButtons) pBoardEdgingButtons->ShowPanel(forDemo);
}

// Reaches only the panel of the setting in force at this moment. Call it before the setting
// changes, or use HideControllerAll, which ignores the setting.
void BoardController::HideController() {
    mIsShowing = false;
    if (SliderActive() && pBoardEdgingSlider) pBoardEdgingSlider->HidePanel();
    if (ButtonsActive() && pBoardEdgingButtons) pBoardEdgingButtons->HidePanel();
}

void BoardController::HideControllerAll() {
    if (pBoardEdgingSlider) pBoardEdgingSlider->HidePanel();
    if (pBoardEdgingButtons) pBoardEdgingButtons->HidePanel();
}

void BoardController::ShowForControlLayout() {
    if (SliderActive() && pBoardEdgingSlider) pBoardEdgingSlider->ShowForControlLayout();
    if (ButtonsActive() && pBoardEdgingButtons) pBoardEdgingButtons->ShowForControlLayout();
}

void BoardController::HideForControlLayout() {
    if (SliderActive() && pBoardEdgingSlider) pBoardEdgingSlider->HideForControlLayout();
    if (ButtonsActive() && pBoardEdgingButtons) pBoardEdgingButtons->HideForControlLayout();
}

void BoardController::ScaleBoardController(float scale) {
    if (pBoardEdgingSlider) pBoardEdgingSlider->SetScale(scale);
    if (pBoardEdgingButtons) pBoardEdgingButtons->SetScale(scale);
}

// None while tilt is the active control, as well as when the active control's panel is missing.
ControlLayoutPosition BoardController::LayoutPosition() const {
    if (SliderActive() && pBoardEdgingSlider) return pBoardEdgingSlider->LayoutPosition();
    if (ButtonsActive() && pBoardEdgingButtons) return pBoardEdgingButtons->LayoutPosition();
    return ControlLayoutPosition::None;
}

void BoardController::LoadUserDefinedProperties() {
    if (pBoardEdgingSlider) pBoardEdgingSlider->LoadUserDefinedProperties();
    if (pBoardEdgingButtons) pBoardEdgingButtons->LoadUserDefinedProperties();
}

void BoardController::SetUserDefinedProperties() {
    if (pBoardEdgingSlider) pBoardEdgingSlider->SetUserDefinedProperties();
    if (pBoardEdgingButtons) pBoardEdgingButtons->SetUserDefinedProperties();
}

void BoardController::SetDefaultPosition() {
    if (pBoardEdgingSlider) pBoardEdgingSlider->SetDefaultPosition();
    if (pBoardEdgingButtons) pBoardEdgingButtons->SetDefaultPosition();
}

void BoardController::FlipPosition() {
    if (pBoardEdgingSlider) pBoardEdgingSlider->FlipPosition();
    if (pBoardEdgingButtons) pBoardEdgingButtons->FlipPosition();
}

eng::RectTransform* BoardController::EdgingSlider_Transform() const {
    return pBoardEdgingSlider ? pBoardEdgingSlider->rectTransform() : nullptr;
}

eng::RectTransform* BoardController::EdgingButtons_Transform() const {
    return pBoardEdgingButtons ? pBoardEdgingButtons->rectTransform() : nullptr;
}
