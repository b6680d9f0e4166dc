#include "game/Controls/GameControlsManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/Controls/AccelerometerDisplay.h"
#include "game/Controls/BarController.h"
#include "game/Controls/BoardController.h"
#include "game/Controls/InputManager.h"
#include "game/Controls/Panel_ControlSettings.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/Controls/RideKeyHint.h"
#include "game/Controls/TouchBarCamera.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/Pallix.h"
#include "game/Types/GameControlsData.h"
#include "game/Types/GameParameters.h"
#include "game/Types/InGameEvents.h"
#include "game/Types/InputData_Replay.h"

namespace {
std::shared_ptr<GameParameters> Settings() {
    Pallix* profile = Pallix::instance();
    return profile ? profile->GameSettings() : nullptr;
}

ControlParameters* Controls() {
    Pallix* profile = Pallix::instance();
    return profile ? &profile->ControlSettings() : nullptr;
}

float ScreenHeightInches() {
    const float dpi = eng::Input::Dpi();
    return dpi > 0.0f ? static_cast<float>(eng::Input::ScreenHeight()) / dpi
                      : GameControlsManager::cUnknownScreenHeightInches;
}

}  // namespace

void GameControlsManager::FindSiblings() {
    eng::GameObject& obj = GetGameObject();
    mInputManager = obj.GetComponent<InputManager>();
    mBarController = obj.GetComponent<BarController>();
    mBoardController = obj.GetComponent<BoardController>();
}

bool GameControlsManager::SessionCanJump() const {
    const std::shared_ptr<GameParameters> settings = Settings();
    return settings && settings->CanJump();
}

void GameControlsManager::OnCreate() {
    FindSiblings();
}

float GameControlsManager::WidgetScaleForScreen(float heightPixels, float dpi, float inchesMin,
                                                float inchesMax, float scaleAtMin, float scaleAtMax) {
    const float h = dpi > 0.0f ? heightPixels / dpi : cUnknownScreenHeightInches;
    if (h <= inchesMin) return scaleAtMin;
    if (h > inchesMax || inchesMax <= inchesMin) return scaleAtMax;
    return scaleAtMin - (h - inchesMin) * (scaleAtMin - scaleAtMax) / (inchesMax - inchesMin);
}

void GameControlsManager::PlaceTouchBarCamera() {
    if (pTouchBarCamera) pTouchBarCamera->SetScaledPosition(ScreenHeightInches());
    mTouchBarCameraPlaced = true;
}

void GameControlsManager::ScaleForScreen() {
    mWidgetScale = WidgetScaleForScreen(static_cast<float>(eng::Input::ScreenHeight()), eng::Input::Dpi(),
                                        pScreenHeightInchesMin, pScreenHeightInchesMax,
                                        pScaleForMinScreenHeight, pScaleForMaxScreenHeight);
}

void GameControlsManager::OnStart() {
    FindSiblings();
    PlaceTouchBarCamera();
    ScaleForScreen();
    FitControlsToCanvas();
}

void GameControlsManager::OnEnable() {
    InGameEvents::FadeOutComplete.Add(this, &GameControlsManager::OnFadeOutComplete);
    Panel_ControlSettings::ControlSettingsChanged.Add(this, &GameControlsManager::OnControlSettingsChanged);
    ControlParameters::ReplicatePreV111ControlLayout.Add(
        this, &GameControlsManager::OnReplicatePreV111ControlLayout);
}

void GameControlsManager::OnDisable() {
    InGameEvents::FadeOutComplete.Remove(this, &GameControlsManager::OnFadeOutComplete);
    Panel_ControlSettings::ControlSettingsChanged.Remove(this,
                                                         &GameControlsManager::OnControlSettingsChanged);
    ControlParameters::ReplicatePreV111ControlLayout.Remove(
        this, &GameControlsManager::OnReplicatePreV111ControlLayout);
}

