/*
 * Takes the player's input through to a single control record each frame and shows, hides and
 * sizes the widgets that input comes from. A live frame runs the input pass, then the bar and
 * board controllers that read it, then packs their state into the record; a replay frame feeds the
 * controllers from the recording and packs the same record. Being set up, enabled, shown and
 * wanting the bar camera are separate states here, so controls can be on screen while touches are
 * refused. The camera must be placed and the widget scale computed before the controls are fitted
 * to the canvas. Parts that are not present are skipped, with neutral values standing in for them
 * in the record.
 */
#include "game/Controls/GameControlsManager.h"

#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/render/Camera.h"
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
#include "game/Types/GameParameters.h"
#include "game/Types/InGameEvents.h"
#include "game/Types/InputData_Replay.h"

std::shared_ptr<GameParameters> GameControlsManager::Settings() {
    Pallix* profile = Pallix::instance();
    return profile ? profile->GameSettings() : nullptr;
}

// The object belongs to the profile, so callers fetch it anew at each use and test for null
// instead of keeping the pointer.
ControlParameters* GameControlsManager::Controls() {
    Pallix* profile = Pallix::instance();
    return profile ? &profile->ControlSettings() : nullptr;
}

// A screen that reports no dpi would otherwise divide by zero, so it counts as 2.25 inches high.
// For example, 1080 pixels at 432 dpi give 2.5 inches.
float GameControlsManager::ScreenHeightInches() {
    const float dpi = eng::Input::Dpi();
    return dpi > 0.0f ? static_cast<float>(eng::Input::ScreenHeight()) / dpi : cUnknownScreenHeightInches;
}

// Run at creation and again at start, so a sibling that was not there the first time is still
// picked up. The record is packed at once, so a reader gets values that match the controllers
// found.
void GameControlsManager::FindSiblings() {
    eng::GameObject& obj = GetGameObject();
    mInputManager = obj.GetComponent<InputManager>();
    mBarController = obj.GetComponent<BarController>();
    mBoardController = obj.GetComponent<BoardController>();
    MakeControlRecord();
}

bool GameControlsManager::SessionCanJump() const {
    const std::shared_ptr<GameParameters> settings = Settings();
    return settings && settings->CanJump();
}

void GameControlsManager::OnCreate() {
    FindSiblings();
}

// Falls in a straight line from scaleAtMin to scaleAtMax as the height goes from inchesMin to
// inchesMax, and is held at either end outside that range. With 1200 pixels at 300 dpi and the
// default fields the height is 4 inches, and 1.0 - (4 - 2) * 0.4 / 4 gives 0.8.
float GameControlsManager::WidgetScaleForScreen(float heightPixels, float dpi, float inchesMin,
                                                float inchesMax, float scaleAtMin, float scaleAtMax) {
    const float h = dpi > 0.0f ? heightPixels / dpi : cUnknownScreenHeightInches;
    if (h <= inchesMin) return scaleAtMin;
    // The second test catches an empty or reversed range, which would make the divisor below zero
    // or negative.
    if (h > inchesMax || inchesMax <= inchesMin) return scaleAtMax;
    return scaleAtMin - (h - inchesMin) * (scaleAtMin - scaleAtMax) / (inchesMax - inchesMin);
}

// The flag only spares the set-up methods a second placing. A change of canvas width calls this
// directly, whatever the flag says, because the screen's height in inches may have changed too.
void GameControlsManager::PlaceTouchBarCamera() {
    if (pTouchBarCamera) pTouchBarCamera->SetScaledPosition(ScreenHeightInches());
    mTouchBarCameraPlaced = true;
}

void GameControlsManager::ScaleForScreen() {
    mWidgetScale = WidgetScaleForScreen(static_cast<float>(eng::Input::ScreenHeight()), eng::Input::Dpi(),
                                        pScreenHeightInchesMin, pScreenHeightInchesMax,
                                        pScaleForMinScreenHeight, pScaleForMaxScreenHeight);
}

// The order matters: the fit reads the widget scale and measures the bar, so the camera and the
// scale come first.
void GameControlsManager::OnStart() {
    FindSiblings();
    PlaceTouchBarCamera();
    ScaleForScreen();
    FitControlsToCanvas();
}

// Each subscription here has its matching removal in OnDisable. The two lists must stay in step,
// or an event would go on calling a component that is disabled or gone.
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

