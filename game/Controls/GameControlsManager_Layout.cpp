// The controls in the layout editor: shown for dragging, reset, flipped and mirrored across the
// middle, their places asked for, refreshed when the player changes the control scheme, and the
// layout of an old version's stored bar carried over.
#include "game/Controls/AccelerometerDisplay.h"
#include "game/Controls/BarController.h"
#include "game/Controls/BoardController.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/Shared/ControlParameters.h"

// Hides the tilt display for the length of the layout session and leaves a note for
// HideGameControlsForLayout to bring it back. The bar goes through ShowBarController of this
// class; the fan and the board widget are called directly, each only if it exists.
void GameControlsManager::ShowGameControlsForLayout() {
    if (pTrickSelectionPanel) pTrickSelectionPanel->ShowForControlLayout();
    ShowBarController(true);
    if (mBoardController) mBoardController->ShowForControlLayout();
    if (AccelerometerDisplayShowing()) {
        HideAccelerometerDisplay();
        // Set only when the display was up. A second call before the hide finds the display
        // already off and leaves the flag true, so the note is not lost.
        mAccelerometerDisplayOnPreLayout = true;
    }
}

void GameControlsManager::HideGameControlsForLayout() {
    if (pTrickSelectionPanel) pTrickSelectionPanel->HideForControlLayout();
    HideBarController(true);
    if (mBoardController) mBoardController->HideForControlLayout();
    // ShowAccelerometerDisplay decides afresh from the current settings, so if the player chose a
    // scheme without tilt while in the editor, the display stays off even though it was on before.
    if (mAccelerometerDisplay && mAccelerometerDisplayOnPreLayout) {
        // Cleared before the display returns, so a later hide without a matching show does not
        // bring it up.
        mAccelerometerDisplayOnPreLayout = false;
        ShowAccelerometerDisplay();
    }
}

void GameControlsManager::ResetLayouts() {
    if (mBarController) mBarController->SetDefaultPositionAndScale();
    if (mBoardController) mBoardController->SetDefaultPosition();
    if (pTrickSelectionPanel) pTrickSelectionPanel->SetDefaultPosition();
}

void GameControlsManager::FlipLayouts() {
    if (mBarController) mBarController->FlipPosition();
    if (mBoardController) mBoardController->FlipPosition();
    if (pTrickSelectionPanel) pTrickSelectionPanel->FlipPosition();
}

void GameControlsManager::CheckControlsForScreenSide() {
    if (pTrickSelectionPanel) pTrickSelectionPanel->CheckForScreenSideChange();
    if (mBarController) mBarController->CheckForScreenSideChange();
}

// Null without a board controller, so callers must test the result.
eng::RectTransform* GameControlsManager::EdgingSlider_Transform() const {
    return mBoardController ? mBoardController->EdgingSlider_Transform() : nullptr;
}

// None stands for a missing bar. It equals neither Left nor Right, so the placing of the tilt
// display falls through to its other branch.
ControlLayoutPosition GameControlsManager::BarControllerLayoutPosition() const {
    return mBarController ? mBarController->LayoutPosition() : ControlLayoutPosition::None;
}

ControlLayoutPosition GameControlsManager::BoardControllerLayoutPosition() const {
    return mBoardController ? mBoardController->LayoutPosition() : ControlLayoutPosition::None;
}

ControlLayoutPosition GameControlsManager::TrickSelectorLayoutPosition() const {
    return pTrickSelectionPanel ? pTrickSelectionPanel->LayoutPosition() : ControlLayoutPosition::None;
}

eng::RectTransform* GameControlsManager::TrickSelector_Transform() const {
    return pTrickSelectionPanel ? pTrickSelectionPanel->rectTransform() : nullptr;
}

// The setting that changed is ignored: each change runs the whole refresh. The stored properties
// are loaded outside the IsShowing tests, so a hidden control takes them up too.
void GameControlsManager::OnControlSettingsChanged(CustomUserSetting /*setting*/) {
    // The bar shows or vanishes with the new kite control.
    if (mBarController && mBarController->IsShowing()) {
        // Hidden first and shown again, so that showing starts from the new scheme. A bar that was
        // not showing is left hidden.
        HideBarControllerAll();
        ShowBarController(false);
    }
    if (mBoardController && mBoardController->IsShowing()) {
        mBoardController->HideControllerAll();
        // The demonstration flag is passed on, so a change made during a demonstration does not
        // lose that state.
        mBoardController->ShowController(mGameControlsInDemo);
    }
    if (mBarController) mBarController->LoadUserDefinedProperties();
    // Another scheme, other controls in the row.
    FitControlsToCanvas();
    if (mBoardController) mBoardController->LoadUserDefinedProperties();
    if (pTrickSelectionPanel) pTrickSelectionPanel->LoadUserDefinedProperties();
    // It picks its axis and place afresh.
    if (AccelerometerDisplayShowing()) ShowAccelerometerDisplay();
}

// Works by switching the settings to one scheme after another, storing the mirrored places under
// each, and putting the player's own settings back at the end. An early return between the first
// setter and the last would leave the player with a scheme they did not choose.
void GameControlsManager::OnReplicatePreV111ControlLayout() {
    ControlParameters* controls = Controls();
    // Nothing is carried over unless the player had placed the bar and it sat right of centre: an
    // x of exactly 0 counts as not to the right.
    if (!controls || !controls->userDefinedBarPosition() || controls->barPosition().x <= 0.0f) return;
    // These three are kept because the passes below overwrite them.
    const CustomUserSetting_Options kite = controls->kiteControlSetting();
    const CustomUserSetting_Options barBoard = controls->boardControlSetting_ThumbBar();
    const CustomUserSetting_Options tiltBoard = controls->boardControlSetting_Accelerometer();
    Panel_TrickSelection* fan = pTrickSelectionPanel.Get();
    BoardController* board = mBoardController.Get();
    auto flipFan = [fan] {
        if (!fan) return;
        // The default comes before the flip so that each pass starts from the same side. Flipping
        // from wherever the last pass left the fan would send it back again on every second call.
        fan->SetDefaultPosition();
        fan->FlipPosition();
        fan->SetUserDefinedProperties();
    };
    auto flipBoard = [board] {
        if (!board) return;
        board->SetDefaultPosition();
        board->FlipPosition();
        board->SetUserDefinedProperties();
    };
    // The old bar sat right of centre: the fan and the edging widget go to the opposite side in every
    // scheme.
    controls->SetKiteControlSetting(CustomUserSetting_Options::KiteControl_ThumbBar);
    // The board is edged by tilt in this pass, so only the fan is moved.
    controls->SetBoardControlSetting_ThumbBar(CustomUserSetting_Options::BoardControl_Accelerometer);
    flipFan();
    controls->SetBoardControlSetting_ThumbBar(CustomUserSetting_Options::BoardControl_EdgingButtons);
    flipFan();
    flipBoard();
    // With the kite on tilt, the board choice is held in its own setting, so the next line writes
    // the Accelerometer one and not the ThumbBar one.
    controls->SetKiteControlSetting(CustomUserSetting_Options::KiteControl_Accelerometer);
    controls->SetBoardControlSetting_Accelerometer(CustomUserSetting_Options::BoardControl_EdgingButtons);
    flipFan();
    flipBoard();
    controls->SetKiteControlSetting(kite);
    controls->SetBoardControlSetting_Accelerometer(tiltBoard);
    controls->SetBoardControlSetting_ThumbBar(barBoard);
}