GameControlsData& GameControlsManager::GameControllerData() {
    const BarController* bar = mBarController.Get();
    const BoardController* board = mBoardController.Get();
    mGameControlsData.UpdateGameControlsData(bar ? bar->BarAngle() : 0.0f, bar ? bar->BarInNeutral() : true,
                                             bar ? bar->BarGoingToNeutral() : false,
                                             bar ? bar->BarForcedToNeutral() : !mGameControlsEnabled,
                                             board ? board->EdgeForce() : 0.0f);
    return mGameControlsData;
}

void GameControlsManager::UpdateGameControls(bool forceNeutralBar) {
    if ((mGameControlsEnabled || forceNeutralBar) && mInputManager)
        mInputManager->HandleInput(forceNeutralBar, false);
    if (mBarController)
        mBarController->UpdateController(mInputManager.Get(), forceNeutralBar || !mGameControlsEnabled,
                                         eng::Time::DeltaTime(), pTouchBarCamera.Get());
    if (mBoardController) mBoardController->UpdateController(mInputManager.Get(), mGameControlsEnabled);
}

eng::Vector3 GameControlsManager::GetHorizonTilt() const {
    return mInputManager ? mInputManager->GetAccelerometerUnscaled() : eng::Vector3::Zero();
}

HorizonTilt GameControlsManager::HorizonTiltChoice() const {
    const ControlParameters* controls = Controls();
    if (!controls || controls->kiteControlSetting() != CustomUserSetting_Options::KiteControl_Accelerometer)
        return HorizonTilt::Off;
    return controls->horizonTilt();
}

bool GameControlsManager::NewTouchDetected() {
    if (!mInputManager) return false;
    mInputManager->HandleInput(false, true);
    return mInputManager->NewTouchDetected();
}

void GameControlsManager::CentreAccelerometer() {
    ControlParameters* controls = Controls();
    if (mInputManager && controls &&
        controls->boardControlSetting() == CustomUserSetting_Options::BoardControl_Accelerometer)
        mInputManager->SetAccelerometerCentre();
}

void GameControlsManager::InitialiseGameControls(const std::string& touchBarModelFilePath,
                                                 eng::Material* touchBarModelMaterial) {
    mTouchBarModelPath = touchBarModelFilePath;
    // The menus may load before this component's first frame: the bar's default place needs the
    // camera where it will stand.
    if (!mTouchBarCameraPlaced) PlaceTouchBarCamera();
    mTouchBarWantsCamera = false;
    mAccelerometerDisplayWantsCamera = false;
    if (mInputManager) mInputManager->InitialiseInput();
    if (mBarController)
        mBarController->PrepareControllerForGame(touchBarModelFilePath, touchBarModelMaterial,
                                                 pTouchBarCamera.Get());
    // The bar's size is known now: the widgets take their places for the screen's shape.
    ScaleForScreen();
    FitControlsToCanvas();
    if (mBoardController) mBoardController->PrepareControllerForGame();
    if (pTrickSelectionPanel) pTrickSelectionPanel->Initialise();
    // Left off until the game flow, a lesson or a challenge enables them; touch processing stays on so
    // a touch can still skip the fly-ins.
    mGameControlsEnabled = false;
    if (RideKeyHint* hint = pRideKeyHint.Get()) hint->Rearm();
    const std::shared_ptr<GameParameters> settings = Settings();
    if (!mAccelerometerDisplay && !pAccelerometerDisplayPrefab.empty() && settings &&
        settings->GameMode() == GameMode::Tutorial) {
        if (eng::GameObject* display = eng::Templates::Instantiate(
                GetGameObject().GetScene(), pAccelerometerDisplayPrefab, &GetTransform()))
            mAccelerometerDisplay = display->GetComponent<AccelerometerDisplay>();
    }
}