// With a bar controller the forced-neutral value comes from the bar itself. Without one it is the
// opposite of mGameControlsEnabled, so that flag has to be set before this is called. A missing
// bar otherwise reads as angle 0 and in neutral, and a missing board as no edge force.
void GameControlsManager::MakeControlRecord() {
    const BarController* bar = mBarController.Get();
    const BoardController* board = mBoardController.Get();
    mGameControlsData.UpdateGameControlsData(bar ? bar->BarAngle() : 0.0f, bar ? bar->BarInNeutral() : true,
                                             bar ? bar->BarGoingToNeutral() : false,
                                             bar ? bar->BarForcedToNeutral() : !mGameControlsEnabled,
                                             board ? board->EdgeForce() : 0.0f);
}

void GameControlsManager::UpdateGameControls(bool barHeldNeutral) {
    // A held bar drops the touches and reads no tilt: the tilt edging keeps its last value.
    if (mInputManager) mInputManager->HandleInput(barHeldNeutral, false);
    // Runs after the input pass, since the controller reads this frame's input from the manager it
    // is handed.
    if (mBarController)
        mBarController->UpdateController(mInputManager.Get(), barHeldNeutral, eng::Time::DeltaTime(),
                                         pTouchBarCamera.Get());
    // The board is given the enabled flag, not barHeldNeutral: a caller can hold the bar at centre
    // for a frame while the board still counts as enabled.
    if (mBoardController) mBoardController->UpdateController(mInputManager.Get(), mGameControlsEnabled);
    MakeControlRecord();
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

// The answer is only as fresh as the last input pass, so one is run first. Neither controller is
// updated and the record stays as it was.
bool GameControlsManager::NewTouchDetected() {
    if (!mInputManager) return false;
    mInputManager->HandleInput(false, true);
    return mInputManager->NewTouchDetected();
}

// Does nothing under the other board schemes, so callers need not check the scheme first.
void GameControlsManager::CentreAccelerometer() {
    ControlParameters* controls = Controls();
    if (mInputManager && controls &&
        controls->boardControlSetting() == CustomUserSetting_Options::BoardControl_Accelerometer)
        mInputManager->SetAccelerometerCentre();
}

void GameControlsManager::InitialiseGameControls(const std::string& touchBarModelFilePath,
                                                 eng::Material* touchBarModelMaterial) {
    mTouchBarModelPath = touchBarModelFilePath;
    // While this is set, a change of canvas width carries the fan from where it stands even if it
    // is hidden; otherwise a hidden fan is carried from its stored place.
    mRideControls = true;
    // The menus may load before this component's first frame: the bar's default place needs the
    // camera where it will stand.
    if (!mTouchBarCameraPlaced) PlaceTouchBarCamera();
    // A new session starts with no claims on the bar camera. Clearing the flags does not switch
    // the camera off; that happens in TurnOffTouchBarCamera.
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
    MakeControlRecord();
    const std::shared_ptr<GameParameters> settings = Settings();
    // Made for tutorial sessions only, and only when none exists yet, so preparing the controls
    // twice without a clean-up does not add a second display.
    if (!mAccelerometerDisplay && !pAccelerometerDisplayPrefab.empty() && settings &&
        settings->GameMode() == GameMode::Tutorial) {
        if (eng::GameObject* display = eng::Templates::Instantiate(
                GetGameObject().GetScene(), pAccelerometerDisplayPrefab, &GetTransform()))
            mAccelerometerDisplay = display->GetComponent<AccelerometerDisplay>();
    }
}

void GameControlsManager::CleanupGameControls() {
    // Hiding comes before the clean-up, so the panel and the controllers are told to hide while
    // they are still set up.
    HideGameControls();
    if (RideKeyHint* hint = pRideKeyHint.Get()) hint->Stop();
    if (pTrickSelectionPanel) pTrickSelectionPanel->Cleanup();
    if (mBarController) mBarController->Cleanup();
    if (mBoardController) mBoardController->Cleanup();
    mTouchBarModelPath.clear();
    mRideControls = false;
    // Undoes the disabled state a session may have ended in, so touches are taken again
    // afterwards. It comes after the controllers' clean-up, so the record it packs holds their
    // cleaned-up state.
    EnableGameControls();
    if (AccelerometerDisplay* display = mAccelerometerDisplay.Get()) {
        HideAccelerometerDisplay();
        GetGameObject().GetScene().Destroy(&display->GetGameObject());
        // Emptied so that the next tutorial session makes a new display.
        mAccelerometerDisplay = nullptr;
    }
    mAccelerometerDisplayOnPreLayout = false;
}

// The menus' version of the set-up. It neither initialises the input nor changes the enabled flag,
// and it makes no tilt display. The scale and fit again follow the bar's preparation, because the
// row is worked out from the bar's loaded width.
void GameControlsManager::InitialiseGameControls_FrontEnd() {
    mRideControls = false;
    if (!mTouchBarCameraPlaced) PlaceTouchBarCamera();
    mTouchBarWantsCamera = false;
    mAccelerometerDisplayWantsCamera = false;
    if (mBarController)
        mBarController->PrepareControllerForGame(pFrontEndTouchBar_ModelPath, pFrontEndTouchBar_Material,
                                                 pTouchBarCamera.Get());
    ScaleForScreen();
    FitControlsToCanvas();
    if (mBoardController) mBoardController->PrepareControllerForGame_FrontEnd();
    MakeControlRecord();
    if (pTrickSelectionPanel) pTrickSelectionPanel->Initialise();
}

// The slots are cleared both ways, so a finger lifted while the controls were off never steers.
void GameControlsManager::EnableGameControls() {
    // Set before the record is packed, which reads this flag when there is no bar controller.
    mGameControlsEnabled = true;
    MakeControlRecord();
    if (mInputManager) {
        mInputManager->ResetTouches();
        mInputManager->EnableTouches();
    }
}

void GameControlsManager::DisableGameControls() {
    mGameControlsEnabled = false;
    MakeControlRecord();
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

// The camera has two users, so it goes off only when neither wants it. A caller must clear its own
// flag first, or the call does nothing. For example, hiding the bar while the tilt display still
// wants the camera leaves it on.
void GameControlsManager::TurnOffTouchBarCamera() {
    if (pTouchBarCamera && pTouchBarCamera->GetGameObject().IsActiveSelf() && !mTouchBarWantsCamera &&
        !mAccelerometerDisplayWantsCamera)
        pTouchBarCamera->GetGameObject().SetActive(false);
}

// Only the thumb bar scheme claims the camera, but the controller is told to show under any
// scheme.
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
    // The controller decides whether the bar really goes when the layout editor closes. If it
    // returns false the claim on the camera stays, so a bar left on show is still drawn.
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

// Switches the camera component and not its object, which TurnOnTouchBarCamera and
// TurnOffTouchBarCamera handle. Turning the object on therefore does not bring the picture back;
// that takes a call with false.
void GameControlsManager::HideBarCameraPicture(bool hidden) {
    if (eng::Camera* camera = pTouchBarCamera ? pTouchBarCamera->theCamera() : nullptr)
        camera->SetEnabled(!hidden);
}

// Touches held from before or during the pause are dropped, so they do not steer when the ride
// goes on.
void GameControlsManager::OnResumeGame() {
    if (mInputManager) mInputManager->ResetTouches();
}

// The fan appears only in sessions that allow jumps and the board control only where the board can
// carve, while the bar is shown in either case. Demo mode is set before the fan is shown, so it
// appears in the right mode.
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

// Hides without asking what the session allows, so nothing stays up if the settings changed since
// the controls were shown. The demonstration flag keeps the value of the last ShowGameControls.
void GameControlsManager::HideGameControls() {
    mGameControlsShowing = false;
    if (pTrickSelectionPanel) pTrickSelectionPanel->Hide();
    HideBarController(false);
    if (mBoardController) mBoardController->HideController();
}

// The fan returns at once through ShowImmediate. Unlike ShowGameControls, this leaves the
// demonstration flag and the fan's demo mode alone, though the board is shown as for normal play.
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

// Does not check whether the session allows jumps, unlike ShowTrickSelectionImmediate, so that
// choice is the caller's.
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

// Press and release are separate calls, so a demonstration has to send the release itself.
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

// Bypasses the input manager, so live touches and tilt play no part in this update. The record is
// packed after both controllers have taken the recorded values, and readers use it just as in a
// live frame.
void GameControlsManager::UpdateGameControlsFromReplay(const InputData_Replay& inputData,
                                                       bool updateAccelerometerDisplay) {
    if (mBarController) mBarController->UpdateControllerFromReplay(inputData);
    if (mBoardController) mBoardController->UpdateControllerFromReplay(inputData);
    MakeControlRecord();
    if (updateAccelerometerDisplay) UpdateAccelerometerDisplay(inputData);
}