void GameControlsManager::CleanupGameControls() {
    HideGameControls();
    if (RideKeyHint* hint = pRideKeyHint.Get()) hint->Stop();
    if (pTrickSelectionPanel) pTrickSelectionPanel->Cleanup();
    if (mBarController) mBarController->Cleanup();
    if (mBoardController) mBoardController->Cleanup();
    mTouchBarModelPath.clear();
    EnableGameControls();
    if (AccelerometerDisplay* display = mAccelerometerDisplay.Get()) {
        HideAccelerometerDisplay();
        GetGameObject().GetScene().Destroy(&display->GetGameObject());
        mAccelerometerDisplay = nullptr;
    }
    mAccelerometerDisplayOnPreLayout = false;
}

void GameControlsManager::InitialiseGameControls_FrontEnd() {
    if (!mTouchBarCameraPlaced) PlaceTouchBarCamera();
    mTouchBarWantsCamera = false;
    mAccelerometerDisplayWantsCamera = false;
    if (mBarController)
        mBarController->PrepareControllerForGame(pFrontEndTouchBar_ModelPath, pFrontEndTouchBar_Material,
                                                 pTouchBarCamera.Get());
    ScaleForScreen();
    FitControlsToCanvas();
    if (mBoardController) mBoardController->PrepareControllerForGame_FrontEnd();
    if (pTrickSelectionPanel) pTrickSelectionPanel->Initialise();
}

// The slots are cleared both ways, so a finger lifted while the controls were off never steers.
void GameControlsManager::EnableGameControls() {
    mGameControlsEnabled = true;
    if (mInputManager) {
        mInputManager->ResetTouches();
        mInputManager->EnableTouches();
    }
}

void GameControlsManager::DisableGameControls() {
    mGameControlsEnabled = false;
    if (mInputManager) {
        mInputManager->ResetTouches();
        mInputManager->DisableTouches();
    }
}

void GameControlsManager::CleanupGameControls_FrontEnd() {
    if (mBarController) mBarController->Cleanup();
}

void GameControlsManager::TurnOnTouchBarCamera() {
    if (pTouchBarCamera && !pTouchBarCamera->GetGameObject().IsActiveSelf())
        pTouchBarCamera->GetGameObject().SetActive(true);
}

void GameControlsManager::TurnOffTouchBarCamera() {
    if (pTouchBarCamera && pTouchBarCamera->GetGameObject().IsActiveSelf() && !mTouchBarWantsCamera &&
        !mAccelerometerDisplayWantsCamera)
        pTouchBarCamera->GetGameObject().SetActive(false);
}

void GameControlsManager::ShowBarController(bool forLayout) {
    const ControlParameters* controls = Controls();
    if (controls && controls->kiteControlSetting() == CustomUserSetting_Options::KiteControl_ThumbBar) {
        mTouchBarWantsCamera = true;
        TurnOnTouchBarCamera();
    }
    if (!mBarController) return;
    if (forLayout)
        mBarController->ShowForControlLayout();
    else
        mBarController->ShowController();
}

void GameControlsManager::HideBarController(bool forLayout) {
    if (!forLayout) {
        if (mBarController) mBarController->HideController();
        mTouchBarWantsCamera = false;
        TurnOffTouchBarCamera();
        return;
    }
    if (mBarController && mBarController->HideForControlLayout()) {
        mTouchBarWantsCamera = false;
        TurnOffTouchBarCamera();
    }
}

void GameControlsManager::HideBarControllerAll() {
    mTouchBarWantsCamera = false;
    TurnOffTouchBarCamera();
    if (mBarController) mBarController->HideControllerAll();
}

void GameControlsManager::OnPauseGame() {
    if (RideKeyHint* hint = pRideKeyHint.Get()) hint->Pause();
}

void GameControlsManager::OnResumeGame() {
    if (mInputManager) mInputManager->ResetTouches();
}

void GameControlsManager::ShowGameControls(bool forDemo) {
    mGameControlsInDemo = forDemo;
    mGameControlsShowing = true;
    if (pTrickSelectionPanel && SessionCanJump()) {
        pTrickSelectionPanel->SetDemoMode(forDemo);
        pTrickSelectionPanel->Show();
    }
    ShowBarController(false);
    const std::shared_ptr<GameParameters> settings = Settings();
    if (mBoardController && settings && settings->BoardCanCarve()) mBoardController->ShowController(forDemo);
}

void GameControlsManager::HideGameControls() {
    mGameControlsShowing = false;
    if (pTrickSelectionPanel) pTrickSelectionPanel->Hide();
    HideBarController(false);
    if (mBoardController) mBoardController->HideController();
}

void GameControlsManager::ShowGameControlsAfterReplay() {
    mGameControlsShowing = true;
    if (pTrickSelectionPanel && SessionCanJump()) pTrickSelectionPanel->ShowImmediate();
    ShowBarController(false);
    const std::shared_ptr<GameParameters> settings = Settings();
    if (mBoardController && settings && settings->BoardCanCarve()) mBoardController->ShowController(false);
}

void GameControlsManager::HideGameControlsForReplay() {
    mGameControlsShowing = false;
    if (pTrickSelectionPanel) pTrickSelectionPanel->HideImmediate();
    HideBarController(false);
    const std::shared_ptr<GameParameters> settings = Settings();
    if (mBoardController && settings && settings->BoardCanCarve()) mBoardController->HideController();
}

void GameControlsManager::ShowGameControlsForLayout() {
    if (pTrickSelectionPanel) pTrickSelectionPanel->ShowForControlLayout();
    ShowBarController(true);
    if (mBoardController) mBoardController->ShowForControlLayout();
    if (AccelerometerDisplayShowing()) {
        HideAccelerometerDisplay();
        mAccelerometerDisplayOnPreLayout = true;
    }
}

void GameControlsManager::HideGameControlsForLayout() {
    if (pTrickSelectionPanel) pTrickSelectionPanel->HideForControlLayout();
    HideBarController(true);
    if (mBoardController) mBoardController->HideForControlLayout();
    if (mAccelerometerDisplay && mAccelerometerDisplayOnPreLayout) {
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

void GameControlsManager::ShowTrickSelector() {
    if (pTrickSelectionPanel) pTrickSelectionPanel->Show();
}

void GameControlsManager::HideTrickSelector() {
    if (pTrickSelectionPanel) pTrickSelectionPanel->Hide();
}

void GameControlsManager::ShowTrickSelectionImmediate() {
    if (pTrickSelectionPanel && SessionCanJump()) pTrickSelectionPanel->ShowImmediate();
}

void GameControlsManager::HideTrickSelectionImmediate() {
    if (pTrickSelectionPanel) pTrickSelectionPanel->HideImmediate();
}

void GameControlsManager::SetTrickSelectorDemoMode(bool isInDemo) {
    if (pTrickSelectionPanel) pTrickSelectionPanel->SetDemoMode(isInDemo);
}

void GameControlsManager::DisableTrickSelector() {
    if (pTrickSelectionPanel) pTrickSelectionPanel->DisableTricks();
}

void GameControlsManager::SimulateTrickSelectorButtonPress(TrickSelectionButton theButton, bool isPressed,
                                                           bool performButtonFunction) {
    if (!pTrickSelectionPanel) return;
    if (isPressed)
        pTrickSelectionPanel->SimulateButtonDown(theButton, performButtonFunction);
    else
        pTrickSelectionPanel->SimulateButtonUp(theButton, performButtonFunction);
}

void GameControlsManager::ResetTrickSelector() {
    if (pTrickSelectionPanel) pTrickSelectionPanel->Reset();
}

void GameControlsManager::OnFadeOutComplete() {
    ResetTrickSelector();
}

void GameControlsManager::UpdateGameControlsFromReplay(const InputData_Replay& inputData,
                                                       bool updateAccelerometerDisplay) {
    if (mBarController) mBarController->UpdateControllerFromReplay(inputData);
    if (mBoardController) mBoardController->UpdateControllerFromReplay(inputData);
    if (updateAccelerometerDisplay) UpdateAccelerometerDisplay(inputData);
}

bool GameControlsManager::AccelerometerDisplayShowing() const {
    const AccelerometerDisplay* display = mAccelerometerDisplay.Get();
    return display && display->GetGameObject().IsActiveSelf();
}

bool GameControlsManager::TiltDisplayScreenBox(eng::Rect& box) const {
    if (!AccelerometerDisplayShowing() || !pTouchBarCamera) return false;
    eng::Camera* camera = pTouchBarCamera->theCamera();
    if (!camera) return false;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const eng::RendererComponent* r :
         mAccelerometerDisplay->GetGameObject().GetComponentsInChildren<eng::RendererComponent>()) {
        const eng::Bounds b = r->WorldBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const eng::Vector3 p{corner & 1 ? b.Max().x : b.Min().x, corner & 2 ? b.Max().y : b.Min().y,
                                 corner & 4 ? b.Max().z : b.Min().z};
            const eng::Vector3 s = camera->WorldToScreenPoint(p);
            x0 = std::min(x0, s.x);
            y0 = std::min(y0, s.y);
            x1 = std::max(x1, s.x);
            y1 = std::max(y1, s.y);
        }
    }
    if (x1 < x0) return false;
    box = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

void GameControlsManager::ShowAccelerometerDisplay() {
    AccelerometerDisplay* display = mAccelerometerDisplay.Get();
    if (!display) return;
    const ControlParameters* controls = Controls();
    const std::shared_ptr<GameParameters> settings = Settings();
    const float maxBar = GameControlsData::cMaxBarAngle;
    bool show = false;
    if (controls && controls->kiteControlSetting() == CustomUserSetting_Options::KiteControl_Accelerometer) {
        display->InitialiseForAxis(AccelerometerDisplayLayoutPosition(),
                                   pAccelerometerDisplayUILocators.Get(), AccelerometerDisplayAxis::Z,
                                   pTouchBarCamera.Get(), ScreenHeightInches());
        display->UpdateDisplayRotation(AccelerometerDisplayAxis::Z, GameControllerData().BarAngle() / maxBar);
        show = true;
    } else if (controls &&
               controls->boardControlSetting() == CustomUserSetting_Options::BoardControl_Accelerometer &&
               settings && settings->BoardCanCarve()) {
        display->InitialiseForAxis(AccelerometerDisplayLayoutPosition(),
                                   pAccelerometerDisplayUILocators.Get(), AccelerometerDisplayAxis::X,
                                   pTouchBarCamera.Get(), ScreenHeightInches());
        display->UpdateDisplayRotation(AccelerometerDisplayAxis::X, GameControllerData().BoardEdgeForce());
        show = true;
    }
    display->GetGameObject().SetActive(show);
    mAccelerometerDisplayWantsCamera = show;
    if (show)
        TurnOnTouchBarCamera();
    else
        TurnOffTouchBarCamera();
}

void GameControlsManager::HideAccelerometerDisplay() {
    AccelerometerDisplay* display = mAccelerometerDisplay.Get();
    if (!display) return;
    display->GetGameObject().SetActive(false);
    mAccelerometerDisplayWantsCamera = false;
    TurnOffTouchBarCamera();  // stays on while the thumb bar holds its claim
}

void GameControlsManager::UpdateAccelerometerDisplay(const InputData_Replay& inputData) {
    AccelerometerDisplay* display = mAccelerometerDisplay.Get();
    const ControlParameters* controls = Controls();
    if (!display || !controls) return;
    if (controls->kiteControlSetting() == CustomUserSetting_Options::KiteControl_Accelerometer)
        display->UpdateDisplayRotation(AccelerometerDisplayAxis::Z,
                                       inputData.BarAngle() / GameControlsData::cMaxBarAngle);
    else if (controls->boardControlSetting() == CustomUserSetting_Options::BoardControl_Accelerometer)
        display->UpdateDisplayRotation(AccelerometerDisplayAxis::X, inputData.BoardEdgeForce());
}

ControlLayoutPosition GameControlsManager::AccelerometerDisplayLayoutPosition() const {
    const std::shared_ptr<GameParameters> settings = Settings();
    if (!settings || settings->GameMode() != GameMode::Tutorial) {
        eng::log::Error("controls", "Accelerometer display being sued for something not a tutorial????");
        return ControlLayoutPosition::Left;
    }
    const ControlParameters* controls = Controls();
    const bool kiteByTilt =
        controls && controls->kiteControlSetting() == CustomUserSetting_Options::KiteControl_Accelerometer;
    switch (settings->Tutorial()) {
        case TutorialType::BoardControl:
        case TutorialType::ChangeDirection:
        case TutorialType::CarvingTurns: {
            // Across the screen from the widget the player's other thumb is on.
            if (kiteByTilt)
                return BoardControllerLayoutPosition() == ControlLayoutPosition::Left
                           ? ControlLayoutPosition::Right
                           : ControlLayoutPosition::Left;
            const bool boardByTilt = controls && controls->boardControlSetting() ==
                                                     CustomUserSetting_Options::BoardControl_Accelerometer;
            return boardByTilt && BarControllerLayoutPosition() == ControlLayoutPosition::Left
                       ? ControlLayoutPosition::Right
                       : ControlLayoutPosition::Left;
        }
        case TutorialType::FirstJumps:
        case TutorialType::AdvancedJumping:
        case TutorialType::Grabs: {
            if (!kiteByTilt) {
                eng::log::Error("controls",
                                "Accelerometer should NOT be being used in this instance - see VZLTutorial");
                return ControlLayoutPosition::Left;
            }
            const ControlLayoutPosition board = BoardControllerLayoutPosition();
            const ControlLayoutPosition fan = TrickSelectorLayoutPosition();
            if (board == ControlLayoutPosition::Right && fan == ControlLayoutPosition::Right)
                return ControlLayoutPosition::Left;
            if (board == ControlLayoutPosition::Left && fan == ControlLayoutPosition::Left)
                return ControlLayoutPosition::Right;
            return ControlLayoutPosition::TopLeft;  // both bottom corners are taken
        }
        default:
            return ControlLayoutPosition::Left;
    }
}

eng::RectTransform* GameControlsManager::EdgingSlider_Transform() const {
    return mBoardController ? mBoardController->EdgingSlider_Transform() : nullptr;
}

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

void GameControlsManager::OnControlSettingsChanged(CustomUserSetting /*setting*/) {
    // The bar shows or vanishes with the new kite control.
    if (mBarController && mBarController->IsShowing()) {
        HideBarControllerAll();
        ShowBarController(false);
    }
    if (mBoardController && mBoardController->IsShowing()) {
        mBoardController->HideControllerAll();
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

void GameControlsManager::OnReplicatePreV111ControlLayout() {
    ControlParameters* controls = Controls();
    if (!controls || !controls->userDefinedBarPosition() || controls->barPosition().x <= 0.0f) return;
    const CustomUserSetting_Options kite = controls->kiteControlSetting();
    const CustomUserSetting_Options barBoard = controls->boardControlSetting_ThumbBar();
    const CustomUserSetting_Options tiltBoard = controls->boardControlSetting_Accelerometer();
    Panel_TrickSelection* fan = pTrickSelectionPanel.Get();
    BoardController* board = mBoardController.Get();
    auto flipFan = [fan] {
        if (!fan) return;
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
    controls->SetBoardControlSetting_ThumbBar(CustomUserSetting_Options::BoardControl_Accelerometer);
    flipFan();
    controls->SetBoardControlSetting_ThumbBar(CustomUserSetting_Options::BoardControl_EdgingButtons);
    flipFan();
    flipBoard();
    controls->SetKiteControlSetting(CustomUserSetting_Options::KiteControl_Accelerometer);
    controls->SetBoardControlSetting_Accelerometer(CustomUserSetting_Options::BoardControl_EdgingButtons);
    flipFan();
    flipBoard();
    controls->SetKiteControlSetting(kite);
    controls->SetBoardControlSetting_Accelerometer(tiltBoard);
    controls->SetBoardControlSetting_ThumbBar(barBoard);
}
